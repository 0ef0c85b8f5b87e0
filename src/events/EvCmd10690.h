// Change screen transition: one line of two parameters, P0 the transition kind (0 teleport
// erase, 1 teleport show, 2 battle start erase, 3 battle start show, 4 battle end erase,
// 5 battle end show), P1 the transition: for an even kind one of the 21 erase transitions, for
// an odd kind one of the 20 show transitions; empty string.
#pragma once

#include "EvCmdBase.h"

class QComboBox;
class QGroupBox;
class QPushButton;

extern int32_t LastScreenTransitionKind;

class TFormEvCmd10690 : public TFormEvCmdBase {
    Q_OBJECT
public:
    explicit TFormEvCmd10690(QWidget* Owner);

    QComboBox* ComboBox1; // the kinds
    QGroupBox* EraseGroup;
    QComboBox* ComboBox2; // the erase transitions
    QGroupBox* ShowGroup;
    QComboBox* ComboBox3; // the show transitions
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonHelp;

    int32_t Kind() const { return FKind; }
    int32_t Transition() const { return FTransition; }

protected:
    void FormShow() override;
    void ButtonOkClick() override;

private:
    void TakeSystemTransition();
    void ShowValues();
    int32_t FKind = 0;
    int32_t FTransition = 0;
};
