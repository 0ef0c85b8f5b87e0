/*
 * Converts single move commands and whole routes to and from their stored forms, and runs the
 * modal dialog in which a route is built. The two entry functions at the end fill the form's
 * public fields, run it, and copy the results back on OK; until then the form edits its own copy
 * in Route. Showing the form loads its lists, and from then on an insertion or deletion changes
 * Route and the list rows together and ends in RefreshControls. The LastRoute globals carry
 * choices from one dialog to the next, and FUpdating keeps control handlers from writing back
 * while the controls are being loaded.
 */
#include "ED_MoveRoute.h"

#include "AppAssert.h"
#include "ButtonList.h"
#include "Clipboard.h"
#include "CodePage.h"
#include "CountedBlock.h"
#include "EvCmdCodes.h"
#include "EvCmdMapEvents.h"
#include "EvCmdOperand.h"
#include "FormPlacement.h"
#include "ListControls.h"
#include "ModalDialogs.h"
#include "PaintHelpers.h"
#include "PickerProtocol.h"
#include "SelMusic.h"
#include "SelPictures.h"
#include "Streams.h"
#include "TD_Event.h"
#include "TD_Map.h"
#include "Utilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

// The order must match ButtonCaptions entry for entry, because a click passes just the button
// index. The two orders differ from the numeric one: button 12 is captioned "Speed Up" and gives
// code 28, while button 14, "Face Up", gives code 12. Every code from 0 to 41 appears exactly
// once.
const std::array<int32_t, TTavMoveCode::Count> MoveRouteButtonCodes = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 28, 29, // steps, speed
    12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 30, 31, // facings, turns, pause, frequency
    24, 25, 26, 27, 36, 37, 38, 39, 40, 41, 32, 33, 34, 35, // jump, facing lock, pass, anim, pickers
};

// These start values are repeated in ResetMoveRouteRemembered; change both together. 10001 is the
// id behind the first fixed target entry, Hero.
int32_t LastRouteTarget = 10001;
int32_t LastRouteFrequency = 8;
int32_t LastRouteSwitch = 1;
TTavSound LastRouteSound;
TRouteGraphic LastRouteGraphic;

void ResetMoveRouteRemembered()
{
    LastRouteTarget = 10001;
    LastRouteFrequency = 8;
    LastRouteSwitch = 1;
    LastRouteSound.Clear();
    LastRouteGraphic = TRouteGraphic{};
}

// The result still holds the names as stored bytes, so the list passes it through
// CodePageToUnicode before showing it. Switch numbers are padded to four digits: switch 7 gives
// "<>Switch [0007]-ON".
std::string GetMoveLineText(const TTavMoveRouteItem& Command)
{
    // Sixteen bytes hold even the longest 32-bit number, 11 characters with its sign, and the
    // terminator.
    char number[16];
    switch (Command.Code) {
    case TTavMoveCode::SwitchOn:
        std::snprintf(number, sizeof number, "%.4d", Command.SwitchId);
        return std::string("<>Switch [") + number + "]-ON";
    case TTavMoveCode::SwitchOff:
        std::snprintf(number, sizeof number, "%.4d", Command.SwitchId);
        return std::string("<>Switch [") + number + "]-OFF";
    case TTavMoveCode::ChangeGraphic:
        // The stored index counts from 0 and the text from 1, so index 0 ends in "-1". Widening to
        // 64 bits before the addition keeps the largest 32-bit index from overflowing.
        return "<>Change " + Command.GraphicName + "-" + std::to_string(int64_t(Command.GraphicIndex) + 1);
    case TTavMoveCode::PlaySoundEffect:
        return "<>Sound Effect " + Command.SoundName;
    default: {
        std::string name;
        GetMoveCommandName(Command.Code, name);
        return "<>" + name;
    }
    }
}

// ---- Clipboard block and the 11330 line

std::string EncodeMoveCommandBlock(const TTavMoveRouteItem& Command)
{
    TMemoryStream packed;
    Command.SaveToStream(packed);
    return MakeCountedBlock(packed.Bytes());
}

