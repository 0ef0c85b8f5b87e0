// Shake screen: one line of four parameters, P0 the strength (1 weak to 9 strong), P1 the speed
// (1 slow to 9 fast), P2 the time in tenths of a second (0 to 1000), P3 wait until the shaking
// ends (1 yes, 0 no). Also offered in battle events.
#pragma once

#include "EvCmdBase.h"

class QCheckBox;
class QPushButton;
class TDialEdit;
class TEvCmdTimeAndWait;
class TSlider;

struct TShakeSettings {
    int32_t Strength = 5;
    int32_t Speed = 5;
    int32_t Time = 2;
};
extern TShakeSettings LastShake;

class TFormEvCmd11050 : public TFormEvCmdBase {
    Q_OBJECT
public:
    explicit TFormEvCmd11050(QWidget* Owner);

    TSlider* Slider1; // strength
    TSlider* Slider2; // speed
    TEvCmdTimeAndWait* TimeAndWait;
    TDialEdit* DialEdit1; // time
    QCheckBox* CheckBox1; // wait
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonHelp;

    const TShakeSettings& Values() const { return FValues; }
    bool Wait() const { return FWait; }

protected:
    void FormShow() override;
    void ButtonOkClick() override;

private:
    void ShowValues();
    TShakeSettings FValues;
    bool FWait = true;
};
