/*
 * Edits one monster group: its members in a picture view, the terrains it appears on and its
 * battle event pages. Members are handled by index, and MemberSheets holds the picture for the
 * same index, so code that removes a member must reload the pictures. Painting and hit testing
 * share DrawOrder, which is sorted anew for each. A mouse press selects a member and sets
 * FCaptured, moves drag it while that holds, and release or a right click ends it. Page tabs
 * mirror the consecutive page IDs from 1. Changes end in Modified, and ViewOnly wraps those that
 * must leave the command list alone.
 */
#include "ED_MonGroup.h"

#include "Clipboard.h"
#include "CodePage.h"
#include "DashBox.h"
#include "DataModule.h"
#include "ED_FormParts.h"
#include "ED_MonGroupBattleTest.h"
#include "ED_MonGroupTrigger.h"
#include "ED_PageParts.h"
#include "EvCmdListEditor.h"
#include "FormPlacement.h"
#include "FrameControls.h"
#include "ImageButtons.h"
#include "ListControls.h"
#include "ModalDialogs.h"
#include "PaintBoxes.h"
#include "PickerProtocol.h"
#include "ProjMaterials.h"
#include "SelPictures.h"
#include "TD_DataBase.h"
#include "Utilities.h"
#include "WindowHelpers.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>

#include <algorithm>
#include <numeric>

TDataListPosition EDMonGroupListPosition;

namespace {

// Side of the blank square that stands in for a member without a monster record, so that it still
// has a rectangle to select and drag.
constexpr int MissingMonsterSize = 64;
// The baselines of the member view: members stand on 148, those in the air higher up.
constexpr int GroundBaseline = 148;
// Unlike the ground line, this is not where the feet stand: AlignMembers adds a quarter of the
// picture's height to it to get the centre.
constexpr int AirBaseline = 48;
// White in 16-bit 5-6-5 colour, with all bits set.
constexpr uint16_t White565 = 0xFFFF;

void PlaceBackdropPicker(QWidget* Form)
{
    MoveToOwnerClientPos(Form, 212, 44);
}

TImageButton* AddImageButton(QWidget* Parent, const QString& Caption, int Image, int X, int Y, int Width)
{
    auto* button = new TImageButton(Parent);
    button->setText(Caption);
    // Without the data module the button gets no images and shows its caption.
    button->SetImages(DataModule1 ? &DataModule1->ImageListEx1 : nullptr);
    button->SetImageIndex(Image);
    button->setGeometry(X, Y, Width, 25);
    return button;
}

// Whether byte Index of Text is the second byte of a double-byte character.
bool IsTrailByteAt(const std::string& Text, size_t Index)
{
    // A byte alone does not tell whether it is a lead or a trail byte, so the walk begins at the
    // start of the text. With a single byte at 0 and a double-byte character at 1 and 2, Index 2
    // takes i through 1 to 3, past the index: a trail byte. Index 1 is met exactly, so it starts a
    // character.
    size_t i = 0;
    while (i < Index)
        i += IsLeadByte(static_cast<unsigned char>(Text[i])) ? 2 : 1;
    return i > Index;
}

} // namespace

// Null when there is no monster list, the ID is not positive or no such record exists. Callers
// treat such a member as nameless and draw it as a blank square.
const TTavMonsterItem* MemberMonster(const TTavMonGroupMonsterItem& Member)
{
    return DbMonster && Member.MonsterId > 0 ? DbMonster->GetById(Member.MonsterId) : nullptr;
}

// Joins the monsters' names in order of first appearance, with a count for repeated ones: Slime,
// Bat, Slime becomes "Slimex2,Bat". An empty group gives an empty name.
std::string GroupAutoName(const TTavMonGroupItem& Group, int MaxBytes)
{
    const int count = Group.Members.GetCount();
    std::vector<bool> counted(size_t(count), false);
    std::string name;
    for (int i = 0; i < count; ++i) {
        const TTavMonGroupMonsterItem& member = *Group.Members.GetItem(i);
        const TTavMonsterItem* monster = MemberMonster(member);
        int k = 0;
        // Counts the members with the same monster and ticks them off. In the example the first
        // Slime finds k = 2, so the third member later finds k = 0 and is skipped.
        for (int j = 0; j < count; ++j)
            if (!counted[size_t(j)] && Group.Members.GetItem(j)->MonsterId == member.MonsterId) {
                counted[size_t(j)] = true;
                ++k;
            }
        if (!monster || monster->Name.empty() || k == 0)
            continue;
        if (!name.empty())
            name += ",";
        name += monster->Name;
        if (k > 1)
            name += "x" + std::to_string(k);
    }
    if (MaxBytes > 1 && int(name.size()) > MaxBytes) {
        // Keeps one byte for the closing dash. With MaxBytes 10, "Slimex2,Bat" has 11 bytes and
        // becomes "Slimex2,B-". If the cut would fall between the two bytes of a character, the
        // lead byte goes as well and the result is one byte shorter.
        const size_t last = size_t(MaxBytes) - 1;
        name.resize(IsTrailByteAt(name, last) ? last - 1 : last);
        name += "-";
    }
    return name;
}

