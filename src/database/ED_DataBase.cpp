/*
 * Drives a tabbed editor in which at most one page is reachable at a time. Mouse, keyboard and the
 * first show all end in TabControlChange, which releases the old page and has ShowPage build the
 * next one from DataBasePageClasses. The pages share the global DataBase, and their change reports
 * do no more than enable Apply. Leaving by any route runs done, which drops the page before the
 * data is read again. FActivated holds page building back until the window is shown, and FClosing
 * blocks it while the window closes.
 */
#include "ED_DataBase.h"

#include "ED_Animation.h"
#include "ED_Attrib.h"
#include "ED_ChipSet.h"
#include "ED_CommonEvent.h"
#include "ED_Ground.h"
#include "ED_Item.h"
#include "ED_MonGroup.h"
#include "ED_Monster.h"
#include "ED_Player.h"
#include "ED_Skill.h"
#include "ED_FormParts.h"
#include "ED_Status.h"
#include "ED_System.h"
#include "ED_Vocabulary.h"
#include "FormPlacement.h"
#include "Hourglass.h"
#include "ImageButtons.h"
#include "PickerProtocol.h"
#include "SelMusic.h"
#include "TD_DataBase.h"
#include "Utilities.h"

#include <QAction>
#include <QProxyStyle>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>

#include <algorithm>
#include <exception>

namespace {

// Gives every page constructor the same plain function type, since a constructor's address cannot
// be taken and the table needs one pointer type for all tabs.
template <class TPage> TFormDataBaseBase* CreatePage(QWidget* Owner)
{
    return new TPage(Owner);
}

// Uses repaint, not update, so the owner is drawn at once and not at the next turn of the event
// loop. A form without a parent is left alone.
void RepaintOwner(QWidget* Form)
{
    if (QWidget* owner = Form->parentWidget())
        owner->repaint();
}

// The text of what() is taken to be in the system's 8-bit encoding, so it is converted from that
// and not from UTF-8.
void ShowException(const std::exception& Error, QWidget* Owner)
{
    ShowErrorBox(QString::fromLocal8Bit(Error.what()), Owner);
}

// The thirteen tabs in one row of the window's width: each tab's room beside its caption is the
// style's, or less where that is needed for every tab to show, down to a small margin.
class TFittedTabStyle : public QProxyStyle {
public:
    // Shares what the captions leave of the bar among the tabs. With 13 tabs on a 777 pixel bar
    // and captions of 600 in total, (777 - 600) / 13 gives 13 pixels each, or the style's room if
    // that is smaller. Captions of 700 would give 5, which is raised to 8.
    int pixelMetric(PixelMetric Metric, const QStyleOption* Option, const QWidget* Widget) const override
    {
        const int room = QProxyStyle::pixelMetric(Metric, Option, Widget);
        auto* bar = qobject_cast<const QTabBar*>(Widget);
        // Other metrics and other widgets keep the style's value. The count test also prevents a
        // division by zero while the bar has no tabs.
        if (Metric != PM_TabBarTabHSpace || !bar || bar->count() == 0)
            return room;
        int captions = 0;
        for (int i = 0; i < bar->count(); ++i)
            captions += bar->fontMetrics().size(Qt::TextShowMnemonic, bar->tabText(i)).width();
        constexpr int SmallestRoom = 8;
        // The inner min keeps the lower bound from exceeding the upper one, which std::clamp
        // requires: a style room of 6 gives the bounds 6 and 6.
        return std::clamp((bar->width() - captions) / bar->count(), std::min(SmallestRoom, room), room);
    }
};

} // namespace

