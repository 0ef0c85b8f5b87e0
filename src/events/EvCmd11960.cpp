/*
 * Configures the shared permission dialog for the menu, remembering its value in
 * LastMenuPermission.
 */
#include "EvCmd11960.h"

#include "EvCmdCodes.h"

int32_t LastMenuPermission = 0;

TFormEvCmd11960::TFormEvCmd11960(QWidget* Owner)
    : TFormEvCmdPermission(Owner, EvCmd::ChangeMenuPermission, tr("Menu Permission"), LastMenuPermission)
{
}
