/*
 * Configures the shared arrival-place dialog for teleporting, with LastTeleportPlace as its
 * remembered place.
 */
#include "EvCmd11810.h"

#include "EvCmdCodes.h"

TArrivalPlace LastTeleportPlace;

TFormEvCmd11810::TFormEvCmd11810(QWidget* Owner)
    : TFormEvCmdArrivalPlace(Owner, EvCmd::SetTeleportPlace, tr("Set Teleport Place"), true,
                             LastTeleportPlace)
{
}
