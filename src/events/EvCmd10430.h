// Change an ability: the hero target, raise or lower, which ability (0 maximum HP to 5
// agility), and the amount (1 to 999) or its variable.
#pragma once

#include "EvCmdHeroAmount.h"

// The values a new command starts with; follows the last confirmed command of the run.
extern THeroAmountChange LastAbilityChange;

class TFormEvCmd10430 : public TFormEvCmdHeroAmount {
    Q_OBJECT
public:
    explicit TFormEvCmd10430(QWidget* Owner);
};