TFormEDMonGroup::TFormEDMonGroup(QWidget* Owner)
    : TDataListPage(Owner, *DbMonGroup, ClipboardNumber, EDMonGroupListPosition)
{
    setObjectName(QStringLiteral("FormEDMonGroup"));
    BackdropSheet.SetSize(ViewWidth, ViewHeight);
    Board.SetSize(ViewWidth, 240);

    OverEdit1 = AddNameEdit(this, 196, 8, 160);
    ButtonAutoName = AddButton(this, tr("Auto Name"), 362, 24, 90);
    ButtonChangeBackdrop = AddButton(this, tr("Backdrop..."), 458, 24, 110);
    ButtonBattleTest = AddButton(this, tr("Battle Test..."), 574, 24, 110);
    AddMemberView();
    MarkListBox1 = AddMarkList(this, tr("Appears on:"), 196, 228, 150, 245, true);
    MarkListBox1->setObjectName(QStringLiteral("MarkListBox1"));
    FillNameMarks(MarkListBox1, DbGround);
    AddBattleEvents();
    MobileHint1 = new TMobileHint(this);

    connect(ButtonAutoName, &QPushButton::clicked, this, &TFormEDMonGroup::ButtonAutoNameClick);
    connect(ButtonChangeBackdrop, &QPushButton::clicked, this, &TFormEDMonGroup::ButtonChangeBackdropClick);
    connect(ButtonBattleTest, &QPushButton::clicked, this, &TFormEDMonGroup::ButtonBattleTestClick);
    OnNameChange(OverEdit1, NameBytes);
    OnMarksChange(
        MarkListBox1, [this](int Rows) { Entry()->SetTerrainFlagCount(Rows); },
        [this](int Id, int Mark) { Entry()->SetTerrainFlag(Id, Mark); });
    MarkListBox1->OnDblClick = [this](QObject*) { MarkListBox1DblClick(); };
    // After the list's own handling, whether or not the maximum changed.
    connect(ButtonMax, &QPushButton::clicked, this, [this] { UpdateControls(); });
    FinishCreate();
}

TFormEDMonGroup::~TFormEDMonGroup()
{
    // A drag may still be showing the hint when the page goes away.
    MobileHint1->Hide();
}

void TFormEDMonGroup::AddMemberView()
{
    MainArea = new TScrollFrame(this);
    MainArea->setObjectName(QStringLiteral("MainArea"));
    MainArea->setGeometry(196, 56, ViewWidth + 4, ViewHeight + 4);
    MainArea->SetOpaque(true);
    MainArea->HorzScrollBar()->SetVisible(false);
    MainArea->VertScrollBar()->SetVisible(false);
    // The view has to be able to take the focus, or the Delete key would not arrive here.
    // MainAreaMouseDown gives it the focus.
    MainArea->setFocusPolicy(Qt::StrongFocus);
    MainArea->OnPaint = [this](QObject*, QPainter& Canvas, const QRect&) { MainAreaPaint(Canvas); };
    MainArea->OnMouseDown = [this](QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, QPoint Pos) {
        MainAreaMouseDown(Button, Pos);
    };
    MainArea->OnMouseMove = [this](QObject*, Qt::KeyboardModifiers Shift, QPoint Pos) {
        MainAreaMouseMove(Shift, Pos);
    };
    MainArea->OnMouseUp = [this](QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, QPoint Pos) {
        MainAreaMouseUp(Button, Pos);
    };
    // Delete goes through the button, so a disabled button also disables the key: click() does
    // nothing then. Setting Key to 0 marks the key as used.
    MainArea->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_Delete) {
            Key = 0;
            ButtonDelete->click();
        }
    };

    ButtonAdd = AddButton(this, tr("< Add"), 528, 56, 90);
    ButtonDelete = AddButton(this, tr("Delete"), 528, 86, 90);
    ButtonDeleteAll = AddButton(this, tr("Delete All"), 528, 116, 90);
    ButtonDress = AddButton(this, tr("Align"), 528, 146, 90);
    // The rows follow the order of DbMonster, and ButtonAddClick takes row + 1 as the monster's
    // ID.
    MonsterList = new TSmartListBox(this);
    MonsterList->setObjectName(QStringLiteral("MonsterList"));
    MonsterList->setGeometry(626, 56, 135, ViewHeight + 4);
    if (DbMonster)
        for (int i = 0; i < DbMonster->GetCount(); ++i)
            MonsterList->addItem(CodePageToUnicode(DbMonster->GetItem(i)->Name));
    MonsterList->setCurrentRow(0);

    PopupMenu1 = new QMenu(this);
    Menu_Invisible = PopupMenu1->addAction(tr("Appears Midway"));
    Menu_Invisible->setCheckable(true);

    connect(ButtonAdd, &QPushButton::clicked, this, &TFormEDMonGroup::ButtonAddClick);
    connect(ButtonDelete, &QPushButton::clicked, this, &TFormEDMonGroup::ButtonDeleteClick);
    connect(ButtonDeleteAll, &QPushButton::clicked, this, &TFormEDMonGroup::ButtonDeleteAllClick);
    connect(ButtonDress, &QPushButton::clicked, this, &TFormEDMonGroup::ButtonDressClick);
    MonsterList->OnDblClick = [this](QObject*) { ButtonAddClick(); };
    // The check mark is brought up to date each time the menu opens, as the selected member may
    // have changed.
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TFormEDMonGroup::PopupMenu1Popup);
    connect(Menu_Invisible, &QAction::triggered, this, &TFormEDMonGroup::Menu_InvisibleClick);
}

