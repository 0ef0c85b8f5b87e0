/*
 * Shows a tile set's lower or upper tiles with marks for terrain, passage, directions or counter,
 * and edits those marks by mouse. Both tabs draw into one shared board, so a change of tab or mode
 * redraws it whole, while a hover or a click redraws single cells. The mouse position is kept in
 * pixels of the visible grid; clicks update it first and take both the tile and the direction
 * quarter from it. A changed picture must be bound to the tile graphic again before drawing. Two
 * timers, running while the page is shown, poll the hover and step the water preview.
 */
#include "ED_ChipSet.h"

#include "CodePage.h"
#include "DashBox.h"
#include "DataListHelpers.h"
#include "DialEdit.h"
#include "ED_FormParts.h"
#include "ED_PageParts.h"
#include "FormPlacement.h"
#include "FrameControls.h"
#include "ModalDialogs.h"
#include "PaintBoxes.h"
#include "PickerProtocol.h"
#include "SelPictures.h"
#include "TD_DataBase.h"
#include "WindowHelpers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCursor>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>

#include <cmath>
#include <memory>

TDataListPosition EDChipSetListPosition;
// Outlives the page: the destructor stores the tab here and the next page opens on it.
int LastChipSetPage = 0;

namespace {

constexpr int GlyphSheetWidth = 80;
constexpr int GlyphSheetHeight = 48;
constexpr int GridWidth = TFormEDChipSet::Columns * TFormEDChipSet::CellSize;
constexpr int FrameHeight = 352;

// Segments a to g of the digits 0 to 9, bit 0 for a.
constexpr uint8_t DigitSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

void DrawDigitShape(QPainter& P, int Digit, int X)
{
    const uint8_t s = DigitSegments[Digit];
    const QRect segments[7] = {
        {X + 1, 2, 6, 2},  // a, top
        {X + 5, 2, 2, 7},  // b, top right
        {X + 5, 7, 2, 7},  // c, bottom right
        {X + 1, 12, 6, 2}, // d, bottom
        {X + 1, 7, 2, 7},  // e, bottom left
        {X + 1, 2, 2, 7},  // f, top left
        {X + 1, 7, 6, 2},  // g, middle
    };
    // Bit i of the digit's byte selects rectangle i, so the rectangles must stay in the order a to
    // g. The shapes leave a free pixel column on both sides of the 8-pixel cell for the outline
    // added later.
    for (int i = 0; i < 7; ++i)
        if (s & (1 << i))
            P.fillRect(segments[i], Qt::white);
}

void DrawMarkShape(QPainter& P, int Glyph, int X, int Y)
{
    // Each call sets pen and brush anew, since the outlined shapes below change them. The colour
    // doesn't reach the sheets; ShapesToSheet looks at the alpha alone.
    P.setPen(Qt::NoPen);
    P.setBrush(Qt::white);
    auto triangle = [&](QPoint A, QPoint B, QPoint C) {
        const QPoint points[3] = {A + QPoint(X, Y), B + QPoint(X, Y), C + QPoint(X, Y)};
        P.drawPolygon(points, 3);
    };
    switch (Glyph) {
    case cgPassable:
        P.setPen(QPen(Qt::white, 2));
        P.setBrush(Qt::NoBrush);
        P.drawEllipse(QRect(X + 3, Y + 3, 10, 10));
        break;
    case cgImpassable:
        P.setPen(QPen(Qt::white, 2));
        P.drawLine(X + 4, Y + 4, X + 11, Y + 11);
        P.drawLine(X + 11, Y + 4, X + 4, Y + 11);
        break;
    case cgStar: {
        QPointF points[10];
        for (int i = 0; i < 10; ++i) {
            // Ten points 36 degrees apart, starting straight up because y grows downward,
            // alternate between the outer radius 6 and the inner 2.6 to form five tips.
            const double angle = -M_PI / 2 + i * M_PI / 5;
            const double radius = i % 2 ? 2.6 : 6.0;
            points[i] = QPointF(X + 8 + radius * std::cos(angle), Y + 8 + radius * std::sin(angle));
        }
        P.drawPolygon(points, 10);
        break;
    }
    case cgSquare:
        P.fillRect(X + 3, Y + 3, 10, 2, Qt::white);
        P.fillRect(X + 3, Y + 11, 10, 2, Qt::white);
        P.fillRect(X + 3, Y + 3, 2, 10, Qt::white);
        P.fillRect(X + 11, Y + 3, 2, 10, Qt::white);
        break;
    case cgCounter:
        P.fillRect(X + 2, Y + 5, 12, 3, Qt::white);
        P.fillRect(X + 3, Y + 8, 2, 5, Qt::white);
        P.fillRect(X + 11, Y + 8, 2, 5, Qt::white);
        break;
    case cgDown:
        triangle({3, 5}, {12, 5}, {8, 11});
        break;
    case cgLeft:
        triangle({10, 3}, {10, 12}, {4, 8});
        break;
    case cgRight:
        triangle({5, 3}, {5, 12}, {11, 8});
        break;
    case cgUp:
        triangle({3, 10}, {12, 10}, {8, 4});
        break;
    // The small centred block that stands for a closed direction or a tile without the counter
    // flag.
    default:
        P.fillRect(X + 6, Y + 6, 4, 4, Qt::white);
        break;
    }
}

// Index 2 where a shape is drawn, 1 on the pixels around it, 0 elsewhere.
void ShapesToSheet(const QImage& Shapes, TVesperSheet& Sheet, const TPaletteEntry& Fill)
{
    Sheet.SetSize(GlyphSheetWidth, GlyphSheetHeight);
    Sheet.Clear();
    Sheet.Palette[1] = TPaletteEntry{0, 0, 0, 0};
    Sheet.Palette[2] = Fill;
    // Points outside the image count as empty, so the neighbour search can run past the edges.
    auto shape = [&Shapes](int X, int Y) {
        return X >= 0 && Y >= 0 && X < Shapes.width() && Y < Shapes.height() &&
               qAlpha(Shapes.pixel(X, Y)) >= 128;
    };
    for (int y = 0; y < GlyphSheetHeight; ++y)
        for (int x = 0; x < GlyphSheetWidth; ++x) {
            uint8_t index = 0;
            if (shape(x, y))
                index = 2;
            else
                for (int dy = -1; dy <= 1 && !index; ++dy)
                    for (int dx = -1; dx <= 1 && !index; ++dx)
                        if (shape(x + dx, y + dy))
                            index = 1;
            Sheet.ScanLine(y)[x] = index;
        }
    Sheet.Transparent = true;
    Sheet.UpdateColorTable();
}

// Expects a single direction bit; a value other than down, left or right gives the up arrow.
TChipSetGlyph ArrowOf(uint8_t Direction)
{
    switch (Direction) {
    case TTavChipSetItem::PassDown:
        return cgDown;
    case TTavChipSetItem::PassLeft:
        return cgLeft;
    case TTavChipSetItem::PassRight:
        return cgRight;
    default:
        return cgUp;
    }
}

void PlacePicturePicker(QWidget* Form)
{
    MoveToOwnerClientPos(Form, 212, 44);
}

// The "%.4d:%s" row of every terrain.
QStringList TerrainRows()
{
    QStringList rows;
    if (DbGround)
        for (int i = 0; i < DbGround->GetCount(); ++i)
            rows << CodePageToUnicode(FormatDataListRow(*DbGround, i));
    return rows;
}

} // namespace

