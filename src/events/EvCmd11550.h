// Play sound: one line of three parameters, P0 the volume, P1 the tempo, P2 the balance, the
// sound's file name ("(OFF)" for none) as its string. Opens the sound picker instead of a
// window of its own; a new command starts from the last confirmed sound of the run.
#pragma once

#include "EvCmdBase.h"
#include "TD_System.h"

// "(OFF)", volume 100, tempo 100, balance 50 at start-up.
extern TTavSound LastPlayedSound;

class TFormEvCmd11550 : public TFormEvCmdBase {
    Q_OBJECT
public:
    explicit TFormEvCmd11550(QWidget* Owner);
    // True when the picker was confirmed; `Lines` is unchanged otherwise.
    bool Execute() override;
};
