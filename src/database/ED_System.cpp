/*
 * Builds the system page and edits the global DbSystem record in place, so there is no separate
 * copy to commit or discard. The constructor creates the controls and then fills them with Loading
 * set, because the combo box handlers write back to the record and must ignore changes made by
 * code. The pickers work on local values that reach the record only after OK, and each accepted
 * change ends in Modified. Picture changes go through LoadPreviews, which refills the sheets that
 * the paint callbacks draw by way of one shared board. A timer steps the vehicle previews while
 * the page is shown.
 */
#include "ED_System.h"

#include "CodePage.h"
#include "DashBox.h"
#include "ED_FormParts.h"
#include "ED_PageParts.h"
#include "EvCmdTransitions.h"
#include "FormPlacement.h"
#include "FrameControls.h"
#include "PaintBoxes.h"
#include "PaintHelpers.h"
#include "PickerProtocol.h"
#include "ProjMaterials.h"
#include "SelMusic.h"
#include "SelPictures.h"
#include "TD_DataBase.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>

#include <algorithm>

namespace {

// A block holds three columns of 24 pixels and four rows of 32, hence 72 x 128. VehicleFrame
// returns offsets inside such a block, so the two must change together.
constexpr int VehicleBlockWidth = 72;
constexpr int VehicleBlockHeight = 128;
constexpr int VehicleBoardSize = 64;
constexpr int TitleWidth = 320;
constexpr int TitleHeight = 240;
constexpr int SystemWidth = 160;
constexpr int SystemHeight = 80;

// The position in this table is the tag that VehicleGraphic, VehicleIndex and the preview arrays
// use. The macro only marks the text for translation; Tr looks it up at run time.
const char* const VehicleCaptions[TFormEDSystem::VehicleCount] = {
    QT_TRANSLATE_NOOP("TFormEDSystem", "Small Ship"),
    QT_TRANSLATE_NOOP("TFormEDSystem", "Large Ship"),
    QT_TRANSLATE_NOOP("TFormEDSystem", "Airship"),
};
// In the order of DbSystem->Musics: the caption at t labels the box that edits entry t. A list
// shorter than MusicCount would leave null pointers at its end.
const char* const MusicCaptions[TTavSystem::MusicCount] = {
    QT_TRANSLATE_NOOP("TFormEDSystem", "Title Screen"), QT_TRANSLATE_NOOP("TFormEDSystem", "Battle"),
    QT_TRANSLATE_NOOP("TFormEDSystem", "Battle End"),   QT_TRANSLATE_NOOP("TFormEDSystem", "Inn"),
    QT_TRANSLATE_NOOP("TFormEDSystem", "Small Ship"),   QT_TRANSLATE_NOOP("TFormEDSystem", "Large Ship"),
    QT_TRANSLATE_NOOP("TFormEDSystem", "Airship"),      QT_TRANSLATE_NOOP("TFormEDSystem", "Game Over"),
};
// In the order of DbSystem->Sounds, on the same terms as the music captions.
const char* const SoundCaptions[TTavSystem::SoundCount] = {
    QT_TRANSLATE_NOOP("TFormEDSystem", "Cursor"),         QT_TRANSLATE_NOOP("TFormEDSystem", "Decision"),
    QT_TRANSLATE_NOOP("TFormEDSystem", "Cancel"),         QT_TRANSLATE_NOOP("TFormEDSystem", "Buzzer"),
    QT_TRANSLATE_NOOP("TFormEDSystem", "Battle Start"),   QT_TRANSLATE_NOOP("TFormEDSystem", "Escape"),
    QT_TRANSLATE_NOOP("TFormEDSystem", "Enemy Attack"),   QT_TRANSLATE_NOOP("TFormEDSystem", "Enemy Damaged"),
    QT_TRANSLATE_NOOP("TFormEDSystem", "Ally Damaged"),   QT_TRANSLATE_NOOP("TFormEDSystem", "Evasion"),
    QT_TRANSLATE_NOOP("TFormEDSystem", "Enemy Defeated"), QT_TRANSLATE_NOOP("TFormEDSystem", "Item Use"),
};

// The context string must match the one in the QT_TRANSLATE_NOOP marks, otherwise the lookup finds
// nothing and returns the source text.
QString Tr(const char* Text)
{
    return QCoreApplication::translate("TFormEDSystem", Text);
}

// Returns a reference into the record, so ButtonAClick can assign through it. A tag other than 0
// or 1 selects the airship.
std::string& VehicleGraphic(int Tag)
{
    return Tag == 0   ? DbSystem->SmallShipGraphic
           : Tag == 1 ? DbSystem->LargeShipGraphic
                      : DbSystem->AirshipGraphic;
}

int32_t& VehicleIndex(int Tag)
{
    return Tag == 0 ? DbSystem->SmallShipIndex : Tag == 1 ? DbSystem->LargeShipIndex : DbSystem->AirshipIndex;
}

// Loads the picture file of the folder into the sheet from Origin on; a name that finds no
// file leaves the sheet as it was.
void LoadPicture(TVesperSheet& Sheet, const std::string& Name, const char* Folder, TPoint Origin)
{
    const std::string path = FindMaterialFile(Name, Folder, ImageExtensions);
    // The path is in the local 8-bit encoding and has to be converted for Qt. isFile also turns
    // down a path that names a directory.
    if (Name.empty() || !QFileInfo(QString::fromLocal8Bit(path.c_str())).isFile())
        return;
    Sheet.LoadFromFileAt(path, Origin, false);
}

// The popup of a drop-down list as wide as its longest row.
void WidenPopup(QComboBox* Box)
{
    // The width is measured once, from the rows present now, so the box must be filled before this
    // call.
    Box->view()->setMinimumWidth(Box->view()->sizeHintForColumn(0) + 24);
}

// The pickers take their placement as a plain function pointer, which cannot carry captured
// values; the coordinates are therefore template arguments, and each pair makes its own function.
template <int X, int Y> void PlaceAt(QWidget* Form)
{
    MoveToOwnerClientPos(Form, X, Y);
}

// A whole-picture picker on one name field, placed by Place; true on OK.
template <class TForm>
bool PickPicture(TForm*& Instance, QWidget* Owner, std::string& Field, void (*Place)(QWidget*))
{
    // The choice is collected in a local, so a cancelled picker leaves Field untouched.
    std::string name;
    if (!RunPicker(
            Instance, Owner, [&Field](TForm& Form) { Form.FileName = Field; },
            [&name](TForm& Form) { name = Form.FileName; }, Place))
        return false;
    Field = name;
    return true;
}

} // namespace