void TFormEDMonGroup::AddBattleEvents()
{
    GroupBattleEvents = AddGroupBox(this, tr("Battle Events"), 354, 226, 407, 247);
    ButtonPageNew = AddImageButton(GroupBattleEvents, tr("New"), 0, 8, 18, 80);
    ButtonPageCopy = AddImageButton(GroupBattleEvents, tr("Copy"), 24, 92, 18, 80);
    ButtonPagePaste = AddImageButton(GroupBattleEvents, tr("Paste"), 25, 176, 18, 80);
    ButtonPageDelete = AddImageButton(GroupBattleEvents, tr("Delete"), 26, 260, 18, 80);
    TabControl1 = new QTabBar(GroupBattleEvents);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    TabControl1->setGeometry(8, 48, 391, 24);
    TabControl1->setExpanding(false);
    TabControl1->setUsesScrollButtons(true);
    DashBox1 = new TDashBox(GroupBattleEvents);
    DashBox1->setObjectName(QStringLiteral("DashBox1"));
    DashBox1->setGeometry(8, 76, 391, 22);
    ScriptList = new TEvCmdListEditor(TEvCmdEventKind::BattleEvent, GroupBattleEvents);
    ScriptList->setObjectName(QStringLiteral("ScriptList"));
    ScriptList->setGeometry(8, 102, 391, 137);
    ScriptList->PickerOwner = window();
    ScriptList->PickerPos = QPoint(PickerX, PickerY);

    ButtonPageNew->OnClick = [this](QObject*) { ButtonPageNewClick(); };
    ButtonPageCopy->OnClick = [this](QObject*) { ButtonPageCopyClick(); };
    ButtonPagePaste->OnClick = [this](QObject*) { ButtonPagePasteClick(); };
    ButtonPageDelete->OnClick = [this](QObject*) { ButtonPageDeleteClick(); };
    // Ignores tab changes while an entry is being loaded; the handler would move the focus to the
    // tabs.
    connect(TabControl1, &QTabBar::currentChanged, this, [this] {
        if (!Loading)
            TabControl1Change();
    });
    DashBox1->OnClick = [this](QObject*) { DashBox1Click(); };
    ScriptList->OnModified = [this] { Modified(); };
    ScriptList->OnDataBaseChanged = [this] { Modified(); };
}

TTavMonGroupItem* TFormEDMonGroup::Entry() const
{
    return static_cast<TTavMonGroupItem*>(CurrentEntry);
}

// Tab 0 shows page 1, so the tabs must stay in step with the page IDs. The result is null without
// an entry or a matching page.
TTavBattleEventPageItem* TFormEDMonGroup::CurrentPage() const
{
    const TTavMonGroupItem* g = Entry();
    return g ? g->Pages.GetById(TabControl1->currentIndex() + 1) : nullptr;
}

void TFormEDMonGroup::LoadEntry()
{
    TTavMonGroupItem& g = *Entry();
    // A group read from a file without pages gets its first page, as a new group has.
    if (g.Pages.GetCount() == 0)
        g.Pages.GetOrCreate(1);
    // The command list gets the group as its context before its commands are set by
    // RefreshScriptList.
    ScriptList->SetContext({0, nullptr, nullptr, nullptr, &g});
    SetText(OverEdit1, g.Name);
    for (int i = 0; i < MarkListBox1->count(); ++i)
        MarkListBox1->SetMark(i, g.GetTerrainFlag(i + 1));
    // Resets the view for the new group: the first page is current and no member is selected. An
    // index kept from the former group would point at an unrelated member.
    RebuildPageTabs();
    SelectedMember = -1;
    LoadGroupPictures();
}

void TFormEDMonGroup::RebuildPageTabs()
{
    // Removing and adding tabs would otherwise report a change of page for each step.
    const QSignalBlocker blocker(TabControl1);
    while (TabControl1->count() > 0)
        TabControl1->removeTab(0);
    const TTavMonGroupItem* g = Entry();
    // Stops at the first missing ID: with pages 1, 2 and 4 just two tabs appear. This is why pages
    // are inserted and removed with shifting.
    for (int id = 1; g && id <= MaxPages && g->Pages.GetById(id); ++id)
        TabControl1->addTab(QString::number(id));
    TabControl1->setCurrentIndex(0);
}

