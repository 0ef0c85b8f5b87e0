/*
 * Shows the commands as grids of buttons and runs the dialog behind a button or behind a given
 * line. Both pickers share one base class and differ in the functions that map between button
 * index and command code, in the context they hand over and in the remembered button. RunButton
 * and EditCommand each find the factory and end in RunDialog, which lets the dialog work directly
 * on the picker's Lines. The picker's context must be set before that, as it is copied into the
 * dialog just before it runs.
 */
#include "EvCmdList.h"

#include "ButtonList.h"
#include "EvCmdCodes.h"
#include "FormPlacement.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>

int LastCommandIndex = 0;
int LastBattleCommandIndex = 0;

// A space goes before a capital that follows a lower-case letter or digit, or that follows a
// capital and starts a word. "HPValue" gives "HP Value": V follows P and has a lower-case letter
// after it, while P has a capital after it and stays joined to H.
QString EvCmdButtonCaption(const TEvCmdInfo& Info)
{
    // "ChangeHP" -> "Change HP", "GetTerrainID" -> "Get Terrain ID".
    const std::string name = Info.Name;
    std::string words;
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (i > 0 && std::isupper(c)) {
            const unsigned char before = static_cast<unsigned char>(name[i - 1]);
            const bool nextLower =
                i + 1 < name.size() && std::islower(static_cast<unsigned char>(name[i + 1]));
            if (std::islower(before) || std::isdigit(before) || (std::isupper(before) && nextLower))
                words += ' ';
        }
        words += static_cast<char>(c);
    }
    QString caption = QCoreApplication::translate("EvCmd", words.c_str());
    if (Info.Window != TEvCmdWindow::WrittenAtOnce)
        caption += QStringLiteral("...");
    return caption;
}

TEvCmdDialogFactory CommandDialogClass(int Index)
{
    // Code 0 marks an index without a command, so it gives an empty factory instead of a registry
    // search.
    const int32_t code = MapPickerCode(Index);
    return code == 0 ? TEvCmdDialogFactory{} : FindEvCmdDialog(code);
}

TEvCmdDialogFactory BattleCommandDialogClass(int Index)
{
    const int32_t code = BattlePickerCode(Index);
    return code == 0 ? TEvCmdDialogFactory{} : FindEvCmdDialog(code);
}

namespace {

constexpr int PickerButtonWidth = 150;
constexpr int PickerButtonHeight = 24;
constexpr int PickerColumns = 3;
// Room beside a caption: the button's bevel and focus frame, and a little air.
constexpr int PickerCaptionMargin = 16;

} // namespace

// ---- Both pickers

TEvCmdPickerBase::TEvCmdPickerBase(QWidget* Owner, TIndexOf IndexOf, TCodeAt CodeAt)
    : QDialog(Owner), FIndexOf(IndexOf), FCodeAt(CodeAt)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

void TEvCmdPickerBase::FillButtons(TButtonList& List, int First) const
{
    QStringList captions;
    std::vector<bool> enabled;
    for (int i = 0; i < EvCmdButtonsPerPage; ++i) {
        // An index without a command still takes its place, with an empty caption and a disabled
        // button, so that positions keep matching the indexes.
        const TEvCmdInfo* info = FindEvCmd(FCodeAt(First + i));
        captions << (info ? EvCmdButtonCaption(*info) : QString());
        enabled.push_back(info && HasEvCmdDialog(info->Code));
    }
    const int width = ButtonWidth(List.fontMetrics());
    List.SetButtonWidth(width);
    List.SetButtonHeight(PickerButtonHeight);
    List.SetItems(captions);
    List.SetClientSize(PickerColumns * width, (EvCmdButtonsPerPage / PickerColumns) * PickerButtonHeight);
    // The picker's layout keeps the grid at that size.
    List.setFixedSize(List.size());
    for (int i = 0; i < EvCmdButtonsPerPage; ++i)
        List.SetButtonEnabled(i, enabled[static_cast<size_t>(i)]);
}

int TEvCmdPickerBase::ButtonWidth(const QFontMetrics& Metrics) const
{
    // One width for every page, wide enough for the longest caption at the font in use.
    int width = PickerButtonWidth;
    // Measures the captions of all pages rather than the one being filled, so the pages come out
    // equally wide. A caption of 140 needs 156 and widens the buttons; one of 130 needs 146 and
    // leaves them at 150.
    for (int i = 0; i < MapPickerButtonCount; ++i)
        if (const TEvCmdInfo* info = FindEvCmd(FCodeAt(i)))
            width =
                std::max(width, Metrics.horizontalAdvance(EvCmdButtonCaption(*info)) + PickerCaptionMargin);
    return width;
}

QPushButton* TEvCmdPickerBase::AddCancelRow(QVBoxLayout& Layout)
{
    auto* cancel = new QPushButton(tr("Cancel"), this);
    // Enter belongs to the button grid: it must not press Cancel.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cancel);
    Layout.addLayout(row);
    return cancel;
}

void TEvCmdPickerBase::showEvent(QShowEvent* Ev)
{
    QDialog::showEvent(Ev);
    // A spontaneous show comes from the window system, such as restoring a minimized window, and
    // must not move the focus back to the remembered button.
    if (!Ev->spontaneous())
        FormShow();
}

