// Timer operation: one line of five parameters: the operation (0 set, 1 start, 2 stop), the
// operand (0 constant, 1 variable), the seconds or the variable, show on screen and keep
// running in battles (0 or 1; written for every operation).
#pragma once

#include "EvCmdBase.h"
#include "EvCmdOperand.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class TDialEdit;

struct TTimerOperation {
    int32_t Operation = 0;
    int32_t Operand = 0;
    int32_t Seconds = 0;
    int32_t Variable = 1;
    bool Show = false;
    bool KeepInBattle = false;
};
// The values a new command starts with; follows the last confirmed command of the run.
extern TTimerOperation LastTimerOperation;

class TFormEvCmd10230 : public TFormEvCmdBase {
    Q_OBJECT
public:
    explicit TFormEvCmd10230(QWidget* Owner);

    TEvCmdRadioGroup OperationButtons;
    QGroupBox* OperandGroup;
    TEvCmdOperand* Operand;
    TDialEdit* DialMinutes;
    TDialEdit* DialSeconds;
    TEvCmdNumberBox* VariableBox; // the operand's
    QGroupBox* StartGroup;
    QCheckBox* CheckShow;
    QCheckBox* CheckKeepInBattle;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonHelp;

    const TTimerOperation& Values() const { return FValues; }

protected:
    void FormShow() override;
    void ButtonOkClick() override;

private:
    void RefreshControls();
    TTimerOperation FValues;
};