TRect DigitGlyphRect(int Digit)
{
    return Bounds(8 * Digit, 0, 8, 16);
}

TRect MarkGlyphRect(int Glyph)
{
    // Marks sit five to a row below the 16 pixels of digits: glyph 7 is at x 32, y 32.
    return Bounds(16 * (Glyph % 5), 16 + 16 * (Glyph / 5), 16, 16);
}

void MakeChipSetGlyphs(TVesperSheet& Normal, TVesperSheet& Highlighted)
{
    QImage shapes(GlyphSheetWidth, GlyphSheetHeight, QImage::Format_ARGB32);
    shapes.fill(Qt::transparent);
    {
        QPainter p(&shapes);
        p.setRenderHint(QPainter::Antialiasing, false);
        for (int d = 0; d < 10; ++d)
            DrawDigitShape(p, d, 8 * d);
        for (int g = 0; g < 10; ++g) {
            const TRect r = MarkGlyphRect(g);
            DrawMarkShape(p, g, r.Left, r.Top);
        }
    }
    ShapesToSheet(shapes, Normal, TPaletteEntry{255, 255, 255, 0});
    Normal.Opacity = 192;
    ShapesToSheet(shapes, Highlighted, TPaletteEntry{255, 224, 0, 0});
}

// Left clicks go from passable to impassable to star and back to passable; auto tiles have the
// square between star and passable. Right clicks run the same ring backward. Bits outside the
// masks, such as the counter flag, pass through.
uint8_t NextPassability(uint8_t Flags, bool RightButton, bool AutoTile)
{
    using C = TTavChipSetItem;
    const uint8_t b = Flags;
    // The square comes first because it is set together with the star's bit; tested after the
    // star, it would be taken for one.
    if (b & C::SquareMark)
        return RightButton ? uint8_t((b | 0x1F) & ~C::SquareMark) : uint8_t((b | C::PassAll) & ~0x30);
    if (b & C::StarMark) {
        if (RightButton)
            return uint8_t(b & ~0x1F);
        return AutoTile ? uint8_t((b | 0x30) & ~C::PassAll) : uint8_t(b & ~C::StarMark);
    }
    if (!(b & C::PassAll))
        return RightButton ? uint8_t(b | C::PassAll) : uint8_t(b | 0x1F);
    if (!RightButton)
        return uint8_t(b & ~C::PassAll);
    return AutoTile ? uint8_t((b | 0x30) & ~C::PassAll) : uint8_t(b | C::StarMark);
}

