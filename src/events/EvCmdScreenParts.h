// Pieces the screen and character flash dialogs share: the duration with the wait check box,
// and the form of the erase and show screen commands.
#pragma once

#include "EvCmdBase.h"

#include <QWidget>

class QCheckBox;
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
