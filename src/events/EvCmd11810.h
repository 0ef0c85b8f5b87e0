// Set a teleport destination, or remove one.
#pragma once

#include "EvCmdArrivalPlace.h"

extern TArrivalPlace LastTeleportPlace;

class TFormEvCmd11810 : public TFormEvCmdArrivalPlace {
    Q_OBJECT
public:
    explicit TFormEvCmd11810(QWidget* Owner);
};