// Command is assigned only after every check has passed, so a failed decode leaves the caller's
// object as it was.
bool DecodeMoveCommandBlock(const std::string& Block, TTavMoveRouteItem& Command)
{
    std::string bytes;
    if (!ReadCountedBlock(Block, bytes))
        return false;
    TMemoryStream packed(bytes);
    TTavMoveRouteItem read;
    try {
        read.LoadFromStream(packed);
    } catch (const EStreamError&) {
        return false;
    }
    // Leftover bytes mean the block is not exactly one command. The code range matters because the
    // rest of the editor expects a code from 0 to 41.
    if (packed.Position() != packed.Size() || read.Code < 0 || read.Code >= TTavMoveCode::Count)
        return false;
    Command = read;
    return true;
}

// The number of route bytes is not stored separately: a block of 10 bytes gives 14 parameters, and
// the reader takes everything from P4 to the end as the block.
void WriteMoveRouteLine(TTavEventScriptLine& Line, int32_t Target, int32_t Frequency, TTavMoveRoute& Route)
{
    std::string block;
    Route.GetCommandBlock(block);
    Line.Code = EvCmd::SetMoveRoute;
    Line.Indent = 0;
    Line.StringParam.clear();
    Line.Params = {Target, Frequency, Route.Repeating ? 1 : 0, Route.SkipBlocked ? 1 : 0};
    // The cast to uint8_t comes first because plain char may be signed: byte 0xFF must be stored
    // as 255, not as -1.
    for (char byte : block)
        Line.Params.push_back(static_cast<uint8_t>(byte));
}

bool ReadMoveRouteLine(const TTavEventScriptLine& Line, int32_t& Target, int32_t& Frequency,
                       TTavMoveRoute& Route)
{
    // These four values are written before the route bytes are tried, so they are already changed
    // when the function returns false.
    Target = Line.GetParam(0);
    Frequency = Line.GetParam(1);
    // Any nonzero parameter counts as set and is normalised to 1, the value WriteMoveRouteLine
    // stores.
    Route.Repeating = Line.GetParam(2) != 0 ? 1 : 0;
    Route.SkipBlocked = Line.GetParam(3) != 0 ? 1 : 0;
    std::string block;
    for (int32_t i = 4; i < Line.ParamCount(); ++i)
        block.push_back(static_cast<char>(Line.Params[size_t(i)] & 0xFF));
    try {
        Route.SetCommandBlock(block);
    } catch (const EStreamError&) {
        return false;
    }
    return true;
}

// ---- The form

namespace {

// The captions of the command buttons, by button index.
const char* const ButtonCaptions[TTavMoveCode::Count] = {
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Move Up"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Move Right"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Move Down"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Move Left"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Move Up-Right"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Move Down-Right"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Move Down-Left"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Move Up-Left"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Random Step"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Step to Hero"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Step from Hero"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Step Forward"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Speed Up"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Speed Down"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Face Up"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Face Right"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Face Down"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Face Left"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Turn Right 90"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Turn Left 90"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Turn 180"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Turn 90 Randomly"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Random Facing"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Face Hero"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Face Away from Hero"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Wait"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Frequency Up"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Frequency Down"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Begin Jump"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "End Jump"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Fix Facing"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Release Facing"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Begin Passing"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "End Passing"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Stop Animation"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Resume Animation"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "More Transparent"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Less Transparent"),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Switch ON..."),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Switch OFF..."),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Change Graphic..."),
    QT_TRANSLATE_NOOP("TFormEDMoveRoute", "Play Sound..."),
};

// Rows times columns must cover the 42 command buttons: 14 * 3 = 42. The grid's client size is
// computed from these numbers.
constexpr int CommandRows = 14;
constexpr int CommandColumns = 3;
constexpr int CommandButtonWidth = 124;
constexpr int CommandButtonHeight = 20;
// The number of entries the constructor puts in the target list. Entries from this index on belong
// to the map's events and are rebuilt by FormShow, so a new fixed target needs this count, the
// captions and the ids in FormShow changed together.
constexpr int FixedTargets = 5;

} // namespace

