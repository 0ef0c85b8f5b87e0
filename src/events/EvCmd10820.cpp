/*
 * Sets up the shared place variables form for the MemorizePlace command.
 */
#include "EvCmd10820.h"

#include "EvCmdCodes.h"

TFormEvCmd10820::TFormEvCmd10820(QWidget* Owner)
    : TFormEvCmdPlaceVariables(Owner, EvCmd::MemorizePlace, tr("Memorize Place"))
{
}