TFormEDSystem::TFormEDSystem(QWidget* Owner) : TFormDataBaseBase(Owner)
{
    setObjectName(QStringLiteral("FormEDSystem"));
    // The sheets need their sizes before LoadPreviews runs below: a picture that is not found
    // leaves its sheet as it stands, and the paint code draws it all the same.
    for (TVesperSheet& sheet : VehicleSheets) {
        sheet.SetSize(VehicleBlockWidth, VehicleBlockHeight);
        sheet.Transparent = true;
    }
    TitleSheet.SetSize(TitleWidth, TitleHeight);
    GameOverSheet.SetSize(TitleWidth, TitleHeight);
    SystemSheet.SetSize(SystemWidth, SystemHeight);

    AddPictureGroups();
    AddPartyGroup();
    AddSoundGroups();
    AddTransitionGroup();

    {
        // The change signals are already connected here, and filling a box emits them. While
        // Loading is true the handlers return before they write to the record or call Modified.
        TUpdatingGuard guard(Loading);
        FillPartyCombos();
        LoadPreviews();
        for (int t = 0; t < TTavSystem::TransitionCount; ++t)
            SetComboRow(ComboBoxH[size_t(t)], DbSystem->Transitions[size_t(t)]);
    }
    UpdateControls();

    // Only the interval is set here; showEvent starts the timer.
    Timer1.setInterval(TickMilliseconds);
    connect(&Timer1, &QTimer::timeout, this, &TFormEDSystem::Timer1Timer);
}

// Width and Height are the size of the client area, not of the outer frame. PaintSheet reads that
// area back as the size of its board.
TScrollFrame* TFormEDSystem::AddPreview(QWidget* Parent, int X, int Y, int Width, int Height)
{
    auto* frame = new TScrollFrame(Parent);
    frame->HorzScrollBar()->SetVisible(false);
    frame->VertScrollBar()->SetVisible(false);
    frame->SetOpaque(true);
    frame->move(X, Y);
    frame->SetClientSize(Width, Height);
    return frame;
}

