// The monster picture picker: a picture of the "Monster" folder and the hue it is shown in,
// chosen on a slider of 37 steps of ten degrees (the middle step is no shift).
#pragma once

#include "SelPictures.h"

class QLabel;
class TSlider;

class TFormSelMonster : public TFormSelPictureBase {
    Q_OBJECT
public:
    static constexpr int HueSteps = 36;
    static constexpr int NoShiftStep = 18;
    static constexpr int StripWidth = 216;
    explicit TFormSelMonster(QWidget* Owner = nullptr);

    // In and out: degrees.
    int Hue = 0;
    bool Updating = false;

    TSlider* Slider1;
    QWidget* StripFrame;
    QLabel* HueStrip;

protected:
    void FormShow() override;
    void ListBox1Click() override;
    void DrawPreview() override;

private:
    void Slider1Change();
    TPalette256 FLoadedPalette{};
};

extern TFormSelMonster* FormSelMonster;

// The hue of a slider step and the step that shows a hue.
int MonsterHueOfStep(int Step);
int MonsterStepOfHue(int Hue);
