/*
 * Sets up the common picture form for the show command.
 */
#include "EvCmd11110.h"

#include "EvCmdCodes.h"

TFormEvCmd11110::TFormEvCmd11110(QWidget* Owner)
    : TFormEvCmdPicture(Owner, EvCmd::ShowPicture, tr("Show Picture"), false)
{
}
