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
#include "EvCmdCodes.h"

namespace {

template <class TForm> TEvCmdDialogFactory Factory()
{
    return [](QWidget* Owner) -> std::unique_ptr<TFormEvCmdBase> { return std::make_unique<TForm>(Owner); };
}

} // namespace

void RegisterCommandDialogs1(std::map<int32_t, TEvCmdDialogFactory>& Table)
{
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
}