bool TEvCmdPickerBase::EditCommand()
{
    const int32_t code = Lines.GetCount() > 0 ? Lines.GetLine(0)->Code : EvCmd::EndOfCommands;
    if (FIndexOf(code) < 0)
        return false;
    const TEvCmdDialogFactory factory = FindEvCmdDialog(code);
    return factory && RunDialog(factory);
}

void TEvCmdPickerBase::RunButton(int Index)
{
    const int32_t code = FCodeAt(Index);
    const TEvCmdDialogFactory factory = code == 0 ? TEvCmdDialogFactory{} : FindEvCmdDialog(code);
    if (!factory)
        return;
    // Cleared so that the dialog starts a new command instead of reading an old line; done only
    // once a dialog is known to exist.
    Lines.Clear();
    if (RunDialog(factory))
        accept();
}

// Creates the dialog owned by the picker, centres it, hands it the context and runs it. A
// database change the dialog reports reaches the picker whatever the dialog returned, also
// when an error leaves it; the dialog is released in every case.
bool TEvCmdPickerBase::RunDialog(const TEvCmdDialogFactory& Factory)
{
    std::unique_ptr<TFormEvCmdBase> dialog = Factory(this);
    CenterOnOwner(dialog.get());
    // Set before Execute, since a dialog reads Lines when it is shown.
    dialog->Lines = &Lines;
    HandContext(*dialog);
    bool confirmed = false;
    try {
        confirmed = dialog->Execute();
    } catch (...) {
        if (dialog->DataBaseChanged)
            DataBaseChanged = true;
        throw;
    }
    if (dialog->DataBaseChanged)
        DataBaseChanged = true;
    return confirmed;
}

// ---- Map and common events

TFormEvCmdList::TFormEvCmdList(QWidget* Owner) : TEvCmdPickerBase(Owner, MapPickerIndex, MapPickerCode)
{
    setWindowTitle(tr("Event Commands"));
    auto* layout = new QVBoxLayout(this);
    // Ties the window to the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    PageControl1 = new QTabWidget(this);
    for (int page = 0; page < 3; ++page) {
        auto* list = new TButtonList(PageControl1);
        FillButtons(*list, page * EvCmdButtonsPerPage);
        // The page is captured by value, as the list reports only an index within its own page.
        list->OnButtonClick = [this, page](QObject*, int Index) { ButtonListButtonClick(page, Index); };
        ButtonLists[static_cast<size_t>(page)] = list;
        PageControl1->addTab(list, QString::number(page + 1));
    }
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1->tabBar()->setFocus(); });
    layout->addWidget(PageControl1);
    ButtonCancel = AddCancelRow(*layout);
}

void TFormEvCmdList::HandContext(TFormEvCmdBase& Dialog)
{
    Dialog.EventNumber = EventNumber;
    Dialog.Event = Event;
    Dialog.MapTree = MapTree;
    Dialog.Map = Map;
}

void TFormEvCmdList::FormShow()
{
    // A remembered index of 47 opens page 1, counted from 0, at button 17; one out of range falls
    // back to the first button.
    const int index = LastCommandIndex >= 0 && LastCommandIndex < MapPickerButtonCount ? LastCommandIndex : 0;
    const int page = index / EvCmdButtonsPerPage;
    PageControl1->setCurrentIndex(page);
    TButtonList* list = ButtonLists[static_cast<size_t>(page)];
    list->SetFocusIndex(index % EvCmdButtonsPerPage);
    // Comes after the page change, whose handler moves the focus to the tab bar.
    list->setFocus();
}

void TFormEvCmdList::ButtonListButtonClick(int Page, int Button)
{
    // Stored before the dialog runs, so the button is remembered after a cancel too. Button 17 of
    // page 1 gives 1 * 30 + 17 = 47.
    LastCommandIndex = Page * EvCmdButtonsPerPage + Button;
    RunButton(LastCommandIndex);
}

// ---- Battle events

TFormEvCmdList2::TFormEvCmdList2(QWidget* Owner)
    : TEvCmdPickerBase(Owner, BattlePickerIndex, BattlePickerCode)
{
    setWindowTitle(tr("Battle Event Commands"));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ButtonList1 = new TButtonList(this);
    FillButtons(*ButtonList1, 0);
    ButtonList1->OnButtonClick = [this](QObject*, int Index) { ButtonListButtonClick(Index); };
    layout->addWidget(ButtonList1);
    ButtonCancel = AddCancelRow(*layout);
}

void TFormEvCmdList2::HandContext(TFormEvCmdBase& Dialog)
{
    Dialog.MonsterGroup = MonsterGroup;
}

void TFormEvCmdList2::FormShow()
{
    const int index = LastBattleCommandIndex >= 0 && LastBattleCommandIndex < BattlePickerButtonCount
                          ? LastBattleCommandIndex
                          : 0;
    ButtonList1->SetFocusIndex(index);
    ButtonList1->setFocus();
}

void TFormEvCmdList2::ButtonListButtonClick(int Button)
{
    // There is a single page, so the button number is already the command index.
    LastBattleCommandIndex = Button;
    RunButton(Button);
}
