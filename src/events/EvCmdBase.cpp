/*
 * Holds what the event command dialogs have in common: the modal run with its OK and Cancel
 * handling, the values shared between dialogs, and a table from command code to dialog factory.
 * The table fills itself with the built-in dialogs on first use, and later registrations replace
 * or remove entries. Commands without a window override Execute and write Lines directly, so
 * FormShow and ButtonOkClick play no part for them.
 */
#include "EvCmdBase.h"

#include "EvCmd10210.h"
#include "EvCmd10220.h"
#include "EvCmd10230.h"
#include "EvCmd10310.h"
#include "EvCmd10320.h"
#include "EvCmd10330.h"
#include "EvCmd11410.h"
#include "EvCmdCodes.h"
#include "EvCmdDialogs1.h"
#include "EvCmdDialogs2.h"
#include "EvCmdFlowControl.h"
#include "ModalDialogs.h"
#include "TD_Event.h"

#include "EvCmd10110.h"
#include "EvCmd10120.h"
#include "EvCmd10130.h"
#include "EvCmd10140.h"
#include "EvCmd10150.h"

#include <QPushButton>
#include <QShowEvent>

#include <map>

TFormEvCmdBase::TFormEvCmdBase(QWidget* Owner, int32_t Code) : QDialog(Owner), FCode(Code)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

bool TFormEvCmdBase::Execute()
{
    return ExecModal(*this) == QDialog::Accepted;
}

bool TFormEvCmdBase::ShowsHelpButton(int32_t Code)
{
    return Code == EvCmd::EnterHeroName;
}

