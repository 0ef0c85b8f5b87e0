/*
 * Edits a skill change as one set of values, FValues, that the controls and the parameters both
 * work from. ReadLine takes them from a line, UpdateControls shows them, and Params writes them
 * out in the order ReadLine expects. LastSkillChange is handed to the base form as the remembered
 * values.
 */
#include "EvCmd10440.h"

#include "EvCmdCodes.h"
#include "EvCmdSelection.h"
#include "TD_DataBase.h"
#include "TD_Event.h"

#include <QComboBox>
#include <QGroupBox>

TSkillChange LastSkillChange;

TFormEvCmd10440::TFormEvCmd10440(QWidget* Owner)
    : TFormEvCmdValues<TSkillChange>(Owner, EvCmd::ChangeSkills, tr("Change Skills"), LastSkillChange)
{
    Target = AddHeroTarget(FValues.Target);
    Content->addWidget(NewRadioRow(tr("Operation"), {tr("Learn"), tr("Forget")}, OperationButtons, this));
    StoreOnChoose(OperationButtons, FValues.Operation);
    AddSelection(tr("Skill"), Skill, FValues.SkillKind, FValues.Skill, FValues.SkillVariable);
    ComboBox2 = Skill->ComboBox1;
    DashBox2 = Skill->VariableBox;
}

void TFormEvCmd10440::FillLists()
{
    Target->FillHeroes();
    FillNames(ComboBox2, DbSkill);
}

void TFormEvCmd10440::ReadLine(const TTavEventScriptLine& Line)
{
    FValues.Target.Read(Line);
    FValues.Operation = Line.GetParam(2);
    // P3 decides what P4 is: with kind 1, a P4 of 12 means variable 12, not skill 12.
    ReadKindAndValue(Line, 3, FValues.SkillKind, FValues.Skill, FValues.SkillVariable);
}

void TFormEvCmd10440::UpdateControls()
{
    TUpdating updating(*this);
    Target->Refresh();
    OperationButtons.SetChecked(FValues.Operation);
    Skill->RefreshKeepingId(FValues.SkillKind, FValues.Skill, FValues.SkillVariable);
}

std::vector<int32_t> TFormEvCmd10440::Params() const
{
    return {FValues.Target.Kind, FValues.Target.Param(), FValues.Operation, FValues.SkillKind,
            ValueOfKind(FValues.SkillKind, FValues.Skill, FValues.SkillVariable)};
}
