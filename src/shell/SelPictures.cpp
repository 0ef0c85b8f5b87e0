/*
 * Fills modal pickers from material folders and from the map's tile set, and keeps what the user
 * picks in public fields of each form. A click on a list row stores the name, loads that file into
 * a sheet and draws the sheet onto a board; the paint handlers then only copy the board to the
 * screen. A press in a preview goes the other way: the position becomes a cell index, and a
 * changed index causes a redraw. The event picker switches between a character side and a tile
 * side, with an empty file name standing for a tile. The map tile picker has no file list and
 * draws its tiles straight from the map's graphic.
 */
#include "SelPictures.h"

#include "DialogButtons.h"
#include "DrawHelpers.h"
#include "ListControls.h"
#include "MapGraphics.h"
#include "PaintBoxes.h"
#include "PaintHelpers.h"
#include "WindowHelpers.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

// These start as null, and nothing in this unit creates a form for them, so code that uses one
// must have set it first.
TFormSelChar* FormSelChar = nullptr;
TFormSelFace* FormSelFace = nullptr;
TFormSelEvChar* FormSelEvChar = nullptr;
TFormSelPanorama* FormSelPanorama = nullptr;
TFormSelBackdrop* FormSelBackdrop = nullptr;
TFormSelBattle* FormSelBattle = nullptr;
TFormSelChipSet* FormSelChipSet = nullptr;
TFormSelTitle* FormSelTitle = nullptr;
TFormSelGameOver* FormSelGameOver = nullptr;
TFormSelSystem* FormSelSystem = nullptr;
TFormSelPicture* FormSelPicture = nullptr;
TFormSelMovie* FormSelMovie = nullptr;
TFormSelReplChip* FormSelReplChip = nullptr;

