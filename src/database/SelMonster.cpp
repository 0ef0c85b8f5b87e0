/*
 * Lets the user pick a monster picture and turn its hue with a slider. Selecting a name loads the
 * sheet and keeps its unshifted palette; moving the slider shifts a fresh copy of that palette and
 * redraws the preview. Hue goes in and comes out in degrees, while the slider works in steps of
 * ten with no shift in the middle.
 */
#include "SelMonster.h"

#include "PaintBoxes.h"
#include "ProjMaterials.h"
#include "Slider.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

TFormSelMonster* FormSelMonster = nullptr;

namespace {

constexpr int PreviewWidth = 320;
constexpr int PreviewHeight = 240;

int PositiveModulo(int Value, int Divisor)
{
    const int r = Value % Divisor;
    return r < 0 ? r + Divisor : r;
}

// Two turns of the colour circle side by side; the slider's frame shows half of it.
QPixmap HueStripPicture(int Width, int Height)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    for (int x = 0; x < Width; ++x) {
        const QColor colour = QColor::fromHsv(PositiveModulo(x * 720 / Width + 180, 360), 255, 255);
        for (int y = 0; y < Height; ++y)
            image.setPixelColor(x, y, colour);
    }
    return QPixmap::fromImage(image);
}

} // namespace

// Step 18 gives 360, that is hue 0; steps 0 and 36 both give 180.
int MonsterHueOfStep(int Step)
{
    return PositiveModulo(Step * 10 + 180, 360);
}

// Rounds down to a full step: hue 95 gives 275 / 10 = 27, which stands for 90.
int MonsterStepOfHue(int Hue)
{
    return PositiveModulo(Hue + 180, 360) / 10;
}

TFormSelMonster::TFormSelMonster(QWidget* Owner)
    : TFormSelPictureBase(Owner, "Monster", 0, 0, true, PreviewWidth, PreviewHeight)
{
    setObjectName(QStringLiteral("FormSelMonster"));
    setWindowTitle(tr("Select Monster Graphic"));
    // The hue controls go below the preview, the buttons below them.
    const int top = Preview->y() + Preview->height() + 8;
    StripFrame = new QWidget(this);
    StripFrame->setGeometry(PreviewLeft(), top, StripWidth, 10);
    HueStrip = new QLabel(StripFrame);
    HueStrip->setGeometry(-StripWidth, 0, 2 * StripWidth, 10);
    HueStrip->setPixmap(HueStripPicture(2 * StripWidth, 10));
    Slider1 = new TSlider(this);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setGeometry(PreviewLeft() - 6, top + 10, StripWidth + 12, 22);
    Slider1->SetMin(0);
    Slider1->SetMax(HueSteps);
    Slider1->SetPageSize(3);
    auto* label = new QLabel(tr("Hue"), this);
    label->setGeometry(PreviewLeft() + StripWidth + 14, top + 8, 80, 20);
    LayOut(Preview->width(), top + 40 - 8);
    Slider1->OnChange = [this](QObject*) { Slider1Change(); };
}

void TFormSelMonster::FormShow()
{
    // Keeps slider moves during the showing from overwriting the Hue passed in.
    Updating = true;
    try {
        TFormSelPictureBase::FormShow();
    } catch (...) {
        Updating = false;
        throw;
    }
    Updating = false;
    Slider1->SetPosition(MonsterStepOfHue(Hue));
}

void TFormSelMonster::ListBox1Click()
{
    FileName = SelectedName();
    LoadSheet();
    FLoadedPalette = Sheet.Palette;
    Slider1->SetPosition(NoShiftStep);
    RedrawPreview();
}

void TFormSelMonster::Slider1Change()
{
    // Half of the strip shows: step 0 puts it at -216, step 18 at 108 - 216 = -108 and step 36 at
    // 0.
    HueStrip->move(Slider1->Position() * StripWidth / HueSteps - StripWidth, 0);
    if (Updating)
        return;
    Hue = MonsterHueOfStep(Slider1->Position());
    // Starts from the loaded palette, as shifts would otherwise add up with each move.
    Sheet.Palette = FLoadedPalette;
    Sheet.ShiftHue(Hue);
    RedrawPreview();
}

void TFormSelMonster::DrawPreview()
{
    Board.SetSize(PreviewWidth, PreviewHeight);
    FillBoardWithColourZero();
    Board.DrawSheet((PreviewWidth - Sheet.Width()) / 2, (PreviewHeight - Sheet.Height()) / 2, Sheet.GetRect(),
                    Sheet);
}
