/*
 * Lets the user pick one palette entry of a picture and moves that entry to index 0. The caller
 * sets Bitmap before showing the dialog; FormShow then takes WorkCopy, Palette and ColorTable from
 * it, and painting uses only these copies. A click stores ChosenIndex, the timer flips BlinkPhase,
 * and both reach the screen through ShownColors on the next paint. Bitmap's pixels are rewritten
 * in ButtonOkClick, so leaving by any other way keeps its colours in their old places.
 */
#include "MaterialBase2.h"

#include "DialogButtons.h"
#include "PaintBoxes.h"
#include "WindowHelpers.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

TFormMaterialBase2::TFormMaterialBase2(QWidget* Owner) : TFormTavBase(Owner)
{
    setObjectName(QStringLiteral("FormMaterialBase2"));
    setWindowTitle(tr("Transparent Colour"));
    ScrollFrame1 = new TScrollFrame(this);
    ScrollFrame1->setObjectName(QStringLiteral("ScrollFrame1"));
    ScrollFrame1->HorzScrollBar()->Increment = 16;
    ScrollFrame1->VertScrollBar()->Increment = 16;
    ScrollFrame1->SetClientSize(480, 320);
    // Taken after SetClientSize, so the window can't be made smaller than the size that gives the
    // 480 x 320 view.
    ScrollFrame1->setMinimumSize(ScrollFrame1->size());
    PaintBox1 = new TOpaquePaintBox(ScrollFrame1->viewport());
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setFocusPolicy(Qt::NoFocus);
    PaintBox1->OnPaint = [this](QObject*, QPainter& Canvas, const QRect&) { Paint(Canvas); };
    PaintBox1->OnMouseDown = [this](QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, QPoint Pos) {
        PaintBox1MouseDown(Button, Pos);
    };
    // The paint box is a child of the viewport as large as the whole zoomed picture; scrolling
    // shifts it by the negative bar positions, so mouse positions inside it stay picture
    // positions.
    ScrollFrame1->OnChange = [this](QObject*) {
        PaintBox1->move(-ScrollFrame1->HorzScrollBar()->Position(),
                        -ScrollFrame1->VertScrollBar()->Position());
    };
    ScrollFrame1->OnResize = [this](QObject*) { LayOut(); };
    WheelMaster1 = new TWheelMaster(this);

    ButtonZoomIn = new QPushButton(tr("Zoom In"), this);
    ButtonZoomIn->setObjectName(QStringLiteral("ButtonZoomIn"));
    ButtonZoomOut = new QPushButton(tr("Zoom Out"), this);
    ButtonZoomOut->setObjectName(QStringLiteral("ButtonZoomOut"));
    NewOkCancelButtons(this, ButtonOk, ButtonCancel);
    ButtonHelp = new QPushButton(tr("Help"), this);
    ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    ButtonHelp->setEnabled(false);

    auto* hint = new QLabel(tr("Click the colour that is to be transparent."), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonZoomIn);
    buttons->addWidget(ButtonZoomOut);
    buttons->addStretch(1);
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    buttons->addWidget(ButtonHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(ScrollFrame1, 1);
    layout->addLayout(buttons);

    // Only the interval is set here. The timer starts in FormShow, once there is a picture to
    // blink.
    Timer1.setInterval(500);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(ButtonZoomIn, &QPushButton::clicked, this, [this] { ZoomBy(1); });
    connect(ButtonZoomOut, &QPushButton::clicked, this, [this] { ZoomBy(-1); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
}

void TFormMaterialBase2::showEvent(QShowEvent* Event)
{
    TFormTavBase::showEvent(Event);
    if (!Event->spontaneous())
        FormShow();
}

// Puts the dialog in its starting state from Bitmap. The conversion comes before the copy so that
// WorkCopy and Bitmap hold the same indices, which picking and the final swap rely on.
void TFormMaterialBase2::FormShow()
{
    if (Bitmap && Bitmap->BitsPerPixel() != 8)
        Bitmap->SetPixelFormat(TPixelFormat::pf8bit); // the swap works on palette indices
    WorkCopy = Bitmap ? *Bitmap : TBitmap();
    Zoom = 1;
    Palette = WorkCopy.Palette256();
    for (int i = 0; i < 256; ++i)
        ColorTable[size_t(i)] =
            qRgb(Palette[size_t(i)].Red, Palette[size_t(i)].Green, Palette[size_t(i)].Blue);
    // Index 0 is the preselected colour, so OK without a click changes nothing.
    ChosenIndex = 0;
    BlinkPhase = 0;
    LayOut();
    Timer1.start();
}

// Has to run whenever the picture, the zoom or the frame size changes. A 480 x 256 picture at zoom
// 2 makes the box 960 x 512, which a 480 x 320 view shows in part, so both bars get a range larger
// than their page.
void TFormMaterialBase2::LayOut()
{
    const int width = WorkCopy.Width() * Zoom, height = WorkCopy.Height() * Zoom;
    PaintBox1->resize(width, height);
    TScrollFrameBar* horz = ScrollFrame1->HorzScrollBar();
    TScrollFrameBar* vert = ScrollFrame1->VertScrollBar();
    horz->SetRange(width);
    horz->SetPageSize(ScrollFrame1->ClientWidth());
    vert->SetRange(height);
    vert->SetPageSize(ScrollFrame1->ClientHeight());
    // Read after the ranges are set, so the box follows the bars if a smaller range has moved
    // them.
    PaintBox1->move(-horz->Position(), -vert->Position());
    PaintBox1->update();
    ButtonZoomIn->setEnabled(Zoom < 4);
    ButtonZoomOut->setEnabled(Zoom > 1);
}

void TFormMaterialBase2::ZoomBy(int Step)
{
    Zoom = std::clamp(Zoom + Step, 1, 4);
    LayOut();
}

void TFormMaterialBase2::Timer1Timer()
{
    // Alternates between 0 and 1, so with the 500 ms interval a full blink takes one second.
    BlinkPhase = (BlinkPhase + 1) % 2;
    PaintBox1->update();
}

std::array<QRgb, 256> TFormMaterialBase2::ShownColors() const
{
    std::array<QRgb, 256> colors = ColorTable;
    if (BlinkPhase == 1) {
        const QRgb c = colors[size_t(ChosenIndex)];
        // Channels up to 100 become 80 and higher ones lose 20, so black blinks to (80, 80, 80)
        // and white to (235, 235, 235). The result stays within 80 to 235 and needs no upper
        // limit.
        const auto lift = [](int v) { return std::max(0, v - 100) + 80; };
        colors[size_t(ChosenIndex)] = qRgb(lift(qRed(c)), lift(qGreen(c)), lift(qBlue(c)));
    }
    return colors;
}

void TFormMaterialBase2::Paint(QPainter& Canvas)
{
    if (WorkCopy.Empty())
        return;
    // The image uses WorkCopy's memory without copying it, so WorkCopy must stay unchanged while
    // the image exists. The stride is passed because a row may take more bytes than its width.
    QImage image(WorkCopy.Bits(), WorkCopy.Width(), WorkCopy.Height(), int(WorkCopy.Stride()),
                 QImage::Format_Indexed8);
    const std::array<QRgb, 256> colors = ShownColors();
    image.setColorTable(QList<QRgb>(colors.begin(), colors.end()));
    Canvas.drawImage(QRect(0, 0, WorkCopy.Width() * Zoom, WorkCopy.Height() * Zoom), image);
}

void TFormMaterialBase2::PaintBox1MouseDown(Qt::MouseButton Button, QPoint Pos)
{
    if (Button == Qt::MiddleButton)
        WheelMaster1->Start(ScrollFrame1);
    // The paint box accepts no focus itself, so a click with any button hands it to the scroll
    // frame.
    ScrollFrame1->setFocus(Qt::MouseFocusReason);
    if (Button != Qt::LeftButton || !Bitmap)
        return;
    // Turns box pixels into picture pixels: at zoom 3 the positions 9, 10 and 11 all give column
    // 3.
    const int x = Pos.x() / Zoom, y = Pos.y() / Zoom;
    if (x < 0 || y < 0 || x >= Bitmap->Width() || y >= Bitmap->Height())
        return;
    ChosenIndex = Bitmap->PixelIndex(x, y);
    PaintBox1->update();
}

void TFormMaterialBase2::ButtonOkClick()
{
    if (Bitmap && ChosenIndex != 0) {
        TPalette256 palette = Palette;
        std::swap(palette[0], palette[size_t(ChosenIndex)]);
        Bitmap->SetPalette(palette);
        const uint8_t chosen = uint8_t(ChosenIndex);
        // With colour 5 chosen, pixels of 5 become 0, pixels of 0 become 5 and a pixel of 7 stays.
        // Since palette entries 0 and 5 were exchanged as well, each pixel keeps its colour. The
        // old values are read from WorkCopy, which still has the indices from before the swap.
        for (int y = 0; y < Bitmap->Height(); ++y) {
            const uint8_t* from = WorkCopy.ScanLine(y);
            uint8_t* to = Bitmap->ScanLine(y);
            for (int x = 0; x < Bitmap->Width(); ++x)
                to[x] = from[x] == chosen ? 0 : (from[x] == 0 ? chosen : from[x]);
        }
    }
    accept();
}
