// Get the id of the event at a place into a variable.
#pragma once

#include "EvCmdPlaceId.h"

extern TPlaceId LastEventId;

class TFormEvCmd10920 : public TFormEvCmdPlaceId {
    Q_OBJECT
public:
    explicit TFormEvCmd10920(QWidget* Owner);
};
