/*
 * Configures the shared permission dialog for escaping, with LastEscapePermission as its
 * remembered value.
 */
#include "EvCmd11840.h"

#include "EvCmdCodes.h"

int32_t LastEscapePermission = 0;

TFormEvCmd11840::TFormEvCmd11840(QWidget* Owner)
    : TFormEvCmdPermission(Owner, EvCmd::ChangeEscapePermission, tr("Escape Permission"),
                           LastEscapePermission)
{
}