// Derives what the buttons allow from the current state, so it has to run after changes to
// members, pages, selection or the clipboard. Without an entry the counts are 0 and the editing
// buttons turn off.
void TFormEDMonGroup::UpdateControls()
{
    MainArea->viewport()->update();
    const TTavMonGroupItem* g = Entry();
    const int members = g ? g->Members.GetCount() : 0;
    const int pages = g ? g->Pages.GetCount() : 0;
    ButtonAdd->setEnabled(g && members < MaxMembers);
    ButtonDelete->setEnabled(SelectedMember >= 0);
    ButtonDeleteAll->setEnabled(members > 0);
    ButtonDress->setEnabled(members > 0);
    ButtonBattleTest->setEnabled(g != nullptr);
    ButtonPageNew->setEnabled(g && pages < MaxPages);
    ButtonPageCopy->setEnabled(CurrentPage() != nullptr);
    ButtonPagePaste->setEnabled(g && pages < MaxPages && ClipboardHasBlock(PageClipboardNumber));
    // The last page cannot be deleted; a group keeps at least one.
    ButtonPageDelete->setEnabled(pages > 1);
    const TTavBattleEventPageItem* page = CurrentPage();
    DashBox1->SetText(page ? CodePageToUnicode(BattleConditionText(page->Trigger, g)) : QString());
    // Selecting or dragging a member leaves the event page as it is, so the command list is not
    // set again and keeps its own state.
    if (!ViewOnlyUpdate)
        RefreshScriptList();
}

void TFormEDMonGroup::RefreshScriptList()
{
    TTavBattleEventPageItem* page = CurrentPage();
    ScriptList->SetCommands(page ? &page->Commands : nullptr);
}

// Runs Update with ViewOnlyUpdate set, which makes UpdateControls skip the command list. The local
// object clears the flag in its destructor, also when Update throws. It clears rather than
// restores, so a nested call would end the outer one's effect early.
void TFormEDMonGroup::ViewOnly(const std::function<void()>& Update)
{
    struct TRestore {
        bool& Flag;
        ~TRestore() { Flag = false; }
    } restore{ViewOnlyUpdate};
    ViewOnlyUpdate = true;
    Update();
}

// ---- pictures

TVesperSheet& TFormEDMonGroup::MemberSheet(int Index)
{
    // Creates sheets up to Index on demand. They are kept when members are deleted, so there may
    // be more sheets than members and loops must count the members. Holding them by pointer keeps
    // a returned reference valid when the vector grows.
    while (int(MemberSheets.size()) <= Index) {
        auto sheet = std::make_unique<TVesperSheet>();
        sheet->Transparent = true;
        sheet->AutoSize = true;
        MemberSheets.push_back(std::move(sheet));
    }
    return *MemberSheets[size_t(Index)];
}

void TFormEDMonGroup::LoadMemberPicture(int Index)
{
    const TTavMonGroupItem* g = Entry();
    if (!g || Index < 0 || Index >= g->Members.GetCount())
        return;
    TVesperSheet& sheet = MemberSheet(Index);
    const TTavMonsterItem* monster = MemberMonster(*g->Members.GetItem(Index));
    if (!monster) {
        // Gives the blank sheet a size, as MemberRect takes the clickable area from it.
        sheet.SetSize(MissingMonsterSize, MissingMonsterSize);
        sheet.Clear();
    } else {
        sheet.LoadFromFile(FindMaterialFile(monster->GraphicName, "Monster", ImageExtensions), false);
        // Brings the hue into 0 to 359. The remainder keeps the sign in C++, so -30 needs the
        // added turn to become 330; 400 becomes 40.
        sheet.ShiftHue(((monster->Hue % 360) + 360) % 360);
    }
    MainArea->viewport()->update();
}

void TFormEDMonGroup::LoadGroupPictures()
{
    // The backdrop belongs to the system record, not to the group, so the same one is shown behind
    // every group.
    BackdropSheet.LoadFromFile(FindMaterialFile(DbSystem ? DbSystem->BattleTestBackdrop : std::string(),
                                                "Backdrop", ImageExtensions),
                               false);
    const TTavMonGroupItem* g = Entry();
    const int members = g ? g->Members.GetCount() : 0;
    // Reloads each member's picture, since a removal moves later members to lower indices and
    // their sheets would no longer match.
    for (int i = 0; i < members; ++i)
        LoadMemberPicture(i);
    MainArea->viewport()->update();
}

QRect TFormEDMonGroup::MemberRect(int Index) const
{
    const TTavMonGroupItem* g = Entry();
    if (!g || Index < 0 || Index >= g->Members.GetCount() || Index >= int(MemberSheets.size()))
        return {};
    const TTavMonGroupMonsterItem& m = *g->Members.GetItem(Index);
    const TVesperSheet& sheet = *MemberSheets[size_t(Index)];
    const int w = sheet.Width(), h = sheet.Height();
    // X and Y are the centre of the picture: a 64 x 64 member at (160, 116) covers the square from
    // (128, 84). A bad index or a missing sheet gives an empty rectangle, which contains no point.
    return QRect(m.X - w / 2, m.Y - h / 2, w, h);
}

