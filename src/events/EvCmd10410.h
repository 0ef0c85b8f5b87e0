// Change experience: the hero target, increase or decrease, the amount (1 to 999999) or its
// variable, and whether the level-up message shows.
#pragma once

#include "EvCmdHeroAmount.h"

// The values a new command starts with; follows the last confirmed command of the run.
extern THeroAmountChange LastExpChange;

class TFormEvCmd10410 : public TFormEvCmdHeroAmount {
    Q_OBJECT
public:
    explicit TFormEvCmd10410(QWidget* Owner);
};
