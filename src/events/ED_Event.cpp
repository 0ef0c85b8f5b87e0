/*
 * Edits one map event in a window of its own, working on the form's copy, Event. The selected tab
 * decides the current page: control handlers write into that page and enable Apply, while the
 * Refresh methods carry the page's values back into the controls with FUpdating set, so that
 * filling them stores nothing. OK and Apply hand the event to OnApply and save the database if
 * names were changed from here; closing with such changes unsaved reloads it. The hooks at the end
 * let the map editor's event layer open this window and the command dialogs.
 */
#include "ED_Event.h"

#include "Catalog.h"
#include "Clipboard.h"
#include "CodePage.h"
#include "DialEdit.h"
#include "ED_MoveRoute.h"
#include "EvCmdBase.h"
#include "EvCmdListEditor.h"
#include "EvCmdOperand.h"
#include "EvCmdSelection.h"
#include "FormPlacement.h"
#include "Hourglass.h"
#include "MapEditUtils.h"
#include "MapEventManager.h"
#include "MapGraphics.h"
#include "ModalDialogs.h"
#include "PaintBoxes.h"
#include "PaintHelpers.h"
#include "PickerProtocol.h"
#include "ProjMaterials.h"
#include "SelMusic.h"
#include "SelPictures.h"
#include "Streams.h"
#include "TD_DataBase.h"
#include "TD_MapTree.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

// Time between two preview frames in milliseconds, for speeds 1 to 6. Speed 1 gives 266, or 400
// when spinning; at speed 4 both give 133. Another speed gives 0, which SetPreviewInterval takes
// as "keep the present interval".
int EventPreviewInterval(int32_t MoveSpeed, int32_t AnimationType)
{
    static const int normal[6] = {266, 200, 166, 133, 116, 100};
    static const int spinning[6] = {400, 266, 200, 133, 100, 66};
    if (MoveSpeed < 1 || MoveSpeed > 6)
        return 0;
    return (AnimationType == 5 ? spinning : normal)[MoveSpeed - 1];
}

namespace {

// Room for one character cell of 24 by 32 at double size, 48 by 64, with 4 pixels free on the left
// and on the right.
constexpr int PreviewWidth = 56;
constexpr int PreviewHeight = 64;
// One character in a picture: three patterns of 24 across and four directions of 32 down.
constexpr int CharacterBlockWidth = 72;
constexpr int CharacterBlockHeight = 128;
// The index of "Spinning" in AnimationList, and the same value that EventPreviewInterval tests
// for.
constexpr int SpinningAnimation = 5;

QComboBox* NewList(QWidget* Parent, const QStringList& Entries)
{
    auto* list = new QComboBox(Parent);
    list->addItems(Entries);
    return list;
}

TDialEdit* NewDial(QWidget* Parent, int Min, int Max)
{
    auto* dial = new TDialEdit(Parent);
    dial->SetMinValue(Min);
    dial->SetMaxValue(Max);
    return dial;
}

} // namespace

