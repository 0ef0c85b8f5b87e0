/*
 * Sets up the common picture form, with true, for moving.
 */
#include "EvCmd11120.h"

#include "EvCmdCodes.h"

TFormEvCmd11120::TFormEvCmd11120(QWidget* Owner)
    : TFormEvCmdPicture(Owner, EvCmd::MovePicture, tr("Move Picture"), true)
{
}
