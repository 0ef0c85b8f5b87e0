// Flash character: one line of seven parameters, P0 the target (10001 hero, 10002 small ship,
// 10003 big ship, 10004 airship, 10005 this event, else a map event id), P1 red, P2 green,
// P3 blue (each 0 to 31), P4 the strength (0 to 31), P5 the time in tenths of a second (0 to
// 1000), P6 wait until the flash ends (1 yes, 0 no).
#pragma once

#include "EvCmd11040.h"
#include "EvCmdPlace.h"

class QComboBox;

extern int32_t LastFlashTarget;
extern TTimedColor LastCharacterFlash;

class TFormEvCmd11320 : public TEvCmdFlashForm {
    Q_OBJECT
public:
    explicit TFormEvCmd11320(QWidget* Owner);

    // The hero, the vehicles and this event, then the events of `Map` by id.
    QComboBox* ComboBox1;
    // The ids behind the target list's entries, in list order.
    const std::vector<int32_t>& Targets() const { return FTargets.Ids(); }
    int32_t Target() const { return FTarget; }

protected:
    void FormShow() override;
    void ButtonOkClick() override;

private:
    TEvCmdEventList FTargets;
    int32_t FTarget = 10001;
};
