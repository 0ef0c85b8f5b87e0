#include "EvCmdDialogs1Test.h"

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
#include "EvCmdLineForm.h"

void TEvCmdDialogs1Test::ResetRemembered()
{
    dialog.reset();
    ResetSharedEvCmdValues();
    LastExpChange = {};
    LastLevelChange = {};
    LastAbilityChange = {};
    LastSkillChange = {};
    LastEquipmentChange = {};
    LastHPChange = {};
    LastMPChange = {};
    LastConditionChange = {};
    LastFullRecovery = {};
    LastDamage = {};
    LastBattleStart = {};
    LastShopCall = {};
    LastInnCall = {};
    LastHeroNameEntry = {};
}

bool TEvCmdDialogs1Test::RunCode(const TTavEventScriptLine& Line, std::function<void(TFormEvCmdBase&)> Work,
                                 std::vector<TModalAnswerer> More)
{
    lines.Clear();
    auto copy = std::make_unique<TTavEventScriptLine>();
    copy->Assign(Line);
    lines.Add(std::move(copy));
    dialog = FindEvCmdDialog(Line.Code)(nullptr);
    return Run<TFormEvCmdBase>(*dialog, Work, std::move(More));
}

bool TEvCmdDialogs1Test::RunNew(int32_t Code, std::function<void(TFormEvCmdBase&)> Work,
                                std::vector<TModalAnswerer> More)
{
    lines.Clear();
    dialog = FindEvCmdDialog(Code)(nullptr);
    return Run<TFormEvCmdBase>(*dialog, Work, std::move(More));
}

void TEvCmdDialogs1Test::ExpectOkKeepsLines(std::initializer_list<TLineCase> Cases)
{
    for (const TLineCase& c : Cases) {
        TTavEventScriptLine line(c.Code, 3, c.Text);
        line.Params = c.Params;
        ASSERT_TRUE(HasEvCmdDialog(c.Code)) << c.Code;
        EXPECT_TRUE(RunCode(line, PressOk)) << c.Code;
        ASSERT_EQ(lines.GetCount(), 1) << c.Code;
        const TTavEventScriptLine& out = *lines.GetLine(0);
        EXPECT_EQ(out.Code, c.Code);
        EXPECT_EQ(out.Indent, 0) << c.Code;
        EXPECT_EQ(out.StringParam, c.Text) << c.Code;
        EXPECT_EQ(out.Params, c.Params) << c.Code;
    }
}

namespace {
void Press(TFormEvCmdBase& Form, const char* Name)
{
    auto* button = Form.findChild<QPushButton*>(QString::fromLatin1(Name));
    ASSERT_NE(button, nullptr) << Name;
    button->click();
}
} // namespace

void PressOk(TFormEvCmdBase& Form)
{
    Press(Form, "ButtonOk");
}

void PressCancel(TFormEvCmdBase& Form)
{
    Press(Form, "ButtonCancel");
}
