/*
 * Edits the one picture number of the erase command, which starts from the number shared between
 * picture commands and is replaced by P0 of an existing line.
 */
#include "EvCmd11130.h"

#include "DialEdit.h"
#include "EvCmdCodes.h"
#include "TD_Event.h"

#include <QGroupBox>

TFormEvCmd11130::TFormEvCmd11130(QWidget* Owner)
    : TFormEvCmdLine(Owner, EvCmd::ErasePicture, tr("Erase Picture"))
{
    DialEdit1 = NewDial(1, 20, this);
    Content->addWidget(NewRowGroup(tr("Picture number"), {DialEdit1}, this));
    StoreOnChange(DialEdit1, FNumber);
}

void TFormEvCmd11130::Restore()
{
    FNumber = SharedPictureNumber;
}

void TFormEvCmd11130::ReadLine(const TTavEventScriptLine& Line)
{
    FNumber = Line.GetParam(0);
}

void TFormEvCmd11130::UpdateControls()
{
    // The guard marks the following SetValue as the form's own change.
    TUpdating updating(*this);
    DialEdit1->SetValue(FNumber);
}

void TFormEvCmd11130::Remember()
{
    SharedPictureNumber = FNumber;
}
