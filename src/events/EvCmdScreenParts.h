// Pieces the screen and character flash dialogs share: the duration with the wait check box, the
// form of the erase and show screen commands, and the form of the tone and flash commands.
#pragma once

#include "EvCmdBase.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QVBoxLayout;
class TEvCmdColorGroup;
class TTavEventScriptLine;
class QComboBox;
class QPushButton;
class TDialEdit;

// The duration in tenths of a second (0 to 1000) and "wait until it ends". The dialog connects
// the controls.
class TEvCmdTimeAndWait : public QWidget {
    Q_OBJECT
public:
    // Without a duration only the wait check box is shown.
    TEvCmdTimeAndWait(QWidget* Parent, bool WithTime = true);

    TDialEdit* DialTime = nullptr;
    QCheckBox* CheckWait;
};

// Erase or show the screen: one line, P0 the transition: -1 the one set for teleports, else 0
// to 19. The list holds the 21 choices in that order. Both commands share the remembered
// transition, so one starts with the number last confirmed in either.
class TEvCmdScreenTransitionForm : public TFormEvCmdBase {
    Q_OBJECT
public:
    TEvCmdScreenTransitionForm(QWidget* Owner, int32_t Code, const QStringList& Names);

    QComboBox* ComboBox1;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonHelp;

    int32_t Transition() const { return FTransition; }

protected:
    void FormShow() override;
    void ButtonOkClick() override;
    // Selects entry transition + 1 (none for a number outside the list).
    void UpdateControls();

private:
    int32_t FTransition = -1;
};

// A colour in four values (red, green, blue and the saturation of a tone or the strength of a
// flash) with the time in tenths of a second.
struct TTimedColor {
    int32_t Red;
    int32_t Green;
    int32_t Blue;
    int32_t Level;
    int32_t Time;
};

// Set the screen tone and flash the screen: one line, the colour's four values, the time and the
// wait flag (1 yes, 0 no), which is the one the commands that can wait share. The colour group
// shows the values; dials shown by code do not count as edits, so values outside their ranges
// are written back unchanged unless the user edits them.
class TEvCmdTimedColorForm : public TFormEvCmdBase {
    Q_OBJECT
public:
    // The form takes Colors into its layout.
    TEvCmdTimedColorForm(QWidget* Owner, int32_t Code, TEvCmdColorGroup* Colors, TTimedColor& Remembered);

    TEvCmdColorGroup* ColorGroup;
    TEvCmdTimeAndWait* TimeAndWait;
    TDialEdit* DialEdit5; // time
    QCheckBox* CheckBox1; // wait
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonHelp;

    const TTimedColor& Values() const { return FValues; }
    bool Wait() const { return FWait; }

protected:
    void FormShow() override;
    void ButtonOkClick() override;
    // The remembered values and the shared wait flag.
    void TakeRemembered();
    void StoreRemembered() const;
    // The colour, the time and the wait flag from parameter First on.
    void ReadColor(const TTavEventScriptLine& Line, int First);
    // The colour dials (their sliders and the sample follow), then the time and the wait flag.
    void ShowColor();
    // The colour, the time and the wait flag as written.
    std::vector<int32_t> ColorParams() const;

    // The form's rows: the colour group, the time and wait, the buttons.
    QVBoxLayout* FormLayout;

private:
    TTimedColor& FRemembered;
    TTimedColor FValues;
    bool FWait = true;
};
