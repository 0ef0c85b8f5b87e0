// Change items: one line of five parameters: the operation (0 add, 1 remove), the item kind
// (0 fixed, 1 variable), the item id or the variable number, the count kind (0 constant,
// 1 variable) and the count (1 to 99) or the variable number.
#pragma once

#include "EvCmdLineForm.h"

class QComboBox;

struct TItemChange {
    int32_t Operation = 0;
    int32_t ItemKind = 0;
    int32_t Item = 1;
    int32_t ItemVariable = 1;
    int32_t CountKind = 0;
    int32_t Count = 1;
    int32_t CountVariable = 1;
};
// The values a new command starts with; follows the last confirmed command of the run.
extern TItemChange LastItemChange;

class TFormEvCmd10320 : public TFormEvCmdValues<TItemChange> {
    Q_OBJECT
public:
    explicit TFormEvCmd10320(QWidget* Owner);

    TEvCmdRadioGroup OperationButtons;
    TEvCmdSelection* Item;
    QComboBox* ComboBox1;      // the item's list
    TEvCmdNumberBox* DashBox1; // the item's variable
    TEvCmdOperand* Count;
    TDialEdit* DialEdit1;
    TEvCmdNumberBox* DashBox2; // the count's variable

    void UpdateControls() override;

protected:
    void FillLists() override;
    void ReadLine(const TTavEventScriptLine& Line) override;
    std::vector<int32_t> Params() const override;
};