namespace {

// A preview frame without scroll bars, its client area of the given size, taking the focus.
TScrollFrame* NewPreviewFrame(QWidget* Parent, int X, int Y, int Width, int Height)
{
    TScrollFrame* frame = NewFixedClientFrame(Parent, X, Y, Width, Height);
    frame->setFocusPolicy(Qt::StrongFocus);
    return frame;
}

// Goes row by row because a scan line pointer is used for one row of 16-bit pixels only. A board
// without rows is left alone.
void FillBoard(TVesperBoard& Board, uint16_t Colour)
{
    for (int y = 0; y < Board.GetHeight(); ++y)
        std::fill_n(Board.ScanLine(y), Board.GetWidth(), Colour);
}

// The painter lives only inside this call, so it has let go of the canvas before a caller writes
// scan lines again.
void FrameOnBoard(TVesperBoard& Board, const QRect& R)
{
    QPainter p(&Board.GetCanvas());
    DrawSelectionFrame(p, Qt::white, R);
}

// The right and bottom limits are exclusive: on a board 192 wide, x 191 is inside and x 192 is
// not. Callers check this before they divide, since -5 / 48 gives 0 and would pass for the first
// column.
bool InsideBoard(const TVesperBoard& Board, QPoint Pos)
{
    return Pos.x() >= 0 && Pos.y() >= 0 && Pos.x() < Board.GetWidth() && Pos.y() < Board.GetHeight();
}

// Shows the board at the top-left of the frame and wires the preview's mouse rules: a press
// takes the focus first, a double click clicks OK.
void WirePreview(TScrollFrame* Frame, TVesperBoard& Board, QPushButton* Ok, std::function<void(QPoint)> Press)
{
    // The board is captured by reference, so it must stay at the same address for as long as the
    // frame can paint. The forms keep their boards as members for this.
    Frame->OnPaint = [&Board](QObject*, QPainter& Canvas, const QRect&) { Board.Draw(&Canvas, 0, 0); };
    // The mouse button is not looked at, so a right press chooses a cell just as a left one does.
    Frame->OnMouseDown = [Frame, Press](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, QPoint Pos) {
        Frame->setFocus(Qt::MouseFocusReason);
        Press(Pos);
    };
    // Qt delivers a press before the double click, so the cell under the mouse is already chosen
    // when OK is clicked.
    Frame->OnDblClick = [Ok](QObject*) { Ok->click(); };
}

// What tells the whole-picture pickers apart. Scale 1: the picture 1:1; 2: at half size; 0: fitted
// into the frame keeping its ratio. A sheet width of 0 takes the loaded picture's size.
struct TWholePictureKind {
    const char* FormName;
    const char* Folder;
    // Together with Scale and the frame size this has to add up: the battle sheet of 480 x 480 at
    // half size fills its 240 x 240 frame exactly.
    int SheetWidth;
    int SheetHeight;
    int Scale;
    int FrameWidth;
    // May be less than the sheet needs. The system graphic is 128 high and drawn 1:1 into a frame
    // of 80, so its lower 48 rows are not seen.
    int FrameHeight;
    // Only marked for translation in the table; the constructor of TFormSelWholePicture looks the
    // text up when a form is made.
    const char* Title;
};

// In the order of TWholePicture.
const TWholePictureKind WholePictureKinds[] = {
    {"FormSelPanorama", "Panorama", 0, 0, 0, 320, 240,
     QT_TRANSLATE_NOOP("TFormSelWholePicture", "Select Panorama")},
    {"FormSelBackdrop", "Backdrop", 320, 160, 1, 320, 160,
     QT_TRANSLATE_NOOP("TFormSelWholePicture", "Select Battle Backdrop")},
    {"FormSelBattle", "Battle", 480, 480, 2, 240, 240,
     QT_TRANSLATE_NOOP("TFormSelWholePicture", "Select Battle Animation Graphic")},
    {"FormSelChipSet", "ChipSet", 480, 256, 2, 240, 128,
     QT_TRANSLATE_NOOP("TFormSelWholePicture", "Select Chipset Graphic")},
    {"FormSelTitle", "Title", 320, 240, 1, 320, 240,
     QT_TRANSLATE_NOOP("TFormSelWholePicture", "Select Title Graphic")},
    {"FormSelGameOver", "GameOver", 320, 240, 1, 320, 240,
     QT_TRANSLATE_NOOP("TFormSelWholePicture", "Select Game Over Graphic")},
    {"FormSelPicture", "Picture", 0, 0, 0, 320, 240,
     QT_TRANSLATE_NOOP("TFormSelWholePicture", "Select Picture")},
    {"FormSelSystem", "System", 160, 128, 1, 160, 80,
     QT_TRANSLATE_NOOP("TFormSelWholePicture", "Select System Graphic")},
};

// The enum value is used as the index without a check, so a new kind needs its table row at the
// same place as its enumerator.
const TWholePictureKind& KindOf(TWholePicture Kind)
{
    return WholePictureKinds[size_t(Kind)];
}

} // namespace

// ---- shared pickers ---------------------------------------------------------------------------

void TFormSelFileName::FormShow()
{
    // No fixed rows go before the files here; the event picker passes its tile pages in this
    // place.
    FillList({}, FileName);
}

// The name changes with the click and not with OK, so a caller must look at the dialog's result
// before it uses FileName.
void TFormSelFileName::ListBox1Click()
{
    FileName = SelectedName();
}

