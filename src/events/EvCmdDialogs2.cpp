/*
 * Adds a second set of command dialogs to the caller's table and, separately, puts the remembered
 * Last values back to their starting state. Registration stores factories that build a form on
 * demand. The reset touches neither the table nor its factories, so the two functions can be
 * called in either order.
 */
#include "EvCmdDialogs2.h"

#include "EvCmd10610.h"
#include "EvCmd10620.h"
#include "EvCmd10630.h"
#include "EvCmd10640.h"
#include "EvCmd10650.h"
#include "EvCmd10660.h"
#include "EvCmd10670.h"
#include "EvCmd10680.h"
#include "EvCmd10690.h"
#include "EvCmd11010.h"
#include "EvCmd11020.h"
#include "EvCmd11030.h"
#include "EvCmd11040.h"
#include "EvCmd11050.h"
#include "EvCmd11060.h"
#include "EvCmd11070.h"
#include "EvCmd11310.h"
#include "EvCmd11320.h"
#include "EvCmd11330.h"
#include "EvCmd11510.h"
#include "EvCmd11520.h"
#include "EvCmd11550.h"
#include "EvCmd11560.h"
#include "EvCmd13110.h"
#include "EvCmd13120.h"
#include "EvCmd13130.h"
#include "EvCmd13150.h"
#include "EvCmd13210.h"
#include "EvCmd13260.h"
#include "EvCmd13310.h"
#include "EvCmdCodes.h"

namespace {

// Wraps a form class in a factory with a common signature; the form type is fixed at compile time
// and the lambda captures nothing, so an entry stays valid for as long as the table does.
template <class TForm> TEvCmdDialogFactory DialogOf()
{
    return [](QWidget* Owner) -> std::unique_ptr<TFormEvCmdBase> { return std::make_unique<TForm>(Owner); };
}

} // namespace

// Entries under other codes are kept, so this table can be shared with RegisterCommandDialogs1;
// the two functions set no code in common.
void RegisterCommandDialogs2(std::map<int32_t, TEvCmdDialogFactory>& Table)
{
    Table[EvCmd::ChangeHeroName] = DialogOf<TFormEvCmd10610>();
    Table[EvCmd::ChangeHeroTitle] = DialogOf<TFormEvCmd10620>();
    Table[EvCmd::ChangeHeroWalkGraphic] = DialogOf<TFormEvCmd10630>();
    Table[EvCmd::ChangeHeroFaceGraphic] = DialogOf<TFormEvCmd10640>();
    Table[EvCmd::ChangeVehicleGraphic] = DialogOf<TFormEvCmd10650>();
    Table[EvCmd::ChangeSystemBGM] = DialogOf<TFormEvCmd10660>();
    Table[EvCmd::ChangeSystemSE] = DialogOf<TFormEvCmd10670>();
    Table[EvCmd::ChangeSystemGraphic] = DialogOf<TFormEvCmd10680>();
    Table[EvCmd::ChangeScreenTransition] = DialogOf<TFormEvCmd10690>();
    Table[EvCmd::EraseScreen] = DialogOf<TFormEvCmd11010>();
    Table[EvCmd::ShowScreen] = DialogOf<TFormEvCmd11020>();
    Table[EvCmd::SetScreenTone] = DialogOf<TFormEvCmd11030>();
    Table[EvCmd::FlashScreen] = DialogOf<TFormEvCmd11040>();
    Table[EvCmd::ShakeScreen] = DialogOf<TFormEvCmd11050>();
    Table[EvCmd::PanScreen] = DialogOf<TFormEvCmd11060>();
    Table[EvCmd::SetWeatherEffect] = DialogOf<TFormEvCmd11070>();
    Table[EvCmd::SetHeroOpacity] = DialogOf<TFormEvCmd11310>();
    Table[EvCmd::FlashCharacter] = DialogOf<TFormEvCmd11320>();
    Table[EvCmd::SetMoveRoute] = DialogOf<TFormEvCmd11330>();
    // MemorizeBGM (11530) and PlayMemorizedBGM (11540) fall within this run of codes but get no
    // entry here.
    Table[EvCmd::PlayBGM] = DialogOf<TFormEvCmd11510>();
    Table[EvCmd::FadeOutBGM] = DialogOf<TFormEvCmd11520>();
    Table[EvCmd::PlaySE] = DialogOf<TFormEvCmd11550>();
    Table[EvCmd::PlayMovie] = DialogOf<TFormEvCmd11560>();
    Table[EvCmd::ChangeEnemyHP] = DialogOf<TFormEvCmd13110>();
    Table[EvCmd::ChangeEnemyMP] = DialogOf<TFormEvCmd13120>();
    Table[EvCmd::ChangeEnemyCondition] = DialogOf<TFormEvCmd13130>();
    Table[EvCmd::ShowEnemy] = DialogOf<TFormEvCmd13150>();
    Table[EvCmd::ChangeBattleBG] = DialogOf<TFormEvCmd13210>();
    Table[EvCmd::ShowBattleAnimationInBattle] = DialogOf<TFormEvCmd13260>();
    Table[EvCmd::BattleConditionalBranch] = DialogOf<TFormEvCmd13310>();
}

// Overwrites variables that outlive a single call of this function. A new remembered value needs
// its own line here, or it would carry over past a reset.
void ResetCommandDialogs2Values()
{
    LastHeroNameId = 1;
    LastHeroTitleId = 1;
    LastHeroWalkGraphicId = 1;
    LastHeroFaceGraphicId = 1;
    LastVehicleGraphicKind = 0;
    LastSystemMusicKind = 0;
    LastSystemSoundKind = 0;
    LastScreenTransitionKind = 0;
    LastFadeOutTime = 5000;
    LastPlayedSound.Clear();
    LastMovie = {};
    // The four values of 100 match the level that TEvCmdTonePreview shows as unchanged, so the
    // tone starts neutral rather than at zero.
    LastScreenTone = {100, 100, 100, 100, 10};
    // 31 is the top of the range that TEvCmdFlashGroup gives its dials.
    LastScreenFlash = {31, 31, 31, 31, 5};
    // Empty braces assign a freshly initialised value, so fields fall back to their own defaults,
    // or to zero where they have none.
    LastShake = {};
    LastPan = {};
    LastWeather = {};
    LastHeroOpacity = 0;
    LastFlashTarget = 10001;
    // Starts with the same four values as the screen flash, but the last is 10 instead of 5, so
    // the two cannot share one default.
    LastCharacterFlash = {31, 31, 31, 31, 10};
    LastEnemyHPChange = {};
    LastEnemyMPChange = {};
    LastEnemyConditionChange = {};
    LastBattleAnimationShow = {};
    LastBattleBranch = {};
}
