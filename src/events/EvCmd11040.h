// Flash screen: one line of six parameters, P0 red, P1 green, P2 blue (each 0 to 31), P3 the
// strength (0 to 31), P4 the time in tenths of a second (0 to 1000), P5 wait until the flash
// ends (1 yes, 0 no). Also offered in battle events, and the base of the character flash.
#pragma once

#include "EvCmdScreenParts.h"

class TEvCmdFlashGroup;
class TEvCmdFlashSample;

extern TTimedColor LastScreenFlash;

// The flash colour group with the sample coloured by its first three sliders.
class TEvCmdFlashForm : public TEvCmdTimedColorForm {
    Q_OBJECT
public:
    TEvCmdFlashForm(QWidget* Owner, int32_t Code, TTimedColor& Remembered);

    // Its pairs are the sliders 1 to 4 beside the dials 1 to 4 (red, green, blue, strength).
    TEvCmdFlashGroup* FlashGroup;
    TEvCmdFlashSample* ScrollFrame1;
};

class TFormEvCmd11040 : public TEvCmdFlashForm {
    Q_OBJECT
public:
    explicit TFormEvCmd11040(QWidget* Owner);
};