TFormSelPictureBase::TFormSelPictureBase(QWidget* Owner, const char* Folder, int SheetWidth, int SheetHeight,
                                         bool Transparent, int FrameWidth, int FrameHeight)
    : TFormSelFileName(Owner, Folder, ImageExtensions)
{
    // A fixed size keeps the cell arithmetic of the derived pickers valid whatever picture is
    // loaded; AutoSize is for pictures that are shown whole.
    if (SheetWidth > 0)
        Sheet.SetSize(SheetWidth, SheetHeight);
    else
        Sheet.AutoSize = true;
    Sheet.Transparent = Transparent;
    Preview = NewPreviewFrame(this, PreviewLeft(), 8, FrameWidth, FrameHeight);
    Preview->setObjectName(QStringLiteral("Preview"));
    // PreviewPress is virtual and runs only on a later mouse press, when the derived form is
    // complete. Its result decides about the redraw, so a press on the cell already chosen costs
    // nothing.
    WirePreview(Preview, Board, ButtonOk, [this](QPoint Pos) {
        if (PreviewPress(Pos))
            RedrawPreview();
    });
    // A first layout for the preview alone. Forms that put more controls beside the list call
    // LayOut again with a larger area.
    LayOut(Preview->width(), Preview->height());
}

// The order matters: LoadSheet reads the FileName that the base call has just stored, and the
// redraw needs the loaded sheet.
void TFormSelPictureBase::ListBox1Click()
{
    TFormSelFileName::ListBox1Click();
    LoadSheet();
    RedrawPreview();
}

void TFormSelPictureBase::LoadSheet()
{
    Sheet.Clear();
    Sheet.LoadFromFile(FindMaterialFile(FileName, Folder(), Extensions()), false);
}

// update() only asks for a later paint, and that paint copies the board, so the board has to be
// finished first.
void TFormSelPictureBase::RedrawPreview()
{
    DrawPreview();
    Preview->viewport()->update();
}

// Meant to run before a transparent sheet is drawn, so that the places the sheet leaves out show
// its own first colour. The colour table comes with the loaded picture, so the fill has to be
// repeated after each load.
void TFormSelPictureBase::FillBoardWithColourZero()
{
    FillBoard(Board, Sheet.ColorTable[0]);
}

void TFormSelPictureBase::DrawFrameOnBoard(const QRect& R)
{
    FrameOnBoard(Board, R);
}

// ---- walking graphics and faces -------------------------------------------------------------

TFormSelChar::TFormSelChar(QWidget* Owner) : TFormSelPictureBase(Owner, "CharSet", 288, 256, true, 192, 128)
{
    setObjectName(QStringLiteral("FormSelChar"));
    setWindowTitle(tr("Select Walking Graphic"));
    // This does not touch the preview: its double click is wired in WirePreview and still clicks
    // OK.
    DblClickIsOk = false;
}

// The sheet holds 4 x 2 characters of 72 x 128 pixels each. Character 5 has c = 1 and r = 1, so
// its 24 x 32 frame is read at (96, 192) and drawn 48 x 64 at (48, 64).
void TFormSelChar::DrawPreview()
{
    Board.SetSize(192, 128);
    FillBoardWithColourZero();
    // Each character by the middle frame of its facing-down row, doubled.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            Board.StretchDrawSheet(Bounds(c * 48, r * 64, 48, 64), Sheet,
                                   Bounds(c * 72 + 24, r * 128 + 64, 24, 32));
    // Drawn last, because the characters would paint over it.
    DrawFrameOnBoard(QRect((Index % 4) * 48, (Index / 4) * 64, 48, 64));
}

bool TFormSelChar::PreviewPress(QPoint Pos)
{
    if (!InsideBoard(Board, Pos))
        return false;
    // A press at (100, 70) gives 100 / 48 = 2 and 70 / 64 = 1, so index 2 + 4 = 6. The check above
    // keeps the result within 0 to 7.
    const int index = Pos.x() / 48 + (Pos.y() / 64) * 4;
    if (index == Index)
        return false;
    Index = index;
    return true;
}

TFormSelFace::TFormSelFace(QWidget* Owner) : TFormSelPictureBase(Owner, "FaceSet", 192, 192, false, 192, 192)
{
    setObjectName(QStringLiteral("FormSelFace"));
    setWindowTitle(tr("Select Face"));
    DblClickIsOk = false;
}