// Creates the controls, lays them out and connects the handlers last, so that the first filling of
// the lists stores nothing. The event is not read here: the caller sets Event, Map and EventNumber
// afterwards, and FormShow loads them.
TFormEDEvent::TFormEDEvent(QWidget* Owner) : TFormTavBase(Owner)
{
    setWindowTitle(tr("Map Event"));
    PreviewSheet.SetSize(CharacterBlockWidth, CharacterBlockHeight);
    PreviewBoard.SetSize(PreviewWidth, PreviewHeight);

    // Name and pages.
    EditName = new TOverEdit(this);
    ButtonNewPage = new QPushButton(tr("New Page"), this);
    ButtonCopyPage = new QPushButton(tr("Copy Page"), this);
    ButtonPastePage = new QPushButton(tr("Paste Page"), this);
    ButtonDeletePage = new QPushButton(tr("Delete Page"), this);
    PageTabs = new QTabBar(this);
    PageTabs->setExpanding(false);
    PageTabs->setUsesScrollButtons(true);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("Name:"), this));
    top->addWidget(EditName, 1);
    for (QPushButton* b : {ButtonNewPage, ButtonCopyPage, ButtonPastePage, ButtonDeletePage}) {
        // In a dialog, Enter would otherwise press one of these buttons while the user is typing
        // in the name edit.
        b->setAutoDefault(false);
        top->addWidget(b);
    }

    // Conditions.
    auto* conditions = new QGroupBox(tr("Conditions"), this);
    auto* grid = new QGridLayout(conditions);
    CheckSwitchA = new QCheckBox(tr("Switch"), conditions);
    SwitchABox = new TEvCmdNumberBox(TNumberBoxKind::Switch, conditions);
    CheckSwitchB = new QCheckBox(tr("Switch"), conditions);
    SwitchBBox = new TEvCmdNumberBox(TNumberBoxKind::Switch, conditions);
    CheckVariable = new QCheckBox(tr("Variable"), conditions);
    VariableBox = new TEvCmdNumberBox(TNumberBoxKind::Variable, conditions);
    DialVariableValue = NewDial(conditions, -999999, 999999);
    LabelVariableValue = new QLabel(tr("or above"), conditions);
    CheckItem = new QCheckBox(tr("Item"), conditions);
    ItemList = new QComboBox(conditions);
    // The handler stores the list index + 1 as the id, so the entries have to stay in id order,
    // starting with id 1. The same holds for the heroes.
    FillNames(ItemList, DbItem);
    CheckHero = new QCheckBox(tr("Hero"), conditions);
    HeroList = new QComboBox(conditions);
    FillNames(HeroList, DbPlayer);
    CheckTimer = new QCheckBox(tr("Timer"), conditions);
    // Together with the seconds this allows up to 99 * 60 + 59 = 5999 seconds, the form in which
    // the condition keeps the time.
    DialMinutes = NewDial(conditions, 0, 99);
    LabelMinutes = new QLabel(tr("min"), conditions);
    DialSeconds = NewDial(conditions, 0, 59);
    LabelSeconds = new QLabel(tr("sec or less"), conditions);
    grid->addWidget(CheckSwitchA, 0, 0);
    grid->addWidget(SwitchABox, 0, 1, 1, 4);
    grid->addWidget(CheckSwitchB, 1, 0);
    grid->addWidget(SwitchBBox, 1, 1, 1, 4);
    grid->addWidget(CheckVariable, 2, 0);
    grid->addWidget(VariableBox, 2, 1, 1, 4);
    grid->addWidget(DialVariableValue, 3, 1, 1, 2);
    grid->addWidget(LabelVariableValue, 3, 3, 1, 2);
    grid->addWidget(CheckItem, 4, 0);
    grid->addWidget(ItemList, 4, 1, 1, 4);
    grid->addWidget(CheckHero, 5, 0);
    grid->addWidget(HeroList, 5, 1, 1, 4);
    grid->addWidget(CheckTimer, 6, 0);
    grid->addWidget(DialMinutes, 6, 1);
    grid->addWidget(LabelMinutes, 6, 2);
    grid->addWidget(DialSeconds, 6, 3);
    grid->addWidget(LabelSeconds, 6, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // Graphic.
    auto* graphic = new QGroupBox(tr("Graphic"), this);
    PreviewBox = new TOpaquePaintBox(graphic);
    PreviewBox->setFixedSize(PreviewWidth, PreviewHeight);
    ButtonGraphic = new QPushButton(tr("Graphic..."), graphic);
    ButtonGraphic->setAutoDefault(false);
    CheckTranslucent = new QCheckBox(tr("Translucent"), graphic);
    auto* graphicRow = new QHBoxLayout(graphic);
    graphicRow->addWidget(PreviewBox);
    auto* graphicButtons = new QVBoxLayout;
    graphicButtons->addWidget(ButtonGraphic);
    graphicButtons->addWidget(CheckTranslucent);
    graphicButtons->addStretch();
    graphicRow->addLayout(graphicButtons);

    // Movement.
    auto* movement = new QGroupBox(tr("Movement"), this);
    // The index of an entry is the value stored in the page, so entries must not be reordered or
    // put in between. The trigger, priority and animation lists work the same way; speed and
    // frequency store index + 1.
    MoveTypeList = NewList(movement, {tr("Stay Still"), tr("Random"), tr("Up and Down"), tr("Left and Right"),
                                      tr("Toward the Hero"), tr("Away from the Hero"), tr("Custom Route")});
    LabelFrequency = new QLabel(tr("Frequency:"), movement);
    FrequencyList = NewList(movement, {"1", "2", "3", "4", "5", "6", "7", "8"});
    ButtonRoute = new QPushButton(tr("Route..."), movement);
    ButtonRoute->setAutoDefault(false);
    auto* movementGrid = new QGridLayout(movement);
    movementGrid->addWidget(new QLabel(tr("Type:"), movement), 0, 0);
    movementGrid->addWidget(MoveTypeList, 0, 1, 1, 2);
    movementGrid->addWidget(LabelFrequency, 1, 0);
    movementGrid->addWidget(FrequencyList, 1, 1);
    movementGrid->addWidget(ButtonRoute, 1, 2);

    // Start and look.
    auto* options = new QGroupBox(tr("Options"), this);
    TriggerList = NewList(options, {tr("Action Key"), tr("Touched by the Hero"), tr("Touched by an Event"),
                                    tr("Automatic Start"), tr("Parallel Process")});
    PriorityList =
        NewList(options, {tr("Below Characters"), tr("Same Level as Characters"), tr("Above Characters")});
    CheckNoOverlap = new QCheckBox(tr("Do not overlap other events"), options);
    AnimationList = NewList(options, {tr("Normal"), tr("Normal, Stepping"), tr("Fixed Direction"),
                                      tr("Fixed Direction, Stepping"), tr("Fixed Graphic"), tr("Spinning")});
    SpeedList =
        NewList(options, {tr("1/8"), tr("1/4"), tr("1/2"), tr("Standard"), tr("Double"), tr("Four Times")});
    auto* optionsGrid = new QGridLayout(options);
    optionsGrid->addWidget(new QLabel(tr("Trigger:"), options), 0, 0);
    optionsGrid->addWidget(TriggerList, 0, 1);
    optionsGrid->addWidget(new QLabel(tr("Priority:"), options), 1, 0);
    optionsGrid->addWidget(PriorityList, 1, 1);
    optionsGrid->addWidget(CheckNoOverlap, 2, 0, 1, 2);
    optionsGrid->addWidget(new QLabel(tr("Animation:"), options), 3, 0);
    optionsGrid->addWidget(AnimationList, 3, 1);
    optionsGrid->addWidget(new QLabel(tr("Speed:"), options), 4, 0);
    optionsGrid->addWidget(SpeedList, 4, 1);

    // Commands.
    auto* commands = new QGroupBox(tr("Event Commands"), this);
    ScriptList = new TEvCmdListEditor(TEvCmdEventKind::MapEvent, commands);
    ScriptList->setMinimumSize(380, 230);
    ScriptList->PickerOwner = this;
    ScriptList->PickerPos = EventCommandPickerPos;
    auto* commandsBox = new QVBoxLayout(commands);
    commandsBox->addWidget(ScriptList);

    ButtonMusic = new QPushButton(tr("Music..."), this);
    ButtonOk = new QPushButton(tr("OK"), this);
    ButtonCancel = new QPushButton(tr("Cancel"), this);
    ButtonApply = new QPushButton(tr("Apply"), this);
    for (QPushButton* b : {ButtonMusic, ButtonOk, ButtonCancel, ButtonApply})
        b->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ButtonMusic);
    bottom->addStretch();
    bottom->addWidget(ButtonOk);
    bottom->addWidget(ButtonCancel);
    bottom->addWidget(ButtonApply);

    auto* left = new QVBoxLayout;
    left->addWidget(conditions);
    left->addWidget(graphic);
    left->addWidget(movement);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(options);
    right->addWidget(commands, 1);
    auto* page = new QHBoxLayout;
    page->addLayout(left);
    page->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(PageTabs);
    layout->addLayout(page, 1);
    layout->addLayout(bottom);

    PreviewTimer = new QTimer(this);
    // Holds until a page with a speed from 1 to 6 sets its own interval.
    PreviewTimer->setInterval(50);
    // A tick just counts and asks for a repaint; PaintPreview works out the frame from the
    // counter. Setting FrameCounter is therefore enough to restart the animation.
    connect(PreviewTimer, &QTimer::timeout, this, [this] {
        ++FrameCounter;
        PreviewBox->update();
    });
    // The picture is put together on the board first and copied to the box in one go.
    PreviewBox->OnPaint = [this](QObject*, QPainter& Canvas, const QRect&) {
        PaintPreview();
        PreviewBoard.Draw(&Canvas, 0, 0);
    };
    PreviewBox->OnDblClick = [this](QObject*) { ChooseGraphic(); };

    ActionNextPage = new QAction(this);
    ActionNextPage->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab));
    ActionPreviousPage = new QAction(this);
    // Shift+Tab can arrive as the separate key Backtab, so both forms are registered.
    ActionPreviousPage->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)});
    auto* pageUp = new QAction(this);
    pageUp->setShortcut(QKeySequence(Qt::Key_PageUp));
    auto* pageDown = new QAction(this);
    pageDown->setShortcut(QKeySequence(Qt::Key_PageDown));
    addActions({ActionNextPage, ActionPreviousPage, pageUp, pageDown});
    connect(ActionNextPage, &QAction::triggered, this, [this] { StepPage(1); });
    connect(ActionPreviousPage, &QAction::triggered, this, [this] { StepPage(-1); });
    // Page keys move the command list half a page when it has the focus; in any case they
    // give it the focus.
    connect(pageUp, &QAction::triggered, this, [this] {
        if (ScriptList->hasFocus())
            ScriptList->PageUp();
        ScriptList->setFocus();
    });
    connect(pageDown, &QAction::triggered, this, [this] {
        if (ScriptList->hasFocus())
            ScriptList->PageDown();
        ScriptList->setFocus();
    });

    // Handlers: each does nothing while the window fills its controls.
    connect(ButtonNewPage, &QPushButton::clicked, this, [this] { NewPage(); });
    connect(ButtonCopyPage, &QPushButton::clicked, this, [this] { CopyPage(); });
    connect(ButtonPastePage, &QPushButton::clicked, this, [this] { PastePage(); });
    connect(ButtonDeletePage, &QPushButton::clicked, this, [this] { DeletePage(); });
    connect(PageTabs, &QTabBar::currentChanged, this, [this] {
        // The methods that add, remove or select tabs under FUpdating call RefreshAll themselves
        // once the pages and tabs agree again.
        if (FUpdating)
            return;
        PageTabs->setFocus();
        RefreshAll();
    });
    EditName->OnChange = [this](QObject*) {
        if (FUpdating)
            return;
        Event.Name = UnicodeToCodePage(EditName->text());
        // The command texts are not rebuilt at each keystroke; this flag leaves it to OnExit,
        // which does it once when the edit loses the focus.
        NameChanged = true;
        EnableApply();
    };
    EditName->OnExit = [this](QObject*) {
        if (!NameChanged)
            return;
        ScriptList->RefreshTexts();
        NameChanged = false;
    };
    for (QCheckBox* check : {CheckSwitchA, CheckSwitchB, CheckVariable, CheckItem, CheckHero, CheckTimer})
        connect(check, &QCheckBox::toggled, this, [this] { ConditionChecked(); });
    SwitchABox->OnClick = [this](QObject*) {
        // The page is looked up at the click, and its id goes in by reference, so PickNumberFor
        // can write the choice straight into the page.
        if (TTavEventPageItem* p = CurrentPage())
            PickNumberFor(SwitchABox, p->Condition.SwitchAId, false);
    };
    SwitchBBox->OnClick = [this](QObject*) {
        if (TTavEventPageItem* p = CurrentPage())
            PickNumberFor(SwitchBBox, p->Condition.SwitchBId, false);
    };
    VariableBox->OnClick = [this](QObject*) {
        if (TTavEventPageItem* p = CurrentPage())
            PickNumberFor(VariableBox, p->Condition.VariableId, true);
    };
    // Stores a page's value from a control unless the window is filling them.
    const auto store = [this](auto Store) {
        // Accepts whatever arguments the caller passes and ignores them, so one wrapper serves
        // both the OnChange members and the Qt signals. The page is looked up when the change
        // happens, because the current page may be a different one by then.
        return [this, Store](auto&&...) {
            TTavEventPageItem* p = CurrentPage();
            if (FUpdating || !p)
                return;
            Store(*p);
            EnableApply();
        };
    };
    DialVariableValue->OnChange =
        store([this](TTavEventPageItem& p) { p.Condition.VariableValue = DialVariableValue->Value(); });
    connect(ItemList, &QComboBox::currentIndexChanged, this, store([this](TTavEventPageItem& p) {
                // An index of -1 means that nothing is selected; the stored id then stays as it
                // is.
                if (ItemList->currentIndex() >= 0)
                    p.Condition.ItemId = ItemList->currentIndex() + 1;
            }));
    connect(HeroList, &QComboBox::currentIndexChanged, this, store([this](TTavEventPageItem& p) {
                if (HeroList->currentIndex() >= 0)
                    p.Condition.HeroId = HeroList->currentIndex() + 1;
            }));
    // Replaces the minutes and keeps the seconds: 125 seconds with the minutes set to 3 become 180
    // + 5 = 185.
    DialMinutes->OnChange = store([this](TTavEventPageItem& p) {
        p.Condition.TimerSeconds = DialMinutes->Value() * 60 + p.Condition.TimerSeconds % 60;
    });
    // Whole-number division drops the old seconds: 125 / 60 * 60 = 120, and with 30 in the dial
    // the time becomes 150.
    DialSeconds->OnChange = store([this](TTavEventPageItem& p) {
        p.Condition.TimerSeconds = p.Condition.TimerSeconds / 60 * 60 + DialSeconds->Value();
    });
    connect(CheckTranslucent, &QCheckBox::toggled, this, store([this](TTavEventPageItem& p) {
                p.Translucent = CheckTranslucent->isChecked() ? 1 : 0;
                PreviewBox->update();
            }));
    connect(MoveTypeList, &QComboBox::currentIndexChanged, this, store([this](TTavEventPageItem& p) {
                // Without a selection the index is -1, which as a byte would become 255; it is
                // stored as 0 instead.
                p.MoveType = uint8_t(std::max(MoveTypeList->currentIndex(), 0));
                // The type decides whether the frequency and the route button can be used, so the
                // controls are set anew.
                RefreshPageSettings();
            }));
    connect(FrequencyList, &QComboBox::currentIndexChanged, this, store([this](TTavEventPageItem& p) {
                if (FrequencyList->currentIndex() >= 0)
                    p.MoveFrequency = FrequencyList->currentIndex() + 1;
                RefreshPageSettings();
            }));
    connect(TriggerList, &QComboBox::currentIndexChanged, this, store([this](TTavEventPageItem& p) {
                p.Trigger = uint8_t(std::max(TriggerList->currentIndex(), 0));
            }));
    connect(PriorityList, &QComboBox::currentIndexChanged, this, store([this](TTavEventPageItem& p) {
                p.Priority = uint8_t(std::max(PriorityList->currentIndex(), 0));
            }));
    connect(CheckNoOverlap, &QCheckBox::toggled, this,
            store([this](TTavEventPageItem& p) { p.NoOverlap = CheckNoOverlap->isChecked() ? 1 : 0; }));
    connect(AnimationList, &QComboBox::currentIndexChanged, this, store([this](TTavEventPageItem& p) {
                if (AnimationList->currentIndex() < 0)
                    return;
                // Read before the type is overwritten, so that choosing spinning again does not
                // restart a running spin.
                const bool wasSpinning = p.AnimationType == SpinningAnimation;
                p.AnimationType = uint8_t(AnimationList->currentIndex());
                SetPreviewInterval();
                // The spin starts at the facing direction.
                if (p.AnimationType == SpinningAnimation && !wasSpinning)
                    FrameCounter = p.Direction;
            }));
    connect(SpeedList, &QComboBox::currentIndexChanged, this, store([this](TTavEventPageItem& p) {
                if (SpeedList->currentIndex() >= 0)
                    p.MoveSpeed = SpeedList->currentIndex() + 1;
                // The preview runs at the event's speed, so a new speed changes the timer at once.
                SetPreviewInterval();
            }));
    connect(ButtonGraphic, &QPushButton::clicked, this, [this] { ChooseGraphic(); });
    connect(ButtonRoute, &QPushButton::clicked, this, [this] { EditRoute(); });
    connect(ButtonMusic, &QPushButton::clicked, this, [this] {
        // Opens the music picker just for listening: nothing is taken from it, and Apply is not
        // enabled.
        RunPicker(
            FormSelMusic, this, [](TFormSelMusic& Form) { Form.ListenOnly = true; }, [](TFormSelMusic&) {},
            [](QWidget* Form) {
                MoveToOwnerClientPos(Form, EventMusicPickerPos.x(), EventMusicPickerPos.y());
            });
    });
    ScriptList->OnModified = [this] { EnableApply(); };
    // The command list reports a change of the database apart from a change of the commands,
    // because it also has to be saved or dropped when the window closes.
    ScriptList->OnDataBaseChanged = [this] {
        DataBaseWasChanged();
        EnableApply();
    };
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    // Leads to done, which drops database changes that were not applied.
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonApply, &QPushButton::clicked, this, [this] { ButtonApplyClick(); });
}

