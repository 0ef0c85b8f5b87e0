// Fade out music: one line, P0 the fade-out time in ms (0 to 20000 in steps of 1000). The
// dialog can preview the fade-out and play the editor's music again.
#pragma once

#include "EvCmdBase.h"

class QPushButton;
class TImageButton;
class TSlider;

extern int32_t LastFadeOutTime;

class TFormEvCmd11520 : public TFormEvCmdBase {
    Q_OBJECT
public:
    explicit TFormEvCmd11520(QWidget* Owner);

    TSlider* Slider1;           // seconds, 0 to 20
    TImageButton* ImageButton1; // fade-out preview
    TImageButton* ImageButton2; // play the editor's music again
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonHelp;

    int32_t Time() const { return FTime; }

protected:
    void FormShow() override;
    void ButtonOkClick() override;

private:
    void ImageButton1Click();
    void ImageButton2Click();
    int32_t FTime = 5000;
};