// The two diagonals cut the 32 x 32 cell into four triangles. (16, 4) is up, (28, 16) right, (4,
// 16) left and (16, 28) down. Points on a diagonal go to left or down, the centre (16, 16) to
// down.
uint8_t QuadrantDirection(int U, int V)
{
    if (V < U && V < 32 - U)
        return TTavChipSetItem::PassUp;
    if (V < U)
        return TTavChipSetItem::PassRight;
    if (V < 32 - U)
        return TTavChipSetItem::PassLeft;
    return TTavChipSetItem::PassDown;
}

// ---- the page

TFormEDChipSet::TFormEDChipSet(QWidget* Owner)
    : TDataListPage(Owner, *DbChipSet, ClipboardNumber, EDChipSetListPosition)
{
    setObjectName(QStringLiteral("FormEDChipSet"));
    MakeChipSetGlyphs(NormalGlyphs, HighlightGlyphs);
    // Holds whichever tab is shown, so LowerRows must be no smaller than UpperRows.
    GridBoard.SetSize(GridWidth, LowerRows * CellSize);
    WaterBoard.SetSize(CellSize, CellSize);

    OverEdit1 = AddNameEdit(this, 196, 8, 150);
    DashBox1 = AddDashBox(this, tr("Tile-set picture:"), 354, 8, 200);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(196, 52, 362, 421);
    QToolButton* lower[3];
    QToolButton* upper[3];
    PageControl1->addTab(AddGridTab(tr("Lower tiles"), ScrollFrame1, PaintBox1, LowerRows,
                                    {tr("Terrain"), tr("Passage"), tr("Four directions")}, lower),
                         tr("Lower tiles"));
    PageControl1->addTab(AddGridTab(tr("Upper tiles"), ScrollFrame2, PaintBox2, UpperRows,
                                    {tr("Passage"), tr("Four directions"), tr("Counter")}, upper),
                         tr("Upper tiles"));
    SpeedButton1 = lower[0];
    SpeedButton2 = lower[1];
    SpeedButton3 = lower[2];
    SpeedButton4 = upper[0];
    SpeedButton5 = upper[1];
    SpeedButton6 = upper[2];
    // Both tabs start with a mode chosen, since the drawing code takes the last mode when no
    // button is down.
    SpeedButton1->setChecked(true);
    SpeedButton4->setChecked(true);

    AddWaterGroup();
    AddLabel(this, tr("Terrain:"), 566, 96, 195);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(566, 113, 195, 305);
    ListBox1->addItems(TerrainRows());
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
    Button1 = AddButton(this, tr("All tiles one terrain..."), 566, 426, 195);
    WheelMaster1 = new TWheelMaster(this);

    OnNameChange(OverEdit1, NameBytes);
    DashBox1->OnClick = [this](QObject*) { DashBox1Click(); };
    connect(Button1, &QPushButton::clicked, this, &TFormEDChipSet::Button1Click);
    // The board still holds the other tab's tiles at this moment.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        PageControl1->setFocus();
        DrawAllTiles();
    });
    for (QToolButton* button :
         {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6})
        connect(button, &QToolButton::clicked, this, &TFormEDChipSet::SpeedButtonClick);
    WheelMaster1->OnScrolled = [this](QObject*) { ActiveFrame()->setFocus(); };
    Timer1.setInterval(100);
    // Polling the cursor also notices when it has left the grid, where the paint box gets no more
    // move events, so the highlight is taken back.
    connect(&Timer1, &QTimer::timeout, this, [this] { UpdateHover(QCursor::pos()); });
    Timer2.setInterval(200);
    connect(&Timer2, &QTimer::timeout, this, [this] {
        ++WaterCount;
        DrawWaterPreview();
    });

    FinishCreate();
    PageControl1->setCurrentIndex(LastChipSetPage == 1 ? 1 : 0);
    // Needed even after setCurrentIndex, which sends no signal when the first tab is already
    // current.
    DrawAllTiles();
}

