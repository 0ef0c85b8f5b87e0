// Change magic points: the hero target, recover or reduce, and the amount (1 to 999) or its
// variable.
#pragma once

#include "EvCmdHeroAmount.h"

// The values a new command starts with; follows the last confirmed command of the run.
extern THeroAmountChange LastMPChange;

class TFormEvCmd10470 : public TFormEvCmdHeroAmount {
    Q_OBJECT
public:
    explicit TFormEvCmd10470(QWidget* Owner);
};
