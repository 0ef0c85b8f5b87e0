// Set the place an escape leads to.
#pragma once

#include "EvCmdArrivalPlace.h"

extern TArrivalPlace LastEscapePlace;

class TFormEvCmd11830 : public TFormEvCmdArrivalPlace {
    Q_OBJECT
public:
    explicit TFormEvCmd11830(QWidget* Owner);
};