void TFormEDChipSet::showEvent(QShowEvent* Event)
{
    TDataListPage::showEvent(Event);
    Timer1.start();
    Timer2.start();
}

void TFormEDChipSet::hideEvent(QHideEvent* Event)
{
    TDataListPage::hideEvent(Event);
    Timer1.stop();
    Timer2.stop();
}

TFormEDChipSet::~TFormEDChipSet()
{
    // The tab control is a child widget, destroyed after this body, so it can still be read.
    LastChipSetPage = PageControl1->currentIndex();
}

QWidget* TFormEDChipSet::AddGridTab(const QString& Caption, TScrollFrame*& Frame, TOpaquePaintBox*& Box,
                                    int Rows, const QStringList& Modes, QToolButton** Buttons)
{
    auto* tab = new QWidget;
    tab->setObjectName(Caption);
    Frame = new TScrollFrame(tab);
    Frame->HorzScrollBar()->SetVisible(false);
    Frame->move(6, 6);
    Frame->SetClientSize(GridWidth, FrameHeight);
    Frame->setFocusPolicy(Qt::StrongFocus);
    TScrollFrameBar* bar = Frame->VertScrollBar();
    bar->Increment = CellSize;
    bar->SetRange(Rows * CellSize);
    bar->SetPageSize(Frame->ClientHeight());
    // The box has the full height of the grid and slides inside the viewport, so its mouse
    // positions are grid positions with no scroll offset to add.
    Box = new TOpaquePaintBox(Frame->viewport());
    Box->setGeometry(0, 0, GridWidth, Rows * CellSize);
    Box->setMouseTracking(true);
    // The handlers run long after this call, so they hold copies of the pointers, not the
    // reference parameters.
    TOpaquePaintBox* box = Box;
    TScrollFrame* frame = Frame;
    Frame->OnChange = [box, frame](QObject*) { box->move(0, -frame->VertScrollBar()->Position()); };
    Box->OnPaint = [this](QObject*, QPainter& Canvas, const QRect&) { GridBoard.Draw(&Canvas, 0, 0); };
    Box->OnMouseDown = [this, box](QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, QPoint Pos) {
        PaintBoxMouseDown(box, Button, Pos);
    };
    Box->OnMouseMove = [this, box](QObject*, Qt::KeyboardModifiers, QPoint Pos) {
        PaintBoxMouseMove(box, Pos);
    };
    Box->OnMouseUp = [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, QPoint) { FPainting = false; };
    // A button group is exclusive by default, which keeps one mode down per tab.
    auto* group = new QButtonGroup(tab);
    for (int i = 0; i < 3; ++i) {
        Buttons[i] = new QToolButton(tab);
        Buttons[i]->setText(Modes[i]);
        Buttons[i]->setCheckable(true);
        Buttons[i]->setGeometry(Frame->x() + Frame->width() + 8, 6 + 30 * i, 132, 25);
        group->addButton(Buttons[i]);
    }
    return tab;
}

void TFormEDChipSet::AddWaterGroup()
{
    auto* water = AddGroupBox(this, tr("Water animation"), 566, 8, 195, 82);
    // The two pairs are separate choices, each in a box of its own.
    auto* order = new QWidget(water);
    order->setGeometry(8, 18, 80, 56);
    RadioButtonA1 = AddRadioButton(order, QStringLiteral("1-2-3-2"), 0, 2, 80);
    RadioButtonA2 = AddRadioButton(order, QStringLiteral("1-2-3"), 0, 30, 80);
    auto* speed = new QWidget(water);
    speed->setGeometry(90, 18, 62, 56);
    RadioButtonB1 = AddRadioButton(speed, tr("Slow"), 0, 2, 62);
    RadioButtonB2 = AddRadioButton(speed, tr("Fast"), 0, 30, 62);
    PaintBox3 = new TOpaquePaintBox(water);
    PaintBox3->setObjectName(QStringLiteral("PaintBox3"));
    PaintBox3->setGeometry(155, 30, CellSize, CellSize);
    PaintBox3->OnPaint = [this](QObject*, QPainter& Canvas, const QRect&) { WaterBoard.Draw(&Canvas, 0, 0); };
    // Starting the timer again restarts its interval, so the first picture after a change stays up
    // for the full 200 ms.
    auto restartWater = [this] {
        WaterCount = 0;
        DrawWaterPreview();
        Timer2.start();
    };
    OnRadioChange({RadioButtonA1, RadioButtonA2}, [this, restartWater](int V) {
        Entry()->WaterAnimation = V;
        restartWater();
    });
    OnRadioChange({RadioButtonB1, RadioButtonB2}, [this, restartWater](int V) {
        Entry()->AnimationSpeed = V;
        restartWater();
    });
}

