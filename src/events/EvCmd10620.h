// Change hero title: one line, P0 the hero id, the new title as its string (typing is limited
// to 12 bytes).
#pragma once

#include "EvCmd10610.h"

extern int32_t LastHeroTitleId;

class TFormEvCmd10620 : public TEvCmdHeroTextForm {
    Q_OBJECT
public:
    explicit TFormEvCmd10620(QWidget* Owner);

protected:
    std::string HeroText(const TTavPlayerItem& Hero) const override;
};
