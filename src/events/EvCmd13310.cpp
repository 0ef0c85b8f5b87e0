/*
 * Lets the user edit the condition of a battle branch and turns it into the six parameters of the
 * command line. FValues sits in the middle: the handlers tied in the constructor store user input
 * in it, ReadLine loads it from an existing line, UpdateControls shows it, and Params builds the
 * parameters from it. ReadLine and Params must stay mirror images of each other. The fields of all
 * four kinds lie side by side in FValues, and Kind decides which of them are enabled, read and
 * written.
 */
#include "EvCmd13310.h"

#include "DialEdit.h"
#include "EvCmdBattleParts.h"
#include "EvCmdCodes.h"
#include "EvCmdSelection.h"
#include "PaintHelpers.h"
#include "TD_DataBase.h"
#include "TD_Event.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

// The constructor hands this one object to the base, so each dialog of this command works with the
// same remembered values.
TBattleBranchSettings LastBattleBranch;

TFormEvCmd13310::TFormEvCmd13310(QWidget* Owner)
    : TFormEvCmdValues<TBattleBranchSettings>(Owner, EvCmd::BattleConditionalBranch,
                                              tr("Battle Conditional Branch"), LastBattleBranch)
{
    // The buttons are added in the order of the kinds 0 to 3, because UpdateControls uses the kind
    // as the button number. A new kind has to go at the end, or the written P0 changes its
    // meaning.
    auto* condition = new QGroupBox(tr("Condition"), this);
    auto* grid = new QGridLayout(condition);
    // Switch.
    grid->addWidget(RadioButtonA.Add(tr("Switch"), condition), 0, 0);
    LabelAA1 = new QLabel(tr("Switch"), condition);
    DashBoxAA1 = new TEvCmdNumberBox(TNumberBoxKind::Switch, condition);
    ComboBoxAA1 = new QComboBox(condition);
    FillNames(ComboBoxAA1, QStringList{tr("is ON"), tr("is OFF")});
    grid->addWidget(LabelAA1, 0, 1);
    grid->addWidget(DashBoxAA1, 0, 2);
    grid->addWidget(ComboBoxAA1, 0, 3);
    // Variable.
    grid->addWidget(RadioButtonA.Add(tr("Variable"), condition), 1, 0);
    LabelAB1 = new QLabel(tr("Variable"), condition);
    DashBoxAB1 = new TEvCmdNumberBox(TNumberBoxKind::Variable, condition);
    grid->addWidget(LabelAB1, 1, 1);
    grid->addWidget(DashBoxAB1, 1, 2, 1, 2);
    grid->addWidget(RadioButtonAB.Add(tr("Constant"), condition), 2, 1);
    DialEditABA1 = NewDial(-999999, 999999, condition);
    DialEditABA1->SetValue(0);
    grid->addWidget(DialEditABA1, 2, 2, 1, 2);
    grid->addWidget(RadioButtonAB.Add(tr("Variable"), condition), 3, 1);
    DashBoxABB1 = new TEvCmdNumberBox(TNumberBoxKind::Variable, condition);
    grid->addWidget(DashBoxABB1, 3, 2, 1, 2);
    ComboBoxAB1 = new QComboBox(condition);
    // The entry index is the comparison code written as P4: Less than, the fifth entry, is stored
    // as 4. The order of the names must therefore stay as it is.
    FillNames(ComboBoxAB1, QStringList{tr("Equal to"), tr("At least"), tr("At most"), tr("Greater than"),
                                       tr("Less than"), tr("Not equal to")});
    grid->addWidget(ComboBoxAB1, 4, 2, 1, 2);
    // Hero and enemy.
    grid->addWidget(RadioButtonA.Add(tr("Hero can act"), condition), 5, 0);
    LabelAC1 = new QLabel(tr("Hero"), condition);
    ComboBoxAC1 = new QComboBox(condition);
    grid->addWidget(LabelAC1, 5, 1);
    grid->addWidget(ComboBoxAC1, 5, 2, 1, 2);
    grid->addWidget(RadioButtonA.Add(tr("Enemy can act"), condition), 6, 0);
    LabelAD1 = new QLabel(tr("Enemy"), condition);
    ComboBoxAD1 = new QComboBox(condition);
    grid->addWidget(LabelAD1, 6, 1);
    grid->addWidget(ComboBoxAD1, 6, 2, 1, 2);
    grid->setColumnStretch(2, 1);
    for (QWidget* box : {static_cast<QWidget*>(DashBoxAA1), static_cast<QWidget*>(DashBoxAB1),
                         static_cast<QWidget*>(DashBoxABB1)})
        box->setMinimumWidth(160);
    Content->addWidget(condition);
    CheckBox1 = NewCheckBox(tr("Run other commands when the condition does not hold"), this);
    Content->addWidget(CheckBox1);

    // The handlers are attached after the controls got their first contents, so the setup above
    // stores nothing in FValues. The last argument of StoreOnSelect is 1 for the heroes, whose
    // values are ids counted from 1, and 0 for the lists whose value is the entry index itself.
    StoreOnChoose(RadioButtonA, FValues.Kind, true);
    StoreOnPicked(DashBoxAA1, FValues.Switch);
    StoreOnSelect(ComboBoxAA1, FValues.SwitchState, 0);
    StoreOnPicked(DashBoxAB1, FValues.Variable);
    StoreOnChoose(RadioButtonAB, FValues.OperandKind, true);
    StoreOnChange(DialEditABA1, FValues.Constant);
    StoreOnPicked(DashBoxABB1, FValues.OperandVariable);
    StoreOnSelect(ComboBoxAB1, FValues.Comparison, 0);
    StoreOnSelect(ComboBoxAC1, FValues.Hero, 1);
    StoreOnSelect(ComboBoxAD1, FValues.Enemy, 0);
    StoreOnClick(CheckBox1, FValues.Else);
}

