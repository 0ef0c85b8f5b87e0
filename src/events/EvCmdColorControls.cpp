#include "EvCmdColorControls.h"

#include "DialEdit.h"
#include "Slider.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>

TEvCmdSliderDial::TEvCmdSliderDial(QWidget* Parent, int Max, int Factor)
    : QObject(Parent), Slider(new TSlider(Parent)), Dial(new TDialEdit(Parent)), FFactor(Factor)
{
    Slider->SetMin(0);
    Slider->SetMax(Max / Factor);
    Slider->setMinimumWidth(120);
    Dial->SetMinValue(0);
    Dial->SetMaxValue(Max);
    Dial->SetIncrement(Factor);
    Dial->SetValue(0);
    Dial->OnChange = [this](QObject*) { DialChange(); };
    Slider->OnChange = [this](QObject*) { SliderChange(); };
}

void TEvCmdSliderDial::Show(int Value)
{
    const int before = FDialChanges;
    FShowing = true;
    Dial->SetValue(Value);
    // The dial reports nothing when its text is already the value; its followers still need it.
    if (FDialChanges == before)
        DialChange();
    FShowing = false;
}

int TEvCmdSliderDial::Value() const
{
    return Dial->Value();
}

void TEvCmdSliderDial::DialChange()
{
    ++FDialChanges;
    const int value = Dial->Value();
    FFollowing = true;
    Slider->SetPosition(value / FFactor);
    FFollowing = false;
    if (!FShowing && OnEdit)
        OnEdit(value);
    if (OnChange)
        OnChange();
}

void TEvCmdSliderDial::SliderChange()
{
    if (FFollowing || (Updating && Updating()))
        return;
    const int before = FDialChanges;
    Dial->SetValue(static_cast<long long>(Slider->Position()) * FFactor);
    if (FDialChanges == before)
        DialChange();
}

TEvCmdColorRows::TEvCmdColorRows(QWidget* Parent, const QStringList& Captions, int Max, int Factor)
    : Grid(new QGridLayout)
{
    for (int row = 0; row < Captions.size(); ++row) {
        auto* pair = new TEvCmdSliderDial(Parent, Max, Factor);
        Grid->addWidget(new QLabel(Captions[row], Parent), row, 0);
        Grid->addWidget(pair->Slider, row, 1);
        Grid->addWidget(pair->Dial, row, 2);
        Pairs.push_back(pair);
    }
    Grid->setColumnStretch(1, 1);
}

TEvCmdTonePreview::TEvCmdTonePreview(QWidget* Parent) : TOpaquePaintBox(Parent)
{
    setFixedSize(8 * TColorBar::SheetWidth, 2 * TColorBar::SheetHeight);
    OnPaint = [this](QObject*, QPainter& Canvas, const QRect&) {
        // The ramps' rows, stretched to the preview's height.
        const QImage board = ColorBar.Board();
        Canvas.drawImage(rect(), board, QRect(0, 0, board.width(), TColorBar::SheetHeight));
    };
}

void TEvCmdTonePreview::SetTone(int Red, int Green, int Blue, int Saturation)
{
    ColorBar.SetTone(Red, Green, Blue, Saturation);
    update();
}

TEvCmdFlashSample::TEvCmdFlashSample(QWidget* Parent) : TOpaquePaintBox(Parent)
{
    SetOpaque(false);
    setFixedSize(64, 64);
}

void TEvCmdFlashSample::SetFlashColor(int Red, int Green, int Blue)
{
    const auto channel = [](int V) { return std::clamp(V * 8, 0, 255); };
    SetColor(QColor(channel(Red), channel(Green), channel(Blue)));
}
