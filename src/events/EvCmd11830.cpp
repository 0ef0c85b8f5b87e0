/*
 * Configures the shared arrival-place dialog for escaping, remembering its place in
 * LastEscapePlace.
 */
#include "EvCmd11830.h"

#include "EvCmdCodes.h"

TArrivalPlace LastEscapePlace;

TFormEvCmd11830::TFormEvCmd11830(QWidget* Owner)
    : TFormEvCmdArrivalPlace(Owner, EvCmd::SetEscapePlace, tr("Set Escape Place"), false, LastEscapePlace)
{
}
