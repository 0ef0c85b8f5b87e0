/*
 * Gives the shared transition form the ShowScreen code and the show transition names.
 */
#include "EvCmd11020.h"

#include "EvCmdCodes.h"
#include "EvCmdTransitions.h"

TFormEvCmd11020::TFormEvCmd11020(QWidget* Owner)
    : TEvCmdScreenTransitionForm(Owner, EvCmd::ShowScreen, ShowTransitionNames())
{
    setWindowTitle(tr("Show Screen"));
}
