// Change enemy HP: one line of five parameters, P0 the member index, P1 0 recover or 1 reduce,
// P2 the amount kind (0 constant, 1 variable), P3 the amount (1 to 9999) or its variable, P4
// whether a reduction may defeat the enemy (1 yes, 0 no).
#pragma once

#include "EvCmdBattleParts.h"

extern TEnemyAmountChange LastEnemyHPChange;

class TFormEvCmd13110 : public TFormEvCmdEnemyAmount {
    Q_OBJECT
public:
    explicit TFormEvCmd13110(QWidget* Owner);
};
