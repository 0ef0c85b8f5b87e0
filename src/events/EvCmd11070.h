// Set weather effect: one line of two parameters, P0 the weather (0 none, 1 rain, 2 snow), P1
// the strength (0 weak, 1 medium, 2 strong), written also for no weather.
#pragma once

#include "EvCmdBase.h"
#include "EvCmdOperand.h"

class QGroupBox;
class QPushButton;

struct TWeatherSettings {
    int32_t Weather = 0;
    int32_t Strength = 1;
};
extern TWeatherSettings LastWeather;

class TFormEvCmd11070 : public TFormEvCmdBase {
    Q_OBJECT
public:
    explicit TFormEvCmd11070(QWidget* Owner);

    TEvCmdRadioGroup RadioButtonA; // weather
    QGroupBox* StrengthGroup;
    TEvCmdRadioGroup RadioButtonB; // strength
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonHelp;

    const TWeatherSettings& Values() const { return FValues; }

protected:
    void FormShow() override;
    void ButtonOkClick() override;

private:
    void UpdateControls();
    TWeatherSettings FValues;
};