void TFormEDSystem::AddPictureGroups()
{
    GroupVehicles = AddGroupBox(this, Tr("Vehicles"), 8, 4, 276, 145);
    // The lambdas capture t by value, so each preview and button keeps its own tag after the loop
    // has ended. A double click on the preview does the same as the button.
    for (int t = 0; t < VehicleCount; ++t) {
        TFakeGroupBox* group = AddGroupBox(GroupVehicles, Tr(VehicleCaptions[t]), 6 + 90 * t, 16, 84, 123);
        GroupVehicle[size_t(t)] = group;
        TScrollFrame* preview = AddPreview(group, 8, 18, VehicleBoardSize, VehicleBoardSize);
        preview->setObjectName(QStringLiteral("ScrollFrameA%1").arg(t + 1));
        preview->OnPaint = [this, t](QObject*, QPainter& Canvas, const QRect&) { PaintVehicle(t, Canvas); };
        preview->OnDblClick = [this, t](QObject*) { ButtonAClick(t); };
        ScrollFrameA[size_t(t)] = preview;
        ButtonA[size_t(t)] = AddButton(group, Tr("Choose..."), 6, 91, 72);
        connect(ButtonA[size_t(t)], &QPushButton::clicked, this, [this, t] { ButtonAClick(t); });
    }

    TFakeGroupBox* system = AddGroupBox(this, Tr("System Graphic"), 292, 4, 176, 145);
    ScrollFrameG = AddPreview(system, 6, 18, SystemWidth, SystemHeight);
    ScrollFrameG->setObjectName(QStringLiteral("ScrollFrameG"));
    ButtonG = AddButton(system, Tr("Choose..."), 6, 110, 80);

    TFakeGroupBox* title = AddGroupBox(this, Tr("Title Screen"), 8, 155, 176, 178);
    // Half of 320 x 240 gives a frame of 160 x 120, and PaintSheet shrinks the whole picture into
    // it. The system graphic is shown at its full 160 x 80.
    ScrollFrameB = AddPreview(title, 6, 18, TitleWidth / 2, TitleHeight / 2);
    ScrollFrameB->setObjectName(QStringLiteral("ScrollFrameB"));
    ButtonB = AddButton(title, Tr("Choose..."), 6, 146, 80);
    TFakeGroupBox* gameOver = AddGroupBox(this, Tr("Game Over"), 192, 155, 176, 178);
    ScrollFrameC = AddPreview(gameOver, 6, 18, TitleWidth / 2, TitleHeight / 2);
    ScrollFrameC->setObjectName(QStringLiteral("ScrollFrameC"));
    ButtonC = AddButton(gameOver, Tr("Choose..."), 6, 146, 80);

    ScrollFrameB->OnPaint = [this](QObject*, QPainter& Canvas, const QRect&) {
        PaintSheet(ScrollFrameB, TitleSheet, true, Canvas);
    };
    ScrollFrameC->OnPaint = [this](QObject*, QPainter& Canvas, const QRect&) {
        PaintSheet(ScrollFrameC, GameOverSheet, true, Canvas);
    };
    ScrollFrameG->OnPaint = [this](QObject*, QPainter& Canvas, const QRect&) {
        PaintSheet(ScrollFrameG, SystemSheet, false, Canvas);
    };
    ScrollFrameB->OnDblClick = [this](QObject*) { ButtonBClick(); };
    ScrollFrameC->OnDblClick = [this](QObject*) { ButtonCClick(); };
    ScrollFrameG->OnDblClick = [this](QObject*) { ButtonGClick(); };
    connect(ButtonB, &QPushButton::clicked, this, &TFormEDSystem::ButtonBClick);
    connect(ButtonC, &QPushButton::clicked, this, &TFormEDSystem::ButtonCClick);
    connect(ButtonG, &QPushButton::clicked, this, &TFormEDSystem::ButtonGClick);
}

