// Change party: one line of three parameters: the operation (0 join the party, 1 leave it), the
// hero kind (0 fixed, 1 variable) and the hero id or the variable number.
#pragma once

#include "EvCmdBase.h"
#include "EvCmdOperand.h"

class QComboBox;
class QPushButton;
class TEvCmdSelection;

struct TPartyChange {
    int32_t Operation = 0;
    int32_t HeroKind = 0;
    int32_t Hero = 1;
    int32_t HeroVariable = 1;
};
// The values a new command starts with; follows the last confirmed command of the run.
extern TPartyChange LastPartyChange;

class TFormEvCmd10330 : public TFormEvCmdBase {
    Q_OBJECT
public:
    explicit TFormEvCmd10330(QWidget* Owner);

    TEvCmdRadioGroup OperationButtons;
    TEvCmdSelection* Hero;
    QComboBox* ComboBox1;      // the hero's list
    TEvCmdNumberBox* DashBox1; // the hero's variable
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonHelp;

    const TPartyChange& Values() const { return FValues; }

protected:
    void FormShow() override;
    void ButtonOkClick() override;

private:
    void UpdateControls();
    TPartyChange FValues;
};