TTavChipSetItem* TFormEDChipSet::Entry() const
{
    return static_cast<TTavChipSetItem*>(CurrentEntry);
}

void TFormEDChipSet::LoadEntry()
{
    const TTavChipSetItem& c = *Entry();
    SetText(OverEdit1, c.Name);
    SetRadio({RadioButtonA1, RadioButtonA2}, c.WaterAnimation);
    SetRadio({RadioButtonB1, RadioButtonB2}, c.AnimationSpeed);
    // Comes last, as it draws the tiles and the water from the record just loaded.
    BindChipSetGraphic();
}

void TFormEDChipSet::UpdateControls()
{
    const TTavChipSetItem* c = Entry();
    DashBox1->SetText(c ? CodePageToUnicode(c->PictureName) : QString());
    // Never keep drawing from a record the page no longer shows.
    if (!c && ChipSetGraphic.ChipSet())
        ChipSetGraphic.SetChipSet(nullptr);
}

// Used after loading and after a change of picture, so that the tiles and the water preview show
// the new one.
void TFormEDChipSet::BindChipSetGraphic()
{
    ChipSetGraphic.SetChipSet(Entry());
    DrawAllTiles();
    DrawWaterPreview();
}

bool TFormEDChipSet::UpperTab() const
{
    return PageControl1->currentIndex() == 1;
}

TScrollFrame* TFormEDChipSet::ActiveFrame() const
{
    return UpperTab() ? ScrollFrame2 : ScrollFrame1;
}

TOpaquePaintBox* TFormEDChipSet::ActiveBox() const
{
    return UpperTab() ? PaintBox2 : PaintBox1;
}

int TFormEDChipSet::TileIdAt(int Column, int Row) const
{
    // The same index addresses the record's terrain and passage values, so grid order and record
    // order must agree.
    const int i = Column + Columns * Row;
    if (UpperTab())
        return UpperTileIdBase + i;
    // The lower tab shows one sample per kind: cells 0 and 1 the first two water kinds, 2 a fixed
    // pattern of the third, 3 to 5 the animated tiles, 6 to 17 the auto tiles, then single tiles.
    // Cell 7, for example, is the second auto tile, one PatternsPerKind after the first.
    if (i <= 1)
        return i * 1000 + IconPattern;
    if (i == 2)
        return 2049;
    if (i <= 5)
        return AnimatedIdBase + PatternsPerKind * (i - 3);
    if (i <= 17)
        return AutoTileIdBase + IconPattern + PatternsPerKind * (i - 6);
    return i + LowerTileIdBase - FirstLowerTileKind;
}

void TFormEDChipSet::DrawAllTiles()
{
    const int rows = UpperTab() ? UpperRows : LowerRows;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < Columns; ++column)
            DrawTileOverlay(column, row);
    InvalidateGrids();
}

// Both boxes show the same board; updating the one on the hidden tab paints nothing.
void TFormEDChipSet::InvalidateGrids()
{
    PaintBox1->update();
    PaintBox2->update();
}

void TFormEDChipSet::DrawGlyph(TVesperSheet& Sheet, const TRect& Glyph, int X, int Y)
{
    GridBoard.DrawSheet(X, Y, Glyph, Sheet);
}

