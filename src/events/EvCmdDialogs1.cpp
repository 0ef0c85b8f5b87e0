/*
 * Fills a table that maps a command code to a function creating the dialog for that command.
 * Registration builds no dialog: each entry holds only a factory, and a form is constructed when
 * its factory is called with an owner widget. The caller owns the table, and codes not listed here
 * are left as they were.
 */
#include "EvCmdDialogs1.h"

#include "EvCmd10410.h"
#include "EvCmd10420.h"
#include "EvCmd10430.h"
#include "EvCmd10440.h"
#include "EvCmd10450.h"
#include "EvCmd10460.h"
#include "EvCmd10470.h"
#include "EvCmd10480.h"
#include "EvCmd10490.h"
#include "EvCmd10500.h"
#include "EvCmd10710.h"
#include "EvCmd10720.h"
#include "EvCmd10730.h"
#include "EvCmd10740.h"
#include "EvCmd10810.h"
#include "EvCmd10820.h"
#include "EvCmd10830.h"
#include "EvCmd10850.h"
#include "EvCmd10860.h"
#include "EvCmd10870.h"
#include "EvCmd10910.h"
#include "EvCmd10920.h"
#include "EvCmd11110.h"
#include "EvCmd11120.h"
#include "EvCmd11130.h"
#include "EvCmd11210.h"
#include "EvCmd11610.h"
#include "EvCmd11710.h"
#include "EvCmd11720.h"
#include "EvCmd11740.h"
#include "EvCmd11750.h"
#include "EvCmd11810.h"
#include "EvCmd11820.h"
#include "EvCmd11830.h"
#include "EvCmd11840.h"
#include "EvCmd11930.h"
#include "EvCmd11960.h"
#include "EvCmdCodes.h"

namespace {

// Makes one factory per form class, so that forms of different types fit the same table; TForm
// must derive from TFormEvCmdBase and be constructible from a QWidget pointer.
template <class TForm> TEvCmdDialogFactory Factory()
{
    // The stated return type converts the new form's pointer to the base type. Each call makes a
    // fresh form, which the caller then owns.
    return [](QWidget* Owner) -> std::unique_ptr<TFormEvCmdBase> { return std::make_unique<TForm>(Owner); };
}

} // namespace

// Assigning through the index operator adds a missing code and replaces an existing entry, so a
// repeated call leaves the same set of codes, and a later registration of the same code wins.
void RegisterCommandDialogs1(std::map<int32_t, TEvCmdDialogFactory>& Table)
{
    // The number in the form's name equals the key's value, here 10410. The compiler accepts any
    // pairing, so a wrong one would open another command's dialog.
    Table[EvCmd::ChangeExp] = Factory<TFormEvCmd10410>();
    Table[EvCmd::ChangeLevel] = Factory<TFormEvCmd10420>();
    Table[EvCmd::ChangeAbility] = Factory<TFormEvCmd10430>();
    Table[EvCmd::ChangeSkills] = Factory<TFormEvCmd10440>();
    Table[EvCmd::ChangeEquipment] = Factory<TFormEvCmd10450>();
    Table[EvCmd::ChangeHP] = Factory<TFormEvCmd10460>();
    Table[EvCmd::ChangeMP] = Factory<TFormEvCmd10470>();
    Table[EvCmd::ChangeCondition] = Factory<TFormEvCmd10480>();
    Table[EvCmd::FullRecovery] = Factory<TFormEvCmd10490>();
    Table[EvCmd::TakeDamage] = Factory<TFormEvCmd10500>();
    Table[EvCmd::StartBattle] = Factory<TFormEvCmd10710>();
    Table[EvCmd::CallShop] = Factory<TFormEvCmd10720>();
    Table[EvCmd::CallInn] = Factory<TFormEvCmd10730>();
    Table[EvCmd::EnterHeroName] = Factory<TFormEvCmd10740>();
    Table[EvCmd::Teleport] = Factory<TFormEvCmd10810>();
    Table[EvCmd::MemorizePlace] = Factory<TFormEvCmd10820>();
    Table[EvCmd::GotoMemorizedPlace] = Factory<TFormEvCmd10830>();
    // RideVehicle (10840) lies between this code and the one before and gets no entry from this
    // function.
    Table[EvCmd::SetVehiclePlace] = Factory<TFormEvCmd10850>();
    Table[EvCmd::SetEventPlace] = Factory<TFormEvCmd10860>();
    Table[EvCmd::SwapEvents] = Factory<TFormEvCmd10870>();
    Table[EvCmd::GetTerrainID] = Factory<TFormEvCmd10910>();
    Table[EvCmd::GetEventID] = Factory<TFormEvCmd10920>();
    Table[EvCmd::ShowPicture] = Factory<TFormEvCmd11110>();
    Table[EvCmd::MovePicture] = Factory<TFormEvCmd11120>();
    Table[EvCmd::ErasePicture] = Factory<TFormEvCmd11130>();
    Table[EvCmd::ShowBattleAnimation] = Factory<TFormEvCmd11210>();
    Table[EvCmd::KeyInput] = Factory<TFormEvCmd11610>();
    Table[EvCmd::ChangeChipSet] = Factory<TFormEvCmd11710>();
    Table[EvCmd::ChangePanorama] = Factory<TFormEvCmd11720>();
    Table[EvCmd::ChangeEncounterRate] = Factory<TFormEvCmd11740>();
    Table[EvCmd::ReplaceChip] = Factory<TFormEvCmd11750>();
    Table[EvCmd::SetTeleportPlace] = Factory<TFormEvCmd11810>();
    Table[EvCmd::ChangeTeleportPermission] = Factory<TFormEvCmd11820>();
    Table[EvCmd::SetEscapePlace] = Factory<TFormEvCmd11830>();
    Table[EvCmd::ChangeEscapePermission] = Factory<TFormEvCmd11840>();
    // CallSaveMenu (11910) and CallSystemMenu (11950) are likewise not entered here, only the two
    // permission commands.
    Table[EvCmd::ChangeSavePermission] = Factory<TFormEvCmd11930>();
    Table[EvCmd::ChangeMenuPermission] = Factory<TFormEvCmd11960>();
}
