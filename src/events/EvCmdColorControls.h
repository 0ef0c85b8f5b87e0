// Controls of the commands that set colours: a slider beside a dial edit that follow each
// other, rows of such pairs for the colour components, the tone preview (the colour ramps under
// a tone) and the flash colour sample.
#pragma once

#include "ColorBar.h"
#include "PaintBoxes.h"

#include <QGroupBox>
#include <QObject>
#include <QStringList>

#include <functional>
#include <vector>

class QGridLayout;
class TDialEdit;
class TSlider;

// A slider of 0 to Max / Factor beside a dial edit of 0 to Max with the increment Factor. The
// dial holds the value and the slider shows value div Factor; moving the slider puts
// position x Factor into the dial.
class TEvCmdSliderDial : public QObject {
    Q_OBJECT
public:
    TEvCmdSliderDial(QWidget* Parent, int Max, int Factor);

    // Shows a value: the dial takes it (clamped to its range) and the slider follows. OnChange
    // runs also when the dial's text stays the same; OnEdit does not run.
    void Show(int Value);
    int Value() const;

    TSlider* Slider;
    TDialEdit* Dial;
    // After every change of the dial (typed, from the slider or shown by code), once its slider
    // has followed.
    std::function<void()> OnChange;
    // A change made by the user (in the dial or with the slider), with the dial's value.
    std::function<void(int Value)> OnEdit;
    // The dialog's updating flag: slider moves do nothing while it is set.
    std::function<bool()> Updating;

private:
    void DialChange();
    void SliderChange();
    int FFactor;
    int FDialChanges = 0;
    bool FShowing = false;
    bool FFollowing = false;
};

// The tone preview: the eight colour ramps drawn under a tone.
class TEvCmdTonePreview : public TOpaquePaintBox {
    Q_OBJECT
public:
    explicit TEvCmdTonePreview(QWidget* Parent);
    // Tone in percent (0 to 200, 100 unchanged); repaints.
    void SetTone(int Red, int Green, int Blue, int Saturation);

    TColorBar ColorBar;
};

// The flash colour sample: filled with the colour of 5-bit components (each times 8).
class TEvCmdFlashSample : public TOpaquePaintBox {
    Q_OBJECT
public:
    explicit TEvCmdFlashSample(QWidget* Parent);
    void SetFlashColor(int Red, int Green, int Blue);
};

// A group of slider-dial pairs, one row per caption (caption, slider, dial), with a sample
// beside them that the derived group colours after every change of a dial.
class TEvCmdColorGroup : public QGroupBox {
    Q_OBJECT
public:
    TEvCmdColorGroup(const QString& Title, const QStringList& Captions, int Max, int Factor, QWidget* Parent);

    // Shows the values, one per row (their sliders follow and the sample is coloured).
    void Show(const std::vector<int>& Values);
    // The dials' values.
    std::vector<int> Values() const;

    std::vector<TEvCmdSliderDial*> Pairs;
    // A change made by the user in the row of Index.
    std::function<void(int Index, int Value)> OnEdit;
    // The dialog's updating flag: slider moves do nothing while it is set.
    std::function<bool()> Updating;

protected:
    virtual void UpdateSample() = 0;
    // Caption, slider and dial in columns 0 to 2, one row per pair.
    QGridLayout* Grid;
};

// Red, green, blue and saturation in percent (sliders 0 to 20 beside dials 0 to 200 in steps
// of 10) with the tone preview below them.
class TEvCmdToneGroup : public TEvCmdColorGroup {
    Q_OBJECT
public:
    TEvCmdToneGroup(const QString& Title, QWidget* Parent);
    TEvCmdTonePreview* Preview;

protected:
    void UpdateSample() override;
};

// Red, green, blue and strength of a flash (sliders and dials 0 to 31) with the sample coloured
// by the three colour sliders; the strength does not show.
class TEvCmdFlashGroup : public TEvCmdColorGroup {
    Q_OBJECT
public:
    TEvCmdFlashGroup(const QString& Title, QWidget* Parent);
    TEvCmdFlashSample* Sample;

protected:
    void UpdateSample() override;
};