// The sheet is not transparent and covers the whole board at 1:1, so no fill is needed first. Face
// 13 lies in column 1 of row 3 and gets its frame at (48, 144).
void TFormSelFace::DrawPreview()
{
    Board.SetSize(192, 192);
    Board.DrawSheet(0, 0, Sheet.GetRect(), Sheet);
    DrawFrameOnBoard(QRect((Index % 4) * 48, (Index / 4) * 48, 48, 48));
}

bool TFormSelFace::PreviewPress(QPoint Pos)
{
    if (!InsideBoard(Board, Pos))
        return false;
    // A press at (150, 60) gives row 1 and column 3, so face 7.
    const int index = (Pos.y() / 48) * 4 + Pos.x() / 48;
    if (index == Index)
        return false;
    Index = index;
    return true;
}

// ---- whole pictures -------------------------------------------------------------------------

TFormSelWholePicture::TFormSelWholePicture(QWidget* Owner, TWholePicture Kind)
    : TFormSelPictureBase(Owner, KindOf(Kind).Folder, KindOf(Kind).SheetWidth, KindOf(Kind).SheetHeight,
                          false, KindOf(Kind).FrameWidth, KindOf(Kind).FrameHeight),
      FScale(KindOf(Kind).Scale)
{
    setObjectName(QLatin1String(KindOf(Kind).FormName));
    // tr() runs in the context of TFormSelWholePicture, which is the context the table's titles
    // are marked with.
    setWindowTitle(tr(KindOf(Kind).Title));
}

void TFormSelWholePicture::DrawPreview()
{
    if (FScale == 0) {
        Board.SetSize(Preview->ClientWidth(), Preview->ClientHeight());
        // The sheet takes its size from the file here, so it can be empty when no picture was
        // loaded; there is then no ratio to fit and nothing to draw.
        if (Sheet.Width() > 0 && Sheet.Height() > 0) {
            const QRect r = FitRectCentered(QSize(Board.GetWidth(), Board.GetHeight()),
                                            QSize(Sheet.Width(), Sheet.Height()));
            Board.StretchDrawSheet(Bounds(r.x(), r.y(), r.width(), r.height()), Sheet, Sheet.GetRect());
        }
    } else if (FScale == 1) {
        // The board takes the sheet's size and not the frame's; what is larger than the frame is
        // cut off at the right and bottom.
        Board.SetSize(Sheet.Width(), Sheet.Height());
        Board.DrawSheet(0, 0, Sheet.GetRect(), Sheet);
    } else {
        // The halved sizes match the frames of the table: the chipset sheet of 480 x 256 becomes
        // 240 x 128.
        Board.SetSize(Sheet.Width() / 2, Sheet.Height() / 2);
        Board.StretchDrawSheet(Bounds(0, 0, Board.GetWidth(), Board.GetHeight()), Sheet, Sheet.GetRect());
    }
}

TFormSelSystem::TFormSelSystem(QWidget* Owner) : TFormSelWholePicture(Owner, TWholePicture::System)
{
    // Qt makes radio buttons with the same parent exclude each other. Each pair gets a parent of
    // its own, or choosing a font would clear the wallpaper choice.
    auto* wallpaper = new QWidget(this);
    wallpaper->setGeometry(PreviewLeft(), 100, 200, 48);
    auto* font = new QWidget(this);
    font->setGeometry(PreviewLeft(), 156, 200, 48);
    const char* wallpaperTexts[2] = {QT_TR_NOOP("Stretch wallpaper"), QT_TR_NOOP("Tile wallpaper")};
    const char* fontTexts[2] = {QT_TR_NOOP("Font 1"), QT_TR_NOOP("Font 2")};
    for (int i = 0; i < 2; ++i) {
        RadioWallpaper[i] = new QRadioButton(tr(wallpaperTexts[i]), wallpaper);
        RadioWallpaper[i]->setGeometry(0, i * 22, 200, 20);
        // clicked comes from the user and not from setChecked, so FormShow can tick a button
        // without writing to the field.
        connect(RadioWallpaper[i], &QRadioButton::clicked, this, [this, i] { WallpaperMode = i; });
        RadioFont[i] = new QRadioButton(tr(fontTexts[i]), font);
        RadioFont[i]->setGeometry(0, i * 22, 200, 20);
        connect(RadioFont[i], &QRadioButton::clicked, this, [this, i] { FontIndex = i; });
    }
    // Replaces the base's layout, which knew only the preview; the radio buttons need a width of
    // 200 and reach down to y 204.
    LayOut(std::max(Preview->width(), 200), 256);
}