TFormEDMoveRoute::TFormEDMoveRoute(QWidget* Owner) : TFormTavBase(Owner)
{
    setWindowTitle(tr("Move Route"));

    RouteList = new TSmartListBox(this);
    RouteList->setMinimumSize(220, CommandRows * CommandButtonHeight + 80);
    RouteMenu = new QMenu(this);
    MenuCut = RouteMenu->addAction(tr("Cut"));
    MenuCut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    MenuCopy = RouteMenu->addAction(tr("Copy"));
    MenuCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    MenuPaste = RouteMenu->addAction(tr("Paste"));
    MenuPaste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    MenuDelete = RouteMenu->addAction(tr("Delete"));
    MenuDelete->setShortcut(QKeySequence(Qt::Key_Delete));
    for (QAction* action : RouteMenu->actions()) {
        // The list's own keys run them, after the rules are computed.
        action->setShortcutContext(Qt::WidgetShortcut);
        // Some platforms hide shortcuts in context menus by default; this asks for them to be
        // shown beside the entries.
        action->setShortcutVisibleInContextMenu(true);
    }
    RouteList->PopupMenu = RouteMenu;
    connect(RouteMenu, &QMenu::aboutToShow, this, [this] { UpdateRouteMenu(); });
    connect(MenuCut, &QAction::triggered, this, [this] { CutCommand(); });
    connect(MenuCopy, &QAction::triggered, this, [this] { CopyCommand(); });
    connect(MenuPaste, &QAction::triggered, this, [this] { PasteCommand(); });
    connect(MenuDelete, &QAction::triggered, this, [this] { DeleteCommand(); });
    RouteList->OnClick = [this](QObject*) { RefreshControls(); };
    // The filter sees key presses before the list does, which lets eventFilter run the menu
    // actions itself.
    RouteList->installEventFilter(this);

    TargetList = new QComboBox(this);
    TargetList->addItems({tr("Hero"), tr("Small Ship"), tr("Big Ship"), tr("Airship"), tr("This Event")});
    // The entry index is looked up in FTargets, which must therefore stay parallel to the combo
    // box. In page mode FTargets stays empty, so the bounds check ignores the index.
    connect(TargetList, qOverload<int>(&QComboBox::activated), this, [this](int Index) {
        if (!FUpdating && Index >= 0 && Index < int(FTargets.size()))
            Target = FTargets[size_t(Index)];
    });

    CommandButtons = new TButtonList(this);
    QStringList captions;
    // All command buttons share one width, the widest caption's plus 12 pixels but at least 124,
    // so a longer translation widens the whole grid.
    int buttonWidth = CommandButtonWidth;
    for (const char* caption : ButtonCaptions) {
        captions << tr(caption);
        // Every caption fits its button.
        buttonWidth = std::max(buttonWidth, fontMetrics().horizontalAdvance(captions.back()) + 12);
    }
    CommandButtons->SetButtonWidth(buttonWidth);
    CommandButtons->SetButtonHeight(CommandButtonHeight);
    CommandButtons->SetItems(captions);
    CommandButtons->SetClientSize(CommandColumns * buttonWidth, CommandRows * CommandButtonHeight);
    CommandButtons->setFixedSize(CommandButtons->size());
    CommandButtons->OnButtonClick = [this](QObject*, int Index) { CommandButtonClick(Index); };

    DeleteButtons = new TButtonList(this);
    DeleteButtons->SetButtonWidth(buttonWidth);
    DeleteButtons->SetButtonHeight(CommandButtonHeight + 2);
    DeleteButtons->SetItems({tr("Delete"), tr("Delete All")});
    DeleteButtons->SetClientSize(2 * buttonWidth, CommandButtonHeight + 2);
    DeleteButtons->setFixedSize(DeleteButtons->size());
    DeleteButtons->OnButtonClick = [this](QObject*, int Index) {
        if (Index == 0)
            DeleteCommand();
        else
            DeleteAllCommands();
    };

    auto* frequency = new QGroupBox(tr("Frequency"), this);
    auto* frequencyRow = new QHBoxLayout(frequency);
    for (int tag = 1; tag <= 8; ++tag) {
        // The tag is the frequency itself, 1 to 8, while the array counts from 0: the radio for
        // frequency 3 is FrequencyButtons[2].
        auto* radio = new QRadioButton(QString::number(tag), frequency);
        FrequencyButtons[size_t(tag - 1)] = radio;
        frequencyRow->addWidget(radio);
        connect(radio, &QRadioButton::clicked, this, [this, tag] {
            if (!FUpdating)
                Frequency = tag;
        });
    }
    CheckRepeating = new QCheckBox(tr("Repeat the route"), this);
    CheckSkipBlocked = new QCheckBox(tr("Skip moves that are blocked"), this);
    connect(CheckRepeating, &QCheckBox::clicked, this, [this](bool On) {
        if (!FUpdating)
            Route.Repeating = On ? 1 : 0;
    });
    connect(CheckSkipBlocked, &QCheckBox::clicked, this, [this](bool On) {
        if (!FUpdating)
            Route.SkipBlocked = On ? 1 : 0;
    });

    ButtonOk = new QPushButton(tr("OK"), this);
    ButtonCancel = new QPushButton(tr("Cancel"), this);
    ButtonHelp = new QPushButton(tr("Help"), this);
    ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    ButtonHelp->setEnabled(false);
    ButtonHelp->setVisible(false);
    // QDialog lets an auto-default button answer Enter; switching this off keeps Enter pressed in
    // another control from choosing OK or Cancel.
    ButtonOk->setAutoDefault(false);
    ButtonCancel->setAutoDefault(false);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* targetRow = new QHBoxLayout;
    targetRow->addWidget(new QLabel(tr("Target:"), this));
    targetRow->addWidget(TargetList, 1);
    auto* flags = new QVBoxLayout;
    flags->addWidget(CheckRepeating);
    flags->addWidget(CheckSkipBlocked);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    buttons->addWidget(ButtonHelp);
    auto* right = new QVBoxLayout;
    right->addLayout(targetRow);
    right->addWidget(CommandButtons);
    right->addWidget(DeleteButtons);
    right->addWidget(frequency);
    right->addLayout(flags);
    right->addStretch();
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(RouteList, 1);
    layout->addLayout(right);
    // The dialog takes the layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TFormEDMoveRoute::~TFormEDMoveRoute() = default;

void TFormEDMoveRoute::showEvent(QShowEvent* Event)
{
    TFormTavBase::showEvent(Event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Loading again then would rebuild the list and throw the cursor back to its end.
    if (!Event->spontaneous())
        FormShow();
}

// Loads the controls from the fields the caller has set, so those must be filled before the dialog
// is shown.
void TFormEDMoveRoute::FormShow()
{
    if (!PageMode) {
        FUpdating = true;
        // Drops the event entries of an earlier show, so showing the same form twice does not list
        // them twice. FTargets is reset to the five fixed ids for the same reason.
        while (TargetList->count() > FixedTargets)
            TargetList->removeItem(FixedTargets);
        FTargets = {10001, 10002, 10003, 10004, 10005};
        AppendMapEventEntries(TargetList, FTargets, Map, EventNumber, Event);
        FUpdating = false;
        // Target 0 marks a new command, which starts from the values last confirmed instead of the
        // form's defaults; its frequency is therefore the remembered one, initially 8, and not 3.
        // The graphic is only the picker's starting choice.
        if (Target == 0) {
            Target = LastRouteTarget;
            Frequency = LastRouteFrequency;
            GraphicName = LastRouteGraphic.Name;
            GraphicIndex = LastRouteGraphic.Index;
        }
    }
    RebuildRouteList();
    RefreshControls();
}

int TFormEDMoveRoute::Cursor() const
{
    return RouteList->currentRow();
}

// Out-of-range lines are moved to the nearest row. The list must hold at least one row, since
// std::clamp needs its upper bound not to be below the lower; the closing "<>" row guarantees
// that.
void TFormEDMoveRoute::SetCursor(int Line)
{
    RouteList->setCurrentRow(std::clamp(Line, 0, RouteList->count() - 1));
}

// False both when no row is current (-1) and on the closing "<>" row, whose index equals the
// command count. Delete, cut and copy rely on this before they index Route.
bool TFormEDMoveRoute::CursorOnCommand() const
{
    return Cursor() >= 0 && Cursor() < Route.GetCount();
}

// Row i always stands for command i, and one extra row marks the place after the last command. The
// cursor ends there, so new commands are appended to an existing route.
void TFormEDMoveRoute::RebuildRouteList()
{
    RouteList->clear();
    for (int i = 0; i < Route.GetCount(); ++i)
        RouteList->addItem(CodePageToUnicode(GetMoveLineText(*Route.GetCommand(i))));
    RouteList->addItem(QStringLiteral("<>"));
    SetCursor(Route.GetCount());
}

void TFormEDMoveRoute::RefreshControls()
{
    FUpdating = true;
    // With 199 commands the buttons are still enabled; at 200 all of them are disabled until
    // something is deleted.
    const bool room = Route.GetCount() < MaxMoveRouteCommands;
    for (int i = 0; i < TTavMoveCode::Count; ++i)
        CommandButtons->SetButtonEnabled(i, room);
    DeleteButtons->SetButtonEnabled(0, CursorOnCommand());
    DeleteButtons->SetButtonEnabled(1, Route.GetCount() > 0);
    CheckRepeating->setChecked(Route.Repeating != 0);
    CheckSkipBlocked->setChecked(Route.SkipBlocked != 0);
    for (int tag = 1; tag <= 8; ++tag) {
        // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is lifted
        // around the change.
        QRadioButton* radio = FrequencyButtons[size_t(tag - 1)];
        // A value outside 1 to 8 checks none.
        radio->setAutoExclusive(false);
        radio->setChecked(tag == Frequency);
        radio->setAutoExclusive(true);
    }
    // A page's route always moves the event that owns the page, so the list is locked on its last
    // fixed entry, "This Event".
    if (PageMode) {
        SetControlsEnabled(false, {TargetList});
        TargetList->setCurrentIndex(FixedTargets - 1);
    } else {
        SetControlsEnabled(true, {TargetList});
        int entry = EntryOfId(FTargets, Target);
        // An id without an entry, such as an event no longer on the map, is replaced in Target
        // itself and not just on screen; OK then stores the hero as the target.
        if (entry < 0) {
            Target = HeroCharacterId;
            entry = 0;
        }
        TargetList->setCurrentIndex(entry);
    }
    FUpdating = false;
}

void TFormEDMoveRoute::InsertAtCursor(std::unique_ptr<TTavMoveRouteItem> Command)
{
    // With no current row, Cursor is -1 and the command goes to the front.
    const int at = std::clamp(Cursor(), 0, Route.GetCount());
    // The text must be made before the move below, which leaves Command empty.
    const QString text = CodePageToUnicode(GetMoveLineText(*Command));
    Route.Insert(at, std::move(Command));
    RouteList->insertItem(at, text);
    // With the cursor on row 2, the new command takes row 2 and the cursor goes to row 3, so
    // repeated clicks insert commands in the order they were clicked.
    SetCursor(at + 1);
    RefreshControls();
}

// A cancelled picker returns before InsertAtCursor, so the half-filled command is discarded and
// the route stays unchanged.
void TFormEDMoveRoute::CommandButtonClick(int Index)
{
    if (Index < 0 || Index >= TTavMoveCode::Count)
        return;
    // RefreshControls disables the buttons at the limit, so a click arriving here with a full
    // route breaks that rule.
    AppAssert(Route.GetCount() < MaxMoveRouteCommands, MoveRouteModule, 412);
    const int32_t code = MoveRouteButtonCodes[size_t(Index)];
    auto command = std::make_unique<TTavMoveRouteItem>();
    command->Code = code;
    switch (code) {
    case TTavMoveCode::SwitchOn:
    case TTavMoveCode::SwitchOff: {
        int32_t number = LastRouteSwitch;
        bool namesChanged = false;
        const bool ok = PickNumber(TNumberBoxKind::Switch, this, number, namesChanged);
        // Checked before the result, because names edited in the switch picker count even when the
        // pick is cancelled.
        if (namesChanged)
            DataBaseChanged = true;
        if (!ok)
            return;
        LastRouteSwitch = number;
        command->SwitchId = number;
        break;
    }
    case TTavMoveCode::ChangeGraphic: {
        const bool ok = RunPicker(
            FormSelChar, this,
            [this](TFormSelChar& Form) {
                Form.setWindowTitle(QString::fromLatin1("Change Graphic"));
                Form.FileName = GraphicName;
                Form.Index = GraphicIndex;
            },
            [this](TFormSelChar& Form) {
                GraphicName = Form.FileName;
                GraphicIndex = Form.Index;
                // Remembered at once, whether or not the dialog itself is later confirmed; the
                // switch and sound picks behave the same way. Target and frequency wait for OK.
                LastRouteGraphic = {GraphicName, GraphicIndex};
            });
        if (!ok)
            return;
        command->GraphicName = GraphicName;
        command->GraphicIndex = GraphicIndex;
        break;
    }
    case TTavMoveCode::PlaySoundEffect: {
        const bool ok = RunPicker(
            FormSelSound, this,
            [](TFormSelSound& Form) {
                Form.setWindowTitle(QString::fromLatin1("Play SE"));
                Form.Sound.Assign(LastRouteSound);
            },
            [](TFormSelSound& Form) { LastRouteSound.Assign(Form.Sound); });
        if (!ok)
            return;
        command->SoundName = LastRouteSound.FileName;
        command->SoundVolume = LastRouteSound.Volume;
        command->SoundTempo = LastRouteSound.Tempo;
        command->SoundBalance = LastRouteSound.Balance;
        break;
    }
    default:
        break;
    }
    InsertAtCursor(std::move(command));
}

void TFormEDMoveRoute::DeleteCommand()
{
    if (!CursorOnCommand())
        return;
    const int at = Cursor();
    Route.Delete(at);
    // takeItem removes the row but hands its ownership to the caller, so it must be deleted here.
    delete RouteList->takeItem(at);
    // The following command has moved up into this row, so pressing Delete repeatedly removes one
    // after another. After the last command the cursor lands on the "<>" row.
    SetCursor(at);
    RefreshControls();
}

void TFormEDMoveRoute::DeleteAllCommands()
{
    while (Route.GetCount() > 0)
        Route.Delete(Route.GetCount() - 1);
    RebuildRouteList();
    RefreshControls();
}

void TFormEDMoveRoute::CopyCommand()
{
    if (!CursorOnCommand())
        return;
    ClipboardSetBlock(ClipboardFormatMoveCommand, EncodeMoveCommandBlock(*Route.GetCommand(Cursor())));
}

void TFormEDMoveRoute::CutCommand()
{
    if (!CursorOnCommand())
        return;
    CopyCommand();
    DeleteCommand();
}

void TFormEDMoveRoute::PasteCommand()
{
    std::string block;
    if (!ClipboardGetBlock(ClipboardFormatMoveCommand, block))
        return;
    auto command = std::make_unique<TTavMoveRouteItem>();
    // Decoded into a separate object first, so a damaged block leaves both route and list
    // untouched.
    if (!DecodeMoveCommandBlock(block, *command))
        return;
    InsertAtCursor(std::move(command));
}

// Runs when the menu is about to open and again before each handled key, since the clipboard may
// have changed in between.
void TFormEDMoveRoute::UpdateRouteMenu()
{
    const bool onCommand = CursorOnCommand();
    MenuCut->setEnabled(onCommand);
    MenuCopy->setEnabled(onCommand);
    MenuDelete->setEnabled(onCommand);
    MenuPaste->setEnabled(ClipboardHasBlock(ClipboardFormatMoveCommand));
}

bool TFormEDMoveRoute::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == RouteList && Event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(Event);
        // Dropping the other modifier bits, such as the keypad one, lets the numeric pad's Del
        // work like the main Delete key.
        const Qt::KeyboardModifiers mods =
            key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        QAction* entry = nullptr;
        if (mods == Qt::ControlModifier && key->key() == Qt::Key_X)
            entry = MenuCut;
        else if (mods == Qt::ControlModifier && key->key() == Qt::Key_C)
            entry = MenuCopy;
        else if (mods == Qt::ControlModifier && key->key() == Qt::Key_V)
            entry = MenuPaste;
        else if (mods == Qt::NoModifier && key->key() == Qt::Key_Delete)
            entry = MenuDelete;
        if (entry) {
            UpdateRouteMenu();
            if (entry->isEnabled())
                entry->trigger();
            // The key is consumed even when its entry is disabled, so the list never gives it a
            // meaning of its own.
            return true;
        }
    }
    return TFormTavBase::eventFilter(Watched, Event);
}

