// Change money: one line of three parameters: the operation (0 increase, 1 decrease), the amount
// kind (0 constant, 1 variable) and the amount (1 to 999999) or the variable number.
#pragma once

#include "EvCmdLineForm.h"

struct TMoneyChange {
    int32_t Operation = 0;
    int32_t Kind = 0;
    int32_t Amount = 1;
    int32_t Variable = 1;
};
// The values a new command starts with; follows the last confirmed command of the run.
extern TMoneyChange LastMoneyChange;

class TFormEvCmd10310 : public TFormEvCmdValues<TMoneyChange> {
    Q_OBJECT
public:
    explicit TFormEvCmd10310(QWidget* Owner);

    TEvCmdRadioGroup OperationButtons;
    TEvCmdOperand* Operand;
    TDialEdit* DialEdit1;
    TEvCmdNumberBox* DashBox1; // the operand's

    void UpdateControls() override;

protected:
    void ReadLine(const TTavEventScriptLine& Line) override;
    std::vector<int32_t> Params() const override;
};