void TFormSelSystem::FormShow()
{
    // A value other than 1 ticks the first button, while the field itself keeps its value until
    // the user clicks.
    RadioWallpaper[WallpaperMode == 1 ? 1 : 0]->setChecked(true);
    RadioFont[FontIndex == 1 ? 1 : 0]->setChecked(true);
    TFormSelWholePicture::FormShow();
}

// ---- movies ---------------------------------------------------------------------------------

TFormSelMovie::TFormSelMovie(QWidget* Owner) : TFormSelFileName(Owner, "Movie", MovieExtensions)
{
    // There is no sheet or preview here; filling the list and taking the name come unchanged from
    // TFormSelFileName.
    setObjectName(QStringLiteral("FormSelMovie"));
    setWindowTitle(tr("Select Movie"));
    TopOffset = 4;
}

// ---- event graphics -------------------------------------------------------------------------

TFormSelEvChar::TFormSelEvChar(QWidget* Owner)
    : TFormSelPictureBase(Owner, "CharSet", 288, 256, true, 192, 128)
{
    setObjectName(QStringLiteral("FormSelEvChar"));
    setWindowTitle(tr("Select Event Graphic"));
    DblClickIsOk = false;

    // Lies at the same place as TilePanel; ListBox1Click shows one of the two and hides the other.
    CharPanel = new QWidget(this);
    CharPanel->setObjectName(QStringLiteral("CharPanel"));
    CharPanel->setGeometry(PreviewLeft(), 8, 220, 260);
    // The base made the preview a child of the form. As a child of the panel it disappears
    // together with it, and its position now counts from the panel's corner, hence the move to (0,
    // 0).
    Preview->setParent(CharPanel);
    Preview->move(0, 0);
    const char* directions[4] = {QT_TR_NOOP("Up"), QT_TR_NOOP("Right"), QT_TR_NOOP("Down"),
                                 QT_TR_NOOP("Left")};
    const char* patterns[3] = {QT_TR_NOOP("Left step"), QT_TR_NOOP("Middle"), QT_TR_NOOP("Right step")};
    // A box for each group of buttons, so that a direction and a step can be ticked at the same
    // time.
    auto* directionBox = new QWidget(CharPanel);
    directionBox->setGeometry(0, Preview->height() + 8, 220, 44);
    auto* patternBox = new QWidget(CharPanel);
    patternBox->setGeometry(0, Preview->height() + 56, 220, 44);
    for (int i = 0; i < 4; ++i) {
        RadioDirection[i] = new QRadioButton(tr(directions[i]), directionBox);
        // Two columns of 100 and rows of 22: button 3 goes to (100, 22).
        RadioDirection[i]->setGeometry((i % 2) * 100, (i / 2) * 22, 100, 20);
        // Lets eventFilter see a double click on the button, which then counts as OK.
        RadioDirection[i]->installEventFilter(this);
        connect(RadioDirection[i], &QRadioButton::clicked, this, [this, i] {
            Direction = uint8_t(i);
            RedrawPreview();
        });
    }
    for (int i = 0; i < 3; ++i) {
        RadioPattern[i] = new QRadioButton(tr(patterns[i]), patternBox);
        RadioPattern[i]->setGeometry((i % 2) * 100, (i / 2) * 22, 100, 20);
        RadioPattern[i]->installEventFilter(this);
        connect(RadioPattern[i], &QRadioButton::clicked, this, [this, i] {
            Pattern = i;
            RedrawPreview();
        });
    }

    TilePanel = new QWidget(this);
    TilePanel->setObjectName(QStringLiteral("TilePanel"));
    TilePanel->setGeometry(PreviewLeft(), 8, 220, 260);
    // Holds one page exactly: 6 columns and 8 rows of 32 pixel tiles, which makes 48.
    TilePreview = NewPreviewFrame(TilePanel, 0, 0, 192, 256);
    TilePreview->setObjectName(QStringLiteral("TilePreview"));
    WirePreview(TilePreview, TileBoard, ButtonOk, [this](QPoint Pos) {
        const int page = Page();
        // The page is the current list row, so without a row it is negative, and on a character
        // file it is 3 or more. In both cases there is no tile to choose.
        if (page < 0 || page >= TilePageRows || Pos.x() < 0 || Pos.y() < 0 || Pos.x() >= 192 ||
            Pos.y() >= 256)
            return;
        // On page 1 a press at (70, 40) gives 48 + 1 * 6 + 2 = 56.
        const int index = page * 48 + (Pos.y() / 32) * 6 + Pos.x() / 32;
        if (index == TileIndex)
            return;
        TileIndex = index;
        DrawTilePreview();
    });
    // Room for either panel, since both have this size.
    LayOut(220, 260);
}

