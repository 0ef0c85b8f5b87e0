// The other display attributes of a picture, opened from the show and move picture commands:
// the tone (red, green, blue and saturation in percent, 0 to 200, with a sample of colour
// ramps) and one special effect, a rotation with its speed or a ripple with its strength (1 to
// 9). The caller presets the public fields and reads them back after OK.
#pragma once

#include "FormTavBase.h"

#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;
class TColorBar;
class TEvCmdSliderDial;
class TEvCmdToneGroup;
class TEvCmdTonePreview;

class TFormEvPictureEx : public TFormTavBase {
    Q_OBJECT
public:
    explicit TFormEvPictureEx(QWidget* Owner = nullptr);

    int32_t Red = 100;
    int32_t Green = 100;
    int32_t Blue = 100;
    int32_t Saturation = 100;
    int32_t Effect = 0; // 0 none, 1 rotation, 2 ripple
    int32_t SpinSpeed = 5;
    int32_t RipplePower = 5;

    TEvCmdToneGroup* ToneGroup;
    TEvCmdTonePreview* ScrollFrame1; // the sample
    TColorBar& ColorBar;
    QCheckBox* CheckBox1; // rotation
    QCheckBox* CheckBox2; // ripple
    QLabel* Label5;
    TEvCmdSliderDial* Speed;
    QLabel* Label6;
    TEvCmdSliderDial* Strength;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    // Shows the fields.
    void ShowValues();

protected:
    void showEvent(QShowEvent* Event) override;

private:
    bool FUpdating = false;
};