// Tabs whose page is not built yet stay disabled.
const std::array<TDataBasePageClass, DataBasePageCount> DataBasePageClasses{{
    {QT_TRANSLATE_NOOP("TFormDataBase", "Heroes"), &CreatePage<TFormEDPlayer>},
    {QT_TRANSLATE_NOOP("TFormDataBase", "Skills"), &CreatePage<TFormEDSkill>},
    {QT_TRANSLATE_NOOP("TFormDataBase", "Items"), &CreatePage<TFormEDItem>},
    {QT_TRANSLATE_NOOP("TFormDataBase", "Monsters"), &CreatePage<TFormEDMonster>},
    {QT_TRANSLATE_NOOP("TFormDataBase", "Groups"), &CreatePage<TFormEDMonGroup>},
    {QT_TRANSLATE_NOOP("TFormDataBase", "Attributes"), &CreatePage<TFormEDAttrib>},
    {QT_TRANSLATE_NOOP("TFormDataBase", "Conditions"), &CreatePage<TFormEDStatus>},
    {QT_TRANSLATE_NOOP("TFormDataBase", "Animations"), &CreatePage<TFormEDAnimation>},
    {QT_TRANSLATE_NOOP("TFormDataBase", "Terrain"), &CreatePage<TFormEDGround>},
    {QT_TRANSLATE_NOOP("TFormDataBase", "Chipsets"), &CreatePage<TFormEDChipSet>},
    {QT_TRANSLATE_NOOP("TFormDataBase", "Vocabulary"), &CreatePage<TFormEDVocabulary>},
    {QT_TRANSLATE_NOOP("TFormDataBase", "System"), &CreatePage<TFormEDSystem>},
    {QT_TRANSLATE_NOOP("TFormDataBase", "Events"), &CreatePage<TFormEDCommonEvent>},
}};

// QPointer turns null by itself when a page is destroyed, for instance together with its parent
// Foundation, so a slot cannot keep a dangling pointer.
std::array<QPointer<TFormDataBaseBase>, DataBasePageCount> DataBasePageForms;
int LastDataBaseTab = 0;

TFormDataBase::TFormDataBase(QWidget* Owner) : TFormTavBase(Owner)
{
    setObjectName(QStringLiteral("FormDataBase"));
    setWindowTitle(tr("Database"));
    setFixedSize(793, 553);

    TabControl = new QTabBar(this);
    TabControl->setObjectName(QStringLiteral("TabControl"));
    TabControl->setGeometry(8, 8, 777, 24);
    // The tabs share the bar's width; a larger font elides captions instead of hiding tabs
    // behind scroll arrows.
    TabControl->setExpanding(true);
    TabControl->setUsesScrollButtons(false);
    TabControl->setElideMode(Qt::ElideRight);
    // setStyle does not take ownership of the style, so the bar is made its parent and deletes it.
    auto* tabStyle = new TFittedTabStyle;
    tabStyle->setParent(TabControl);
    TabControl->setStyle(tabStyle);
    for (int i = 0; i < DataBasePageCount; ++i) {
        TabControl->addTab(tr(DataBasePageClasses[size_t(i)].Caption));
        if (!PageAvailable(i)) {
            TabControl->setTabEnabled(i, false);
            TabControl->setTabToolTip(i, tr("This page is not available yet."));
        }
    }
    Foundation = new QWidget(this);
    Foundation->setObjectName(QStringLiteral("Foundation"));
    Foundation->setGeometry(12, 32, DataBasePageWidth, DataBasePageHeight);

    MenuButtonMusic = new TMenuButton(this);
    MenuButtonMusic->setObjectName(QStringLiteral("MenuButtonMusic"));
    MenuButtonMusic->setGeometry(8, 520, 26, 25);
    MenuButtonMusic->SetFlat(true);
    MenuButtonMusic->setToolTip(tr("Listen to music"));
    ButtonOk = AddButton(this, tr("OK"), 408, 520, 89);
    ButtonOk->setDefault(true);
    ButtonCancel = AddButton(this, tr("Cancel"), 504, 520, 89);
    ButtonApply = AddButton(this, tr("&Apply"), 600, 520, 89);
    // There is nothing to write until a page reports its first change through EnableApply.
    ButtonApply->setEnabled(false);

    // The window context lets these keys work whichever control of the page has the focus.
    auto newAction = [this](QKeySequence Key) {
        auto* action = new QAction(this);
        action->setShortcut(Key);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        return action;
    };
    Action_F4 = newAction(QKeySequence(Qt::Key_F4));
    Action_CtrlF4 = newAction(QKeySequence(Qt::CTRL | Qt::Key_F4));
    Action_F5 = newAction(QKeySequence(Qt::Key_F5));
    Action_CtrlF5 = newAction(QKeySequence(Qt::CTRL | Qt::Key_F5));
    Action_CtrlTab = newAction(QKeySequence(Qt::CTRL | Qt::Key_Tab));
    // Qt reports Tab pressed with Shift as Key_Backtab, so a shortcut on Key_Tab would not match
    // here.
    Action_ShiftCtrlTab = newAction(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Backtab));

    // Connected after the tabs were added, because adding the first tab selects it and emits
    // currentChanged.
    connect(TabControl, &QTabBar::currentChanged, this, [this] { TabControlChange(); });
    connect(ButtonOk, &QPushButton::clicked, this, &TFormDataBase::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonApply, &QPushButton::clicked, this, &TFormDataBase::ButtonApplyClick);
    connect(Action_F4, &QAction::triggered, this, &TFormDataBase::Action_F4Execute);
    connect(Action_CtrlF4, &QAction::triggered, this, &TFormDataBase::Action_F4Execute);
    connect(Action_F5, &QAction::triggered, this, &TFormDataBase::Action_F5Execute);
    connect(Action_CtrlF5, &QAction::triggered, this, &TFormDataBase::Action_F5Execute);
    connect(Action_CtrlTab, &QAction::triggered, this, &TFormDataBase::Action_CtrlTabExecute);
    connect(Action_ShiftCtrlTab, &QAction::triggered, this, &TFormDataBase::Action_ShiftCtrlTabExecute);
    MenuButtonMusic->OnClick = [this](QObject*) { MenuButtonMusicClick(); };
}