void TFormEvCmd13310::FillLists()
{
    // The enemy names depend on MonsterGroup, which is still null while the constructor runs, so
    // the lists cannot be filled there.
    FillNames(ComboBoxAC1, DbPlayer);
    FillNames(ComboBoxAD1, EnemyNames(MonsterGroup));
}

void TFormEvCmd13310::ReadLine(const TTavEventScriptLine& Line)
{
    // The controls of the other kinds keep their remembered values.
    FValues.Kind = Line.GetParam(0);
    FValues.Else = Line.GetParam(5) != 0;
    // P1 to P4 change their meaning with the kind. The line {1, 7, 0, 50, 4, 1} gives variable 7,
    // the constant 50, the comparison less than, and an else branch. An unknown kind is kept in
    // Kind, and none of the fields below change.
    switch (FValues.Kind) {
    case 0:
        FValues.Switch = Line.GetParam(1);
        FValues.SwitchState = Line.GetParam(2);
        break;
    case 1:
        FValues.Variable = Line.GetParam(1);
        ReadKindAndValue(Line, 2, FValues.OperandKind, FValues.Constant, FValues.OperandVariable);
        FValues.Comparison = Line.GetParam(4);
        break;
    case 2:
        FValues.Hero = Line.GetParam(1);
        break;
    case 3:
        FValues.Enemy = Line.GetParam(1);
        break;
    default:
        break;
    }
}

void TFormEvCmd13310::UpdateControls()
{
    // Without this guard, filling the controls would run their change handlers and write into
    // FValues while it is being shown.
    TUpdating updating(*this);
    const int32_t kind = FValues.Kind;
    RadioButtonA.SetChecked(kind);
    RadioButtonAB.SetChecked(FValues.OperandKind);
    SetControlsEnabled(kind == 0, {LabelAA1, DashBoxAA1, ComboBoxAA1});
    const bool variable = kind == 1;
    SetControlsEnabled(variable,
                       {LabelAB1, DashBoxAB1, RadioButtonAB.Button(0), RadioButtonAB.Button(1), ComboBoxAB1});
    // The operand fields need both the variable kind and their own operand kind, so at most one of
    // the two is enabled.
    SetControlsEnabled(variable && FValues.OperandKind == 0, {DialEditABA1});
    SetControlsEnabled(variable && FValues.OperandKind == 1, {DashBoxABB1});
    SetControlsEnabled(kind == 2, {LabelAC1, ComboBoxAC1});
    SetControlsEnabled(kind == 3, {LabelAD1, ComboBoxAD1});
    CheckBox1->setChecked(FValues.Else);
    // Only the controls of the current kind receive values here; those of the other kinds are
    // disabled above and go on showing what they had.
    switch (kind) {
    case 0:
        DashBoxAA1->SetNumber(FValues.Switch);
        SelectListIndex(ComboBoxAA1, FValues.SwitchState);
        break;
    case 1:
        DashBoxAB1->SetNumber(FValues.Variable);
        if (FValues.OperandKind == 0)
            DialEditABA1->SetValue(FValues.Constant);
        else if (FValues.OperandKind == 1)
            DashBoxABB1->SetNumber(FValues.OperandVariable);
        SelectListIndex(ComboBoxAB1, FValues.Comparison);
        break;
    case 2:
        SelectEntryOfId(ComboBoxAC1, FValues.Hero);
        break;
    case 3:
        SelectListIndex(ComboBoxAD1, FValues.Enemy);
        break;
    default:
        break;
    }
}

std::vector<int32_t> TFormEvCmd13310::Params() const
{
    // Starting from six zeros keeps the parameters a kind does not use at 0: hero 3 without an
    // else branch gives {2, 3, 0, 0, 0, 0}.
    std::vector<int32_t> params(6, 0);
    params[0] = FValues.Kind;
    switch (FValues.Kind) {
    case 0:
        params[1] = FValues.Switch;
        params[2] = FValues.SwitchState;
        break;
    case 1:
        params[1] = FValues.Variable;
        params[2] = FValues.OperandKind;
        params[3] = ValueOfKind(FValues.OperandKind, FValues.Constant, FValues.OperandVariable);
        params[4] = FValues.Comparison;
        break;
    case 2:
        params[1] = FValues.Hero;
        break;
    case 3:
        params[1] = FValues.Enemy;
        break;
    default:
        break;
    }
    params[5] = FValues.Else ? 1 : 0;
    return params;
}
