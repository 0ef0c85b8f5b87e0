// Get the terrain id at a place into a variable.
#pragma once

#include "EvCmdPlaceId.h"

extern TPlaceId LastTerrainId;

class TFormEvCmd10910 : public TFormEvCmdPlaceId {
    Q_OBJECT
public:
    explicit TFormEvCmd10910(QWidget* Owner);
};
