/*
 * Runs registered event command dialogs on one script line or on an empty list and compares what
 * they leave behind. RunCode and RunNew fill the shared list, look the dialog up by its command
 * code, give it the context and pass it to Run, where a callback presses OK or Cancel.
 * ExpectOkKeepsLines loops over cases through RunCode and resets the remembered values before
 * each, so that one case cannot preset the next. The registry test runs no dialog: it builds the
 * form of each listed code and checks its code, picker place and caption.
 */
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
#include "EvCmd10850.h"
#include "EvCmd10860.h"
#include "EvCmd10870.h"
#include "EvCmd10910.h"
#include "EvCmd10920.h"
#include "EvCmd11210.h"
#include "EvCmd11610.h"
#include "EvCmdPicture.h"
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
#include "EvCmdLineForm.h"
#include "SelSwitch.h"

void TEvCmdDialogs1Test::ResetRemembered()
{
    // The form goes first, so no dialog of an earlier run is left when the remembered values are
    // put back.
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
    LastVehiclePlace = {};
    LastEventPlace = {};
    LastEventSwap = {};
    LastTerrainId = {};
    LastEventId = {};
    LastKeyInput = {};
    // The move time starts at 10, unlike its neighbours, which start empty.
    LastPictureMoveTime = 10;
    LastMapAnimation = {};
    LastChipSetChange = {};
    LastPanoramaChange = {};
    LastEncounterRate = {};
    LastChipReplacement = {};
    LastTeleportPlace = {};
    LastEscapePlace = {};
    LastTeleportPermission = LastEscapePermission = LastSavePermission = LastMenuPermission = 0;
}

bool TEvCmdDialogs1Test::RunCode(const TTavEventScriptLine& Line, std::function<void(TFormEvCmdBase&)> Work,
                                 std::vector<TModalAnswerer> More)
{
    lines.Clear();
    auto copy = std::make_unique<TTavEventScriptLine>();
    // The list takes ownership of what it is given, so it gets a copy and the caller can still
    // compare against its own line.
    copy->Assign(Line);
    lines.Add(std::move(copy));
    // This assignment destroys the form of the previous run, so references kept from that run
    // dangle from here on.
    dialog = FindEvCmdDialog(Line.Code)(nullptr);
    GiveContext(*dialog);
    return Run<TFormEvCmdBase>(*dialog, Work, std::move(More));
}

bool TEvCmdDialogs1Test::RunNew(int32_t Code, std::function<void(TFormEvCmdBase&)> Work,
                                std::vector<TModalAnswerer> More)
{
    lines.Clear();
    dialog = FindEvCmdDialog(Code)(nullptr);
    GiveContext(*dialog);
    return Run<TFormEvCmdBase>(*dialog, Work, std::move(More));
}

void TEvCmdDialogs1Test::ExpectOkKeepsLines(std::span<const TLineCase> Cases)
{
    for (const TLineCase& c : Cases) {
        ResetRemembered();
        // Indent 3 differs from the 0 expected below, so a dialog that passed the old indent
        // through would fail.
        TTavEventScriptLine line(c.Code, 3, c.Text);
        line.Params = c.Params;
        // Checked before the run because RunCode calls the creator it looks up without testing it.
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
    // The assertion returns from this helper alone: a wrong name is reported and the null button
    // is not clicked.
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

TModalAnswerer PickNext(int Steps)
{
    return [Steps](QDialog& d) {
        // A cast to a reference throws when some other dialog opened, so a wrong picker cannot
        // pass unnoticed. With Steps 0 the preset entry is accepted as it stands.
        auto& f = dynamic_cast<TFormSelNumberBase&>(d);
        for (int i = 0; i < Steps; ++i)
            f.SelectNext();
        f.ButtonOk->click();
    };
}

namespace {
class EvCmdDialogs1 : public TEvCmdDialogs1Test {};
} // namespace

TEST_F(EvCmdDialogs1, EveryCommandHasItsDialog)
{
    // The hero state, battle, shop, inn, name, place, vehicle, picture, animation, wait, input,
    // map, teleport, escape, save and menu commands; the pickers enable a button for each.
    const int32_t codes[] = {10410, 10420, 10430, 10440, 10450, 10460, 10470, 10480, 10490, 10500, 10710,
                             10720, 10730, 10740, 10810, 10820, 10830, 10840, 10850, 10860, 10870, 10910,
                             10920, 11110, 11120, 11130, 11210, 11410, 11610, 11710, 11720, 11740, 11750,
                             11810, 11820, 11830, 11840, 11910, 11930, 11950, 11960};
    for (int32_t code : codes) {
        ASSERT_TRUE(HasEvCmdDialog(code)) << code;
        std::unique_ptr<TFormEvCmdBase> form = FindEvCmdDialog(code)(nullptr);
        EXPECT_EQ(form->Code(), code);
        EXPECT_GE(MapPickerIndex(code), 0) << code;
        const TEvCmdInfo* info = FindEvCmd(code);
        ASSERT_NE(info, nullptr);
        // A caption is asked only of commands that open a dialog window of their own.
        if (info->Window == TEvCmdWindow::Dialog) {
            EXPECT_FALSE(form->windowTitle().isEmpty()) << code;
        }
    }
}
