// Set move route: one line, P0 the target character, P1 the frequency (1 to 8), P2 repeating,
// P3 skip blocked moves, then the route's packed bytes one per parameter. Opens the move route
// editor instead of a window of its own.
#pragma once

#include "EvCmdBase.h"

class TFormEvCmd11330 : public TFormEvCmdBase {
    Q_OBJECT
public:
    explicit TFormEvCmd11330(QWidget* Owner);
    // True when the editor was confirmed; `Lines` is unchanged otherwise. A database change
    // made in the editor sets DataBaseChanged whatever the result.
    bool Execute() override;
};
