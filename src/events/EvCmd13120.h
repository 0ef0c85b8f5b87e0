// Change enemy MP: one line of four parameters, P0 the member index, P1 0 recover or 1 reduce,
// P2 the amount kind (0 constant, 1 variable), P3 the amount (1 to 999) or its variable.
#pragma once

#include "EvCmdBattleParts.h"

extern TEnemyAmountChange LastEnemyMPChange;

class TFormEvCmd13120 : public TFormEvCmdEnemyAmount {
    Q_OBJECT
public:
    explicit TFormEvCmd13120(QWidget* Owner);
};
