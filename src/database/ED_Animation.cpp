/*
 * Runs the battle animation page: the entry fields, the frame list, the editing area with its
 * cells, the pattern strip, the timing list and the timed preview. Handlers look up the current
 * animation, frame and cell anew through Entry, Frame and SelectedCellItem, change the record,
 * refresh the affected view and call Modified. Cell positions are stored relative to Origin, which
 * UpdateOrigin derives from the scroll bars, the target picture and the base line, so it must run
 * after a change to one of these and before painting or hit testing. The preview shares the
 * renderer and target sheet with the editing view and, while it plays, takes over the area's
 * painting and the application's input.
 */
#include "ED_Animation.h"

#include "AnimationPreview.h"
#include "Clipboard.h"
#include "CodePage.h"
#include "DashBox.h"
#include "ED_AnimDialogs.h"
#include "ED_AnimationEdit.h"
#include "ED_FormParts.h"
#include "ED_PageParts.h"
#include "FormPlacement.h"
#include "ListControls.h"
#include "PaintBoxes.h"
#include "PaintHelpers.h"
#include "PickerProtocol.h"
#include "ProjMaterials.h"
#include "SelPictures.h"
#include "TD_DataBase.h"
#include "WindowHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>

// Kept outside the page object, so the list position handed to TDataListPage outlives a single
// page.
TDataListPosition EDAnimationListPosition;

namespace {

constexpr int TagSize = 16;
constexpr int TagColumns = 8;
// These are row numbers in TagSheet, and MakeTagSheet fills row r with palette colour r + 1.
// Reordering them changes which tags are red, white and blue.
enum { tagShown, tagSelected, tagPrevious };

// The cell numbers 1 to 8 of the tags, 5 x 7 pixels each ("1" only 3 wide), one string per row.
constexpr const char* DigitGlyphs[8][7] = {
    {".X.", "XX.", ".X.", ".X.", ".X.", ".X.", "XXX"},
    {".XXX.", "X...X", "....X", "...X.", "..X..", ".X...", "XXXXX"},
    {"XXXXX", "...X.", "..X..", "...X.", "....X", "X...X", ".XXX."},
    {"...X.", "..XX.", ".X.X.", "X..X.", "XXXXX", "...X.", "...X."},
    {"XXXXX", "X....", "XXXX.", "....X", "....X", "X...X", ".XXX."},
    {"..XX.", ".X...", "X....", "XXXX.", "X...X", "X...X", ".XXX."},
    {"XXXXX", "....X", "...X.", "..X..", ".X...", ".X...", ".X..."},
    {".XXX.", "X...X", "X...X", ".XXX.", "X...X", "X...X", ".XXX."},
};

void PlacePicturePicker(QWidget* Form)
{
    MoveToOwnerClientPos(Form, 212, 44);
}

// A one-pixel outline covering exactly R.
void FrameRect(QPainter& Canvas, const QRect& R, const QColor& Colour)
{
    // QRect's right() and bottom() are the last pixels inside the rectangle, so the four strips
    // stay within R. An empty rectangle has no such pixels and is skipped.
    if (R.width() <= 0 || R.height() <= 0)
        return;
    Canvas.fillRect(QRect(R.left(), R.top(), R.width(), 1), Colour);
    Canvas.fillRect(QRect(R.left(), R.bottom(), R.width(), 1), Colour);
    Canvas.fillRect(QRect(R.left(), R.top(), 1, R.height()), Colour);
    Canvas.fillRect(QRect(R.right(), R.top(), 1, R.height()), Colour);
}

bool InCellRange(QPoint P)
{
    // The range is half open: -AnimationCellLimit is accepted, AnimationCellLimit itself is not.
    return P.x() >= -AnimationCellLimit && P.y() >= -AnimationCellLimit && P.x() < AnimationCellLimit &&
           P.y() < AnimationCellLimit;
}

QString FlashText(const TTavAnimationTimingItem& T)
{
    // Scopes other than 1 and 2 leave the flash column empty. For scope 1 with red 5, green 10,
    // blue 31 and power 20 the text is "Object(R05,G10,B31,V20)".
    if (T.FlashScope != 1 && T.FlashScope != 2)
        return {};
    return QString::asprintf(T.FlashScope == 1 ? "Object(R%.2d,G%.2d,B%.2d,V%.2d)"
                                               : "Screen(R%.2d,G%.2d,B%.2d,V%.2d)",
                             T.FlashRed, T.FlashGreen, T.FlashBlue, T.FlashPower);
}

// Lists the events that stop a running preview. Mouse movement and releases are not among them, so
// moving the mouse lets the preview play on.
bool IsInput(QEvent::Type Type)
{
    switch (Type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::ShortcutOverride:
        return true;
    default:
        return false;
    }
}

bool IsRelease(QEvent::Type Type)
{
    return Type == QEvent::MouseButtonRelease || Type == QEvent::KeyRelease;
}

} // namespace

// Installed on the application while the preview plays (and until the input that stopped it
// is over).
class TPreviewInputFilter : public QObject {
public:
    // The page is the QObject parent and so owns the filter; FPage therefore stays valid for the
    // filter's whole life.
    TPreviewInputFilter(TFormEDAnimation* Page) : QObject(Page), FPage(Page) {}
    bool eventFilter(QObject*, QEvent* Event) override { return FPage->PreviewInput(Event); }

private:
    TFormEDAnimation* FPage;
};

TFormEDAnimation::TFormEDAnimation(QWidget* Owner)
    : TDataListPage(Owner, *DbAnimation, ClipboardNumber, EDAnimationListPosition)
{
    setObjectName(QStringLiteral("FormEDAnimation"));
    // The preview reads the time through Clock alone. A DefaultClock set before the page is
    // created replaces the steady clock for this page.
    Clock = TAnimationPreview::DefaultClock
                ? TAnimationPreview::DefaultClock
                : std::function<int64_t()>(&TAnimationPreview::SteadyMilliseconds);
    // The widgets must exist before FinishCreate, because loading an entry and updating the
    // controls use them without null checks.
    AddTopRow();
    AddFrameList();
    AddEditingArea();
    AddCellMenu();
    AddTimingList();

    MakeTagSheet();
    TargetSheet.AutoSize = true;
    TargetSheet.Transparent = true;
    // RenderPreviewStep passes this sheet through ApplyScreenFlash and draws it as the backdrop,
    // so it has the size of the whole area.
    PreviewBackSheet.SetSize(AreaWidth, AreaHeight);
    PreviewBackSheet.UpdateColorTable();
    MobileHint1 = new TMobileHint(this);
    FPreviewFilter = new TPreviewInputFilter(this);
    // Each PreviewTick starts the timer again for the next step, which lets the wait be corrected
    // every time.
    FPreviewTimer.setSingleShot(true);
    FPreviewTimer.setTimerType(Qt::PreciseTimer);
    connect(&FPreviewTimer, &QTimer::timeout, this, &TFormEDAnimation::PreviewTick);
    FinishCreate();
}

TFormEDAnimation::~TFormEDAnimation()
{
    // FinishPreview leaves the filter installed while releases are still to be swallowed, so it is
    // taken off the application explicitly as well. Qt ignores the request if the filter is not
    // installed.
    StopPreview();
    qApp->removeEventFilter(FPreviewFilter);
}

void TFormEDAnimation::AddTopRow()
{
    OverEdit1 = AddNameEdit(this, 196, 8, 110);
    DashBox1 = AddDashBox(this, tr("Graphic:"), 314, 8, 110);
    DashBox1->setObjectName(QStringLiteral("DashBox1"));
    ComboBox2 = AddComboBox(this, tr("Scope:"), 432, 8, 100, {tr("One target"), tr("Whole screen")});
    ComboBox3 = AddComboBox(this, tr("Base line:"), 540, 8, 100, {tr("Head"), tr("Centre"), tr("Feet")});
    ComboBox1 = AddComboBox(this, tr("Target:"), 648, 8, 113);
    // The rows follow the monster list, so row r stands for monster id r + 1; LoadEntry and
    // ComboBox1Change convert between the two.
    FillNameCombo(ComboBox1, DbMonster);

    OnNameChange(OverEdit1, NameBytes);
    DashBox1->OnClick = [this](QObject*) { DashBox1Click(); };
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TFormEDAnimation::ComboBox2Change);
    connect(ComboBox3, &QComboBox::currentIndexChanged, this, &TFormEDAnimation::ComboBox3Change);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TFormEDAnimation::ComboBox1Change);
}