void TFormEDSystem::AddPartyGroup()
{
    TFakeGroupBox* party = AddGroupBox(this, Tr("Initial Party"), 376, 155, 92, 178);
    for (int s = 0; s < PartySlots; ++s) {
        QComboBox* box = AddComboBox(party, Tr("Member %1:").arg(s + 1), 6, 16 + 40 * s, 80);
        box->setObjectName(QStringLiteral("ComboBoxD%1").arg(s + 1));
        ComboBoxD[size_t(s)] = box;
        // Connected while the box is still empty; FillPartyCombos adds the rows later with Loading
        // set.
        connect(box, &QComboBox::currentIndexChanged, this, [this, s] { ComboBoxDChange(s); });
    }
}

void TFormEDSystem::AddSoundGroups()
{
    TFakeGroupBox* music = AddGroupBox(this, Tr("Music"), 476, 4, 285, 190);
    for (int t = 0; t < TTavSystem::MusicCount; ++t) {
        // Fills column by column with four rows each: t = 5 gives column 1, row 1, so x = 146 and
        // y = 60. DashBoxE and LabelE have eight places, which MusicCount must not exceed.
        const int x = 8 + 138 * (t / 4);
        const int y = 18 + 42 * (t % 4);
        LabelE[size_t(t)] = AddLabel(music, Tr(MusicCaptions[t]), x, y, 131);
        DashBoxE[size_t(t)] = AddDashBox(music, QString(), x, y + 17, 131);
        DashBoxE[size_t(t)]->setObjectName(QStringLiteral("DashBoxE%1").arg(t + 1));
        DashBoxE[size_t(t)]->OnClick = [this, t](QObject*) { DashBoxEClick(t); };
    }
    TFakeGroupBox* sounds = AddGroupBox(this, Tr("Sound Effects"), 476, 198, 285, 275);
    for (int t = 0; t < TTavSystem::SoundCount; ++t) {
        // The same layout with six rows per column: t = 8 gives column 1, row 2, so x = 146 and y
        // = 102. DashBoxF and LabelF have twelve places, which SoundCount must not exceed.
        const int x = 8 + 138 * (t / 6);
        const int y = 18 + 42 * (t % 6);
        LabelF[size_t(t)] = AddLabel(sounds, Tr(SoundCaptions[t]), x, y, 131);
        DashBoxF[size_t(t)] = AddDashBox(sounds, QString(), x, y + 17, 131);
        DashBoxF[size_t(t)]->setObjectName(QStringLiteral("DashBoxF%1").arg(t + 1));
        DashBoxF[size_t(t)]->OnClick = [this, t](QObject*) { DashBoxFClick(t); };
    }
}

void TFormEDSystem::AddTransitionGroup()
{
    TFakeGroupBox* group = AddGroupBox(this, Tr("Screen Transitions"), 8, 339, 460, 134);
    AddLabel(group, Tr("Erase"), 84, 16, 182);
    AddLabel(group, Tr("Show"), 272, 16, 182);
    const char* const rows[3] = {QT_TRANSLATE_NOOP("TFormEDSystem", "Teleport"),
                                 QT_TRANSLATE_NOOP("TFormEDSystem", "Battle start"),
                                 QT_TRANSLATE_NOOP("TFormEDSystem", "Battle end")};
    for (int r = 0; r < 3; ++r) {
        const int y = 36 + 30 * r;
        AddLabel(group, Tr(rows[r]), 8, y + 3, 74);
        for (int k = 0; k < 2; ++k) {
            // Erase transitions get the even tags and show transitions the odd ones: row 1 (battle
            // start) has tag 2 for erase and 3 for show. The tag is also the index in
            // DbSystem->Transitions, so reordering the rows would change which stored setting a
            // box edits.
            const int tag = 2 * r + k;
            QComboBox* box = AddComboBox(group, QString(), 84 + 188 * k, y, 182,
                                         k == 0 ? EraseTransitionNames() : ShowTransitionNames());
            box->setObjectName(QStringLiteral("ComboBoxH%1").arg(tag + 1));
            WidenPopup(box);
            ComboBoxH[size_t(tag)] = box;
            connect(box, &QComboBox::currentIndexChanged, this, [this, tag] { ComboBoxHChange(tag); });
        }
    }
}

