// Set screen tone: one line of six parameters, P0 red, P1 green, P2 blue, P3 saturation (each
// 0 to 200 percent, 100 unchanged), P4 the time in tenths of a second (0 to 1000), P5 wait
// until the change ends (1 yes, 0 no). Also offered in battle events.
#pragma once

#include "EvCmdScreenParts.h"

class TEvCmdToneGroup;
class TEvCmdTonePreview;

extern TTimedColor LastScreenTone;

class TFormEvCmd11030 : public TEvCmdTimedColorForm {
    Q_OBJECT
public:
    explicit TFormEvCmd11030(QWidget* Owner);

    // Its pairs are the sliders 1 to 4 beside the dials 1 to 4 (red, green, blue, saturation).
    TEvCmdToneGroup* ToneGroup;
    TEvCmdTonePreview* ScrollFrame1;
};