void TFormSelEvChar::FormShow()
{
    // The number of entries must equal TilePageRows, because the other methods take the rows from
    // there on as character files.
    const std::vector<std::string> pages = {"*ChipSet 1", "*ChipSet 2", "*ChipSet 3"};
    // An empty name means that a tile is chosen. The list then opens on the tile's page: tile 100
    // gives 100 / 48 = 2, the third page.
    if (!FileName.empty())
        FillList(pages, FileName);
    else
        FillList(pages, {}, TileIndex / 48);
    // A value outside the range has no button, and the check keeps the array from being read past
    // its end.
    if (Direction < 4)
        RadioDirection[Direction]->setChecked(true);
    if (Pattern >= 0 && Pattern < 3)
        RadioPattern[Pattern]->setChecked(true);
}

// Takes over the base's steps instead of calling it, because the first rows are tile pages and
// have no file to load.
void TFormSelEvChar::ListBox1Click()
{
    const int row = ListBox1->currentRow();
    CharPanel->setVisible(row >= TilePageRows);
    TilePanel->setVisible(row < TilePageRows);
    // Without a current row the tile panel is the visible one, but the choice made before is left
    // as it was.
    if (row < 0)
        return;
    if (row < TilePageRows) {
        // Tells FormShow and the caller that the choice is now a tile.
        FileName.clear();
        // Going from tile 100 on the third page to the first page gives 0 + 100 % 48 = 4.
        TileIndex = row * 48 + TileIndex % 48; // the place within the page is kept
        DrawTilePreview();
    } else {
        FileName = SelectedName();
        LoadSheet();
        RedrawPreview();
    }
}

// All eight characters are shown in the chosen pose. With Direction 1 and Pattern 2, character 6
// is read at x = 2 * 72 + 48 = 192 and y = 128 + 32 = 160.
void TFormSelEvChar::DrawPreview()
{
    Board.SetSize(192, 128);
    FillBoardWithColourZero();
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            Board.StretchDrawSheet(Bounds(c * 48, r * 64, 48, 64), Sheet,
                                   Bounds(c * 72 + Pattern * 24, r * 128 + Direction * 32, 24, 32));
    DrawFrameOnBoard(QRect((CharIndex % 4) * 48, (CharIndex / 4) * 64, 48, 64));
}

bool TFormSelEvChar::PreviewPress(QPoint Pos)
{
    if (!InsideBoard(Board, Pos))
        return false;
    const int index = Pos.x() / 48 + (Pos.y() / 64) * 4;
    if (index == CharIndex)
        return false;
    CharIndex = index;
    return true;
}

