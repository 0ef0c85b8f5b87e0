#include "ButtonList.h"
#include "EvCmdBase.h"
#include "EvCmdCodes.h"
#include "EvCmdList.h"

#include <gtest/gtest.h>

#include <set>

// The hero appearance, system setting, sound and movie, screen, character action and battle event
// commands have their dialogs, so their buttons are enabled in every picker that offers them.
TEST(EvCmdDialogs2Registry, EveryCommandHasItsDialogAndButtons)
{
    const std::set<TEvCmdGroup> groups{TEvCmdGroup::HeroAppearance,  TEvCmdGroup::SystemSetting,
                                       TEvCmdGroup::SoundMovie,      TEvCmdGroup::Screen,
                                       TEvCmdGroup::CharacterAction, TEvCmdGroup::BattleEvent};
    TFormEvCmdList map(nullptr);
    TFormEvCmdList2 battle(nullptr);
    int seen = 0;
    for (const TEvCmdInfo& info : EvCmdInfos()) {
        if (!groups.count(info.Group))
            continue;
        ++seen;
        ASSERT_TRUE(HasEvCmdDialog(info.Code)) << info.Code;
        std::unique_ptr<TFormEvCmdBase> dialog = FindEvCmdDialog(info.Code)(nullptr);
        EXPECT_EQ(dialog->Code(), info.Code);
        // The windows and pickers are captioned with the command's name.
        if (info.Window != TEvCmdWindow::WrittenAtOnce) {
            EXPECT_FALSE(dialog->windowTitle().isEmpty()) << info.Code;
        }
        if (info.MapIndex >= 0) {
            EXPECT_NE(map.ButtonLists[size_t(info.MapIndex / 30)]->State(info.MapIndex % 30),
                      TButtonList::StateDisabled)
                << info.Code;
        }
        if (info.BattleIndex >= 0) {
            EXPECT_NE(battle.ButtonList1->State(info.BattleIndex), TButtonList::StateDisabled) << info.Code;
        }
    }
    // 5 + 4 + 6 + 7 + 5 + 8 commands.
    EXPECT_EQ(seen, 35);
}
