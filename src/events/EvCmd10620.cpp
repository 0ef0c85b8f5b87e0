/*
 * Adapts the hero text form to titles, remembering its last hero apart from the name command.
 */
#include "EvCmd10620.h"

#include "EvCmdCodes.h"
#include "TD_Player.h"

int32_t LastHeroTitleId = 1;

TFormEvCmd10620::TFormEvCmd10620(QWidget* Owner)
    : TEvCmdHeroTextForm(Owner, EvCmd::ChangeHeroTitle, LastHeroTitleId)
{
    setWindowTitle(tr("Change Hero Title"));
}

std::string TFormEvCmd10620::HeroText(const TTavPlayerItem& Hero) const
{
    return Hero.Title;
}