void TFormEDChipSet::DrawTileOverlay(int Column, int Row)
{
    const int rows = UpperTab() ? UpperRows : LowerRows;
    // UpdateHover passes cells beyond the grid when the mouse is outside it, so this test is what
    // keeps the writes within the board.
    if (Column < 0 || Column >= Columns || Row < 0 || Row >= rows)
        return;
    const int x = CellSize * Column;
    const int y = CellSize * Row;
    // Opaque drawing replaces the whole cell and with it the old marks, so a cell can be redrawn
    // alone. With no tile set bound, the cell is filled with 0 instead.
    ChipSetGraphic.SetTransparentMode(false);
    if (ChipSetGraphic.ChipSet())
        ChipSetGraphic.DrawTile(GridBoard, x, y, CellSize, false, TileIdAt(Column, Row), 0);
    else
        for (int line = y; line < y + CellSize; ++line)
            std::fill_n(GridBoard.ScanLine(line) + x, CellSize, uint16_t(0));
    // The last row and column of the cell's pixels become the dark grid lines, drawn before the
    // marks so that marks stay on top.
    std::fill_n(GridBoard.ScanLine(y + CellSize - 1) + x, CellSize, uint16_t(0));
    for (int line = y; line < y + CellSize; ++line)
        GridBoard.ScanLine(line)[x + CellSize - 1] = 0;

    const TTavChipSetItem* c = Entry();
    if (!c)
        return;
    // The sign is tested before dividing, because -5 / 32 is 0 in C++ and a mouse left of the grid
    // would light up the first column.
    const bool hovered =
        HoverX >= 0 && HoverY >= 0 && HoverX / CellSize == Column && HoverY / CellSize == Row;
    TVesperSheet& sheet = hovered ? HighlightGlyphs : NormalGlyphs;
    const int i = Column + Columns * Row;
    if (!UpperTab()) {
        if (SpeedButton1->isChecked())
            DrawTerrainNumber(c->GetTerrain(i), x, y, sheet);
        else if (SpeedButton2->isChecked())
            DrawPassageMark(uint8_t(c->GetLowerPassage(i)), x, y, sheet);
        else
            DrawDirectionArrows(uint8_t(c->GetLowerPassage(i)), x, y, hovered);
    } else if (SpeedButton4->isChecked())
        DrawPassageMark(uint8_t(c->GetUpperPassage(i)), x, y, sheet);
    else if (SpeedButton5->isChecked())
        DrawDirectionArrows(uint8_t(c->GetUpperPassage(i)), x, y, hovered);
    else
        DrawCounterMark(uint8_t(c->GetUpperPassage(i)), x, y, sheet);
}

void TFormEDChipSet::DrawTerrainNumber(int Number, int X, int Y, TVesperSheet& Sheet)
{
    if (Number <= 0)
        return;
    // Numbers of four digits and more show their last four.
    const QString digits =
        Number >= 1000 ? QString::asprintf("%04d", Number % 10000) : QString::number(Number);
    // Centres the number in 32 pixels by its digit count: 42 starts at 8, with its digits at 8 and
    // 16; four digits start at 0. 12345 is drawn as 2345.
    static const int firstOffset[5] = {0, 12, 8, 4, 0};
    const int n = int(digits.size());
    for (int k = 0; k < n; ++k)
        DrawGlyph(Sheet, DigitGlyphRect(digits[k].digitValue()), X + firstOffset[n] + 8 * k, Y + 8);
}

void TFormEDChipSet::DrawPassageMark(uint8_t Flags, int X, int Y, TVesperSheet& Sheet)
{
    // Marks are tested in the same order as in NextPassability. A tile open in just some
    // directions still shows as passable; the cross needs all four closed.
    TChipSetGlyph glyph = cgPassable;
    if (Flags & TTavChipSetItem::SquareMark)
        glyph = cgSquare;
    else if (Flags & TTavChipSetItem::StarMark)
        glyph = cgStar;
    else if (!(Flags & TTavChipSetItem::PassAll))
        glyph = cgImpassable;
    DrawGlyph(Sheet, MarkGlyphRect(glyph), X + 8, Y + 8);
}

void TFormEDChipSet::DrawDirectionArrows(uint8_t Flags, int X, int Y, bool Hovered)
{
    struct TArrow {
        uint8_t Bit;
        int Dx, Dy;
    };
    static const TArrow arrows[4] = {{TTavChipSetItem::PassDown, 8, 16},
                                     {TTavChipSetItem::PassLeft, 0, 8},
                                     {TTavChipSetItem::PassRight, 16, 8},
                                     {TTavChipSetItem::PassUp, 8, 0}};
    // Without the hover this is 0, which equals no direction bit, so no arrow is highlighted.
    const uint8_t quadrant = Hovered ? QuadrantDirection(HoverX % CellSize, HoverY % CellSize) : 0;
    for (const TArrow& a : arrows) {
        TVesperSheet& sheet = a.Bit == quadrant ? HighlightGlyphs : NormalGlyphs;
        DrawGlyph(sheet, MarkGlyphRect((Flags & a.Bit) ? ArrowOf(a.Bit) : cgClosed), X + a.Dx, Y + a.Dy);
    }
}

