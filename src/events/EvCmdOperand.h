// Controls several command dialogs share: the switch or variable box that opens the number
// picker, the radio button group whose buttons carry their tags, and the constant-or-variable
// operand.
#pragma once

#include "DashBox.h"

#include <QGroupBox>

#include <QList>
#include <QWidget>

#include <cstdint>
#include <functional>

class QHBoxLayout;
class QPushButton;
class TDialEdit;
class TTavEventScriptLine;
class QRadioButton;

enum class TNumberBoxKind { Switch, Variable };

// Runs the switch or variable picker centred on Owner, preset with Number; OK takes the picked
// number. NamesChanged tells, whatever the result, whether the picker renamed entries.
bool PickNumber(TNumberBoxKind Kind, QWidget* Owner, int32_t& Number, bool& NamesChanged);

// Shows the caption of a switch or variable ("0007:Door"); a click opens the switch or variable
// picker centred on the dialog, preset with the number. OK takes the picked number. Whatever the
// result, OnPicked runs with whether the picker changed names, so that the dialog can pass the
// change on and refresh.
class TEvCmdNumberBox : public TDashBox {
    Q_OBJECT
public:
    TEvCmdNumberBox(TNumberBoxKind Kind, QWidget* Parent);

    int32_t Number() const { return FNumber; }
    // Stores the number and shows its caption.
    void SetNumber(int32_t Number);
    TNumberBoxKind Kind() const { return FKind; }

    // Opens the picker; true on OK.
    bool Pick();
    std::function<void(bool NamesChanged)> OnPicked;

private:
    TNumberBoxKind FKind;
    int32_t FNumber = 1;
};

// Radio buttons numbered by their position (their tag); OnChoose runs when the user checks one.
class TEvCmdRadioGroup {
public:
    TEvCmdRadioGroup() = default;
    // Adds a button with the next tag.
    QRadioButton* Add(const QString& Caption, QWidget* Parent);
    // Checks the button of Tag (none when no button has it); runs no handler.
    void SetChecked(int Tag);
    QRadioButton* Button(int Tag) const { return FButtons.value(Tag); }
    int Count() const { return int(FButtons.size()); }
    const QList<QRadioButton*>& Buttons() const { return FButtons; }

    std::function<void(int Tag)> OnChoose;

private:
    QList<QRadioButton*> FButtons;
};

// The constant-or-variable operand: a radio button for the constant with the constant's controls
// beside it (the dialog adds them, e.g. one dial, or minutes and seconds), and a radio button for
// the variable with its box. The dialog keeps the values and handles Buttons.OnChoose and
// VariableBox->OnPicked; Refresh shows them.
class TEvCmdOperand : public QWidget {
    Q_OBJECT
public:
    static constexpr int KindConstant = 0;
    static constexpr int KindVariable = 1;

    TEvCmdOperand(const QString& ConstantCaption, const QString& VariableCaption, QWidget* Parent);

    // Places a control of the constant beside its button; its parent becomes the operand.
    void AddConstantControl(QWidget* Control);
    // Checks the kind's button and enables, with SetControlsEnabled, the constant's controls
    // or the variable box as the kind asks (neither when the operand is disabled), showing the
    // variable in an enabled box. The constant's controls the dialog fills itself.
    void Refresh(bool Enabled, int Kind, int32_t Variable);
    bool ConstantEnabled() const { return FConstantEnabled; }

    TEvCmdRadioGroup Buttons;
    TEvCmdNumberBox* VariableBox;

private:
    QHBoxLayout* FConstantRow;
    QList<QWidget*> FConstantControls;
    bool FConstantEnabled = false;
};

// The target of the switch and variable commands: P0 the kind (0 one number, 1 a range, 2 the
// number a variable holds), P1 and P2 the numbers.
struct TEvCmdTargetValues {
    static constexpr int32_t KindOne = 0;
    static constexpr int32_t KindRange = 1;
    static constexpr int32_t KindIndirect = 2;
    int32_t Kind = KindOne;
    int32_t Number = 1;
    int32_t First = 1;
    int32_t Last = 1;
    int32_t Indirect = 1;

    // Takes P0 to P2 of a line: one number and the range both from P1 and P2, or the variable.
    void Read(const TTavEventScriptLine& Line);
    // P1 and P2: the number twice, the range's ends, or the variable and 0.
    void Params(int32_t& P1, int32_t& P2) const;
};

// The target group: three radio buttons, the number's box, the range dials (1 to the number of
// switches or variables) and the indirect variable's box; only the chosen kind's controls are
// enabled. It edits the values it is given; OnPicked runs after each picker.
class TEvCmdTarget : public QGroupBox {
    Q_OBJECT
public:
    TEvCmdTarget(TNumberBoxKind Kind, const QStringList& Captions, TEvCmdTargetValues& Values,
                 QWidget* Parent);

    void Refresh();
    // Change handlers do nothing while this is true (the dialog's updating flag).
    std::function<bool()> Updating;
    std::function<void(bool NamesChanged)> OnPicked;

    TEvCmdRadioGroup Buttons;
    TEvCmdNumberBox* NumberBox;
    TDialEdit* DialFirst;
    TDialEdit* DialLast;
    TEvCmdNumberBox* IndirectBox;

private:
    bool Ignoring() const { return FRefreshing || (Updating && Updating()); }
    TNumberBoxKind FKind;
    TEvCmdTargetValues& FValues;
    bool FRefreshing = false;
};