TFormEDEvent::~TFormEDEvent()
{
    // The controls go while the window is whole: their last focus and change notices find
    // nothing to do.
    FUpdating = true;
    // Deleting the name edit while it has the focus could otherwise still call the command list.
    EditName->OnExit = {};
    PreviewTimer->stop();
    // Direct children are enough, as each of them deletes its own; going deeper would delete the
    // inner controls twice.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

// Page ids run from 1 without gaps and match the tabs, so tab 0 is page 1. The callers treat null
// as "no page".
TTavEventPageItem* TFormEDEvent::CurrentPage() const
{
    return Event.Pages.GetById(PageTabs->currentIndex() + 1);
}

void TFormEDEvent::showEvent(QShowEvent* Ev)
{
    TFormTavBase::showEvent(Ev);
    // Spontaneous show events come from the window system, for example when a minimised window
    // returns. Loading again then would throw the user back to the first page.
    if (!Ev->spontaneous())
        FormShow();
}

void TFormEDEvent::FormShow()
{
    // Set before RefreshAll, which gives the list the commands of the page, so that they are shown
    // with the right event and map.
    ScriptList->SetContext({EventNumber, &Event, MapTree, Map, nullptr});
    {
        // The old value is kept and put back, here and in the Refresh methods, because they can
        // run inside one another; setting false outright would end the protection of an outer one
        // too early.
        const bool was = FUpdating;
        FUpdating = true;
        EditName->setText(CodePageToUnicode(Event.Name));
        // Pads the number to four digits: event 7 appears as ID:0007.
        setWindowTitle(tr("Map Event") + QString::asprintf(" - ID:%.4d", EventNumber));
        while (PageTabs->count() > 0)
            PageTabs->removeTab(0);
        // Stops at the first missing id, so tabs and pages stay in step.
        for (int id = 1; id <= MaxEventPages && Event.Pages.GetById(id); ++id)
            PageTabs->addTab(QString::number(id));
        FUpdating = was;
    }
    NameChanged = false;
    RefreshAll();
    LoadPreview();
    PreviewTimer->start();
    EditName->setFocus();
}

// Brings the window in line with the current page. It has to run after anything that changes which
// page is current or what an id refers to, since the controls and the command list otherwise still
// show the page before.
void TFormEDEvent::RefreshAll()
{
    RefreshPageButtons();
    RefreshConditions();
    RefreshPageSettings();
    RefreshCommandList();
    LoadPreview();
}

void TFormEDEvent::RefreshPageButtons()
{
    const int pages = Event.Pages.GetCount();
    ButtonNewPage->setEnabled(pages < MaxEventPages);
    ButtonCopyPage->setEnabled(CurrentPage() != nullptr);
    // Depends on the clipboard too, which is why CopyPage refreshes the window although it changes
    // nothing in the event.
    ButtonPastePage->setEnabled(pages < MaxEventPages && ClipboardHasBlock(ClipboardFormatEventPage));
    // An event keeps at least one page; DeletePage checks this again itself.
    ButtonDeletePage->setEnabled(pages > 1);
}

void TFormEDEvent::RefreshConditions()
{
    const bool was = FUpdating;
    FUpdating = true;
    const TTavEventPageItem* page = CurrentPage();
    const uint8_t flags = page ? page->Condition.Flags : 0;
    // Ties a check box to its flag and to the controls that make sense just while it is set.
    const struct {
        QCheckBox* Check;
        uint8_t Bit;
        QList<QWidget*> Controls;
    } rows[] = {
        {CheckSwitchA, TTavEventCondition::SwitchAFlag, {SwitchABox}},
        {CheckSwitchB, TTavEventCondition::SwitchBFlag, {SwitchBBox}},
        {CheckVariable,
         TTavEventCondition::VariableFlag,
         {VariableBox, DialVariableValue, LabelVariableValue}},
        {CheckItem, TTavEventCondition::ItemFlag, {ItemList}},
        {CheckHero, TTavEventCondition::HeroFlag, {HeroList}},
        {CheckTimer, TTavEventCondition::TimerFlag, {DialMinutes, LabelMinutes, DialSeconds, LabelSeconds}},
    };
    for (const auto& row : rows) {
        row.Check->setEnabled(page != nullptr);
        row.Check->setChecked(flags & row.Bit);
        SetControlsEnabled(page && (flags & row.Bit), row.Controls);
    }
    // Values are loaded for the conditions that are set. Those of the others stay untouched in the
    // page and appear again when the condition is checked.
    if (page) {
        const TTavEventCondition& c = page->Condition;
        if (flags & TTavEventCondition::SwitchAFlag)
            SwitchABox->SetNumber(c.SwitchAId);
        if (flags & TTavEventCondition::SwitchBFlag)
            SwitchBBox->SetNumber(c.SwitchBId);
        if (flags & TTavEventCondition::VariableFlag) {
            VariableBox->SetNumber(c.VariableId);
            DialVariableValue->SetValue(c.VariableValue);
        }
        if (flags & TTavEventCondition::ItemFlag)
            SelectEntryOfId(ItemList, c.ItemId);
        if (flags & TTavEventCondition::HeroFlag)
            SelectEntryOfId(HeroList, c.HeroId);
        if (flags & TTavEventCondition::TimerFlag) {
            // Splits the stored seconds for the two dials: 125 becomes 2 minutes and 5 seconds.
            DialMinutes->SetValue(c.TimerSeconds / 60);
            DialSeconds->SetValue(c.TimerSeconds % 60);
        }
    }
    FUpdating = was;
}

// Builds the flags anew from the six boxes instead of changing a single bit, so one handler serves
// them all.
void TFormEDEvent::ConditionChecked()
{
    TTavEventPageItem* page = CurrentPage();
    if (FUpdating || !page)
        return;
    uint8_t flags = 0;
    // The position is the bit number, so this order has to agree with the flag constants used in
    // RefreshConditions. Switch A and the variable checked together give bits 0 and 2, that is 1 +
    // 4 = 5.
    const QCheckBox* checks[] = {CheckSwitchA, CheckSwitchB, CheckVariable, CheckItem, CheckHero, CheckTimer};
    for (int bit = 0; bit < 6; ++bit)
        if (checks[bit]->isChecked())
            flags |= uint8_t(1 << bit);
    page->Condition.Flags = flags;
    // Reads the flags back from the page, so it has to follow the assignment; it enables the
    // controls of a newly checked condition and shows the stored values.
    RefreshConditions();
    EnableApply();
}

// Lets the user pick a switch or variable for a condition. Id refers to a field of the current
// page, and the picker works on a copy, so a cancelled choice leaves the page as it was.
void TFormEDEvent::PickNumberFor(TEvCmdNumberBox* Box, int32_t& Id, bool Variable)
{
    int32_t number = Id;
    bool namesChanged = false;
    if (PickNumber(Variable ? TNumberBoxKind::Variable : TNumberBoxKind::Switch, this, number,
                   namesChanged)) {
        Id = number;
        EnableApply();
    }
    // Asked apart from the result, because names can have been changed in the picker even when no
    // number was chosen.
    if (namesChanged)
        DataBaseWasChanged();
    if (DataBaseChanged)
        EnableApply();
    // Writes the number, and a name that may have changed, back into the box.
    RefreshConditions();
}

void TFormEDEvent::RefreshPageSettings()
{
    const bool was = FUpdating;
    FUpdating = true;
    const TTavEventPageItem* page = CurrentPage();
    // The frequency, the route button and the animation list are left out here because they depend
    // on more than the presence of a page; they are set further down.
    for (QWidget* w : std::initializer_list<QWidget*>{CheckTranslucent, MoveTypeList, TriggerList,
                                                      PriorityList, CheckNoOverlap, SpeedList, ButtonGraphic})
        w->setEnabled(page != nullptr);
    if (page) {
        CheckTranslucent->setChecked(page->Translucent != 0);
        // A value beyond the list shows as no selection instead of as a wrong entry. The page
        // keeps the value until the user picks another one.
        MoveTypeList->setCurrentIndex(page->MoveType < MoveTypeList->count() ? page->MoveType : -1);
        TriggerList->setCurrentIndex(page->Trigger < TriggerList->count() ? page->Trigger : -1);
        PriorityList->setCurrentIndex(page->Priority < PriorityList->count() ? page->Priority : -1);
        CheckNoOverlap->setChecked(page->NoOverlap != 0);
        // Speeds count from 1 and list entries from 0, so speed 4 selects entry 3, "Standard".
        SpeedList->setCurrentIndex(page->MoveSpeed >= 1 && page->MoveSpeed <= 6 ? page->MoveSpeed - 1 : -1);
    }
    // Type 0 stays still, so a frequency has no meaning for it.
    const bool moves = page && page->MoveType != 0;
    SetControlsEnabled(moves, {FrequencyList, LabelFrequency});
    if (moves)
        FrequencyList->setCurrentIndex(
            page->MoveFrequency >= 1 && page->MoveFrequency <= 8 ? page->MoveFrequency - 1 : -1);
    // Type 6 is the last entry of the list, the custom route.
    ButtonRoute->setEnabled(page && page->MoveType == 6);
    // An empty name means that the event looks like a tile, or like nothing, and has no animation
    // to choose.
    const bool character = page && !page->GraphicName.empty();
    SetControlsEnabled(character, {AnimationList});
    if (character)
        AnimationList->setCurrentIndex(page->AnimationType < AnimationList->count() ? page->AnimationType
                                                                                    : -1);
    SetPreviewInterval();
    FUpdating = was;
}

// Runs after a change of speed, animation or page. An interval of 0 must not reach the timer,
// which would then fire at every pass of the event loop.
void TFormEDEvent::SetPreviewInterval()
{
    const TTavEventPageItem* page = CurrentPage();
    const int interval = page ? EventPreviewInterval(page->MoveSpeed, page->AnimationType) : 0;
    if (interval > 0)
        PreviewTimer->setInterval(interval);
}

void TFormEDEvent::RefreshCommandList()
{
    const bool was = FUpdating;
    FUpdating = true;
    TTavEventPageItem* page = CurrentPage();
    // The list gets the page's own commands and not a copy, so this has to run again when another
    // page becomes current or the page is deleted.
    ScriptList->SetCommands(page ? &page->Commands : nullptr);
    FUpdating = was;
}

void TFormEDEvent::LoadPreview()
{
    // Cleared first, so a page without a character graphic does not show the one before.
    PreviewSheet.Clear();
    const TTavEventPageItem* page = CurrentPage();
    if (page && !page->GraphicName.empty()) {
        // The name is stored without a folder or a fixed file type, so the file is searched for
        // among the image types of "CharSet".
        const std::string file = FindMaterialFile(page->GraphicName, "CharSet", ImageExtensions);
        // A picture holds four characters in a row: index 6 is column 2, row 1, so its block
        // starts at x = 2 * 72 = 144 and y = 128.
        const int index = page->GraphicIndex;
        // A missing or damaged picture leaves the preview empty.
        PreviewSheet.LoadFromFileAt(
            file, TPoint{(index % 4) * CharacterBlockWidth, (index / 4) * CharacterBlockHeight}, false);
        // Brings the sheet back to the size of one character, whatever the loading left, because
        // PaintPreview takes its cells from fixed places in it.
        PreviewSheet.SetSize(CharacterBlockWidth, CharacterBlockHeight);
    }
    PreviewBox->update();
}

// Draws one of three pictures: a plain field without a page, a tile of the map's tile set when the
// graphic name is empty, or the character. An empty name without a tile set takes the character
// path with a cleared sheet.
void TFormEDEvent::PaintPreview()
{
    const TTavEventPageItem* page = CurrentPage();
    auto fill = [this](uint16_t Colour) {
        FillBoardRect(PreviewBoard, Bounds(0, 0, PreviewWidth, PreviewHeight), Colour);
    };
    const bool tiles = page && page->GraphicName.empty() && Map && Map->ChipSetGraphic.ChipSet();
    if (!page) {
        fill(0);
        return;
    }
    if (!tiles) {
        // The cell's background is see-through, so the board is first filled with the sheet's own
        // colour 0.
        fill(PreviewSheet.ColorTable[0]);
        PreviewSheet.Transparent = true;
        PreviewSheet.Opacity = page->Translucent ? 160 : 255;
        // The still picture: the pattern selects the column of 24 pixels and the direction the row
        // of 32.
        int x = page->Pattern * 24;
        int y = page->Direction * 32;
        // The two stepping types walk on the spot: middle, left, middle, right, that is x = 24, 0,
        // 24, 48.
        if (page->AnimationType == 1 || page->AnimationType == 3) {
            static const int steps[4] = {24, 0, 24, 48};
            x = steps[FrameCounter % 4];
        }
        // The counter replaces the direction, so the figure turns through the four rows; the
        // column stays that of the stored pattern.
        if (page->AnimationType == SpinningAnimation)
            y = (FrameCounter % 4) * 32;
        // Doubles the cell of 24 by 32 and centres it: 4 + 48 + 4 = 56.
        PreviewBoard.StretchDrawSheet(Bounds(4, 0, 48, 64), PreviewSheet, Bounds(x, y, 24, 32));
        return;
    }
    // This is the map's own tile-set graphic and not a copy, so the opacity and the transparency
    // set here have to be put back after drawing, or the map would be drawn with them.
    TTavChipSetGraphic& chips = Map->ChipSetGraphic;
    fill(chips.Sheet().ColorTable[0]);
    chips.SetOpacityStep(page->Translucent ? 3 : 0);
    chips.SetTransparentMode(true);
    // A tile drawn 32 wide and high, centred in the box: 12 + 32 + 12 = 56 and 16 + 32 + 16 = 64.
    chips.DrawTile(PreviewBoard, 12, 16, 32, false, page->UpperTileId(), 0);
    chips.SetOpacityStep(0);
    chips.SetTransparentMode(false);
}

void TFormEDEvent::ChooseGraphic()
{
    TTavEventPageItem* page = CurrentPage();
    if (!page)
        return;
    // The first function fills the picker from the page, the second takes the choice back and the
    // third places the window.
    const bool ok = RunPicker(
        FormSelEvChar, this,
        [this, page](TFormSelEvChar& Form) {
            Form.ChipSetGraphic = Map && Map->ChipSetGraphic.ChipSet() ? &Map->ChipSetGraphic : nullptr;
            Form.FileName = page->GraphicName;
            // GraphicIndex has two meanings: the tile when the name is empty, otherwise the
            // character within the picture. The other index of the picker keeps its own starting
            // value.
            if (page->GraphicName.empty())
                Form.TileIndex = page->GraphicIndex;
            else
                Form.CharIndex = page->GraphicIndex;
            Form.Direction = page->Direction;
            Form.Pattern = page->Pattern;
        },
        [page](TFormSelEvChar& Form) {
            // Must be read before the name is replaced, as the rules below depend on the change
            // from tile to character or back.
            const bool hadName = !page->GraphicName.empty();
            page->GraphicName = Form.FileName;
            const bool hasName = !page->GraphicName.empty();
            page->GraphicIndex = hasName ? Form.CharIndex : Form.TileIndex;
            page->Direction = Form.Direction;
            page->Pattern = Form.Pattern;
            // A character stands on the characters' level, a tile below them.
            if (!hadName && hasName) {
                // Adjusts just the level that belongs to the former kind of graphic. An event
                // above the characters, priority 2, stays there in both directions.
                if (page->Priority == 0)
                    page->Priority = 1;
                page->AnimationType = 0;
            } else if (hadName && !hasName) {
                if (page->Priority == 1)
                    page->Priority = 0;
                page->AnimationType = 0;
            }
        },
        [](QWidget* Form) {
            MoveToOwnerClientPos(Form, EventGraphicPickerPos.x(), EventGraphicPickerPos.y());
        });
    if (!ok)
        return;
    // The choice can have changed the priority and the animation type, and it decides whether the
    // animation list can be used.
    RefreshPageSettings();
    FrameCounter = 0;
    LoadPreview();
    EnableApply();
}

void TFormEDEvent::EditRoute()
{
    TTavEventPageItem* page = CurrentPage();
    if (!page)
        return;
    // Names can be changed in the route window even if the route itself is not accepted, so they
    // are reported apart from the result.
    bool namesChanged = false;
    if (EditPageMoveRoute(this, EventRoutePos, *page, namesChanged)) {
        EnableApply();
        RefreshPageSettings();
    }
    if (namesChanged)
        DataBaseWasChanged();
    if (DataBaseChanged)
        EnableApply();
}

// The tab is added at the end wherever the page was inserted, since tabs carry nothing but their
// number. With three pages and a new one after page 1, tab "4" appears and index 1 is selected for
// the new page 2. The caller has to refresh the window, as the tab signal is held back here.
void TFormEDEvent::AddPageTab(int SelectIndex)
{
    const bool was = FUpdating;
    FUpdating = true;
    PageTabs->addTab(QString::number(PageTabs->count() + 1));
    PageTabs->setCurrentIndex(SelectIndex);
    FUpdating = was;
}

void TFormEDEvent::NewPage()
{
    if (Event.Pages.GetCount() >= MaxEventPages)
        return;
    TTavEventPageItem* current = CurrentPage();
    // The new page goes directly after the current one, and the pages behind it move up by one id:
    // with page 2 current it becomes page 3. The current page is still read after this call, so
    // the insertion has to leave existing page objects in place.
    TTavEventPageItem* page = Event.Pages.InsertShift(current ? current->Id + 1 : 1);
    // The new page moves as the current one and looks like it; its conditions and commands
    // start as a new page's.
    if (current) {
        page->GraphicName = current->GraphicName;
        page->GraphicIndex = current->GraphicIndex;
        page->Direction = current->Direction;
        page->Pattern = current->Pattern;
        page->Translucent = current->Translucent;
        page->MoveType = current->MoveType;
        page->MoveFrequency = current->MoveFrequency;
        page->Trigger = current->Trigger;
        page->Priority = current->Priority;
        page->NoOverlap = current->NoOverlap;
        page->AnimationType = current->AnimationType;
        page->MoveSpeed = current->MoveSpeed;
        page->MoveRoute.Assign(current->MoveRoute);
    }
    AddPageTab(page->Id - 1);
    RefreshAll();
    EnableApply();
}

// Changes nothing in the event, so Apply stays as it is.
void TFormEDEvent::CopyPage()
{
    if (TTavEventPageItem* page = CurrentPage())
        page->CopyToClipboard(ClipboardFormatEventPage);
    RefreshAll();
}

void TFormEDEvent::PastePage()
{
    if (Event.Pages.GetCount() >= MaxEventPages)
        return;
    // Read into a scratch page first: a damaged block pastes nothing.
    TTavEventPageItem read(0);
    try {
        TMemoryStream records;
        uint32_t count = 0;
        // The block must hold exactly one page; with none or several nothing is pasted.
        if (!ReadCatalogClipboardBlock(ClipboardFormatEventPage, records, count) || count != 1)
            return;
        read.LoadFromStream(records);
        // Bytes left over after the page also mean that the block does not have the expected form.
        if (records.Position() != records.Size())
            return;
    } catch (const EStreamError&) {
        return;
    }
    const TTavEventPageItem* current = CurrentPage();
    // Reached after the whole block has been read, so a failed paste leaves neither an empty page
    // nor a tab behind.
    TTavEventPageItem* page = Event.Pages.InsertShift(current ? current->Id + 1 : 1);
    AddPageTab(page->Id - 1);
    page->Assign(read);
    RefreshAll();
    EnableApply();
}

// Removes the current page and closes the gap in the ids. The last tab goes, not the selected one,
// because the remaining pages are numbered from 1 again.
void TFormEDEvent::DeletePage()
{
    const int pages = Event.Pages.GetCount();
    const TTavEventPageItem* current = CurrentPage();
    if (pages <= 1 || !current)
        return;
    const int index = PageTabs->currentIndex();
    Event.Pages.RemoveShift(current->Id);
    const bool was = FUpdating;
    FUpdating = true;
    PageTabs->removeTab(PageTabs->count() - 1);
    // Keeps the position, which now shows the page that followed. After deleting the last of four
    // pages, index 3 is past the end and becomes 2.
    PageTabs->setCurrentIndex(std::min(index, PageTabs->count() - 1));
    FUpdating = was;
    RefreshAll();
    EnableApply();
}

void TFormEDEvent::StepPage(int Delta)
{
    const int count = PageTabs->count();
    if (count < 2)
        return;
    // Wraps around at both ends. Adding the count keeps the sum from going below zero: with three
    // tabs, one step back from index 0 gives (0 - 1 + 3) % 3 = 2. The tab signal then refreshes
    // the window.
    PageTabs->setCurrentIndex((PageTabs->currentIndex() + Delta + count) % count);
    PageTabs->setFocus();
}

void TFormEDEvent::EnableApply()
{
    ButtonApply->setEnabled(true);
}

// Notes that the database differs from its saved state, which Apply and done act on, and refreshes
// the window so that changed names show.
void TFormEDEvent::DataBaseWasChanged()
{
    DataBaseChanged = true;
    RefreshAll();
}

// Passes the event on first and then saves the database. Clearing the flag tells done that nothing
// is left to drop.
void TFormEDEvent::Apply()
{
    if (OnApply)
        OnApply(*this);
    if (DataBaseChanged && DataBase)
        DataBase->Save();
    DataBaseChanged = false;
}

void TFormEDEvent::ButtonOkClick()
{
    // Has to come before accept: done would otherwise still find the flag set and reload the
    // database over the changes.
    Apply();
    accept();
}

void TFormEDEvent::ButtonApplyClick()
{
    Apply();
    // Stays disabled until the next change calls EnableApply.
    ButtonApply->setEnabled(false);
}

// Both accept and reject end here, so this is the one place that cleans up after the window.
void TFormEDEvent::done(int Result)
{
    PreviewTimer->stop();
    TFormTavBase::done(Result);
    // Redraws the owner at once, so that the closed dialog does not leave a hole in it while the
    // database loads.
    if (QWidget* owner = parentWidget())
        owner->window()->repaint();
    if (DataBaseChanged && DataBase) {
        // Drops the database changes made from this window since the last OK or Apply; the
        // map's tile-set picture points into the database and is bound again.
        DataBaseChanged = false;
        DataBase->Load();
        if (Map)
            Map->ReloadChipSetGraphic();
    }
}

// ---- Hooks of the map editor's event layer

namespace {

// Runs the window for one request. The form works on its own copy of the event, so the caller gets
// changes through OnApply alone, once for each OK or Apply; closing in another way passes nothing
// on.
void RunEventEditor(TEventEditRequest& Request)
{
    auto form = std::make_unique<TFormEDEvent>(Request.Owner);
    CenterOnOwner(form.get());
    // Refers to the request instead of copying it, which holds because the window is modal and
    // gone before this function returns.
    form->OnApply = [&Request](TFormEDEvent& Form) {
        if (Request.OnApply)
            Request.OnApply(Form.Event);
    };
    {
        // Covers just the copying; the block ends it before the window opens.
        THourglass hourglass;
        form->MapTree = Request.MapTree;
        form->Map = Request.Map;
        form->EventNumber = Request.EventNumber;
        // Without an event in the request the form starts with its own fresh one.
        if (Request.Event)
            form->Event.Assign(*Request.Event);
    }
    form->ButtonApply->setEnabled(Request.ApplyEnabled);
    ExecModal(*form);
}

// Opens the dialog that belongs to a command code. A code without a dialog, or a request without
// lines, returns false just like a cancelled dialog.
bool RunCommandDialog(TCommandDialogRequest& Request)
{
    const TEvCmdDialogFactory factory = FindEvCmdDialog(Request.Code);
    if (!factory || !Request.Lines)
        return false;
    std::unique_ptr<TFormEvCmdBase> dialog = factory(Request.Owner);
    CenterOnOwner(dialog.get());
    dialog->Lines = Request.Lines;
    dialog->EventNumber = Request.EventNumber;
    dialog->Event = Request.Event;
    dialog->MapTree = Request.MapTree;
    dialog->Map = Request.Map;
    // Reports a changed database from its destructor, so that it also reaches the request when the
    // dialog is cancelled or throws. It is declared after the dialog and therefore goes before it,
    // while the flag can still be read. A flag that was already set stays set.
    struct TReport {
        TFormEvCmdBase& Dialog;
        bool& Changed;
        ~TReport() { Changed = Changed || Dialog.DataBaseChanged; }
    } report{*dialog, Request.DataBaseChanged};
    return dialog->Execute();
}

} // namespace

// Hands the event layer the two functions above, so it can open these windows without knowing
// their classes. It has to run before the first event or command is edited.
void InstallEventLayerHooks()
{
    SetEventLayerHooks({&RunEventEditor, &RunCommandDialog});
}
