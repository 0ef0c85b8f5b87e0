/*
 * Edits a party change for a hero who is fixed or named by a variable. ReadLine and Params share
 * one parameter order, with FValues holding the values between them and UpdateControls showing
 * them.
 */
#include "EvCmd10330.h"

#include "EvCmdCodes.h"
#include "EvCmdSelection.h"
#include "TD_DataBase.h"
#include "TD_Event.h"

TPartyChange LastPartyChange;

TFormEvCmd10330::TFormEvCmd10330(QWidget* Owner)
    : TFormEvCmdValues<TPartyChange>(Owner, EvCmd::ChangeParty, tr("Change Party"), LastPartyChange)
{
    Content->addWidget(
        NewRadioRow(tr("Operation"), {tr("Join the party"), tr("Leave the party")}, OperationButtons, this));
    StoreOnChoose(OperationButtons, FValues.Operation);
    AddSelection(tr("Hero"), Hero, FValues.HeroKind, FValues.Hero, FValues.HeroVariable);
    ComboBox1 = Hero->ComboBox1;
    DashBox1 = Hero->VariableBox;
}

void TFormEvCmd10330::FillLists()
{
    Hero->SetNamesOf(DbPlayer);
}

void TFormEvCmd10330::ReadLine(const TTavEventScriptLine& Line)
{
    FValues.Operation = Line.GetParam(0);
    // The kind in parameter 1 decides whether the next value is a hero id or a variable number;
    // the other field is not in the line.
    ReadKindAndValue(Line, 1, FValues.HeroKind, FValues.Hero, FValues.HeroVariable);
}

void TFormEvCmd10330::UpdateControls()
{
    TUpdating updating(*this);
    OperationButtons.SetChecked(FValues.Operation);
    Hero->Refresh(FValues.HeroKind, FValues.Hero, FValues.HeroVariable);
}

std::vector<int32_t> TFormEvCmd10330::Params() const
{
    // Hero 3 leaving the party gives {1, 0, 3}.
    return {FValues.Operation, FValues.HeroKind,
            ValueOfKind(FValues.HeroKind, FValues.Hero, FValues.HeroVariable)};
}
