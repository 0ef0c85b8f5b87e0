// Go to a memorized place: the variables that hold the map id, x and y.
#pragma once

#include "EvCmdPlaceForm.h"

class TFormEvCmd10830 : public TFormEvCmdPlaceVariables {
    Q_OBJECT
public:
    explicit TFormEvCmd10830(QWidget* Owner);
};
