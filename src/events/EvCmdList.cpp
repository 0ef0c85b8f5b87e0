#include "EvCmdList.h"

#include "ButtonList.h"
#include "EvCmdCodes.h"
#include "FormPlacement.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cctype>

int LastCommandIndex = 0;
int LastBattleCommandIndex = 0;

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

struct TEvCmdContext {
    TTavEventScriptList* Lines = nullptr;
    int32_t EventNumber = 0;
    TTavEventItem* Event = nullptr;
    TTavMapTree* MapTree = nullptr;
    TTavMap* Map = nullptr;
    TTavMonGroupItem* MonsterGroup = nullptr;
};

// Creates the dialog owned by the picker, centres it, hands it the context and runs it. A
// database change the dialog reports reaches the picker whatever the dialog returned, also
// when an error leaves it; the dialog is released in every case.
bool RunEvCmdDialog(QDialog& Picker, const TEvCmdDialogFactory& Factory, const TEvCmdContext& Context,
                    bool& DataBaseChanged)
{
    std::unique_ptr<TFormEvCmdBase> dialog = Factory(&Picker);
    CenterOnOwner(dialog.get());
    dialog->Lines = Context.Lines;
    dialog->EventNumber = Context.EventNumber;
    dialog->Event = Context.Event;
    dialog->MapTree = Context.MapTree;
    dialog->Map = Context.Map;
    dialog->MonsterGroup = Context.MonsterGroup;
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

// Fills a button list with the captions of a picker page; a command without a dialog gets a
// disabled button.
void FillButtons(TButtonList& List, int First, int32_t (*CodeAt)(int))
{
    QStringList captions;
    std::vector<bool> enabled;
    for (int i = 0; i < EvCmdButtonsPerPage; ++i) {
        const TEvCmdInfo* info = FindEvCmd(CodeAt(First + i));
        captions << (info ? EvCmdButtonCaption(*info) : QString());
        enabled.push_back(info && HasEvCmdDialog(info->Code));
    }
    List.SetButtonWidth(PickerButtonWidth);
    List.SetButtonHeight(PickerButtonHeight);
    List.SetItems(captions);
    List.SetClientSize(PickerColumns * PickerButtonWidth,
                       (EvCmdButtonsPerPage / PickerColumns) * PickerButtonHeight);
    // The picker's layout keeps the grid at that size.
    List.setFixedSize(List.size());
    for (int i = 0; i < EvCmdButtonsPerPage; ++i)
        List.SetButtonEnabled(i, enabled[static_cast<size_t>(i)]);
}

QPushButton* AddCancelRow(QDialog& Form, QVBoxLayout& Layout)
{
    auto* cancel = new QPushButton(QCoreApplication::translate("EvCmd", "Cancel"), &Form);
    // Enter belongs to the button grid: it must not press Cancel.
    cancel->setAutoDefault(false);
    QObject::connect(cancel, &QPushButton::clicked, &Form, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cancel);
    Layout.addLayout(row);
    return cancel;
}

int32_t LineZeroCode(const TTavEventScriptList& Lines)
{
    return Lines.GetCount() > 0 ? Lines.GetLine(0)->Code : EvCmd::EndOfCommands;
}

} // namespace

// ---- Map and common events

TFormEvCmdList::TFormEvCmdList(QWidget* Owner) : QDialog(Owner)
{
    setWindowTitle(tr("Event Commands"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    PageControl1 = new QTabWidget(this);
    for (int page = 0; page < 3; ++page) {
        auto* list = new TButtonList(PageControl1);
        FillButtons(*list, page * EvCmdButtonsPerPage, MapPickerCode);
        list->OnButtonClick = [this, page](QObject*, int Index) { ButtonListButtonClick(page, Index); };
        ButtonLists[static_cast<size_t>(page)] = list;
        PageControl1->addTab(list, QString::number(page + 1));
    }
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1->tabBar()->setFocus(); });
    layout->addWidget(PageControl1);
    ButtonCancel = AddCancelRow(*this, *layout);
}

void TFormEvCmdList::showEvent(QShowEvent* Ev)
{
    QDialog::showEvent(Ev);
    if (!Ev->spontaneous())
        FormShow();
}

void TFormEvCmdList::FormShow()
{
    const int index = LastCommandIndex >= 0 && LastCommandIndex < MapPickerButtonCount ? LastCommandIndex : 0;
    const int page = index / EvCmdButtonsPerPage;
    PageControl1->setCurrentIndex(page);
    TButtonList* list = ButtonLists[static_cast<size_t>(page)];
    list->SetFocusIndex(index % EvCmdButtonsPerPage);
    list->setFocus();
}

void TFormEvCmdList::ButtonListButtonClick(int Page, int Button)
{
    const int index = Page * EvCmdButtonsPerPage + Button;
    LastCommandIndex = index;
    const TEvCmdDialogFactory factory = CommandDialogClass(index);
    if (!factory)
        return;
    Lines.Clear();
    if (RunDialog(factory))
        accept();
}

bool TFormEvCmdList::EditCommand()
{
    const int32_t code = LineZeroCode(Lines);
    if (MapPickerIndex(code) < 0)
        return false;
    const TEvCmdDialogFactory factory = FindEvCmdDialog(code);
    return factory && RunDialog(factory);
}

bool TFormEvCmdList::RunDialog(const TEvCmdDialogFactory& Factory)
{
    TEvCmdContext context;
    context.Lines = &Lines;
    context.EventNumber = EventNumber;
    context.Event = Event;
    context.MapTree = MapTree;
    context.Map = Map;
    return RunEvCmdDialog(*this, Factory, context, DataBaseChanged);
}

// ---- Battle events

TFormEvCmdList2::TFormEvCmdList2(QWidget* Owner) : QDialog(Owner)
{
    setWindowTitle(tr("Battle Event Commands"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ButtonList1 = new TButtonList(this);
    FillButtons(*ButtonList1, 0, BattlePickerCode);
    ButtonList1->OnButtonClick = [this](QObject*, int Index) { ButtonListButtonClick(Index); };
    layout->addWidget(ButtonList1);
    ButtonCancel = AddCancelRow(*this, *layout);
}

void TFormEvCmdList2::showEvent(QShowEvent* Ev)
{
    QDialog::showEvent(Ev);
    if (!Ev->spontaneous())
        FormShow();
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
    LastBattleCommandIndex = Button;
    const TEvCmdDialogFactory factory = BattleCommandDialogClass(Button);
    if (!factory)
        return;
    Lines.Clear();
    if (RunDialog(factory))
        accept();
}

bool TFormEvCmdList2::EditCommand()
{
    const int32_t code = LineZeroCode(Lines);
    if (BattlePickerIndex(code) < 0)
        return false;
    const TEvCmdDialogFactory factory = FindEvCmdDialog(code);
    return factory && RunDialog(factory);
}

bool TFormEvCmdList2::RunDialog(const TEvCmdDialogFactory& Factory)
{
    TEvCmdContext context;
    context.Lines = &Lines;
    context.MonsterGroup = MonsterGroup;
    return RunEvCmdDialog(*this, Factory, context, DataBaseChanged);
}