void TFormEvCmdBase::ConnectOkCancel(QPushButton* Ok, QPushButton* Cancel)
{
    Ok->setDefault(true);
    connect(Ok, &QPushButton::clicked, this, [this] {
        // The lines are rewritten before accept, so they are complete when Execute returns true.
        // ButtonOkClick has no result with which it could keep the dialog open.
        ButtonOkClick();
        accept();
    });
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormEvCmdBase::SetUpHelpButton(QPushButton* Help)
{
    const bool shown = ShowsHelpButton(FCode);
    Help->setEnabled(shown);
    Help->setVisible(shown);
}

void TFormEvCmdBase::showEvent(QShowEvent* Ev)
{
    QDialog::showEvent(Ev);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Running FormShow for them would overwrite what the user has entered so far.
    if (!Ev->spontaneous())
        FormShow();
}

// ---- Shared remembered values

int32_t SharedPlaceMapVariable = 1;
int32_t SharedPlaceXVariable = 1;
int32_t SharedPlaceYVariable = 1;
int32_t SharedScreenTransition = -1;
int32_t SharedPictureNumber = 1;
std::string SharedPictureFile;
TSharedPictureSettings SharedPictureSettings;
int32_t SharedLabelNumber = 1;
bool SharedWaitFlag = true;
int32_t SharedEnemyMember = 0;

// Repeats the initial values above, so a new or changed shared value has to be entered in both
// places.
void ResetSharedEvCmdValues()
{
    SharedPlaceMapVariable = 1;
    SharedPlaceXVariable = 1;
    SharedPlaceYVariable = 1;
    SharedScreenTransition = -1;
    SharedPictureNumber = 1;
    SharedPictureFile.clear();
    SharedPictureSettings = TSharedPictureSettings{};
    SharedLabelNumber = 1;
    SharedWaitFlag = true;
    SharedEnemyMember = 0;
}

// ---- Registry

namespace {

template <class TForm> TEvCmdDialogFactory FactoryOf()
{
    return [](QWidget* Owner) -> std::unique_ptr<TFormEvCmdBase> { return std::make_unique<TForm>(Owner); };
}

void RegisterBuiltIns(std::map<int32_t, TEvCmdDialogFactory>& Table)
{
    Table[EvCmd::ShowMessage] = FactoryOf<TFormEvCmd10110>();
    Table[EvCmd::SetMessageOptions] = FactoryOf<TFormEvCmd10120>();
    Table[EvCmd::SelectFaceGraphic] = FactoryOf<TFormEvCmd10130>();
    Table[EvCmd::ShowChoices] = FactoryOf<TFormEvCmd10140>();
    Table[EvCmd::InputNumber] = FactoryOf<TFormEvCmd10150>();
    for (const TEvCmdInfo& info : EvCmdInfos())
        if (info.Window == TEvCmdWindow::WrittenAtOnce && info.Code != EvCmd::Loop) {
            // Copied so that the factory, which lives on in the table, holds the number itself and
            // no reference to the loop's info.
            const int32_t code = info.Code;
            Table[code] = [code](QWidget* Owner) -> std::unique_ptr<TFormEvCmdBase> {
                return std::make_unique<TFormEvCmdAtOnce>(Owner, code);
            };
        }
    Table[EvCmd::Loop] = FactoryOf<TFormEvCmd12210>();
    Table[EvCmd::Wait] = FactoryOf<TFormEvCmd11410>();
    Table[EvCmd::ChangeSwitch] = FactoryOf<TFormEvCmd10210>();
    Table[EvCmd::ChangeVariable] = FactoryOf<TFormEvCmd10220>();
    Table[EvCmd::TimerOperation] = FactoryOf<TFormEvCmd10230>();
    Table[EvCmd::ChangeMoney] = FactoryOf<TFormEvCmd10310>();
    Table[EvCmd::ChangeItems] = FactoryOf<TFormEvCmd10320>();
    Table[EvCmd::ChangeParty] = FactoryOf<TFormEvCmd10330>();
    RegisterCommandDialogs1(Table);
    RegisterCommandDialogs2(Table);
    RegisterFlowControlDialogs(Table);
}

std::map<int32_t, TEvCmdDialogFactory>& Registry()
{
    // Built on the first call, so registrations made during static initialization of other files
    // find a ready table. The built-ins are written into the passed map, because calling
    // RegisterEvCmdDialog from here would enter this initialization again.
    static std::map<int32_t, TEvCmdDialogFactory> table = [] {
        std::map<int32_t, TEvCmdDialogFactory> t;
        RegisterBuiltIns(t);
        return t;
    }();
    return table;
}

} // namespace

TEvCmdDialogFactory FindEvCmdDialog(int32_t Code)
{
    const auto& table = Registry();
    const auto it = table.find(Code);
    // Returns a copy, so the caller's factory stays usable after the entry is replaced or erased.
    return it == table.end() ? TEvCmdDialogFactory{} : it->second;
}

bool HasEvCmdDialog(int32_t Code)
{
    return static_cast<bool>(FindEvCmdDialog(Code));
}

void RegisterEvCmdDialog(int32_t Code, TEvCmdDialogFactory Factory)
{
    auto& table = Registry();
    // Empty factories are never stored by this function. TScopedEvCmdDialog relies on that: for a
    // code that had no dialog, FPrevious is empty and its destructor erases the entry again.
    if (Factory)
        table[Code] = std::move(Factory);
    else
        table.erase(Code);
}

TScopedEvCmdDialog::TScopedEvCmdDialog(int32_t Code, TEvCmdDialogFactory Factory)
    : FCode(Code), FPrevious(FindEvCmdDialog(Code))
{
    // The previous factory is already saved by the initializers at this point. Scoped replacements
    // of the same code must end in reverse order, or an older one is put back too early.
    RegisterEvCmdDialog(Code, std::move(Factory));
}

TScopedEvCmdDialog::~TScopedEvCmdDialog()
{
    RegisterEvCmdDialog(FCode, std::move(FPrevious));
}

// ---- Written at once

bool TFormEvCmdAtOnce::Execute()
{
    // Lines must be set before Execute, since it starts out null. Whatever the edited command held
    // is dropped here.
    Lines->Clear();
    Lines->Add(Code(), 0);
    return true;
}

TFormEvCmd12210::TFormEvCmd12210(QWidget* Owner) : TFormEvCmdBase(Owner, EvCmd::Loop) {}

bool TFormEvCmd12210::Execute()
{
    // The body of an edited loop is every line after the first that stands deeper than it.
    TEvCmdBlockBodies kept;
    // An empty list means a new loop, and kept then stays without a body. The bodies have to be
    // taken before WriteEvCmdBlock rewrites the same list.
    if (Lines->GetCount() > 0)
        kept = TEvCmdBlockBodies(*Lines);
    TTavEventScriptLine command(EvCmd::Loop, 0);
    WriteEvCmdBlock(*Lines, command, kept);
    return true;
}