void TFormEDAnimation::AddFrameList()
{
    DashBox2 = AddDashBox(this, tr("Frames:"), 196, 52, 66);
    DashBox2->setObjectName(QStringLiteral("DashBox2"));
    DashBox2->OnClick = [this](QObject*) { DashBox2Click(); };
    ListBox1 = new TSmartListBox(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(196, 96, 66, 112);
    // The list's key presses pass through the page's eventFilter first, which is where the menu
    // keys and B and N are handled.
    ListBox1->installEventFilter(this);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setArrowType(Qt::UpArrow);
    SpeedButton1->setToolTip(tr("Previous frame (B)"));
    SpeedButton1->setGeometry(196, 211, 32, 22);
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setArrowType(Qt::DownArrow);
    SpeedButton2->setToolTip(tr("Next frame (N)"));
    SpeedButton2->setGeometry(230, 211, 32, 22);

    FrameListPopupMenu = new QMenu(this);
    auto add = [this](const QString& Text, const QKeySequence& Key, void (TFormEDAnimation::*Run)()) {
        QAction* action = FrameListPopupMenu->addAction(Text);
        action->setShortcut(Key);
        // The frame, cell and timing menus share keys such as Ctrl+C. Limiting the shortcut to its
        // widget keeps them apart; eventFilter matches the key against this menu when the frame
        // list receives it.
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, Run);
        return action;
    };
    Menu_FrameCopy =
        add(tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), &TFormEDAnimation::Menu_FrameCopyClick);
    Menu_FramePaste =
        add(tr("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V), &TFormEDAnimation::Menu_FramePasteClick);
    Menu_FrameClear =
        add(tr("C&lear"), QKeySequence(Qt::Key_Delete), &TFormEDAnimation::Menu_FrameClearClick);
    Menu_FrameCut =
        add(tr("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X), &TFormEDAnimation::Menu_FrameCutClick);
    // Cut is not listed in the popup, although the action keeps its key and its handler.
    Menu_FrameCut->setVisible(false);
    Menu_FrameInsert =
        add(tr("&Insert Frame"), QKeySequence(Qt::Key_Insert), &TFormEDAnimation::Menu_FrameInsertClick);
    Menu_FrameDelete = add(tr("&Delete Frame"), QKeySequence(Qt::SHIFT | Qt::Key_Delete),
                           &TFormEDAnimation::Menu_FrameDeleteClick);
    ListBox1->PopupMenu = FrameListPopupMenu;
    connect(FrameListPopupMenu, &QMenu::aboutToShow, this, &TFormEDAnimation::UpdateFrameMenu);

    // The shown frame is the current row, so a row change needs the controls and the area
    // refreshed. FillFrameList blocks this signal and calls UpdateControls itself.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { UpdateControls(); });
    // The buttons send the list an arrow key instead of setting the row, so the list's own key
    // handling moves the selection and stops at the ends. Qt's event queue owns and deletes the
    // posted event.
    auto post = [this](Qt::Key Key) {
        QCoreApplication::postEvent(ListBox1, new QKeyEvent(QEvent::KeyPress, Key, Qt::NoModifier));
    };
    connect(SpeedButton1, &QToolButton::clicked, this, [post] { post(Qt::Key_Up); });
    connect(SpeedButton2, &QToolButton::clicked, this, [post] { post(Qt::Key_Down); });
}

void TFormEDAnimation::AddEditingArea()
{
    AnimationArea = new TScrollFrame(this);
    AnimationArea->setObjectName(QStringLiteral("AnimationArea"));
    AnimationArea->move(270, 52);
    AnimationArea->SetClientSize(AreaWidth, AreaHeight);
    AnimationArea->setFocusPolicy(Qt::StrongFocus);
    AnimationArea->SetOpaque(true);
    // The scrollable field is three pages wide and five high. Starting one page in and two pages
    // down shows its middle page.
    TScrollFrameBar* horz = AnimationArea->HorzScrollBar();
    horz->SetRange(3 * AreaWidth);
    horz->SetPageSize(AreaWidth);
    horz->SetPosition(AreaWidth);
    TScrollFrameBar* vert = AnimationArea->VertScrollBar();
    vert->SetRange(5 * AreaHeight);
    vert->SetPageSize(AreaHeight);
    vert->SetPosition(2 * AreaHeight);
    // During the preview the finished board is only copied to the screen. Otherwise the whole area
    // is drawn anew on each paint, so a handler that changes cells needs just
    // viewport()->update().
    AnimationArea->OnPaint = [this](QObject*, QPainter& Canvas, const QRect&) {
        if (FPreviewing) {
            FPreviewBoard.Draw(&Canvas, 0, 0);
            return;
        }
        PaintAnimationArea();
        AreaBoard.Draw(&Canvas, 0, 0);
    };
    // Origin depends on the scroll positions, so it is recomputed before the repaint and before
    // the next mouse position is converted.
    AnimationArea->OnChange = [this](QObject*) {
        UpdateOrigin();
        AnimationArea->viewport()->update();
    };
    AnimationArea->OnMouseDown = [this](QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                                        QPoint Pos) { AnimationAreaMouseDown(Button, Shift, Pos); };
    AnimationArea->OnMouseMove = [this](QObject*, Qt::KeyboardModifiers Shift, QPoint Pos) {
        AnimationAreaMouseMove(Shift, Pos);
    };
    AnimationArea->OnMouseUp = [this](QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, QPoint Pos) {
        AnimationAreaMouseUp(Button, Pos);
    };
    AnimationArea->OnDblClick = [this](QObject*) { AnimationAreaDblClick(); };
    // Key is passed by reference: AreaKeyDown sets it to 0 once a menu command has used the key.
    AnimationArea->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers Shift) {
        AreaKeyDown(Key, Shift);
    };
    // The selected cell is outlined in white only while the area has the focus, so gaining and
    // losing it both need a repaint.
    AnimationArea->OnEnter = [this](QObject*) { AnimationArea->viewport()->update(); };
    AnimationArea->OnExit = [this](QObject*) { AnimationArea->viewport()->update(); };

    // The buttons to the right of the area.
    CheckBox1 = AddCheckBox(this, tr("Snap to grid"), 618, 52, 143);
    Button5 = AddButton(this, tr("Play"), 618, 76, 143);
    Button1 = AddButton(this, tr("Copy Previous Frame"), 618, 106, 143);
    Button2 = AddButton(this, tr("Frame Operations..."), 618, 134, 143);
    Button3 = AddButton(this, tr("Interpolation..."), 618, 162, 143);
    Button4 = AddButton(this, tr("Batch Cell Setting..."), 618, 190, 143);
    connect(CheckBox1, &QCheckBox::toggled, this, &TFormEDAnimation::CheckBox1Click);
    connect(Button1, &QPushButton::clicked, this, &TFormEDAnimation::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormEDAnimation::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TFormEDAnimation::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TFormEDAnimation::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TFormEDAnimation::Button5Click);

    // The pattern strip below.
    PatternArea = new TScrollFrame(this);
    PatternArea->setObjectName(QStringLiteral("PatternArea"));
    PatternArea->VertScrollBar()->SetVisible(false);
    PatternArea->setGeometry(196, 240, 545, 116);
    PatternArea->SetClientSize(PatternArea->ClientWidth(), StripHeight);
    PatternArea->setFocusPolicy(Qt::StrongFocus);
    PatternArea->SetOpaque(true);
    TScrollFrameBar* strip = PatternArea->HorzScrollBar();
    strip->Increment = AnimationCellSize;
    strip->SetRange(AnimationPatterns * AnimationCellSize);
    strip->SetPageSize(PatternArea->ClientWidth());
    // Unlike the editing area, the strip is not redrawn on painting. Whatever changes the scroll
    // position, the selection or the graphic must call DrawPatternStrip before the update.
    PatternArea->OnPaint = [this](QObject*, QPainter& Canvas, const QRect&) {
        PatternBoard.Draw(&Canvas, 0, 0);
    };
    PatternArea->OnChange = [this](QObject*) {
        DrawPatternStrip();
        PatternArea->viewport()->update();
    };
    PatternArea->OnMouseDown = [this](QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, QPoint Pos) {
        PatternAreaMouseDown(Button, Pos);
    };

    // The middle button starts these in the mouse handlers. Scrolling with one also moves the
    // focus to the frame it scrolled.
    WheelMaster1 = new TWheelMaster(this);
    WheelMaster1->OnScrolled = [this](QObject*) { PatternArea->setFocus(); };
    WheelMaster2 = new TWheelMaster(this);
    WheelMaster2->OnScrolled = [this](QObject*) { AnimationArea->setFocus(); };
}

void TFormEDAnimation::AddCellMenu()
{
    CellPopupMenu = new QMenu(this);
    auto add = [this](const QString& Text, const QKeySequence& Key, std::function<void()> Run) {
        QAction* action = CellPopupMenu->addAction(Text);
        action->setShortcut(Key);
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, std::move(Run));
        return action;
    };
    Menu_CellItemProperty = add(tr("P&roperties..."), {}, [this] { Menu_CellItemPropertyClick(); });
    CellPopupMenu->setDefaultAction(Menu_CellItemProperty);
    CellPopupMenu->addSeparator();
    Menu_CellItemCut =
        add(tr("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X), [this] { Menu_CellItemCutClick(); });
    Menu_CellItemCopy =
        add(tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), [this] { Menu_CellItemCopyClick(); });
    Menu_CellItemPaste =
        add(tr("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V), [this] { Menu_CellItemPasteClick(); });
    Menu_CellItemDelete =
        add(tr("&Delete"), QKeySequence(Qt::Key_Delete), [this] { Menu_CellItemDeleteClick(); });
    CellPopupMenu->addSeparator();
    Menu_CellItemUp =
        add(tr("Bring &Forward"), QKeySequence(Qt::Key_PageUp), [this] { Menu_CellItemUpClick(); });
    Menu_CellItemDown =
        add(tr("Send &Backward"), QKeySequence(Qt::Key_PageDown), [this] { Menu_CellItemDownClick(); });
    // The order fixes the meaning of the tags: 0 down, 1 left, 2 right, 3 up. ArrowStep relies on
    // the same order.
    const Qt::Key arrows[4] = {Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up};
    for (int tag = 0; tag < 4; ++tag) {
        Menu_Key[tag] = add(QString(), QKeySequence(arrows[tag]), [this, tag] { Menu_ArrowKeyClick(tag); });
        Menu_ShiftKey[tag] = add(QString(), QKeySequence(Qt::SHIFT | arrows[tag]),
                                 [this, tag] { Menu_ShiftArrowKeyClick(tag); });
        // These entries have no text and are there for their keys alone, which AreaKeyDown looks
        // up through this menu.
        Menu_Key[tag]->setVisible(false);
        Menu_ShiftKey[tag]->setVisible(false);
    }
    connect(CellPopupMenu, &QMenu::aboutToShow, this, &TFormEDAnimation::UpdateCellMenu);
}

void TFormEDAnimation::AddTimingList()
{
    ListView1 = new TEntryListView(this, {tr("Frame"), tr("Sound"), tr("Flash")});
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setGeometry(196, 362, 565, 111);
    ListView1->setColumnWidth(0, 60);
    ListView1->setColumnWidth(1, 108);
    ListView1->setColumnWidth(2, 136);
    Menu_TimingItemEdit = ListView1->AddCommand(tr("&Edit..."), QKeySequence(Qt::Key_Return),
                                                [this] { Menu_TimingItemEditClick(); });
    Menu_TimingItemCut = ListView1->AddCommand(tr("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X),
                                               [this] { Menu_TimingItemCutClick(); });
    Menu_TimingItemCopy = ListView1->AddCommand(tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C),
                                                [this] { Menu_TimingItemCopyClick(); });
    Menu_TimingItemPaste = ListView1->AddCommand(tr("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V),
                                                 [this] { Menu_TimingItemPasteClick(); });
    Menu_TimingItemDelete = ListView1->AddCommand(tr("&Delete"), QKeySequence(Qt::Key_Delete),
                                                  [this] { Menu_TimingItemDeleteClick(); });
    // The same routine decides what is enabled for the popup and for the commands registered
    // above, so a new command needs its rule in UpdateTimingMenu.
    ListView1->OnUpdateMenu = [this] { UpdateTimingMenu(); };
}

void TFormEDAnimation::MakeTagSheet()
{
    TagSheet.SetSize(TagColumns * TagSize, 3 * TagSize);
    TagSheet.Clear();
    TagSheet.Palette[1] = TPaletteEntry{255, 0, 0, 0};
    TagSheet.Palette[2] = TPaletteEntry{255, 255, 255, 0};
    TagSheet.Palette[3] = TPaletteEntry{0, 0, 255, 0};
    TagSheet.Palette[4] = TPaletteEntry{4, 4, 4, 0};
    for (int row = 0; row < 3; ++row)
        for (int cell = 0; cell < TagColumns; ++cell) {
            const int left = cell * TagSize;
            const int top = row * TagSize;
            for (int y = 0; y < TagSize; ++y)
                for (int x = 0; x < TagSize; ++x)
                    TagSheet.ScanLine(top + y)[left + x] = x + y < 14 ? uint8_t(row + 1) : 0;
            // The inner loop ends at the string's terminating zero, which is how the narrower "1"
            // fits. Drawn one pixel in, a glyph reaches at most x = 5, y = 7, and 5 + 7 = 12 is
            // still inside the triangle.
            for (int y = 0; y < 7; ++y)
                for (int x = 0; DigitGlyphs[cell][y][x]; ++x)
                    if (DigitGlyphs[cell][y][x] == 'X')
                        TagSheet.ScanLine(top + 1 + y)[left + 1 + x] = 4;
        }
    TagSheet.Transparent = true;
    // The palette entries were written directly, so the colour table is rebuilt once they are all
    // set.
    TagSheet.UpdateColorTable();
}

TTavAnimationItem* TFormEDAnimation::Entry() const
{
    // The cast holds because the constructor binds the page to DbAnimation. The result is null
    // when no entry is current, and callers check for that.
    return static_cast<TTavAnimationItem*>(CurrentEntry);
}

// Gives the 0-based frame, or -1 without an entry, without a current row or when the row lies past
// the frame count, as can happen before the list is refilled. A result of 0 or more therefore
// implies that Entry() is not null.
int TFormEDAnimation::ShownFrame() const
{
    const TTavAnimationItem* a = Entry();
    const int row = ListBox1->currentRow();
    return a && row >= 0 && row < a->GetFrameCount() ? row : -1;
}

TTavAnimationPatternItem* TFormEDAnimation::Frame() const
{
    const int f = ShownFrame();
    return f >= 0 ? Entry()->Frames.GetItem(f) : nullptr;
}

// SelectedCell is an index that stays as it is when another frame is shown. The item is looked up
// for each use, and a frame without a cell at that index gives null.
TTavAnimationCellItem* TFormEDAnimation::SelectedCellItem() const
{
    TTavAnimationPatternItem* frame = Frame();
    return frame && SelectedCell >= 0 ? frame->Cells.GetItem(SelectedCell) : nullptr;
}

bool TFormEDAnimation::Grid() const
{
    return DbSystem && DbSystem->AnimationGrid != 0;
}

int TFormEDAnimation::TargetHeight() const
{
    return TargetSheet.Height();
}

void TFormEDAnimation::Modified()
{
    // Only a record marked changed is written anew.
    if (TTavAnimationItem* a = Entry())
        a->Changed = true;
    TDataListPage::Modified();
}

void TFormEDAnimation::LoadEntry()
{
    TTavAnimationItem& a = *Entry();
    SetText(OverEdit1, a.Name);
    // The list keeps its row when the number of frames has not changed, so the first frame is
    // selected separately afterwards.
    FillFrameList();
    ListBox1->setCurrentRow(0);
    SetComboRow(ComboBox2, a.Scope);
    // The remembered target belongs to the system record and can lie past the end of a shortened
    // monster list; it then falls back to the first monster. Ids start at 1 and rows at 0, hence
    // the subtraction below.
    if (DbSystem && DbMonster && DbSystem->AnimationTargetMonsterId > DbMonster->GetCount())
        DbSystem->AnimationTargetMonsterId = 1;
    SetComboRow(ComboBox1, DbSystem ? DbSystem->AnimationTargetMonsterId - 1 : -1);
    CheckBox1->setChecked(Grid());
    FillTimingList();
    LoadAnimationView();
}

void TFormEDAnimation::UpdateControls()
{
    // Setting the combo box runs its change handler, which would shift the cells of the whole
    // animation. Loading makes the handler return, and the rollback restores the earlier value, so
    // nested calls do not clear it too soon.
    const QScopedValueRollback<bool> loading(Loading, true);
    const TTavAnimationItem* a = Entry();
    DashBox1->SetText(a ? CodePageToUnicode(a->GraphicName) : QString());
    DashBox2->SetText(a ? QString::number(a->GetFrameCount()) : QString());
    // The base line matters for a single target only. With the whole screen the box is disabled
    // and blank, while the stored Position is kept.
    const bool oneTarget = a && a->Scope == 0;
    EnableControls(oneTarget, {ComboBox3});
    SetComboRow(ComboBox3, oneTarget ? a->Position : -1);
    UpdateOrigin();
    // The first frame has no previous one to copy.
    Button1->setEnabled(ShownFrame() > 0);
    AnimationArea->viewport()->update();
}

void TFormEDAnimation::FillFrameList()
{
    const TTavAnimationItem* a = Entry();
    const int count = a ? a->GetFrameCount() : 0;
    // An unchanged count returns before anything is cleared, which keeps the selection and scroll
    // position of the list.
    if (ListBox1->count() == count)
        return;
    const int row = ListBox1->currentRow();
    // Clearing and refilling would report several row changes, some of them while the list is only
    // half filled. The signals are blocked and UpdateControls runs once at the end.
    const QSignalBlocker block(ListBox1);
    ListBox1->clear();
    for (int f = 1; f <= count; ++f)
        ListBox1->addItem(QString::asprintf(" < %.2d >", f));
    // The old row is kept if it still exists, otherwise the last frame is taken. Cutting 10 frames
    // to 4 with row 7 selected gives row 3; a count of 0 gives -1, no selection.
    ListBox1->setCurrentRow(row >= 0 && row < count ? row : count - 1);
    UpdateControls();
}

void TFormEDAnimation::FillTimingList(int Row)
{
    ListView1->clear();
    const TTavAnimationItem* a = Entry();
    if (a)
        for (int i = 0; i < a->Timings.GetCount(); ++i) {
            const TTavAnimationTimingItem& t = *a->Timings.GetItem(i);
            // The texts follow the column order set in AddTimingList. The name that stands for no
            // sound is shown as an empty field.
            ListView1->AddRow(
                {QString::asprintf(" < %.2d >", t.Frame),
                 t.Sound.FileName == SoundOffName ? QString() : CodePageToUnicode(t.Sound.FileName),
                 FlashText(t)});
        }
    // Filling never takes the focus from where the user works.
    ListView1->EndRows(Row, false);
}

void TFormEDAnimation::LoadAnimationView()
{
    Renderer.SetAnimation(Entry());
    const TTavMonsterItem* monster =
        DbSystem && DbMonster ? DbMonster->GetById(DbSystem->AnimationTargetMonsterId) : nullptr;
    if (monster) {
        TargetSheet.LoadFromFile(FindMaterialFile(monster->GraphicName, "Monster", ImageExtensions), false);
        // The hue is brought into 0..359 even when it is negative, since C++ keeps the sign in a
        // remainder: -30 becomes 330 and 370 becomes 10.
        TargetSheet.ShiftHue(((monster->Hue % 360) + 360) % 360);
    } else {
        TargetSheet.Clear();
        TargetSheet.FreePixels();
    }
    // The origin is measured from the target sheet, so this must follow the loading or freeing of
    // the picture above. The strip needs the animation already set in the renderer.
    UpdateOrigin();
    DrawPatternStrip();
    PatternArea->viewport()->update();
    AnimationArea->viewport()->update();
}

void TFormEDAnimation::UpdateOrigin()
{
    const int h = AnimationArea->HorzScrollBar()->Position();
    const int v = AnimationArea->VertScrollBar()->Position();
    const int w = TargetSheet.Width();
    const int half = TargetSheet.Height() / 2;
    // (480, 400) is the origin's place in the scrolled field when the base line is the centre;
    // subtracting the scroll positions turns it into area coordinates.
    Origin = QPoint(480 - h, 400 - v);
    TargetOffset = QPoint(-(w / 2), -half);
    const TTavAnimationItem* a = Entry();
    if (a && a->Scope == 0) {
        // Moving the origin to the head or feet is balanced by the opposite change of the offset,
        // so the target stays still. With a height of 96 and v = 320, the centre gives y = 80 - 48
        // = 32, the head 32 + 0 and the feet 128 - 96, the same top edge each time.
        if (a->Position == 0) {
            Origin.ry() -= half;
            TargetOffset.ry() += half;
        } else if (a->Position == 2) {
            Origin.ry() += half;
            TargetOffset.ry() -= half;
        }
    }
}

void TFormEDAnimation::DrawPatternStrip()
{
    const int width = std::max(PatternArea->ClientWidth(), 1);
    PatternBoard.SetSize(width, StripHeight);
    Renderer.ResetEffects();
    // The colour is packed with red in the lowest byte, then green, then blue. The background
    // takes it so that the patterns' transparent parts blend with the strip.
    const uint32_t transparent = Renderer.GetTransparentColor();
    QPainter canvas(&PatternBoard.GetCanvas());
    canvas.fillRect(
        0, 0, width, StripHeight,
        QColor(int(transparent & 0xFF), int(transparent >> 8 & 0xFF), int(transparent >> 16 & 0xFF)));
    const int scroll = PatternArea->HorzScrollBar()->Position();
    for (int i = 0; i < AnimationPatterns; ++i) {
        const int left = AnimationCellSize * i - scroll;
        // Patterns wholly left or right of the visible part are skipped; one that is partly
        // visible is still drawn, with a negative left if need be.
        if (left >= width || left + AnimationCellSize <= 0)
            continue;
        Renderer.DrawCell(PatternBoard, left, 0, i);
        canvas.fillRect(left, AnimationCellSize - 1, AnimationCellSize, 1, Qt::black);
        canvas.fillRect(left + AnimationCellSize - 1, 0, 1, AnimationCellSize, Qt::black);
    }
    const int left = AnimationCellSize * SelectedPattern - scroll;
    // The frame begins one pixel before the pattern, so it covers the separator of its left
    // neighbour as well as the pattern's own right and bottom lines.
    DrawSelectionFrame(canvas, Qt::white, QRect(left - 1, -1, AnimationCellSize + 1, AnimationCellSize + 1));
}

void TFormEDAnimation::DrawOutline(QPainter& Canvas, const QRect& R, const QColor& Colour, int Cell,
                                   int TagRow)
{
    // The outline goes through Canvas but the tag goes straight to AreaBoard, so Canvas must be a
    // painter on that board. Cells past the eighth get an outline without a number.
    FrameRect(Canvas, R, Colour);
    if (Cell < TagColumns)
        AreaBoard.DrawSheet(R.left() + 1, R.top() + 1,
                            Bounds(Cell * TagSize, TagRow * TagSize, TagSize, TagSize), TagSheet);
}

void TFormEDAnimation::PaintAnimationArea()
{
    AreaBoard.SetSize(AreaWidth, AreaHeight);
    const TTavAnimationItem* a = Entry();
    const int v = AnimationArea->VertScrollBar()->Position();
    const QColor green(0, 128, 0);
    {
        // The inner scope ends this painter before the target sheet is drawn to the board; a
        // second painter is opened for the cells.
        QPainter canvas(&AreaBoard.GetCanvas());
        // The grey rectangle takes its height from the scroll position and not from Origin.y(), so
        // it stays in place when the base line moves. The green guides follow the origin.
        FrameRect(canvas, QRect(Origin.x() - 160, 320 - v, 320, 160), QColor(128, 128, 128));
        if (a && a->Scope == 0)
            canvas.fillRect(QRect(Origin.x() - 320, Origin.y(), 640, 1), green);
        FrameRect(canvas, QRect(Origin.x() - 320, Origin.y() - 320, 640, 640), green);
        FrameRect(canvas, QRect(Origin.x() - 320, Origin.y() - 160, 640, 320), green);
        canvas.fillRect(QRect(Origin.x(), Origin.y() - 320, 1, 640), green);
    }
    // The target, dimmed.
    TargetSheet.ColorControl1().Reset(false);
    TargetSheet.ColorControl2().Reset(false);
    TargetSheet.ColorControl1().SetColorTone(40, 40, 40, 100, true);
    AreaBoard.DrawSheet(Origin.x() + TargetOffset.x(), Origin.y() + TargetOffset.y(), TargetSheet.GetRect(),
                        TargetSheet);
    const int f = ShownFrame();
    // From here on a frame is shown, so a is not null and can be used without another check.
    if (f < 0)
        return;
    QPainter canvas(&AreaBoard.GetCanvas());
    // The previous frame's outlines are drawn first, so the current cells and their outlines cover
    // them where they meet. Only outlines and tags appear, not the patterns.
    if (f > 0) {
        const TTavAnimationPatternItem& previous = *a->Frames.GetItem(f - 1);
        for (int i = 0; i < previous.Cells.GetCount(); ++i) {
            const TTavAnimationCellItem& cell = *previous.Cells.GetItem(i);
            if (cell.Visible != 0)
                DrawOutline(canvas, CellOutline(Origin, cell), QColor(0, 0, 255), i, tagPrevious);
        }
    }
    const TTavAnimationPatternItem& frame = *a->Frames.GetItem(f);
    const bool focused = AnimationArea->hasFocus();
    for (int i = 0; i < frame.Cells.GetCount(); ++i) {
        const TTavAnimationCellItem& cell = *frame.Cells.GetItem(i);
        if (cell.Visible == 0)
            continue;
        Renderer.DrawFrameCell(AreaBoard, Origin.x(), Origin.y(), f, i, false);
        // Without the focus a selected cell looks like the others, because the cell keys do not
        // reach the area then.
        const bool selected = focused && i == SelectedCell;
        DrawOutline(canvas, CellOutline(Origin, cell), selected ? QColor(Qt::white) : QColor(255, 0, 0), i,
                    selected ? tagSelected : tagShown);
    }
}

// ---- Entry fields

void TFormEDAnimation::DashBox1Click()
{
    TTavAnimationItem* a = Entry();
    if (!a)
        return;
    // The picker writes to a local string, and the animation takes it after OK only; cancelling
    // leaves the record and the view alone.
    std::string name;
    if (!RunPicker(
            FormSelBattle, window(), [a](TFormSelBattle& Form) { Form.FileName = a->GraphicName; },
            [&name](TFormSelBattle& Form) { name = Form.FileName; }, &PlacePicturePicker))
        return;
    a->GraphicName = name;
    LoadAnimationView();
    Modified();
}

void TFormEDAnimation::DashBox2Click()
{
    TTavAnimationItem* a = Entry();
    if (!a || !EditAnimationFrameCount(window(), *a))
        return;
    // FillFrameList also refreshes the controls, including the count on the button, and picks a
    // valid row if the shown frame was removed. Modified still follows when the count came out the
    // same.
    FillFrameList();
    Modified();
}

void TFormEDAnimation::ComboBox1Change()
{
    const int row = ComboBox1->currentIndex();
    if (Loading || !CurrentEntry || row < 0 || !DbSystem)
        return;
    // The target is stored in the system record, not in the animation, so all animations are shown
    // against the same monster.
    DbSystem->AnimationTargetMonsterId = row + 1;
    LoadAnimationView();
    Modified();
}

void TFormEDAnimation::CheckBox1Click()
{
    if (Loading || !CurrentEntry || !DbSystem)
        return;
    // The grid setting also belongs to the system record and is shared by all animations.
    DbSystem->AnimationGrid = CheckBox1->isChecked() ? 1 : 0;
    Modified();
}

void TFormEDAnimation::ComboBox2Change()
{
    TTavAnimationItem* a = Entry();
    const int row = ComboBox2->currentIndex();
    if (Loading || !a || row < 0)
        return;
    // Cells are stored relative to an origin that depends on the scope and base line, so a change
    // of scope shifts them by a multiple of the target's height. The factor needs the old scope,
    // so this must come before the assignment below.
    ShiftAllCellsY(*a, TargetHeight(), ScopeChangeFactor(a->Scope, row, a->Position));
    a->Scope = uint8_t(row);
    Modified();
}

void TFormEDAnimation::ComboBox3Change()
{
    TTavAnimationItem* a = Entry();
    const int row = ComboBox3->currentIndex();
    if (Loading || !a || row < 0)
        return;
    // As with the scope, the shift compares the old base line with the new one and must be done
    // while a->Position still holds the old value.
    ShiftAllCellsY(*a, TargetHeight(), BaseLineChangeFactor(a->Position, row));
    a->Position = uint8_t(row);
    Modified();
}

void TFormEDAnimation::Button1Click()
{
    TTavAnimationItem* a = Entry();
    const int f = ShownFrame();
    // Frame 0 has no predecessor, and -1 means that no frame is shown. The copy replaces the
    // frame's cells without asking.
    if (!a || f < 1)
        return;
    a->Frames.GetItem(f)->Assign(*a->Frames.GetItem(f - 1));
    AnimationArea->viewport()->update();
    Modified();
}

void TFormEDAnimation::RunAnimationDialog(bool (*Run)(QWidget*, TTavAnimationItem&))
{
    TTavAnimationItem* a = Entry();
    // Run returns true on OK, after the result is already in the animation. The frame row and its
    // count are not changed by these dialogs, so the frame list is not refilled.
    if (!a || !Run(window(), *a))
        return;
    FillTimingList(std::max(ListView1->SelectedRow(), 0));
    Modified();
}

void TFormEDAnimation::Button2Click()
{
    RunAnimationDialog(&RunAnimationFrameTool);
}

void TFormEDAnimation::Button3Click()
{
    RunAnimationDialog(&RunAnimationComplement);
}

void TFormEDAnimation::Button4Click()
{
    RunAnimationDialog(&RunAnimationManyCell);
}

// ---- The editing area

void TFormEDAnimation::AnimationAreaMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Pos)
{
    if (Button == Qt::MiddleButton) {
        WheelMaster2->Start(AnimationArea);
        return;
    }
    if (Dragging != Qt::NoButton) {
        // Another button while one drags: the right one puts the frame back as it was.
        if (Button == Qt::RightButton && SelectedCellItem()) {
            // CellBackup was taken when the drag began, so cells moved along with Shift return
            // too, and a cell that this press had added disappears again.
            if (TTavAnimationPatternItem* frame = Frame())
                frame->Cells.Assign(CellBackup);
            EndDrag();
            AnimationArea->viewport()->update();
        }
        return;
    }
    MobileHint1->Hide();
    // A double click sets this flag. The next press then neither starts a drag nor adds a cell,
    // and the flag is cleared after that one use.
    if (SkipNextPress) {
        SkipNextPress = false;
        return;
    }
    AnimationArea->setFocus(Qt::MouseFocusReason);
    TTavAnimationPatternItem* frame = Frame();
    if (!frame)
        return;
    // DragPoint is the part of the mouse movement already turned into cell steps, measured from
    // the origin. HintPoint is a screen position that moves by the same steps.
    auto beginDrag = [&] {
        Dragging = Button;
        HintPoint = AnimationArea->viewport()->mapToGlobal(Pos);
        DragPoint = Pos - Origin;
        AnimationArea->viewport()->setCursor(Qt::SizeAllCursor);
    };
    const int hit = CellAt(*frame, Origin, Pos, Shift.testFlag(Qt::ControlModifier));
    if (hit >= 0) {
        // The backup is taken before the drag can change anything, so that a right press during a
        // left drag can restore it.
        CellBackup.Assign(frame->Cells);
        SelectedCell = hit;
        beginDrag();
        AnimationArea->viewport()->update();
        return;
    }
    SelectedCell = -1;
    AnimationArea->viewport()->update();
    const QPoint p = Pos - Origin;
    if (!InCellRange(p))
        return;
    // Here the backup precedes the adding of a cell, so cancelling the drag removes the new cell
    // as well.
    CellBackup.Assign(frame->Cells);
    // Only the left button adds a cell, and only while the frame has room. Another button still
    // begins a drag with nothing selected, which lets the release of the right button open the
    // menu for pasting.
    if (Button == Qt::LeftButton && CanAddCell(*frame)) {
        SelectedCell = AddCell(*frame);
        TTavAnimationCellItem& cell = *frame->Cells.GetItem(SelectedCell);
        cell.Pattern = SelectedPattern;
        cell.X = p.x();
        cell.Y = p.y();
        Modified();
    }
    beginDrag();
}

void TFormEDAnimation::AnimationAreaMouseMove(Qt::KeyboardModifiers Shift, QPoint Pos)
{
    TTavAnimationCellItem* cell = SelectedCellItem();
    if (Dragging == Qt::NoButton || !cell)
        return;
    const int step = AnimationGridStep(Grid());
    // The cell moves once the mouse is more than half a step away. With a step of 16 and the mouse
    // 20 to the right, 0 < 20 - 8 moves it to 16; 16 < 12 is false, so it stops there.
    const int half = step / 2;
    const QPoint mouse = Pos - Origin;
    const int oldX = cell->X;
    const int oldY = cell->Y;
    // DragPoint advances only together with the cell. At the limit both stay behind the mouse, and
    // the cell does not move back until the mouse has come back to it.
    while (DragPoint.x() < mouse.x() - half && cell->X < AnimationCellLimit) {
        DragPoint.rx() += step;
        cell->X += step;
        HintPoint.rx() += step;
    }
    while (DragPoint.x() > mouse.x() + half && cell->X >= -AnimationCellLimit + 1) {
        DragPoint.rx() -= step;
        cell->X -= step;
        HintPoint.rx() -= step;
    }
    while (DragPoint.y() < mouse.y() - half && cell->Y < AnimationCellLimit) {
        DragPoint.ry() += step;
        cell->Y += step;
        HintPoint.ry() += step;
    }
    while (DragPoint.y() > mouse.y() + half && cell->Y >= -AnimationCellLimit + 1) {
        DragPoint.ry() -= step;
        cell->Y -= step;
        HintPoint.ry() -= step;
    }
    SnapCell(*cell, Grid());
    // The distance is taken after snapping, so the other cells receive what the selected cell
    // really moved and not the raw number of steps.
    const int dx = cell->X - oldX;
    const int dy = cell->Y - oldY;
    if (Shift.testFlag(Qt::ShiftModifier) && (dx || dy)) {
        TTavAnimationPatternItem& frame = *Frame();
        // The selected cell has moved already and is left out. Hidden cells move too, which keeps
        // the places of the whole frame relative to each other.
        for (int i = 0; i < frame.Cells.GetCount(); ++i)
            if (i != SelectedCell)
                MoveCell(*frame.Cells.GetItem(i), dx, dy, Grid());
    }
    ShowHint();
    // Movements smaller than half a step change nothing and do not mark the animation.
    if (dx || dy)
        Modified();
}

void TFormEDAnimation::ShowHint()
{
    if (const TTavAnimationCellItem* cell = SelectedCellItem())
        MobileHint1->ShowAt(HintPoint, QString::asprintf("%d, %d", cell->X, cell->Y));
}

void TFormEDAnimation::EndDrag()
{
    // This ends the drag state only. A caller that cancels must put the cells back from CellBackup
    // itself.
    Dragging = Qt::NoButton;
    MobileHint1->Hide();
    AnimationArea->viewport()->unsetCursor();
}

void TFormEDAnimation::AnimationAreaMouseUp(Qt::MouseButton Button, QPoint Pos)
{
    // Only the button that began the drag can end it; releases of other buttons are ignored.
    if (Dragging == Qt::NoButton || Button != Dragging)
        return;
    EndDrag();
    if (Button != Qt::RightButton || !AnimationArea->viewport()->rect().contains(Pos))
        return;
    const QPoint p = Pos - Origin;
    const TTavAnimationCellItem* cell = SelectedCellItem();
    // The menu opens in two cases: on an empty place within the cell range, mainly for pasting, or
    // inside the selected cell's outline. After a right drag that ends elsewhere it stays closed.
    if ((!cell && InCellRange(p)) || (cell && CellOutline(Origin, *cell).contains(Pos))) {
        // The point is relative to Origin, as cell positions are, so PasteCell can use it
        // directly.
        PastePoint = p;
        UpdateCellMenu();
        CellPopupMenu->popup(AnimationArea->viewport()->mapToGlobal(Pos));
    }
}

void TFormEDAnimation::AnimationAreaDblClick()
{
    SkipNextPress = true;
    UpdateCellMenu();
    // The menu state was just updated, so a double click on an empty place finds the command
    // disabled and opens nothing.
    if (Menu_CellItemProperty->isEnabled())
        Menu_CellItemProperty->trigger();
}

void TFormEDAnimation::AreaKeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    // Pasting with the keys puts the cell in the middle of what is shown.
    PastePoint = QPoint(AreaWidth / 2 - Origin.x(), AreaHeight / 2 - Origin.y());
    // The key is wrapped in an event for the menu lookup, and the callback lets the enabled states
    // be brought up to date for the current selection.
    const QKeyEvent event(QEvent::KeyPress, Key, Shift);
    if (RunMenuShortcut(CellPopupMenu, &event, [this] { UpdateCellMenu(); }))
        Key = 0;
}

void TFormEDAnimation::PatternAreaMouseDown(Qt::MouseButton Button, QPoint Pos)
{
    if (Button == Qt::MiddleButton) {
        WheelMaster1->Start(PatternArea);
        return;
    }
    PatternArea->setFocus(Qt::MouseFocusReason);
    // The scroll offset turns the visible position into one on the whole strip. The clamp keeps a
    // click beyond either end on the first or last pattern; new cells take the pattern chosen
    // here.
    const int x = Pos.x() + PatternArea->HorzScrollBar()->Position();
    SelectedPattern = std::clamp(x / AnimationCellSize, 0, AnimationPatterns - 1);
    DrawPatternStrip();
    PatternArea->viewport()->update();
}

// ---- Cell commands

void TFormEDAnimation::UpdateCellMenu()
{
    // Runs before the popup, for the area's keys and for a double click, so these states also
    // decide which keyboard commands may act.
    const TTavAnimationPatternItem* frame = Frame();
    const bool cell = SelectedCellItem() != nullptr;
    for (QAction* action : {Menu_CellItemProperty, Menu_CellItemCut, Menu_CellItemCopy, Menu_CellItemDelete})
        action->setEnabled(cell);
    Menu_CellItemPaste->setEnabled(frame && CanAddCell(*frame) && ClipboardHasBlock(CellClipboardFormat));
    // Index 7 is the top place, so 6 is the last one that can still go up; index 0 cannot go down.
    Menu_CellItemUp->setEnabled(cell && SelectedCell <= AnimationMaxCells - 2);
    Menu_CellItemDown->setEnabled(cell && SelectedCell > 0);
    for (int tag = 0; tag < 4; ++tag) {
        Menu_Key[tag]->setEnabled(cell);
        Menu_ShiftKey[tag]->setEnabled(cell);
    }
}

void TFormEDAnimation::Menu_CellItemPropertyClick()
{
    TTavAnimationItem* a = Entry();
    // ShownFrame or SelectedCell may be -1 here; EditAnimationCell returns false for such indexes
    // without opening a window.
    if (a && EditAnimationCell(window(), *a, ShownFrame(), SelectedCell)) {
        AnimationArea->viewport()->update();
        Modified();
    }
}

void TFormEDAnimation::Menu_CellItemCopyClick()
{
    if (TTavAnimationCellItem* cell = SelectedCellItem())
        cell->CopyToClipboard(CellClipboardFormat);
}

void TFormEDAnimation::Menu_CellItemCutClick()
{
    if (!SelectedCellItem())
        return;
    // The copy must come first, because deleting changes SelectedCell and the cell is no longer
    // there to copy.
    Menu_CellItemCopyClick();
    Menu_CellItemDeleteClick();
}

void TFormEDAnimation::Menu_CellItemPasteClick()
{
    TTavAnimationPatternItem* frame = Frame();
    if (!frame || !CanAddCell(*frame))
        return;
    // The clipboard is read into a separate cell, so a block that cannot be read leaves the frame
    // unchanged.
    TTavAnimationCellItem pasted(0);
    if (!PasteRecordFromClipboard(pasted, CellClipboardFormat))
        return;
    // A negative index means that no cell was pasted. Otherwise the new cell becomes the selected
    // one, so the following arrow keys move it.
    const int index = PasteCell(*frame, pasted, PastePoint, Grid());
    if (index < 0)
        return;
    SelectedCell = index;
    AnimationArea->viewport()->update();
    Modified();
}

void TFormEDAnimation::Menu_CellItemDeleteClick()
{
    TTavAnimationPatternItem* frame = Frame();
    if (!frame || !SelectedCellItem())
        return;
    // DeleteCell returns the index to select next, because the old index may no longer name a
    // cell.
    SelectedCell = DeleteCell(*frame, SelectedCell);
    AnimationArea->viewport()->update();
    Modified();
}

void TFormEDAnimation::Menu_CellItemUpClick()
{
    TTavAnimationPatternItem* frame = Frame();
    if (!frame || !SelectedCellItem() || SelectedCell > AnimationMaxCells - 2)
        return;
    // The selection takes the returned index and so follows the cell to its new place in the
    // drawing order.
    SelectedCell = RaiseCell(*frame, SelectedCell);
    AnimationArea->viewport()->update();
    Modified();
}

void TFormEDAnimation::Menu_CellItemDownClick()
{
    TTavAnimationPatternItem* frame = Frame();
    if (!frame || !SelectedCellItem() || SelectedCell < 1)
        return;
    // Index 0 was ruled out above, so there is a lower place to go to.
    SelectedCell = LowerCell(*frame, SelectedCell);
    AnimationArea->viewport()->update();
    Modified();
}

namespace {

// Turns a key tag into a movement, with y growing downwards. For a step of 16, tag 0 gives (0, 16)
// and tag 3, the default, gives (0, -16).
QPoint ArrowStep(int Tag, int Step)
{
    switch (Tag) {
    case 0:
        return {0, Step};
    case 1:
        return {-Step, 0};
    case 2:
        return {Step, 0};
    default:
        return {0, -Step};
    }
}

} // namespace

void TFormEDAnimation::Menu_ArrowKeyClick(int Tag)
{
    TTavAnimationCellItem* cell = SelectedCellItem();
    if (!cell)
        return;
    const QPoint d = ArrowStep(Tag, AnimationGridStep(Grid()));
    MoveCell(*cell, d.x(), d.y(), Grid());
    Modified();
}

void TFormEDAnimation::Menu_ShiftArrowKeyClick(int Tag)
{
    TTavAnimationPatternItem* frame = Frame();
    if (!frame || !SelectedCellItem())
        return;
    const QPoint d = ArrowStep(Tag, AnimationGridStep(Grid()));
    // Moves hidden cells along with the visible ones, as dragging with Shift does. The selected
    // cell is not treated differently, but without one the command does nothing.
    for (int i = 0; i < frame->Cells.GetCount(); ++i)
        MoveCell(*frame->Cells.GetItem(i), d.x(), d.y(), Grid());
    Modified();
}

// ---- Frames

void TFormEDAnimation::UpdateFrameMenu()
{
    const TTavAnimationItem* a = Entry();
    const int count = a ? a->GetFrameCount() : 0;
    const bool frame = Frame() != nullptr;
    for (QAction* action : {Menu_FrameCopy, Menu_FrameClear, Menu_FrameCut})
        action->setEnabled(frame);
    Menu_FramePaste->setEnabled(frame && ClipboardHasBlock(FrameClipboardFormat));
    // These two rules keep the frame count within 1..99.
    Menu_FrameInsert->setEnabled(frame && count < AnimationMaxFrames);
    Menu_FrameDelete->setEnabled(frame && count > 1);
}

void TFormEDAnimation::Menu_FrameCopyClick()
{
    if (TTavAnimationPatternItem* frame = Frame())
        frame->CopyToClipboard(FrameClipboardFormat);
}

void TFormEDAnimation::Menu_FramePasteClick()
{
    TTavAnimationPatternItem* frame = Frame();
    if (!frame)
        return;
    // The block is read into a temporary frame first, so a failed paste keeps the old cells. A
    // successful one replaces the whole frame and does not add to it.
    TTavAnimationPatternItem pasted(0);
    if (!PasteRecordFromClipboard(pasted, FrameClipboardFormat))
        return;
    frame->Assign(pasted);
    AnimationArea->viewport()->update();
    Modified();
}

void TFormEDAnimation::Menu_FrameClearClick()
{
    TTavAnimationPatternItem* frame = Frame();
    if (!frame)
        return;
    // The frame itself remains, only empty, so the frame count and the timings are not affected.
    frame->Cells.Clear();
    AnimationArea->viewport()->update();
    Modified();
}

void TFormEDAnimation::Menu_FrameCutClick()
{
    if (!Frame())
        return;
    // Cutting copies the frame and then empties it; it does not remove the frame from the
    // animation, as deleting does.
    Menu_FrameCopyClick();
    Menu_FrameClearClick();
}

void TFormEDAnimation::Menu_FrameInsertClick()
{
    TTavAnimationItem* a = Entry();
    if (!a || !InsertFrame(*a, ShownFrame()))
        return;
    // The frame list notices the new count and keeps the row, which now shows what stands at that
    // index. The timing list is refilled too, since its rows contain frame numbers.
    FillFrameList();
    FillTimingList();
    AnimationArea->viewport()->update();
    Modified();
}

void TFormEDAnimation::Menu_FrameDeleteClick()
{
    TTavAnimationItem* a = Entry();
    if (!a || !DeleteFrame(*a, ShownFrame()))
        return;
    // If the last frame was deleted, the old row no longer exists and FillFrameList moves to the
    // new last one.
    FillFrameList();
    FillTimingList();
    AnimationArea->viewport()->update();
    Modified();
}

// ---- Timings

void TFormEDAnimation::UpdateTimingMenu()
{
    const TTavAnimationItem* a = Entry();
    const int row = ListView1->SelectedRow();
    const int count = a ? a->Timings.GetCount() : 0;
    // A selected row can lie past the stored timings, on the blank line at the end. Only a row
    // with a timing behind it can be cut, copied or deleted.
    const bool bound = a && row >= 0 && row < count;
    const bool room = a && count < AnimationMaxTimings;
    // Editing the blank row creates a timing and therefore needs room, while an existing timing
    // can be edited even when 500 are stored.
    Menu_TimingItemEdit->setEnabled(a && row >= 0 && (bound || room));
    Menu_TimingItemCut->setEnabled(bound);
    Menu_TimingItemCopy->setEnabled(bound);
    Menu_TimingItemDelete->setEnabled(bound);
    Menu_TimingItemPaste->setEnabled(a && row >= 0 && room && ClipboardHasBlock(TimingClipboardFormat));
}

void TFormEDAnimation::Menu_TimingItemEditClick()
{
    TTavAnimationItem* a = Entry();
    const int row = ListView1->SelectedRow();
    if (!a || row < 0)
        return;
    TTavAnimationTimingItem* timing = EditAnimationTiming(window(), *a, row);
    if (!timing)
        return;
    // The edited frame number may put the timing elsewhere in the list. It is sorted first, and
    // the pointer then finds the row to select again.
    SortTimings(*a);
    FillTimingList(a->Timings.IndexOf(timing));
    ListView1->setFocus();
    Modified();
}

void TFormEDAnimation::Menu_TimingItemCopyClick()
{
    const TTavAnimationItem* a = Entry();
    const int row = ListView1->SelectedRow();
    if (a && row >= 0 && row < a->Timings.GetCount())
        a->Timings.GetItem(row)->CopyToClipboard(TimingClipboardFormat);
}

void TFormEDAnimation::Menu_TimingItemCutClick()
{
    const TTavAnimationItem* a = Entry();
    const int row = ListView1->SelectedRow();
    if (!a || row < 0 || row >= a->Timings.GetCount())
        return;
    Menu_TimingItemCopyClick();
    Menu_TimingItemDeleteClick();
}

void TFormEDAnimation::Menu_TimingItemPasteClick()
{
    TTavAnimationItem* a = Entry();
    if (!a || ListView1->SelectedRow() < 0 || a->Timings.GetCount() >= AnimationMaxTimings)
        return;
    TTavAnimationTimingItem pasted(0);
    if (!PasteRecordFromClipboard(pasted, TimingClipboardFormat))
        return;
    TTavAnimationTimingItem* timing = a->Timings.Append();
    // The new timing is filled before sorting, so that it is placed by its pasted values and not
    // by its defaults.
    timing->Assign(pasted);
    SortTimings(*a);
    FillTimingList(a->Timings.IndexOf(timing));
    ListView1->setFocus();
    Modified();
}

void TFormEDAnimation::Menu_TimingItemDeleteClick()
{
    TTavAnimationItem* a = Entry();
    const int row = ListView1->SelectedRow();
    if (!a || !RemoveEntryAt(a->Timings, row))
        return;
    // The same row number is kept, so the timing that moved up into it is selected and pressing
    // Delete again removes that one.
    FillTimingList(row);
    ListView1->setFocus();
    Modified();
}

// ---- Frame list keys, preview input

bool TFormEDAnimation::PreviewInput(QEvent* Event)
{
    const QEvent::Type type = Event->type();
    if (FPreviewing && IsInput(type)) {
        // Input during the preview only stops it; no shortcut runs meanwhile.
        if (type == QEvent::ShortcutOverride) {
            // Accepting this event makes Qt deliver the key as an ordinary press instead of
            // running a shortcut. That press then arrives here and stops the preview.
            Event->accept();
            return true;
        }
        // This must be set before StopPreview, as FinishPreview removes the filter when it is
        // clear. The release belonging to the stopping press would then reach a widget that saw no
        // press.
        FSwallowReleases = true;
        StopPreview();
        return true;
    }
    if (FSwallowReleases && IsRelease(type))
        return true;
    // The next real input shows that the stopping one is over. The filter is taken off, and the
    // event itself goes on to its target. A ShortcutOverride does not count, since its key press
    // is still to come.
    if (FSwallowReleases && IsInput(type) && type != QEvent::ShortcutOverride) {
        FSwallowReleases = false;
        qApp->removeEventFilter(FPreviewFilter);
    }
    return false;
}

bool TFormEDAnimation::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == ListBox1 && Event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(Event);
        // The menu key opens the popup at the list's top left corner, as there is no mouse
        // position to use.
        if (key->key() == Qt::Key_Menu) {
            UpdateFrameMenu();
            FrameListPopupMenu->popup(ListBox1->viewport()->mapToGlobal(QPoint(0, 0)));
            return true;
        }
        if (RunMenuShortcut(FrameListPopupMenu, key, [this] { UpdateFrameMenu(); }))
            return true;
        // B and N are turned into the arrow keys. The posted event passes this filter again,
        // matches nothing here and reaches the list. Combinations with Alt are left alone.
        if ((key->key() == Qt::Key_B || key->key() == Qt::Key_N) &&
            !key->modifiers().testFlag(Qt::AltModifier)) {
            QCoreApplication::postEvent(
                ListBox1, new QKeyEvent(QEvent::KeyPress, key->key() == Qt::Key_B ? Qt::Key_Up : Qt::Key_Down,
                                        Qt::NoModifier));
            return true;
        }
    }
    return TDataListPage::eventFilter(Watched, Event);
}

void TFormEDAnimation::hideEvent(QHideEvent* Event)
{
    // A hidden page must not go on playing sounds or holding back the application's input.
    StopPreview();
    TDataListPage::hideEvent(Event);
}

// ---- The preview

void TFormEDAnimation::Button5Click()
{
    if (!Entry() || FPreviewing)
        return;
    FPreviewCursor.emplace();
    FPreviewBoard.SetSize(AreaWidth, AreaHeight);
    // The tables are made once for the whole run, before the first step is drawn, so edits made
    // since the last preview are taken in.
    Renderer.MakeFlashTables();
    FPreviewStart = Clock();
    // One less than the first step, so that the immediate tick already has something to show. With
    // a lead-in of 4 this is -5, and at time 0 step -4 is due.
    FPreviewStep = -PreviewLeadIn - 1;
    FPreviewing = true;
    FSwallowReleases = false;
    // The filter may still be installed from a preview just stopped. Qt then only moves it to the
    // front, so one removal is enough later.
    qApp->installEventFilter(FPreviewFilter);
    PreviewTick();
}

void TFormEDAnimation::PreviewTick()
{
    const TTavAnimationItem* a = Entry();
    // The entry can go away between two ticks; the preview then ends before anything of the
    // animation is read.
    if (!FPreviewing || !a) {
        StopPreview();
        return;
    }
    const int count = a->GetFrameCount();
    const int last = count + PreviewTail - 1;
    // Step i is shown PreviewLeadIn + i frames after the start.
    const int64_t elapsed = Clock() - FPreviewStart;
    // The step comes from the time passed and not from the number of ticks. With 4 lead-in frames
    // of 30 ms, 200 ms gives 200 / 30 - 4 = 2. A late tick therefore skips pictures instead of
    // slowing down, and never goes past the last step.
    const int due = int(std::min<int64_t>(elapsed / PreviewFrameMilliseconds - PreviewLeadIn, last));
    if (due > FPreviewStep) {
        // The sounds of frames that passed between two ticks are not skipped.
        for (int step = std::max(FPreviewStep + 1, 0); step <= due && step < count; ++step)
            Renderer.PlayFrameSounds(step);
        FPreviewStep = due;
        RenderPreviewStep(due);
        // repaint draws at once, whereas update could wait and be merged with the picture of the
        // next step.
        AnimationArea->viewport()->repaint();
    }
    if (FPreviewStep >= last) {
        FinishPreview();
        return;
    }
    // The next time is counted from the start of the preview, so small delays do not add up. If
    // that time has already passed, the clamp gives 0 and the tick runs as soon as possible.
    const int64_t next = FPreviewStart + int64_t(FPreviewStep + 1 + PreviewLeadIn) * PreviewFrameMilliseconds;
    FPreviewTimer.start(int(std::clamp<int64_t>(next - Clock(), 0, PreviewFrameMilliseconds)));
}

void TFormEDAnimation::RenderPreviewStep(int Step)
{
    const TTavAnimationItem* a = Entry();
    FPreviewBoard.SetSize(AreaWidth, AreaHeight);
    // The backdrop is flashed and drawn first; the target and the cells are then laid over it.
    Renderer.ApplyScreenFlash(PreviewBackSheet, Step);
    FPreviewBoard.DrawSheet(0, 0, PreviewBackSheet.GetRect(), PreviewBackSheet);
    // The editing view leaves the target dimmed to 40 %, so full brightness is set before the
    // flashes are applied to it.
    TargetSheet.ColorControl1().SetColorTone(100, 100, 100, 100, true);
    Renderer.ApplyTargetFlash(TargetSheet, Step);
    Renderer.ApplyScreenFlash(TargetSheet, Step);
    FPreviewBoard.DrawSheet(Origin.x() + TargetOffset.x(), Origin.y() + TargetOffset.y(),
                            TargetSheet.GetRect(), TargetSheet);
    // Lead-in and tail steps have no frame, so only the backdrop and the target are shown.
    if (a && Step >= 0 && Step < a->GetFrameCount())
        Renderer.DrawFrame(FPreviewBoard, Origin.x(), Origin.y(), Step);
}

void TFormEDAnimation::FinishPreview()
{
    // Cleared first, so that the repaint requested at the end shows the editing view and not the
    // last preview picture.
    FPreviewing = false;
    FPreviewTimer.stop();
    FPreviewCursor.reset();
    // After a stop by input the filter stays until the next fresh input, when PreviewInput removes
    // it. A preview that ran to its end has nothing left to swallow.
    if (!FSwallowReleases)
        qApp->removeEventFilter(FPreviewFilter);
    AnimationArea->viewport()->update();
}

void TFormEDAnimation::StopPreview()
{
    // Does nothing when no preview is running, so the destructor, hideEvent and PreviewTick can
    // call it without checking first.
    if (FPreviewing)
        FinishPreview();
}
