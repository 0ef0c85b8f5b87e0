/*
 * Runs the move route editor directly on the command's lines, passing on its result and the event
 * and map context.
 */
#include "EvCmd11330.h"

#include "ED_MoveRoute.h"
#include "EvCmdCodes.h"

TFormEvCmd11330::TFormEvCmd11330(QWidget* Owner) : TFormEvCmdBase(Owner, EvCmd::SetMoveRoute)
{
    setWindowTitle(tr("Set Move Route"));
}

bool TFormEvCmd11330::Execute()
{
    return EditMoveRouteCommand(this, windowTitle(), *Lines, EventNumber, Event, MapTree, Map,
                                DataBaseChanged);
}