void TFormEDSystem::showEvent(QShowEvent* Event)
{
    TFormDataBaseBase::showEvent(Event);
    // Ticks count only while the page is visible. TickCount is not reset, so the animation goes on
    // from where it stopped.
    Timer1.start();
}

void TFormEDSystem::hideEvent(QHideEvent* Event)
{
    TFormDataBaseBase::hideEvent(Event);
    Timer1.stop();
}

// Refreshes just the file names in the music and sound boxes. The party boxes, transitions and
// pictures are filled by the constructor and by their own handlers.
void TFormEDSystem::UpdateControls()
{
    for (int t = 0; t < TTavSystem::MusicCount; ++t)
        DashBoxE[size_t(t)]->SetText(CodePageToUnicode(DbSystem->Musics[size_t(t)].FileName));
    for (int t = 0; t < TTavSystem::SoundCount; ++t)
        DashBoxF[size_t(t)]->SetText(CodePageToUnicode(DbSystem->Sounds[size_t(t)].FileName));
}

// Works in two passes: the first builds PartyChoices from the stored party, the second fills the
// boxes from it and may shorten the party. With four heroes and the party 3, 1, the lists are 0 2
// 3 4, then 0 1 2 4, then 0 2 4 for the first free slot; the last slot has just 0 and is disabled.
void TFormEDSystem::FillPartyCombos()
{
    // Restores the value it found, not false, so a call inside the constructor's own guard does
    // not end that guard early.
    const QScopedValueRollback<bool> loading(Loading, true);
    TTavSystem& system = *DbSystem;
    // Without a hero list the count is 0, so no nonzero id enters the choices and DbPlayer is not
    // dereferenced below.
    const int heroes = DbPlayer ? DbPlayer->GetCount() : 0;
    const int size = std::clamp<int32_t>(system.PartySize, 0, PartySlots);
    for (int s = 0; s < PartySlots; ++s) {
        std::vector<int32_t>& choices = PartyChoices[size_t(s)];
        // Row 0 of each list is the id 0 for none. Slots beyond the first free one keep only this
        // entry, since the party has no gaps.
        choices.assign(1, 0);
        if (s > size)
            continue;
        for (int32_t id = 1; id <= heroes; ++id) {
            bool held = false;
            for (int j = 0; j < size && !held; ++j)
                held = j != s && system.GetPartyMember(j) == id;
            if (!held)
                choices.push_back(id);
        }
    }
    for (int s = 0; s < PartySlots; ++s) {
        QComboBox* box = ComboBoxD[size_t(s)];
        box->clear();
        // Reads the live PartySize, not the size taken above: when an earlier slot has cut the
        // party in this pass, the later boxes are disabled at once.
        const bool enabled = s <= system.PartySize;
        EnableControls(enabled, {box});
        if (!enabled)
            continue;
        for (int32_t id : PartyChoices[size_t(s)]) {
            const TTavPlayerItem* hero = id ? DbPlayer->GetById(id) : nullptr;
            box->addItem(id ? CodePageToUnicode(hero ? hero->Name : std::string()) : Tr("(None)"));
        }
        const std::vector<int32_t>& choices = PartyChoices[size_t(s)];
        const int32_t member = system.GetPartyMember(s);
        const auto it = std::find(choices.begin(), choices.end(), member);
        // Row 0 results from an empty member as well as from an id missing from the list, such as
        // that of a deleted hero. In the party 3, 1 above, member 3 is at row 2 of 0 2 3 4.
        const int row = member && it != choices.end() ? int(it - choices.begin()) : 0;
        box->setCurrentIndex(row);
        // A member whose hero no longer exists goes, with the members after it.
        if (row == 0 && s < system.PartySize)
            system.SetPartySize(s);
    }
}

void TFormEDSystem::LoadPreviews()
{
    for (int t = 0; t < VehicleCount; ++t) {
        // The file is a grid of four by two blocks, and the clamp keeps a stored index inside it.
        // Index 5 is column 1, row 1, so its block starts at (72, 128).
        const int index = std::clamp<int32_t>(VehicleIndex(t), 0, 7);
        LoadPicture(VehicleSheets[size_t(t)], VehicleGraphic(t), "CharSet",
                    TPoint{(index % 4) * VehicleBlockWidth, (index / 4) * VehicleBlockHeight});
        ScrollFrameA[size_t(t)]->viewport()->update();
    }
    LoadPicture(TitleSheet, DbSystem->TitleGraphic, "Title", TPoint{});
    LoadPicture(GameOverSheet, DbSystem->GameOverGraphic, "GameOver", TPoint{});
    LoadPicture(SystemSheet, DbSystem->SystemGraphic, "System", TPoint{});
    // A repaint is requested even if no file was loaded; update only schedules it, and OnPaint
    // draws later.
    for (TScrollFrame* frame : {ScrollFrameB, ScrollFrameC, ScrollFrameG})
        frame->viewport()->update();
}

