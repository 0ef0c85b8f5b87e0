/*
 * Configures the shared permission dialog for saving, remembering its value in LastSavePermission.
 */
#include "EvCmd11930.h"

#include "EvCmdCodes.h"

int32_t LastSavePermission = 0;

TFormEvCmd11930::TFormEvCmd11930(QWidget* Owner)
    : TFormEvCmdPermission(Owner, EvCmd::ChangeSavePermission, tr("Save Permission"), LastSavePermission)
{
}