// The list row doubles as the page number: -1 without a row, 0 to 2 for a tile page, higher for a
// character file.
int TFormSelEvChar::Page() const
{
    return ListBox1->currentRow();
}

// Relies on TileIndex lying on the current page, which ListBox1Click and the press handler see to
// before they call this.
void TFormSelEvChar::DrawTilePreview()
{
    const int page = Page();
    TileBoard.SetSize(192, 256);
    // A tile-set picture without its chipset record cannot draw tiles: the page stays black.
    if (ChipSetGraphic && ChipSetGraphic->ChipSet()) {
        // The graphic is only pointed to by this form, and the mode stays set on it after drawing,
        // so other code that draws with it has to set the mode it needs.
        ChipSetGraphic->SetTransparentMode(false);
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 6; ++column)
                ChipSetGraphic->DrawTile(TileBoard, column * 32, row * 32, 32, false,
                                         10000 + page * 48 + row * 6 + column, 0);
    }
    // Tile 56 on page 1 gets x = (56 % 6) * 32 = 64 and y = ((56 - 48) / 6) * 32 = 32. The page
    // need not be taken off for the column, because 48 is a multiple of 6.
    FrameOnBoard(TileBoard, QRect((TileIndex % 6) * 32, ((TileIndex - page * 48) / 6) * 32, 32, 32));
    TilePreview->viewport()->update();
}

// The constructor installs this on the direction and step buttons only. The double click is used
// up here, so the button does not handle it as well; other events go on to the base.
bool TFormSelEvChar::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::MouseButtonDblClick && qobject_cast<QRadioButton*>(Watched)) {
        ButtonOk->click();
        return true;
    }
    return TFormSelPictureBase::eventFilter(Watched, Event);
}

// ---- tiles of the map's tile set ----------------------------------------------------------------

TFormSelReplChip::TFormSelReplChip(QWidget* Owner) : TFormTavBase(Owner)
{
    setObjectName(QStringLiteral("FormSelReplChip"));
    setWindowTitle(tr("Select Tile"));
    Frame = new TScrollFrame(this);
    Frame->setObjectName(QStringLiteral("Frame"));
    Frame->HorzScrollBar()->SetVisible(false);
    Frame->move(8, 8);
    Frame->SetClientSize(192, 256);
    TScrollFrameBar* bar = Frame->VertScrollBar();
    // One step of the bar is one row of tiles.
    bar->Increment = 32;
    bar->SetRange(864);
    bar->SetPageSize(Frame->ClientHeight());
    PaintBox = new TOpaquePaintBox(Frame->viewport());
    PaintBox->setObjectName(QStringLiteral("PaintBox"));
    // The whole tile set at once: 144 tiles in 6 columns make 24 rows of 32, so 768 high. The
    // frame shows 8 rows of it.
    PaintBox->setGeometry(0, 0, 192, 768);
    PaintBox->setFocusPolicy(Qt::StrongFocus);
    PaintBox->OnPaint = [this](QObject*, QPainter& Canvas, const QRect&) { Board.Draw(&Canvas, 0, 0); };
    PaintBox->OnMouseDown = [this](QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, QPoint Pos) {
        PaintBoxMouseDown(Button, Pos);
    };
    // Scrolling moves the paint box under the frame: position 64 puts it at y -64. Nothing is
    // drawn again into the board.
    Frame->OnChange = [this](QObject*) { PaintBox->move(0, -Frame->VertScrollBar()->Position()); };
    WheelMaster = new TWheelMaster(this);
    Board.SetSize(192, 768);

    NewOkCancelButtons(this, ButtonOk, ButtonCancel);
    const int top = Frame->y() + Frame->height() + 8;
    // Each button is 80 wide with a gap of 8 to its right, so they start 176 and 88 from the right
    // edge. The least width of 184 leaves 8 at the left as well.
    const int width = std::max(Frame->x() + Frame->width() + 8, 184);
    ButtonOk->setGeometry(width - 176, top, 80, 25);
    ButtonCancel->setGeometry(width - 88, top, 80, 25);
    setFixedSize(width, top + 33);
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    PaintBox->OnDblClick = [this](QObject*) { ButtonOk->click(); };
}

