/*
 * Lets the user pick whom a full recovery applies to; the target control is the whole form, so
 * reading, showing and writing each pass straight through to FValues.Target.
 */
#include "EvCmd10490.h"

#include "EvCmdCodes.h"
#include "TD_Event.h"

TFullRecovery LastFullRecovery;

TFormEvCmd10490::TFormEvCmd10490(QWidget* Owner)
    : TFormEvCmdValues<TFullRecovery>(Owner, EvCmd::FullRecovery, tr("Full Recovery"), LastFullRecovery)
{
    Target = AddHeroTarget(FValues.Target);
}

void TFormEvCmd10490::FillLists()
{
    Target->FillHeroes();
}

void TFormEvCmd10490::ReadLine(const TTavEventScriptLine& Line)
{
    FValues.Target.Read(Line);
}

void TFormEvCmd10490::UpdateControls()
{
    TUpdating updating(*this);
    Target->Refresh();
}

std::vector<int32_t> TFormEvCmd10490::Params() const
{
    return {FValues.Target.Kind, FValues.Target.Param()};
}