void TFormEDMoveRoute::ButtonOkClick()
{
    // Pasting can take the route past the limit. With 203 commands the message asks to delete 3,
    // and the dialog stays open.
    if (Route.GetCount() > MaxMoveRouteCommands) {
        ShowErrorBox(tr("A move route holds at most %1 commands. Delete %2 of them before pressing OK.")
                         .arg(MaxMoveRouteCommands)
                         .arg(Route.GetCount() - MaxMoveRouteCommands),
                     this);
        return;
    }
    // A page's route has no chosen target, so page mode leaves the defaults for new commands
    // alone.
    if (!PageMode) {
        LastRouteTarget = Target;
        LastRouteFrequency = Frequency;
    }
    accept();
}

// ---- Entry points

bool EditPageMoveRoute(QWidget* Owner, const QPoint& ClientPos, TTavEventPageItem& Page,
                       bool& DataBaseChanged)
{
    auto form = std::make_unique<TFormEDMoveRoute>(Owner);
    MoveToOwnerClientPos(form.get(), ClientPos.x(), ClientPos.y());
    form->PageMode = true;
    form->GraphicName = Page.GraphicName;
    // Without a graphic name the index has no sheet to refer to, so the picker starts at 0.
    form->GraphicIndex = Page.GraphicName.empty() ? 0 : Page.GraphicIndex;
    form->Frequency = Page.MoveFrequency;
    form->Route.Assign(Page.MoveRoute);
    const bool ok = ExecModal(*form) == QDialog::Accepted;
    // Passed on before the result is looked at, and only ever set, never cleared, so a mark the
    // caller already holds survives.
    if (form->DataBaseChanged)
        DataBaseChanged = true;
    if (ok) {
        Page.MoveFrequency = form->Frequency;
        Page.MoveRoute.Assign(form->Route);
    }
    return ok;
}