void TFormEDChipSet::DrawCounterMark(uint8_t Flags, int X, int Y, TVesperSheet& Sheet)
{
    DrawGlyph(Sheet, MarkGlyphRect((Flags & TTavChipSetItem::CounterMark) ? cgCounter : cgClosed), X + 8,
              Y + 8);
}

void TFormEDChipSet::UpdateHover(const QPoint& GlobalPos)
{
    const int previousX = HoverX;
    const int previousY = HoverY;
    const QPoint pos = ActiveBox()->mapFromGlobal(GlobalPos);
    // Upper tile 0 is the fixed empty tile: it never shows the hover.
    if (UpperTab() && pos.x() >= 0 && pos.y() >= 0 && pos.x() < CellSize && pos.y() < CellSize) {
        HoverX = -1;
        HoverY = -1;
    } else {
        // Kept in pixels, not cells, because the direction modes need the place inside the tile.
        // Positions outside the box are stored as well, so users of these fields check the range.
        HoverX = pos.x();
        HoverY = pos.y();
    }
    // The timer asks every 100 ms; an unmoved mouse needs no drawing.
    if (HoverX == previousX && HoverY == previousY)
        return;
    // The new position is already set, so the old cell is redrawn without its highlight, or with a
    // new quarter lit when the mouse stayed in the same cell.
    if (previousX >= 0 && previousY >= 0)
        DrawTileOverlay(previousX / CellSize, previousY / CellSize);
    if (HoverX >= 0 && HoverY >= 0)
        DrawTileOverlay(HoverX / CellSize, HoverY / CellSize);
    InvalidateGrids();
}

void TFormEDChipSet::PaintBoxMouseDown(TOpaquePaintBox* Box, Qt::MouseButton Button, QPoint Pos)
{
    if (Box != ActiveBox())
        return;
    if (Button == Qt::MiddleButton) {
        WheelMaster1->Start(ActiveFrame());
        return;
    }
    ActiveFrame()->setFocus(Qt::MouseFocusReason);
    // Everything below reads HoverX and HoverY, and the timer's last value may be up to 100 ms
    // old. On upper tile 0 this sets both to -1, and the click ends at the range test.
    UpdateHover(Box->mapToGlobal(Pos));
    TTavChipSetItem* c = Entry();
    const int rows = UpperTab() ? UpperRows : LowerRows;
    if (!c || HoverX < 0 || HoverY < 0 || HoverX >= GridWidth || HoverY >= rows * CellSize)
        return;
    const int i = HoverX / CellSize + Columns * (HoverY / CellSize);
    const bool right = Button == Qt::RightButton;
    const uint8_t direction = QuadrantDirection(HoverX % CellSize, HoverY % CellSize);
    if (!UpperTab()) {
        if (SpeedButton1->isChecked()) {
            if (right) {
                // A terrain the list does not hold keeps the row chosen before.
                const int row = c->GetTerrain(i) - 1;
                if (row >= 0 && row < ListBox1->count())
                    ListBox1->setCurrentRow(row);
            } else if (ListBox1->currentRow() >= 0) {
                // Terrain numbers start at 1 and list rows at 0. FPainting lets the following
                // moves paint on until a button is released.
                c->SetTerrain(i, ListBox1->currentRow() + 1);
                FPainting = true;
            }
        } else if (SpeedButton2->isChecked()) {
            const bool autoTile = i >= FirstAutoTileKind && i < FirstLowerTileKind;
            c->SetLowerPassage(i, NextPassability(uint8_t(c->GetLowerPassage(i)), right, autoTile));
        } else
            c->SetLowerPassage(i, c->GetLowerPassage(i) ^ direction);
    } else {
        if (i == 0)
            return;
        if (SpeedButton4->isChecked())
            c->SetUpperPassage(i, NextPassability(uint8_t(c->GetUpperPassage(i)), right, false));
        else if (SpeedButton5->isChecked())
            c->SetUpperPassage(i, c->GetUpperPassage(i) ^ direction);
        else
            c->SetUpperPassage(i, c->GetUpperPassage(i) ^ TTavChipSetItem::CounterMark);
    }
    DrawTileOverlay(HoverX / CellSize, HoverY / CellSize);
    InvalidateGrids();
    Modified();
}

