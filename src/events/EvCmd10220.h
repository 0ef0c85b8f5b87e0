// Change variable: one line of seven parameters: the target kind (0 one variable, 1 a range,
// 2 the variable a variable names), the first variable (or the naming variable), the last
// variable (0 for the indirect kind), the operation (0 set, 1 add, 2 subtract, 3 multiply,
// 4 divide, 5 remainder), the operand kind and its one or two values.
#pragma once

#include "EvCmdBase.h"
#include "EvCmdOperand.h"

#include <vector>

class QComboBox;
class QPushButton;
class QRadioButton;
class TDialEdit;

// Operand kinds of the line's P4.
namespace EvVarOperand {
inline constexpr int32_t Constant = 0;
inline constexpr int32_t Variable = 1;
inline constexpr int32_t IndirectVariable = 2;
inline constexpr int32_t Random = 3;
inline constexpr int32_t Item = 4;
inline constexpr int32_t Hero = 5;
inline constexpr int32_t Character = 6; // map and common events
inline constexpr int32_t Other = 7;
inline constexpr int32_t Enemy = 8; // battle events
} // namespace EvVarOperand

struct TVariableOperation {
    TEvCmdTargetValues Target;
    int32_t Operation = 0;
    int32_t Kind = EvVarOperand::Constant;
    int32_t Constant = 0;
    int32_t OperandVariable = 1;
    int32_t IndirectOperandVariable = 1;
    int32_t RandomLow = 0;
    int32_t RandomHigh = 0;
    int32_t Item = 1;
    int32_t ItemHow = 0; // 0 held, 1 equipped
    int32_t Hero = 1;
    int32_t HeroProperty = 0;
    int32_t Character = 10001;
    int32_t CharacterProperty = 0;
    int32_t Other = 0;
    int32_t Enemy = 0; // member index in the monster group
    int32_t EnemyProperty = 0;
};
// The values a new command starts with; follows the last confirmed command of the run.
extern TVariableOperation LastVariableOperation;

class TFormEvCmd10220 : public TFormEvCmdBase {
    Q_OBJECT
public:
    explicit TFormEvCmd10220(QWidget* Owner);

    TEvCmdTarget* Target;
    TEvCmdNumberBox* VariableBox; // the target's
    TEvCmdNumberBox* IndirectBox; // the target's
    TEvCmdRadioGroup OperationButtons;
    // Tags 0 to 7; the character button (6) stands for the enemy kind in battle events.
    TEvCmdRadioGroup OperandButtons;
    TDialEdit* DialConstant;
    TEvCmdNumberBox* OperandVariableBox;
    TEvCmdNumberBox* OperandIndirectBox;
    TDialEdit* DialRandomLow;
    TDialEdit* DialRandomHigh;
    QComboBox* ItemList;
    QComboBox* ItemHowList;
    QComboBox* HeroList;
    QComboBox* HeroPropertyList;
    QComboBox* CharacterList;
    QComboBox* CharacterPropertyList;
    QComboBox* OtherList;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonHelp;

    const TVariableOperation& Values() const { return FValues; }

protected:
    void FormShow() override;
    void ButtonOkClick() override;

private:
    void BuildCharacterList();
    void RefreshControls();
    void OperandValues(int32_t& P5, int32_t& P6) const;
    TVariableOperation FValues;
    std::vector<int32_t> FCharacterIds; // the id of each character list entry
};
