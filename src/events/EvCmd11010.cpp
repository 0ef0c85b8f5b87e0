/*
 * Gives the shared transition form the EraseScreen code and the names of the erase transitions.
 */
#include "EvCmd11010.h"

#include "EvCmdCodes.h"
#include "EvCmdTransitions.h"

TFormEvCmd11010::TFormEvCmd11010(QWidget* Owner)
    : TEvCmdScreenTransitionForm(Owner, EvCmd::EraseScreen, EraseTransitionNames())
{
    setWindowTitle(tr("Erase Screen"));
}