void TFormEDChipSet::PaintBoxMouseMove(TOpaquePaintBox* Box, QPoint Pos)
{
    if (Box != ActiveBox())
        return;
    UpdateHover(Box->mapToGlobal(Pos));
    TTavChipSetItem* c = Entry();
    // Dragging paints terrain only; in the other modes a stroke would toggle flags again and
    // again.
    if (!FPainting || !c || UpperTab() || !SpeedButton1->isChecked() || ListBox1->currentRow() < 0)
        return;
    if (HoverX < 0 || HoverY < 0 || HoverX >= GridWidth || HoverY >= LowerRows * CellSize)
        return;
    const int column = HoverX / CellSize;
    const int row = HoverY / CellSize;
    // Modified isn't called here: the press that began the stroke has already called it.
    c->SetTerrain(column + Columns * row, ListBox1->currentRow() + 1);
    DrawTileOverlay(column, row);
    InvalidateGrids();
}

void TFormEDChipSet::SpeedButtonClick()
{
    DrawAllTiles();
    if (SpeedButton1->isChecked()) {
        ListBox1->setEnabled(true);
        SetControlColor(ListBox1, palette().color(QPalette::Base));
        if (SavedTerrainRow != -1)
            ListBox1->setCurrentRow(SavedTerrainRow);
        Button1->setEnabled(true);
    } else {
        // With the mode already off the row is -1 and must not replace the saved one. Row 4, then
        // Passage, then Four directions, then Terrain brings row 4 back.
        if (ListBox1->currentRow() != -1)
            SavedTerrainRow = ListBox1->currentRow();
        ListBox1->setEnabled(false);
        SetControlColor(ListBox1, palette().color(QPalette::Button));
        // With no row selected, the list shows no terrain as chosen while another mode is active.
        ListBox1->setCurrentRow(-1);
        Button1->setEnabled(false);
    }
    ActiveFrame()->setFocus();
}

void TFormEDChipSet::DrawWaterPreview()
{
    ChipSetGraphic.SetTransparentMode(false);
    // Draws tile 0 with a counter that grows by 12 per tick; a count of 0 restarts the animation
    // from its beginning.
    if (ChipSetGraphic.ChipSet())
        ChipSetGraphic.DrawTile(WaterBoard, 0, 0, CellSize, false, 0, WaterCount * 12);
    else
        WaterBoard.Clear();
    PaintBox3->update();
}

void TFormEDChipSet::DashBox1Click()
{
    if (!CurrentEntry)
        return;
    std::string chosen;
    const bool ok = RunPicker(
        FormSelChipSet, window(), [this](TFormSelChipSet& Form) { Form.FileName = Entry()->PictureName; },
        [&chosen](TFormSelChipSet& Form) { chosen = Form.FileName; }, &PlacePicturePicker);
    if (!ok)
        return;
    Entry()->PictureName = chosen;
    BindChipSetGraphic();
    Modified();
}

void TFormEDChipSet::Button1Click()
{
    if (!CurrentEntry)
        return;
    auto form = std::make_unique<TFormEDChipSetGroundAll>(window());
    MoveToOwnerClientPos(form.get(), 212, 220);
    // Proposes the terrain selected in the list; with no row selected this is 0, and the dialog
    // opens with no choice.
    form->TerrainId = ListBox1->currentRow() + 1;
    if (ExecModal(*form) != QDialog::Accepted)
        return;
    for (int i = 0; i < TTavChipSetItem::LowerTileCount; ++i)
        Entry()->SetTerrain(i, form->TerrainId);
    DrawAllTiles();
    Modified();
}

// ---- one terrain for every lower tile

TFormEDChipSetGroundAll::TFormEDChipSetGroundAll(QWidget* Owner) : TFormTavBase(Owner)
{
    setObjectName(QStringLiteral("FormEDChipSetGroundAll"));
    setWindowTitle(tr("Terrain of All Tiles"));
    setFixedSize(320, 84);
    ComboBox1 = AddComboBox(this, tr("Terrain of every lower tile:"), 8, 8, 212, TerrainRows());
    AddOkCancel(this, ButtonOk, ButtonCancel, 232, 8, 232, 40);
    connect(ButtonOk, &QPushButton::clicked, this, [this] {
        // Without a terrain to choose, the tiles keep theirs.
        if (ComboBox1->currentIndex() < 0)
            return;
        TerrainId = ComboBox1->currentIndex() + 1;
        accept();
    });
}

void TFormEDChipSetGroundAll::showEvent(QShowEvent* Event)
{
    TFormTavBase::showEvent(Event);
    // TerrainId is set after construction, so the row is chosen on showing. Spontaneous show
    // events come from the window system, as when a minimised window is restored, and must not
    // undo a choice already made.
    if (!Event->spontaneous())
        SetComboRow(ComboBox1, TerrainId - 1);
}