// A window that was never shown leaves the remembered tab alone; its index would just be the one
// the constructor produced. The tab bar is still valid here, as child widgets are deleted after
// this body.
TFormDataBase::~TFormDataBase()
{
    if (FActivated)
        LastDataBaseTab = TabControl->currentIndex();
}

// The range is tested before the table is read, so an index of -1, which the tab bar gives when
// nothing is selected, is answered with false.
bool TFormDataBase::PageAvailable(int Tab)
{
    return Tab >= 0 && Tab < DataBasePageCount && DataBasePageClasses[size_t(Tab)].Create;
}

// Tries each tab once at most and gives -1 if none has a page. The double remainder wraps both
// ways, since C++ keeps the sign of a negative operand: -1 becomes (-1 + 13) % 13 = 12, and 13
// becomes 0.
int TFormDataBase::AvailableTab(int Tab, int Step)
{
    for (int n = 0; n < DataBasePageCount; ++n) {
        Tab = (Tab % DataBasePageCount + DataBasePageCount) % DataBasePageCount;
        if (PageAvailable(Tab))
            return Tab;
        Tab += Step;
    }
    return -1;
}

// Also null when building the page failed, so F4 and F5 then do nothing.
TFormDataBaseBase* TFormDataBase::CurrentPage() const
{
    const int tab = TabControl->currentIndex();
    return tab >= 0 && tab < DataBasePageCount ? DataBasePageForms[size_t(tab)].data() : nullptr;
}

void TFormDataBase::showEvent(QShowEvent* Event)
{
    TFormTavBase::showEvent(Event);
    // Spontaneous show events come from the window system, such as a restore after minimizing, and
    // must not start the page again.
    if (!FActivated && !Event->spontaneous())
        FormActivate();
}

void TFormDataBase::FormActivate()
{
    // Set before SelectTab, because TabControlChange returns at once while it is false.
    FActivated = true;
    // Draws the frame now, since building the page keeps the event loop waiting.
    repaint();
    // A remembered tab whose page is not available gives the next one that is.
    const int tab = AvailableTab(LastDataBaseTab, 1);
    if (tab < 0)
        return;
    SelectTab(tab);
}

void TFormDataBase::SelectTab(int Tab)
{
    if (Tab < 0)
        return;
    // Selecting the tab that is already current emits no signal, so the handler is called
    // directly. This is the usual path on first show when the remembered tab is 0.
    if (TabControl->currentIndex() == Tab) {
        TabControlChange();
        return;
    }
    // The change signal builds the page.
    TabControl->setCurrentIndex(Tab);
}

