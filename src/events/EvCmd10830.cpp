/*
 * Sets up the shared place variables form for the GotoMemorizedPlace command.
 */
#include "EvCmd10830.h"

#include "EvCmdCodes.h"

TFormEvCmd10830::TFormEvCmd10830(QWidget* Owner)
    : TFormEvCmdPlaceVariables(Owner, EvCmd::GotoMemorizedPlace, tr("Go to Memorized Place"))
{
}