void TFormEDMonGroup::SortMembersForDrawing()
{
    const TTavMonGroupItem* g = Entry();
    const int members = g ? g->Members.GetCount() : 0;
    // Makes sure each member has a sheet, because the comparison below indexes MemberSheets
    // directly.
    for (int i = 0; i < members; ++i)
        MemberSheet(i);
    DrawOrder.resize(size_t(members));
    std::iota(DrawOrder.begin(), DrawOrder.end(), 0);
    // Sorts by the lower edge, so members standing further down cover those behind. A member at Y
    // 110 with height 32 ends at 126 and is drawn before one at Y 100 with height 64, which ends
    // at 132. The sum is 64-bit, so extreme stored positions do not overflow.
    auto lower = [&](int i) {
        return int64_t(g->Members.GetItem(i)->Y) + MemberSheets[size_t(i)]->Height() / 2;
    };
    // Of two members on the same line, the one with the lower index is drawn last (on top).
    std::stable_sort(DrawOrder.begin(), DrawOrder.end(), [&](int a, int b) {
        const int64_t la = lower(a), lb = lower(b);
        return la != lb ? la < lb : a > b;
    });
}

void TFormEDMonGroup::MainAreaPaint(QPainter& Canvas)
{
    Board.Clear();
    // Limits the source to the board, in case the loaded backdrop is larger than the view.
    Board.DrawSheet(0, 0,
                    TRect{0, 0, std::min(BackdropSheet.Width(), Board.GetWidth()),
                          std::min(BackdropSheet.Height(), Board.GetHeight())},
                    BackdropSheet);
    SortMembersForDrawing();
    const TTavMonGroupItem* g = Entry();
    for (int index : DrawOrder) {
        const TTavMonGroupMonsterItem& m = *g->Members.GetItem(index);
        TVesperSheet& sheet = *MemberSheets[size_t(index)];
        const TTavMonsterItem* monster = MemberMonster(m);
        // The first match wins: a member that appears midway is drawn at 80 even if its monster is
        // translucent, which alone would give 160.
        sheet.Opacity = m.Invisible ? 80 : monster && monster->Translucent ? 160 : 255;
        const QRect r = MemberRect(index);
        Board.DrawSheet(r.x(), r.y(), sheet.GetRect(), sheet);
        if (index != SelectedMember || r.isEmpty())
            continue;
        // A one-pixel white frame on the member's rectangle.
        const QRect frame = r.intersected(QRect(0, 0, Board.GetWidth(), Board.GetHeight()));
        // Scans the part of the rectangle that lies on the board, so ScanLine is not asked for
        // outside pixels. The edges are compared with the full rectangle, so a member reaching out
        // of view gets no line along the board's border.
        for (int y = frame.top(); y <= frame.bottom(); ++y)
            for (int x = frame.left(); x <= frame.right(); ++x)
                if (x == r.left() || x == r.right() || y == r.top() || y == r.bottom())
                    Board.ScanLine(y)[x] = White565;
    }
    Board.Draw(&Canvas, 0, 0);
}

// ---- the member view's mouse

void TFormEDMonGroup::MainAreaMouseDown(Qt::MouseButton Button, QPoint Pos)
{
    MobileHint1->Hide();
    TTavMonGroupItem* g = Entry();
    // While a button is held, another press must not start a new selection.
    if (FCaptured) {
        // A second button during a press: the right one cancels a drag.
        if (Dragging && Button == Qt::RightButton && g && SelectedMember >= 0 &&
            SelectedMember < g->Members.GetCount()) {
            // PressPosition is the member's centre at the press, not the mouse position. Clearing
            // FCaptured below makes later moves of the held mouse do nothing.
            TTavMonGroupMonsterItem& m = *g->Members.GetItem(SelectedMember);
            m.X = PressPosition.x();
            m.Y = PressPosition.y();
            MainArea->viewport()->update();
            FCaptured = false;
        }
        return;
    }
    MainArea->setFocus();
    if (Button != Qt::LeftButton && Button != Qt::RightButton)
        return;
    // Deselects before the search, so a click on an empty spot leaves no member selected.
    SelectedMember = -1;
    MainArea->viewport()->update();
    ViewOnly([this] { UpdateControls(); });
    if (!g)
        return;
    SortMembersForDrawing();
    // Goes through the drawing order backwards, so that of overlapping members the one on top is
    // picked. The whole rectangle counts, including transparent pixels.
    for (auto it = DrawOrder.rbegin(); it != DrawOrder.rend(); ++it) {
        if (!MemberRect(*it).contains(Pos))
            continue;
        const TTavMonGroupMonsterItem& m = *g->Members.GetItem(*it);
        PressPosition = QPoint(m.X, m.Y);
        SelectedMember = *it;
        FCaptured = true;
        FPressButton = Button;
        // Just the left button drags. The right one holds the capture until its release, which may
        // open the menu.
        Dragging = Button == Qt::LeftButton;
        // HintPoint, in screen coordinates, and DragPoint, in view coordinates, both advance by
        // whole steps during a drag, so the hint keeps its distance from the member.
        HintPoint = MainArea->viewport()->mapToGlobal(Pos);
        DragPoint = Pos;
        MainArea->viewport()->update();
        ViewOnly([this] { UpdateControls(); });
        RefreshMouseCursor();
        break;
    }
}