TFormSelReplChip::~TFormSelReplChip() = default;

// Points into the map, so it is valid only as long as the map is. Without a map it is null, and
// the callers then draw black tiles.
TTavChipSetGraphic* TFormSelReplChip::Graphic() const
{
    return Map ? &Map->ChipSetGraphic : nullptr;
}

// A spontaneous event comes from the window system, such as when a minimised window is restored;
// it must not draw everything anew and scroll away from where the user was.
void TFormSelReplChip::showEvent(QShowEvent* Event)
{
    TFormTavBase::showEvent(Event);
    if (!Event->spontaneous())
        FormShow();
}

void TFormSelReplChip::FormShow()
{
    if (TTavChipSetGraphic* graphic = Graphic())
        graphic->SetTransparentMode(false);
    Board.SetSize(192, 768);
    // The tiles come before the frame, as DrawTileAt blackens its cell and would wipe the frame
    // out.
    for (int i = 0; i < 144; ++i)
        DrawTileAt(i);
    DrawChipFrame();
    PaintBox->update();
    // Puts the chosen row four rows below the top, the middle of the view: tile 100 is in row 16,
    // so 512 - 128 = 384. For tiles below 24 the value is negative, so SetPosition gets numbers
    // under 0 too.
    Frame->VertScrollBar()->SetPosition((ChipIndex / 6) * 32 - 128);
}

void TFormSelReplChip::DrawTileAt(int Index)
{
    // ChipIndex is a public field set by callers; an index out of range would write outside the
    // board's rows.
    if (Index < 0 || Index >= 144)
        return;
    const int x = (Index % 6) * 32;
    const int y = (Index / 6) * 32;
    // Blackens the cell first, so it is defined even when there is no graphic to draw from.
    for (int row = y; row < y + 32; ++row)
        std::fill_n(Board.ScanLine(row) + x, 32, uint16_t(0));
    TTavChipSetGraphic* graphic = Graphic();
    // Tile 7 of the lower layer is drawn as id 5007 at (32, 32). A Layer other than 0 counts as
    // the upper one.
    if (graphic && graphic->ChipSet())
        graphic->DrawTile(Board, x, y, 32, false, (Layer == 0 ? 5000 : 10000) + Index, 0);
}

// The frame goes into the board's own pixels, so the only way to remove it is to draw the tile
// beneath it again.
void TFormSelReplChip::DrawChipFrame()
{
    FrameOnBoard(Board, QRect((ChipIndex % 6) * 32, (ChipIndex / 6) * 32, 32, 32));
}

void TFormSelReplChip::PaintBoxMouseDown(Qt::MouseButton Button, QPoint Pos)
{
    // The middle button starts scrolling with the mouse and leaves the chosen tile alone.
    if (Button == Qt::MiddleButton) {
        WheelMaster->Start(Frame);
        PaintBox->setFocus(Qt::MouseFocusReason);
        return;
    }
    PaintBox->setFocus(Qt::MouseFocusReason);
    if (!InsideBoard(Board, Pos))
        return;
    DrawTileAt(ChipIndex); // erases the old frame
    // The position counts from the paint box, which moves with scrolling, so no scroll offset is
    // added. A press at (40, 200) gives 6 * 6 + 1 = 37. The old tile had to be redrawn before this
    // line, while ChipIndex still named it.
    ChipIndex = (Pos.y() / 32) * 6 + Pos.x() / 32;
    DrawChipFrame();
    PaintBox->update();
}
