// Teleport: no window of its own; the map place picker chooses the map and the cell. Three
// parameters: P0 the map id, P1 x, P2 y. A new command starts on the edited map at the edited
// event's cell (or near the map's view position).
#pragma once

#include "EvCmdBase.h"

class TFormEvCmd10810 : public TFormEvCmdBase {
    Q_OBJECT
public:
    explicit TFormEvCmd10810(QWidget* Owner);
    // True when a place was confirmed; Lines then holds the one teleport line.
    bool Execute() override;
};