void TFormEDMonGroup::MainAreaMouseMove(Qt::KeyboardModifiers Shift, QPoint Pos)
{
    TTavMonGroupItem* g = Entry();
    if (!FCaptured || !Dragging || !g || SelectedMember < 0 || SelectedMember >= g->Members.GetCount())
        return;
    TTavMonGroupMonsterItem& m = *g->Members.GetItem(SelectedMember);
    // Members move in steps of 4 pixels, or of 1 with Shift held.
    const int step = Shift & Qt::ShiftModifier ? 1 : 4;
    const int half = step / 2;
    const int oldX = m.X, oldY = m.Y;
    // Each axis follows the mouse in steps while the member stays inside the view.
    auto follow = [step, half](int& Drag, int Mouse, int32_t& Value, int& Hint, int Limit) {
        // With step 4, Drag 100 and the mouse at 107, Drag goes to 104 and 108, and Value gains 8.
        // The half step of slack keeps it from flickering between two positions.
        while (Drag < Mouse - half && Value < Limit) {
            Drag += step;
            Value += step;
            Hint += step;
        }
        while (Drag > Mouse + half && Value > 0) {
            Drag -= step;
            Value -= step;
            Hint -= step;
        }
        // Snaps to the nearest multiple of the step: 59 has the remainder 3, which becomes -1 and
        // gives 60, while 58 goes down to 56. This also happens when the mouse moved less than a
        // step. With step 1 nothing changes.
        int r = Value % step;
        if (r > half)
            r -= step;
        // A last step may go past either end, so the result is brought back into 0 to Limit.
        Value = std::max(0, std::min(Limit, Value - r));
    };
    follow(DragPoint.rx(), Pos.x(), m.X, HintPoint.rx(), ViewWidth);
    follow(DragPoint.ry(), Pos.y(), m.Y, HintPoint.ry(), ViewHeight);
    const TTavMonsterItem* monster = MemberMonster(m);
    MobileHint1->ShowAt(HintPoint, QStringLiteral("%1: %2\n%3, %4")
                                       .arg(SelectedMember + 1)
                                       .arg(monster ? CodePageToUnicode(monster->Name) : QString())
                                       .arg(m.X)
                                       .arg(m.Y));
    // Reports a change when the position really differs, and without touching the command list on
    // each mouse move.
    if (m.X != oldX || m.Y != oldY)
        ViewOnly([this] { Modified(); });
}

void TFormEDMonGroup::MainAreaMouseUp(Qt::MouseButton, QPoint Pos)
{
    MobileHint1->Hide();
    if (!FCaptured)
        return;
    // The press ends before the button is looked at, so a left release just finishes the drag.
    FCaptured = false;
    if (FPressButton != Qt::RightButton)
        return;
    const QRect client(0, 0, ViewWidth, ViewHeight);
    // The menu opens when the right button is released inside the view and still over the member
    // it was pressed on.
    if (client.contains(Pos) && MemberRect(SelectedMember).contains(Pos))
        PopupMenu1->popup(MainArea->viewport()->mapToGlobal(Pos));
}

void TFormEDMonGroup::PopupMenu1Popup()
{
    const TTavMonGroupItem* g = Entry();
    // The index is checked against the current group before it is used for the check mark.
    const bool member = g && SelectedMember >= 0 && SelectedMember < g->Members.GetCount();
    Menu_Invisible->setEnabled(member);
    Menu_Invisible->setChecked(member && g->Members.GetItem(SelectedMember)->Invisible);
}

void TFormEDMonGroup::Menu_InvisibleClick()
{
    TTavMonGroupItem* g = Entry();
    if (!g || SelectedMember < 0 || SelectedMember >= g->Members.GetCount())
        return;
    TTavMonGroupMonsterItem& m = *g->Members.GetItem(SelectedMember);
    // Stored as 0 or 1; another non-zero value counts as set and turns to 0.
    m.Invisible = m.Invisible ? 0 : 1;
    Modified();
}

// ---- members

