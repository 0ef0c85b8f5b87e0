// Memorize the party's place: the variables that receive the map id, x and y.
#pragma once

#include "EvCmdPlaceForm.h"

class TFormEvCmd10820 : public TFormEvCmdPlaceVariables {
    Q_OBJECT
public:
    explicit TFormEvCmd10820(QWidget* Owner);
};
