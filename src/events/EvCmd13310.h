// Battle conditional branch, a block: the 13310 line with six parameters, P0 the condition kind
// (0 switch, 1 variable, 2 hero can act, 3 enemy can act), P1 to P4 by kind (unused ones 0),
// P5 1 when the block has an else body; then the then-body, a 23310 line and the else-body when
// P5 is 1, and the closing 23311 line. By kind:
//
//     0 switch:   P1 the switch, P2 0 ON or 1 OFF
//     1 variable: P1 the variable, P2 the operand kind (0 constant, 1 variable), P3 the constant
//                 (-999999 to 999999) or the variable, P4 the comparison (0 equal, 1 at least,
//                 2 at most, 3 greater, 4 less, 5 not equal)
//     2 hero:     P1 the hero id
//     3 enemy:    P1 the member index
//
// Editing keeps the bodies (the else-body only while the else branch stays on).
#pragma once

#include "EvCmdLineForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class TDialEdit;

struct TBattleBranchSettings {
    int32_t Kind = 0;
    int32_t Switch = 1;
    int32_t SwitchState = 0;
    int32_t Variable = 1;
    int32_t OperandKind = 0;
    int32_t Constant = 0;
    int32_t OperandVariable = 1;
    int32_t Comparison = 0;
    int32_t Hero = 1;
    int32_t Enemy = 0;
    bool Else = false;
};
extern TBattleBranchSettings LastBattleBranch;

class TFormEvCmd13310 : public TFormEvCmdValues<TBattleBranchSettings> {
    Q_OBJECT
public:
    explicit TFormEvCmd13310(QWidget* Owner);

    TEvCmdRadioGroup RadioButtonA; // the kind: switch, variable, hero, enemy
    QLabel* LabelAA1;
    TEvCmdNumberBox* DashBoxAA1; // the switch
    QComboBox* ComboBoxAA1;      // ON, OFF
    QLabel* LabelAB1;
    TEvCmdNumberBox* DashBoxAB1;    // the variable
    TEvCmdRadioGroup RadioButtonAB; // the operand: constant, variable
    TDialEdit* DialEditABA1;
    TEvCmdNumberBox* DashBoxABB1;
    QComboBox* ComboBoxAB1; // the comparisons
    QLabel* LabelAC1;
    QComboBox* ComboBoxAC1; // the heroes
    QLabel* LabelAD1;
    QComboBox* ComboBoxAD1; // the members
    QCheckBox* CheckBox1;   // else branch

    void UpdateControls() override;

protected:
    void FillLists() override;
    void ReadLine(const TTavEventScriptLine& Line) override;
    std::vector<int32_t> Params() const override;
};