bool TFormEDMonGroup::AlignMembers(bool Write)
{
    // Lays the members out in one centred row, in index order. With Write false no position is
    // changed, and the result tells whether the members already stand where the layout would put
    // them. Callers use that to realign a group after an edit only if it was aligned before.
    TTavMonGroupItem* g = Entry();
    const int count = g ? g->Members.GetCount() : 0;
    for (int i = 0; i < count; ++i)
        MemberSheet(i);
    int total = 0;
    for (int i = 0; i < count; ++i)
        total += MemberSheets[size_t(i)]->Width() + 8;
    int overlap = 0;
    if (total > ViewWidth && count >= 2) {
        // A row wider than the view is squeezed by overlapping. If ViewWidth were 320, three
        // members 120 wide would need 3 * 128 = 384, so the overlap is 64 / 2 = 32 and each starts
        // 96 after the last. At least two members are required, or the division would be by zero.
        overlap = (total - ViewWidth) / (count - 1);
        total = ViewWidth;
    }
    int left = ViewWidth / 2 - total / 2;
    // Stays true for an empty group, so the first member added is aligned.
    bool allThere = true;
    for (int i = 0; i < count; ++i) {
        TTavMonGroupMonsterItem& m = *g->Members.GetItem(i);
        const TVesperSheet& sheet = *MemberSheets[size_t(i)];
        const int half = sheet.Width() / 2;
        const int h = sheet.Height();
        const TTavMonsterItem* monster = MemberMonster(m);
        // Centres the member in its slot with 4 pixels free on each side, and keeps the picture
        // inside the view.
        const int ax = Clamp(left + half + 4, half, ViewWidth - half);
        // A picture 64 high has its centre at 64 / 4 + 48 = 64 when its monster flies, and at 148
        // - 32 = 116 when it stands on the ground, unless the limits of the view say otherwise.
        const int ay = monster && monster->Flying ? Clamp(h / 4 + AirBaseline, h / 2, ViewHeight - h / 2)
                                                  : Clamp(GroundBaseline - h / 2, h / 2, ViewHeight - h / 2);
        // Compares before writing; after the write the answer would be true in each case.
        allThere = allThere && ax == m.X && ay == m.Y;
        if (Write) {
            m.X = ax;
            m.Y = ay;
        }
        left += 2 * (half + 4) - overlap;
    }
    Modified();
    return allThere;
}

void TFormEDMonGroup::ButtonAddClick()
{
    TTavMonGroupItem* g = Entry();
    if (!g || g->Members.GetCount() >= MaxMembers)
        return;
    // Asked before the new member exists, since its first position would spoil the answer.
    const bool wasAligned = AlignMembers(false);
    const int index = g->Members.GetCount();
    SelectedMember = index;
    TTavMonGroupMonsterItem* m = g->Members.Append();
    // An empty list has row -1, which is raised to 0 and gives monster 1.
    m->MonsterId = std::max(0, MonsterList->currentRow()) + 1;
    // The picture is needed first, because the limits for the position depend on its size.
    LoadMemberPicture(index);
    const TVesperSheet& sheet = MemberSheet(index);
    const int w = sheet.Width(), h = sheet.Height();
    // The first member goes to the middle of the view, a later one 32 pixels to the right of the
    // member before it. An aligned group is then laid out again, while one placed by hand keeps
    // its positions.
    int x = index > 0 ? g->Members.GetItem(index - 1)->X + 32 : ViewWidth / 2;
    int y = GroundBaseline - h / 2;
    m->X = Clamp(x, w / 2, ViewWidth - w / 2);
    m->Y = Clamp(y, h / 2, ViewHeight - h / 2);
    if (wasAligned)
        AlignMembers(true);
    Modified();
}

void TFormEDMonGroup::ButtonDeleteClick()
{
    TTavMonGroupItem* g = Entry();
    if (!g || SelectedMember < 0 || SelectedMember >= g->Members.GetCount())
        return;
    // Has to be asked while the member is still there, as the gap it leaves changes the layout.
    const bool wasAligned = AlignMembers(false);
    RemoveEntryAt(g->Members, SelectedMember);
    // The selection passes to the member that moved into the gap, or to the new last one. When the
    // group is empty it becomes -1, meaning none.
    if (SelectedMember >= g->Members.GetCount())
        SelectedMember = g->Members.GetCount() - 1;
    // Must come before aligning, which reads widths from the sheets and would otherwise use those
    // of the old indices.
    LoadGroupPictures();
    if (wasAligned)
        AlignMembers(true);
    Modified();
}

void TFormEDMonGroup::ButtonDeleteAllClick()
{
    TTavMonGroupItem* g = Entry();
    if (!g)
        return;
    g->Members.Clear();
    // No index is valid any more once the members are cleared.
    SelectedMember = -1;
    LoadGroupPictures();
    Modified();
}

void TFormEDMonGroup::ButtonDressClick()
{
    AlignMembers(true);
}

void TFormEDMonGroup::ButtonAutoNameClick()
{
    TTavMonGroupItem* g = Entry();
    if (!g)
        return;
    // The name is cut to NameBytes here, so it fits the edit.
    g->Name = GroupAutoName(*g, NameBytes);
    // The edit's change handler rewrites the row and reports the change.
    SetText(OverEdit1, g->Name);
}

void TFormEDMonGroup::MarkListBox1DblClick()
{
    const int row = MarkListBox1->currentRow();
    // The row is used as a position in DbGround, the list the rows were filled from.
    const TTavGroundItem* ground = DbGround && row >= 0 ? DbGround->GetItem(row) : nullptr;
    if (!CurrentEntry || !ground || !DbSystem)
        return;
    // Shows the group on this terrain's backdrop. The setting is the one in the system record, so
    // other groups are previewed on it as well.
    DbSystem->BattleTestBackdrop = ground->BattleBackName;
    LoadGroupPictures();
    Modified();
}

