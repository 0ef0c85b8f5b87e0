// Set screen tone: one line of six parameters, P0 red, P1 green, P2 blue, P3 saturation (each
// 0 to 200 percent, 100 unchanged), P4 the time in tenths of a second (0 to 1000), P5 wait
// until the change ends (1 yes, 0 no). Also offered in battle events.
#pragma once

#include "EvCmdBase.h"

class QCheckBox;
class QPushButton;
class TDialEdit;
class TEvCmdTimeAndWait;
class TEvCmdToneGroup;
class TEvCmdTonePreview;

struct TScreenTone {
    int32_t Red = 100;
    int32_t Green = 100;
    int32_t Blue = 100;
    int32_t Saturation = 100;
    int32_t Time = 10;
};
extern TScreenTone LastScreenTone;

class TFormEvCmd11030 : public TFormEvCmdBase {
    Q_OBJECT
public:
    explicit TFormEvCmd11030(QWidget* Owner);

    // Its pairs are the sliders 1 to 4 beside the dials 1 to 4.
    TEvCmdToneGroup* ToneGroup;
    TEvCmdTonePreview* ScrollFrame1;
    TEvCmdTimeAndWait* TimeAndWait;
    TDialEdit* DialEdit5; // time
    QCheckBox* CheckBox1; // wait
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonHelp;

    const TScreenTone& Values() const { return FValues; }
    bool Wait() const { return FWait; }

protected:
    void FormShow() override;
    void ButtonOkClick() override;

private:
    void ShowValues();
    TScreenTone FValues;
    bool FWait = true;
};
