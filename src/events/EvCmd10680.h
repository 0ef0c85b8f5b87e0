// Change system graphic: one line of two parameters, P0 the wallpaper (0 stretched, 1 tiled),
// P1 the message font (0 the first, 1 the second), the system graphic's file name (folder
// "System") as its string. Opens the system graphic picker instead of a window of its own.
#pragma once

#include "EvCmdBase.h"

class TFormEvCmd10680 : public TFormEvCmdBase {
    Q_OBJECT
public:
    explicit TFormEvCmd10680(QWidget* Owner);
    // True when the picker was confirmed; `Lines` is unchanged otherwise.
    bool Execute() override;
};