void TFormEDMonGroup::ButtonChangeBackdropClick()
{
    // Needs the system record but no group, since the backdrop is not part of a group.
    if (!DbSystem)
        return;
    std::string name;
    if (!RunPicker(
            FormSelBackdrop, window(),
            [](TFormSelBackdrop& Form) { Form.FileName = DbSystem->BattleTestBackdrop; },
            [&name](TFormSelBackdrop& Form) { name = Form.FileName; }, &PlaceBackdropPicker))
        return;
    DbSystem->BattleTestBackdrop = name;
    LoadGroupPictures();
    Modified();
}

void TFormEDMonGroup::ButtonBattleTestClick()
{
    if (!CurrentEntry)
        return;
    TFormEDMonGroupBattleTest form(window());
    CenterOnOwner(&form);
    // The dialog is told the group by ID.
    form.MonsterGroupId = CurrentEntry->Id;
    if (ExecModal(form) == QDialog::Accepted)
        Modified();
}

// ---- battle event pages

TTavBattleEventPageItem* TFormEDMonGroup::InsertPage()
{
    // Adds a page after the current one and makes it current. Callers check beforehand that there
    // is an entry and room for a page, and call UpdateControls afterwards, as the tab signals are
    // blocked here.
    TTavMonGroupItem& g = *Entry();
    const int index = TabControl1->currentIndex();
    // Tab 0 is page 1, so the page after it has ID 0 + 2 = 2.
    TTavBattleEventPageItem* page = g.Pages.InsertShift(index + 2);
    const QSignalBlocker blocker(TabControl1);
    // Tabs carry just their numbers, so one more at the end is enough wherever the page was
    // inserted.
    TabControl1->addTab(QString::number(TabControl1->count() + 1));
    TabControl1->setCurrentIndex(index + 1);
    return page;
}

void TFormEDMonGroup::ButtonPageNewClick()
{
    if (!Entry() || Entry()->Pages.GetCount() >= MaxPages)
        return;
    InsertPage();
    UpdateControls();
    Modified();
}

void TFormEDMonGroup::ButtonPageCopyClick()
{
    if (TTavBattleEventPageItem* page = CurrentPage())
        page->CopyToClipboard(PageClipboardNumber);
    // Lets the Paste button notice the block that was just copied.
    UpdateControls();
}

void TFormEDMonGroup::ButtonPagePasteClick()
{
    if (!Entry() || Entry()->Pages.GetCount() >= MaxPages)
        return;
    // Read into a scratch page first: a block that does not read pastes nothing.
    TTavBattleEventPageItem read(0);
    if (!PasteRecordFromClipboard(PageClipboardNumber, read))
        return;
    // The page is inserted after the read succeeded, so a failed paste leaves the pages and tabs
    // unchanged.
    InsertPage()->Assign(read);
    UpdateControls();
    Modified();
}

void TFormEDMonGroup::ButtonPageDeleteClick()
{
    TTavMonGroupItem* g = Entry();
    const TTavBattleEventPageItem* page = CurrentPage();
    if (!g || g->Pages.GetCount() < 2 || !page)
        return;
    const int index = TabControl1->currentIndex();
    // Removing with a shift keeps the IDs consecutive, which CurrentPage and RebuildPageTabs
    // depend on. The page pointer must not be used after this.
    g->Pages.RemoveShift(page->Id);
    {
        const QSignalBlocker blocker(TabControl1);
        // The last tab goes, whichever page was deleted, because the remaining ones are numbered
        // from 1 again.
        TabControl1->removeTab(TabControl1->count() - 1);
        // The page that moved up becomes current. After deleting page 3 of 3, index 2 is limited
        // to 1, which shows page 2.
        TabControl1->setCurrentIndex(std::min(index, TabControl1->count() - 1));
    }
    UpdateControls();
    Modified();
}

void TFormEDMonGroup::TabControl1Change()
{
    TabControl1->setFocus();
    // Loads the commands and the condition text of the newly chosen page.
    UpdateControls();
}

void TFormEDMonGroup::DashBox1Click()
{
    TTavBattleEventPageItem* page = CurrentPage();
    if (!page)
        return;
    TFormEDMonGroupBattleEventTrigger form(window());
    MoveToOwnerClientPos(&form, 380, 160);
    // The dialog works on a copy, so cancelling leaves the page's trigger unchanged.
    form.EditTrigger.Assign(page->Trigger);
    form.MonsterGroup = Entry();
    if (ExecModal(form) == QDialog::Accepted) {
        page->Trigger.Assign(form.EditTrigger);
        Modified();
    }
    // Checked whether or not the dialog was accepted, since a change to the database made from
    // within it is not undone by cancelling.
    if (form.DataBaseChanged)
        Modified();
}
