// Change level: the hero target, raise or lower, the amount (1 to 49) or its variable, and
// whether the level-up message shows.
#pragma once

#include "EvCmdHeroAmount.h"

// The values a new command starts with; follows the last confirmed command of the run.
extern THeroAmountChange LastLevelChange;

class TFormEvCmd10420 : public TFormEvCmdHeroAmount {
    Q_OBJECT
public:
    explicit TFormEvCmd10420(QWidget* Owner);
};