void TFormEDSystem::Timer1Timer()
{
    ++TickCount;
    // Only the vehicle previews move, so the other frames are not repainted on a tick.
    for (TScrollFrame* frame : ScrollFrameA)
        frame->viewport()->update();
}

QPoint TFormEDSystem::VehicleFrame(int Tick)
{
    static const int columns[4] = {24, 0, 24, 48};
    static const int rows[4] = {96, 0, 32, 64};
    // The unsigned value keeps both indexes within 0 to 3 even for a negative tick. The column
    // changes on each tick and the row every 16 ticks, after four full step cycles: tick 35 gives
    // column entry 3 and row entry 2, the point (48, 32).
    const unsigned tick = unsigned(Tick);
    return QPoint(columns[tick % 4], rows[tick / 16 % 4]);
}

void TFormEDSystem::PaintVehicle(int Tag, QPainter& Canvas)
{
    TVesperSheet& sheet = VehicleSheets[size_t(Tag)];
    // FBoard serves all previews, so each paint sets its size, redraws it and copies it to the
    // canvas before returning.
    FBoard.SetSize(VehicleBoardSize, VehicleBoardSize);
    const TPaletteEntry& back = sheet.Palette[0];
    {
        // The inner block ends this painter before the board is drawn on again, as Qt allows one
        // active painter per device.
        QPainter board(&FBoard.GetCanvas());
        board.fillRect(0, 0, VehicleBoardSize, VehicleBoardSize, QColor(back.Red, back.Green, back.Blue));
    }
    sheet.UpdateColorTable();
    const QPoint frame = VehicleFrame(TickCount);
    // The 24 x 32 frame is doubled to 48 x 64 and centred on the board of 64, which leaves 8
    // pixels of the background colour on either side.
    FBoard.StretchDrawSheet(Bounds(8, 0, 48, 64), sheet, Bounds(frame.x(), frame.y(), 24, 32));
    FBoard.Draw(&Canvas, 0, 0);
}

void TFormEDSystem::PaintSheet(TScrollFrame* Frame, TVesperSheet& Sheet, bool Half, QPainter& Canvas)
{
    const int w = Frame->ClientWidth();
    const int h = Frame->ClientHeight();
    FBoard.SetSize(w, h);
    Sheet.UpdateColorTable();
    if (Half)
        FBoard.StretchDrawSheet(Bounds(0, 0, w, h), Sheet, Sheet.GetRect());
    else
        FBoard.DrawSheet(0, 0, Sheet.GetRect(), Sheet);
    FBoard.Draw(&Canvas, 0, 0);
}

void TFormEDSystem::ComboBoxDChange(int Slot)
{
    const int row = ComboBoxD[size_t(Slot)]->currentIndex();
    // The row is an index into PartyChoices, not a hero id. The test for Loading also stops
    // recursion, because the refill below clears and resets this very box while its signal is
    // being handled.
    if (Loading || row < 0 || size_t(row) >= PartyChoices[size_t(Slot)].size())
        return;
    // Choosing a hero in the first free slot makes the party one longer. Later slots are disabled,
    // so the size cannot skip a place.
    if (DbSystem->PartySize < Slot + 1)
        DbSystem->SetPartySize(Slot + 1);
    DbSystem->SetPartyMember(Slot, PartyChoices[size_t(Slot)][size_t(row)]);
    // Rebuilds all four lists, since a hero taken or released here changes what the other slots
    // offer. It also completes a choice of none: in a party of three, none in the second slot
    // stores 0 there, and the refill then cuts the size to 1, which drops the third member too.
    FillPartyCombos();
    Modified();
}