void TFormDataBase::TabControlChange()
{
    if (!FActivated || FClosing)
        return;
    const int tab = TabControl->currentIndex();
    if (tab < 0)
        return;
    THourglass hourglass;
    // The page area stays hidden during the exchange, so neither the old page nor a half-built one
    // is seen. Both ways out below show it again.
    Foundation->hide();
    TabControl->setFocus();
    ReleasePages();
    try {
        ShowPage();
    } catch (const std::exception& Error) {
        // The tab stays selected without a page; the program goes on.
        Foundation->show();
        ShowException(Error, this);
        return;
    }
    Foundation->show();
}

void TFormDataBase::ShowPage()
{
    const int tab = TabControl->currentIndex();
    if (!PageAvailable(tab))
        return;
    TFormDataBaseBase* page = DataBasePageClasses[size_t(tab)].Create(Foundation);
    // Stored after Create has returned: if the constructor throws, the slot stays null and
    // CurrentPage reports no page.
    DataBasePageForms[size_t(tab)] = page;
    page->setGeometry(Foundation->rect());
    // Before the page is first shown: the common events page's command texts need the map.
    page->MapTree = MapTree;
    page->Map = Map;
    page->show();
    // Only now, so that what a page changes while it is built never enables Apply.
    page->OnModified = [this](QObject* Sender) { EnableApply(Sender); };
}

// Cuts a page off at once but lets the event loop delete it later, since one of its own handlers
// may still be on the call stack. Clearing OnModified stops late reports to the window, and
// clearing the slot hides the page from CurrentPage.
void TFormDataBase::ReleasePages()
{
    for (auto& page : DataBasePageForms) {
        if (!page)
            continue;
        page->hide();
        page->OnModified = nullptr;
        page->deleteLater();
        page = nullptr;
    }
}

void TFormDataBase::EnableApply(QObject*)
{
    ButtonApply->setEnabled(true);
}

// Having no database counts as success, so OK can still close the window.
bool TFormDataBase::SaveDataBase()
{
    if (!DataBase)
        return true;
    try {
        DataBase->Save();
        return true;
    } catch (const std::exception& Error) {
        ShowException(Error, this);
        return false;
    }
}

void TFormDataBase::ButtonOkClick()
{
    // A failed write keeps the window open with every edit, since closing reloads the file.
    if (!SaveDataBase())
        return;
    accept();
}

void TFormDataBase::ButtonApplyClick()
{
    // After a failed write Apply stays enabled and can be tried again.
    if (SaveDataBase())
        ButtonApply->setEnabled(false);
}

void TFormDataBase::done(int Result)
{
    if (FClosing)
        return;
    // Makes a nested call to done return and TabControlChange ignore tab signals until closing is
    // finished.
    FClosing = true;
    ReleasePages();
    TFormTavBase::done(Result);
    // The base call has hidden the dialog by now; the owner is redrawn before the load so that no
    // remains of the window stay visible meanwhile.
    RepaintOwner(this);
    if (DataBase)
        DataBase->Load();
    FClosing = false;
}

void TFormDataBase::Action_F4Execute()
{
    if (TFormDataBaseBase* page = CurrentPage())
        page->SelectPrevious();
}

void TFormDataBase::Action_F5Execute()
{
    if (TFormDataBaseBase* page = CurrentPage())
        page->SelectNext();
}

void TFormDataBase::Action_CtrlTabExecute()
{
    const int tab = TabControl->currentIndex();
    // Tab 12 wraps to 0, and -1 (no selection) also gives 0. AvailableTab then skips disabled tabs
    // forwards.
    SelectTab(AvailableTab(tab < DataBasePageCount - 1 ? tab + 1 : 0, 1));
}

void TFormDataBase::Action_ShiftCtrlTabExecute()
{
    const int tab = TabControl->currentIndex();
    // Tabs 0 and -1 both give 12, and the step of -1 skips disabled tabs backwards.
    SelectTab(AvailableTab(tab <= 0 ? DataBasePageCount - 1 : tab - 1, -1));
}

void TFormDataBase::MenuButtonMusicClick()
{
    // ListenOnly is set on the form, and the empty callback takes nothing from it, so no page or
    // record is changed here.
    RunPicker(
        FormSelMusic, this, [](TFormSelMusic& Form) { Form.ListenOnly = true; }, [](TFormSelMusic&) {},
        [](QWidget* Form) { MoveToOwnerClientPos(Form, 8, 176); });
}
