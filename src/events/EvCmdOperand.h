// Controls several command dialogs share: the switch or variable box that opens the number
// picker, and the radio button group whose buttons carry their tags.
#pragma once

#include "DashBox.h"

#include <QList>
#include <QWidget>

#include <cstdint>
#include <functional>

class QRadioButton;

enum class TNumberBoxKind { Switch, Variable };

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