void TFormEDSystem::ComboBoxHChange(int Tag)
{
    const int row = ComboBoxH[size_t(Tag)]->currentIndex();
    // The row is -1 when the box has no selection, and must not be narrowed to a byte as a
    // transition number.
    if (Loading || row < 0)
        return;
    DbSystem->Transitions[size_t(Tag)] = uint8_t(row);
    Modified();
}

void TFormEDSystem::DashBoxEClick(int Tag)
{
    TTavMusic& music = DbSystem->Musics[size_t(Tag)];
    // The picker's result lands in this copy first, so the record entry keeps its old settings
    // unless OK is given.
    TTavMusic chosen;
    const QString caption = LabelE[size_t(Tag)]->text();
    if (!RunPicker(
            FormSelMusic, window(),
            [&](TFormSelMusic& Form) {
                Form.setWindowTitle(Form.windowTitle() + QStringLiteral(" - ") + caption);
                Form.Music.Assign(music);
            },
            [&chosen](TFormSelMusic& Form) { chosen.Assign(Form.Music); }, &PlaceAt<168, 96>))
        return;
    music.Assign(chosen);
    Modified();
}

void TFormEDSystem::DashBoxFClick(int Tag)
{
    TTavSound& sound = DbSystem->Sounds[size_t(Tag)];
    TTavSound chosen;
    const QString caption = LabelF[size_t(Tag)]->text();
    if (!RunPicker(
            FormSelSound, window(),
            [&](TFormSelSound& Form) {
                Form.setWindowTitle(Form.windowTitle() + QStringLiteral(" - ") + caption);
                Form.Sound.Assign(sound);
            },
            [&chosen](TFormSelSound& Form) { chosen.Assign(Form.Sound); }, &PlaceAt<360, 96>))
        return;
    sound.Assign(chosen);
    Modified();
}

void TFormEDSystem::ButtonAClick(int Tag)
{
    const QString caption =
        GroupVehicles->Caption() + QStringLiteral(" - ") + GroupVehicle[size_t(Tag)]->Caption();
    // File name and index belong together, as the index picks the block within that file. Both are
    // held back until OK and then stored before LoadPreviews reads them.
    std::string name;
    int index = 0;
    if (!RunPicker(
            FormSelChar, window(),
            [&](TFormSelChar& Form) {
                Form.setWindowTitle(caption);
                Form.FileName = VehicleGraphic(Tag);
                Form.Index = VehicleIndex(Tag);
            },
            [&](TFormSelChar& Form) {
                name = Form.FileName;
                index = Form.Index;
            },
            &PlaceAt<20, 36>))
        return;
    VehicleGraphic(Tag) = name;
    VehicleIndex(Tag) = index;
    LoadPreviews();
    Modified();
}

void TFormEDSystem::ButtonBClick()
{
    if (!PickPicture(FormSelTitle, window(), DbSystem->TitleGraphic, &PlaceAt<224, 36>))
        return;
    // The record must hold the new name by now, because LoadPreviews takes its names from there.
    // It reloads all the pictures, not just this one.
    LoadPreviews();
    Modified();
}

void TFormEDSystem::ButtonCClick()
{
    if (!PickPicture(FormSelGameOver, window(), DbSystem->GameOverGraphic, &PlaceAt<224, 36>))
        return;
    LoadPreviews();
    Modified();
}

void TFormEDSystem::ButtonGClick()
{
    // The picker edits three settings at once; they are stored together after OK, so a cancel
    // cannot leave a new graphic with the old wallpaper mode or font.
    std::string name;
    int wallpaper = 0;
    int font = 0;
    if (!RunPicker(
            FormSelSystem, window(),
            [](TFormSelSystem& Form) {
                Form.FileName = DbSystem->SystemGraphic;
                Form.WallpaperMode = DbSystem->WallpaperMode;
                Form.FontIndex = DbSystem->FontIndex;
            },
            [&](TFormSelSystem& Form) {
                name = Form.FileName;
                wallpaper = Form.WallpaperMode;
                font = Form.FontIndex;
            },
            &PlaceAt<20, 136>))
        return;
    DbSystem->SystemGraphic = name;
    DbSystem->WallpaperMode = wallpaper;
    DbSystem->FontIndex = font;
    LoadPreviews();
    Modified();
}