bool EditMoveRouteCommand(QWidget* Owner, const QString& Caption, TTavEventScriptList& Lines,
                          int32_t EventNumber, TTavEventItem* Event, TTavMapTree* MapTree, TTavMap* Map,
                          bool& DataBaseChanged)
{
    auto form = std::make_unique<TFormEDMoveRoute>(Owner);
    CenterOnOwner(form.get());
    form->setWindowTitle(Caption);
    form->Event = Event;
    form->EventNumber = EventNumber;
    form->MapTree = MapTree;
    form->Map = Map;
    // Sets both flags off for a new command; for an existing one ReadMoveRouteLine overwrites
    // them.
    form->Route.Repeating = 0;
    form->Route.SkipBlocked = 0;
    // With empty Lines nothing is read and Target stays 0, which tells FormShow to use the
    // remembered values. A failed read returns before the dialog runs, leaving Lines as it was.
    if (Lines.GetCount() > 0 &&
        !ReadMoveRouteLine(*Lines.GetLine(0), form->Target, form->Frequency, form->Route)) {
        ShowErrorBox(
            QCoreApplication::translate("TFormEDMoveRoute",
                                        "The move route of this command is damaged and cannot be edited."),
            Owner);
        return false;
    }
    const bool ok = ExecModal(*form) == QDialog::Accepted;
    if (form->DataBaseChanged)
        DataBaseChanged = true;
    if (!ok)
        return false;
    // The new line is complete before Lines is cleared, and Lines takes over its ownership. Cancel
    // has already returned above, so the old command is replaced only on OK.
    auto line = std::make_unique<TTavEventScriptLine>();
    WriteMoveRouteLine(*line, form->Target, form->Frequency, form->Route);
    Lines.Clear();
    Lines.Add(std::move(line));
    return true;
}
