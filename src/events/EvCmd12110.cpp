/*
 * Edits the single number of the two label commands. FNumber carries the value between script
 * line, shared number and dial, and Restore and Remember use the same variable for both command
 * codes, so a number remembered from one dialog starts the other.
 */
#include "EvCmd12110.h"

#include "DialEdit.h"
#include "EvCmdCodes.h"
#include "TD_Event.h"

TFormEvCmd12110::TFormEvCmd12110(QWidget* Owner, int32_t Code)
    : TFormEvCmdLine(Owner, Code, Code == EvCmd::SetLabel ? tr("Label") : tr("Jump to Label"))
{
    DialEdit1 = NewDial(1, 100, this);
    Content->addWidget(NewRowGroup(tr("Label number"), {DialEdit1}, this));
    StoreOnChange(DialEdit1, FNumber);
}

void TFormEvCmd12110::Restore()
{
    FNumber = SharedLabelNumber;
}

void TFormEvCmd12110::ReadLine(const TTavEventScriptLine& Line)
{
    FNumber = Line.GetParam(0);
}

void TFormEvCmd12110::Remember()
{
    SharedLabelNumber = FNumber;
}

void TFormEvCmd12110::UpdateControls()
{
    TUpdating updating(*this);
    DialEdit1->SetValue(FNumber);
}

std::vector<int32_t> TFormEvCmd12110::Params() const
{
    return {FNumber};
}
