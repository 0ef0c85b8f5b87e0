/*
 * Configures the shared permission dialog for teleporting, with LastTeleportPermission as its
 * remembered value.
 */
#include "EvCmd11820.h"

#include "EvCmdCodes.h"

int32_t LastTeleportPermission = 0;

TFormEvCmd11820::TFormEvCmd11820(QWidget* Owner)
    : TFormEvCmdPermission(Owner, EvCmd::ChangeTeleportPermission, tr("Teleport Permission"),
                           LastTeleportPermission)
{
}
