// Play music: one line of four parameters, P0 the fade-in time in ms, P1 the volume (0 to
// 100), P2 the tempo (50 to 150), P3 the balance (0 to 100, 50 the centre), the music's file
// name ("(OFF)" for none) as its string. Opens the music picker instead of a window of its
// own; a new command starts from the music playing in the editor.
#pragma once

#include "EvCmdBase.h"

class TFormEvCmd11510 : public TFormEvCmdBase {
    Q_OBJECT
public:
    explicit TFormEvCmd11510(QWidget* Owner);
    // True when the picker was confirmed; `Lines` is unchanged otherwise.
    bool Execute() override;
};
