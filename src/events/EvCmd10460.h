// Change hit points: the hero target, recover or reduce, the amount (1 to 999) or its
// variable, and whether a reduction may knock a hero out.
#pragma once

#include "EvCmdHeroAmount.h"

// The values a new command starts with; follows the last confirmed command of the run.
extern THeroAmountChange LastHPChange;

class TFormEvCmd10460 : public TFormEvCmdHeroAmount {
    Q_OBJECT
public:
    explicit TFormEvCmd10460(QWidget* Owner);
};
