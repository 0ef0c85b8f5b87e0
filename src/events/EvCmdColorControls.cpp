/*
 * Keeps a slider and a dial in step and recolours a sample from them. A slider move writes its
 * product into the dial; any dial change then runs DialChange, which moves the slider, reports a
 * user edit through OnEdit and runs OnChange, which the group routes to UpdateSample. The dial
 * holds the value, and two flags keep shown values from counting as edits and following moves from
 * echoing back.
 */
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
    // Integer division gives one position per increment: Max 200 with Factor 10 makes positions 0
    // to 20.
    Slider->SetMax(Max / Factor);
    Slider->setMinimumSize(120, 25);
    Dial->SetMinValue(0);
    Dial->SetMaxValue(Max);
    Dial->SetIncrement(Factor);
    Dial->SetValue(0);
    Dial->OnChange = [this](QObject*) { DialChange(); };
    Slider->OnChange = [this](QObject*) { SliderChange(); };
}

void TEvCmdSliderDial::Show(int Value)
{
    // The count tells whether SetValue already ran DialChange, so the call below is made only when
    // it did not.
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
    // A typed 57 with Factor 10 puts the slider at 5; without this flag a report of that move
    // would write 50 back over the 57.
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
    // 31 becomes 248, just under full brightness; 32 and above clamp to 255, negatives to 0.
    const auto channel = [](int V) { return std::clamp(V * 8, 0, 255); };
    SetColor(QColor(channel(Red), channel(Green), channel(Blue)));
}

TEvCmdColorGroup::TEvCmdColorGroup(const QString& Title, const QStringList& Captions, int Max, int Factor,
                                   QWidget* Parent)
    : QGroupBox(Title, Parent), Grid(new QGridLayout(this))
{
    for (int row = 0; row < Captions.size(); ++row) {
        auto* pair = new TEvCmdSliderDial(this, Max, Factor);
        Grid->addWidget(new QLabel(Captions[row], this), row, 0);
        Grid->addWidget(pair->Slider, row, 1);
        Grid->addWidget(pair->Dial, row, 2);
        // UpdateSample is still pure while this constructor runs. The pair has set its start value
        // before this handler is attached, and nothing here may change a dial afterwards.
        pair->OnChange = [this] { UpdateSample(); };
        pair->OnEdit = [this, row](int Value) {
            if (OnEdit)
                OnEdit(row, Value);
        };
        pair->Updating = [this] { return Updating && Updating(); };
        Pairs.push_back(pair);
    }
    Grid->setColumnStretch(1, 1);
}

void TEvCmdColorGroup::Show(const std::vector<int>& Values)
{
    // The shorter list decides: surplus values are ignored and rows without a value keep theirs.
    // The sample is recoloured after each row, so it passes through mixtures of old and new
    // values.
    for (size_t i = 0; i < Pairs.size() && i < Values.size(); ++i)
        Pairs[i]->Show(Values[i]);
}

std::vector<int> TEvCmdColorGroup::Values() const
{
    std::vector<int> values;
    for (const TEvCmdSliderDial* pair : Pairs)
        values.push_back(pair->Value());
    return values;
}

TEvCmdToneGroup::TEvCmdToneGroup(const QString& Title, QWidget* Parent)
    : TEvCmdColorGroup(Title, {tr("Red"), tr("Green"), tr("Blue"), tr("Saturation")}, 200, 10, Parent),
      Preview(new TEvCmdTonePreview(this))
{
    Grid->addWidget(Preview, int(Pairs.size()), 0, 1, 3, Qt::AlignCenter);
    // The first colouring has to wait for this constructor, when the override is in place and
    // Preview exists.
    UpdateSample();
}

void TEvCmdToneGroup::UpdateSample()
{
    const std::vector<int> v = Values();
    Preview->SetTone(v[0], v[1], v[2], v[3]);
}

TEvCmdFlashGroup::TEvCmdFlashGroup(const QString& Title, QWidget* Parent)
    : TEvCmdColorGroup(Title, {tr("Red"), tr("Green"), tr("Blue"), tr("Strength")}, 31, 1, Parent),
      Sample(new TEvCmdFlashSample(this))
{
    Grid->addWidget(Sample, 0, 3, int(Pairs.size()), 1, Qt::AlignCenter);
}

void TEvCmdFlashGroup::UpdateSample()
{
    // Positions can stand in for dial values because Factor is 1 and DialChange moves the slider
    // before this runs.
    Sample->SetFlashColor(Pairs[0]->Slider->Position(), Pairs[1]->Slider->Position(),
                          Pairs[2]->Slider->Position());
}
