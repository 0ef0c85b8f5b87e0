/*
 * Edits one parameter with two radio buttons: the chosen button's tag goes into FPermission, which
 * is written unchanged as P0, so the order of the two captions decides what each value means.
 */
#include "EvCmdPermission.h"

#include "EvCmdSelection.h"
#include "TD_Event.h"

#include <QGroupBox>

TFormEvCmdPermission::TFormEvCmdPermission(QWidget* Owner, int32_t Code, const QString& Title, int32_t& Last)
    : TFormEvCmdLine(Owner, Code, Title), FLast(Last)
{
    Content->addWidget(NewRadioRow(tr("Permission"), {tr("Forbid"), tr("Allow")}, PermissionButtons, this));
    StoreOnChoose(PermissionButtons, FPermission);
}

void TFormEvCmdPermission::ReadLine(const TTavEventScriptLine& Line)
{
    FPermission = Line.GetParam(0);
}

void TFormEvCmdPermission::UpdateControls()
{
    TUpdating updating(*this);
    PermissionButtons.SetChecked(FPermission);
}
