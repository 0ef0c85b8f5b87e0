// Change switch: one line of four parameters: the target kind (0 one switch, 1 a range, 2 the
// switch a variable names), the first switch (or the variable), the last switch (0 for the
// variable kind) and the operation (0 on, 1 off, 2 toggle).
#pragma once

#include "EvCmdBase.h"
#include "EvCmdOperand.h"

class QPushButton;
class TDialEdit;

struct TSwitchOperation {
    TEvCmdTargetValues Target;
    int32_t Operation = 0;
};
// The values a new command starts with; follows the last confirmed command of the run.
extern TSwitchOperation LastSwitchOperation;

class TFormEvCmd10210 : public TFormEvCmdBase {
    Q_OBJECT
public:
    explicit TFormEvCmd10210(QWidget* Owner);

    TEvCmdTarget* Target;
    TEvCmdNumberBox* SwitchBox;   // the target's
    TEvCmdNumberBox* VariableBox; // the target's indirect box
    TEvCmdRadioGroup OperationButtons;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonHelp;

    const TSwitchOperation& Values() const { return FValues; }

protected:
    void FormShow() override;
    void ButtonOkClick() override;

private:
    void RefreshControls();
    TSwitchOperation FValues;
};
