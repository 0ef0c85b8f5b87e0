// The system page: filling, the initial party's boxes and their rules, every picker writing
// its fields, the transitions, and the previews as painted, the vehicles stepping and turning.
#include "DashBox.h"
#include "DbPageFixture.h"
#include "ED_System.h"
#include "FrameControls.h"
#include "PaintBoxes.h"
#include "SelMusic.h"
#include "SelPictures.h"

#include <QComboBox>
#include <QPushButton>

namespace {

// Position of the system page among the tabs of the database window.
constexpr int SystemTab = 11;

// Fixture for the system page. The helpers read and write DbSystem directly, so a test can compare
// the record with what the controls show, and can store a state that the page itself would not
// offer.
class SystemPage : public dbpages::PageTest {
protected:
    TFormEDSystem& Open() { return PageTest::Open<TFormEDSystem>(SystemTab); }
    // Rows of a box in order. A box without rows gives an empty list, which is how the party cases
    // describe a disabled box.
    static QStringList Rows(QComboBox* Box)
    {
        QStringList rows;
        for (int i = 0; i < Box->count(); ++i)
            rows << Box->itemText(i);
        return rows;
    }
    // Reads just the members counted by PartySize, so a cut party compares as shorter whatever
    // remains in the slots behind it.
    static std::vector<int> Party()
    {
        std::vector<int> party;
        for (int i = 0; i < DbSystem->PartySize; ++i)
            party.push_back(DbSystem->GetPartyMember(i));
        return party;
    }
    // Stores a party before the page is opened. The size is set first and the slots are then
    // written without checking that the heroes exist, which lets a case store hero 9 when there
    // are three.
    static void SetParty(const std::vector<int>& Heroes)
    {
        DbSystem->SetPartySize(int(Heroes.size()));
        for (size_t i = 0; i < Heroes.size(); ++i)
            DbSystem->PartyHeroes[i] = uint16_t(Heroes[i]);
    }
    static QRgb Painted(TScrollFrame* Frame, QPoint P)
    {
        // Grabbing renders the viewport on the spot, so no wait for a paint event is needed. The
        // mask removes the alpha byte, leaving a plain red, green and blue value to compare.
        return Frame->viewport()->grab().toImage().pixel(P) & 0xFFFFFF;
    }
    // The expected colour is passed through the 5-6-5 bit reduction as well, because the exact
    // palette colour would differ from the painted one in its low bits.
    static QRgb Index(int I) { return dbpages::Shown565(dbpages::IndexedColour(I)); }
};

TEST_F(SystemPage, FillsEveryControlWithoutReporting)
{
    TFormEDSystem& page = Open();
    EXPECT_EQ(page.DashBoxE[TTavSystem::msBattle]->Text(), "Battle1");
    EXPECT_EQ(page.DashBoxE[TTavSystem::msTitle]->Text(), "(OFF)") << "a music setting without a file";
    EXPECT_EQ(page.DashBoxF[TTavSystem::snCursor]->Text(), "Cursor");
    EXPECT_EQ(page.DashBoxF[TTavSystem::snItemUse]->Text(), "(OFF)");
    // The stored transition number is the row itself, with no offset.
    EXPECT_EQ(page.ComboBoxH[TTavSystem::trBattleStartErase]->currentIndex(), 17);
    EXPECT_EQ(page.ComboBoxH[TTavSystem::trTeleportShow]->currentIndex(), 0);
    EXPECT_EQ(page.ComboBoxH[0]->count(), 21) << "21 ways to erase";
    EXPECT_EQ(page.ComboBoxH[1]->count(), 20) << "20 ways to show";
    EXPECT_EQ(page.ComboBoxD[0]->currentText(), "Alder");
    EXPECT_EQ(page.ComboBoxD[1]->currentText(), "Brisa");
    EXPECT_FALSE(ApplyEnabled());
}

// A box offers "(None)" and the heroes not held by another box. With party {2, 3} the first box
// lacks Corvin, the second lacks Brisa, and the third, the first free one, offers Alder alone.
// Boxes after the first free one are disabled and empty.
TEST_F(SystemPage, PartyBoxesOfferEachHeroOnceAndDropMembersThatAreGone)
{
    struct Case {
        const char* Name;
        int Heroes;
        std::vector<int> Stored;
        std::vector<QStringList> Boxes; // empty for a disabled box
        std::vector<int> Party;
    };
    const QString none = "(None)";
    // In the case with hero 9 the party is cut at the missing member, so hero 3 behind it goes too
    // and {2} remains.
    const Case cases[] = {
        {"two of three heroes",
         3,
         {2, 3},
         {{none, "Alder", "Brisa"}, {none, "Alder", "Corvin"}, {none, "Alder"}, {}},
         {2, 3}},
        {"no party", 3, {}, {{none, "Alder", "Brisa", "Corvin"}, {}, {}, {}}, {}},
        {"a member gone", 3, {2, 9, 3}, {{none, "Alder", "Brisa"}, {none, "Alder"}, {}, {}}, {2}},
        {"four of four heroes",
         4,
         {1, 2, 3, 4},
         {{none, "Alder"}, {none, "Brisa"}, {none, "Corvin"}, {none, "Dara"}},
         {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The fourth hero stays in the database for the rest of the loop, so the case that needs
        // Dara must come last; earlier cases would otherwise find her in their boxes.
        if (c.Heroes > DbPlayer->GetCount())
            DbPlayer->GetOrCreate(c.Heroes)->Name = "Dara";
        SetParty(c.Stored);
        // Opened again for each case, since the rules under test are applied while the page fills.
        TFormEDSystem& page = Open();
        for (int s = 0; s < 4; ++s) {
            SCOPED_TRACE(s);
            EXPECT_EQ(page.ComboBoxD[size_t(s)]->isEnabled(), !c.Boxes[size_t(s)].isEmpty());
            EXPECT_EQ(Rows(page.ComboBoxD[size_t(s)]), c.Boxes[size_t(s)]);
        }
        EXPECT_EQ(Party(), c.Party);
        EXPECT_FALSE(ApplyEnabled()) << "cutting the party while filling is no change";
    }
}

TEST_F(SystemPage, ChoosingInTheBoxesEditsTheParty)
{
    SetParty({1, 2, 3});
    TFormEDSystem& page = Open();
    // Choosing "(None)" ends the party at that box: from {1, 2, 3} the second box leaves {1}, and
    // hero 3 is dropped although the third box was not touched. The second box then becomes the
    // free one and stays enabled.
    page.ComboBoxD[1]->setCurrentIndex(0); // "(None)" in the second box
    EXPECT_EQ(Party(), std::vector<int>{1});
    EXPECT_TRUE(ApplyEnabled());
    EXPECT_TRUE(page.ComboBoxD[1]->isEnabled());
    EXPECT_FALSE(page.ComboBoxD[2]->isEnabled());
    Apply();
    // This selects an existing row by its text, so it also depends on Corvin being offered again
    // after the cut above.
    page.ComboBoxD[1]->setCurrentText("Corvin"); // the first free box adds a member
    EXPECT_EQ(Party(), (std::vector<int>{1, 3}));
    EXPECT_TRUE(page.ComboBoxD[2]->isEnabled());
    EXPECT_EQ(Rows(page.ComboBoxD[0]), (QStringList{"(None)", "Alder", "Brisa"}));
    EXPECT_TRUE(ApplyEnabled());
    page.ComboBoxD[0]->setCurrentIndex(0); // "(None)" in the first box: nobody
    EXPECT_TRUE(Party().empty());
}

// Each picker is run twice, first cancelled and then accepted, so that the same table proves both
// that Cancel leaves the record alone and that OK writes it.
TEST_F(SystemPage, PickersWriteTheirFieldsOnOkOnly)
{
    project.Write("CharSet/Ships.bmp", dbpages::IndexedBmp(288, 256, [](int, int) { return 1; }));
    // The pickers list what the folders hold and show the preset name among them.
    project.Write("Music/Battle1.mid", "MThd");
    project.Write("Title/Title.bmp", dbpages::IndexedBmp(320, 240, [](int, int) { return 1; }));
    TFormEDSystem& page = Open();
    // Control is a plain QWidget because the table mixes dash boxes and push buttons; run below
    // tells them apart.
    struct Step {
        const char* Name;
        QWidget* Control;
        std::function<void(QDialog&)> Answer;
        std::function<bool()> Landed;
    };
    const Step steps[] = {
        {"music", page.DashBoxE[TTavSystem::msBattle],
         [](QDialog& Form) {
             auto& picker = dynamic_cast<TFormSelMusic&>(Form);
             // The title and the preset value show that the picker was opened for the control
             // clicked and not for a neighbouring setting.
             EXPECT_EQ(picker.windowTitle(), "Select Music - Battle");
             EXPECT_EQ(picker.Music.FileName, "Battle1");
             // The answers set the picker's result fields directly and accept, so what is tested
             // is the page taking over the result, not the choosing inside the dialog.
             picker.Music.FileName = "Boss";
             picker.Music.Tempo = 120;
             picker.accept();
         },
         [] {
             return DbSystem->Musics[TTavSystem::msBattle].FileName == "Boss" &&
                    DbSystem->Musics[TTavSystem::msBattle].Tempo == 120;
         }},
        {"sound", page.DashBoxF[TTavSystem::snEvasion],
         [](QDialog& Form) {
             auto& picker = dynamic_cast<TFormSelSound&>(Form);
             EXPECT_TRUE(picker.windowTitle().endsWith(" - Evasion"));
             picker.Sound.FileName = "Miss";
             picker.accept();
         },
         [] { return DbSystem->Sounds[TTavSystem::snEvasion].FileName == "Miss"; }},
        {"vehicle", page.ButtonA[1],
         [](QDialog& Form) {
             auto& picker = dynamic_cast<TFormSelChar&>(Form);
             EXPECT_EQ(picker.windowTitle(), "Vehicles - Large Ship");
             picker.FileName = "Ships";
             picker.Index = 5;
             picker.accept();
         },
         [] { return DbSystem->LargeShipGraphic == "Ships" && DbSystem->LargeShipIndex == 5; }},
        {"title", page.ButtonB,
         [](QDialog& Form) {
             auto& picker = dynamic_cast<TFormSelTitle&>(Form);
             EXPECT_EQ(picker.FileName, "Title");
             picker.FileName = "Dawn";
             picker.accept();
         },
         [] { return DbSystem->TitleGraphic == "Dawn"; }},
        {"game over", page.ButtonC,
         [](QDialog& Form) {
             dynamic_cast<TFormSelGameOver&>(Form).FileName = "End";
             Form.accept();
         },
         [] { return DbSystem->GameOverGraphic == "End"; }},
        {"system graphic", page.ButtonG,
         [](QDialog& Form) {
             auto& picker = dynamic_cast<TFormSelSystem&>(Form);
             picker.FileName = "Blue";
             picker.WallpaperMode = 1;
             picker.FontIndex = 1;
             picker.accept();
         },
         [] {
             return DbSystem->SystemGraphic == "Blue" && DbSystem->WallpaperMode == 1 &&
                    DbSystem->FontIndex == 1;
         }},
    };
    // The cast yields null for anything that is not a dash box, and the rest is treated as a push
    // button. A step with another kind of control needs its own branch here, because the static
    // cast does not check.
    auto run = [](QWidget* Control) {
        if (auto* dash = qobject_cast<TDashBox*>(Control))
            dash->Click();
        else
            static_cast<QPushButton*>(Control)->click();
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        Apply();
        {
            // Cancel changes nothing.
            TScopedModalAnswerer cancel({[](QDialog& Form) { Form.reject(); }});
            run(step.Control);
        }
        EXPECT_FALSE(ApplyEnabled());
        // Also proves that the expected value was not already stored, without which the check
        // after OK would mean nothing.
        EXPECT_FALSE(step.Landed());
        TScopedModalAnswerer forms({step.Answer});
        run(step.Control);
        // One click must open exactly one dialog.
        EXPECT_EQ(forms.FormsShown(), 1);
        EXPECT_TRUE(step.Landed());
        EXPECT_TRUE(ApplyEnabled());
    }
    EXPECT_EQ(page.DashBoxE[TTavSystem::msBattle]->Text(), "Boss");
    EXPECT_EQ(page.DashBoxF[TTavSystem::snEvasion]->Text(), "Miss");
}

TEST_F(SystemPage, TransitionsWriteTheRowChosen)
{
    TFormEDSystem& page = Open();
    // Row 19 is the last of the 20 ways to show, so this covers the upper end of the list.
    page.ComboBoxH[TTavSystem::trBattleEndShow]->setCurrentIndex(19);
    EXPECT_EQ(DbSystem->Transitions[TTavSystem::trBattleEndShow], 19);
    EXPECT_TRUE(ApplyEnabled());
}

// The walking step repeats every 4 ticks as middle, left, middle, right (x = 24, 0, 24, 48). The
// row changes every 16 ticks in the order 96, 0, 32, 64, so the whole cycle takes 64 ticks. Tick
// 33 is turn 2 and step 1, giving (0, 32); tick 50 is turn 3 and step 2, giving (24, 64).
TEST_F(SystemPage, VehiclePreviewsStepEveryTickAndTurnEverySixteen)
{
    struct Case {
        int Tick;
        QPoint Frame;
    };
    for (const Case c :
         {Case{0, {24, 96}}, Case{1, {0, 96}}, Case{2, {24, 96}}, Case{3, {48, 96}}, Case{4, {24, 96}},
          Case{16, {24, 0}}, Case{33, {0, 32}}, Case{50, {24, 64}}, Case{64, {24, 96}}})
        EXPECT_EQ(TFormEDSystem::VehicleFrame(c.Tick), c.Frame) << c.Tick;

    // Character 5 (the second block of the second row); frame (col, row) of the block has the
    // colour index 20 + col + 3 row, everything else 1.
    project.Write("CharSet/Ships.bmp", dbpages::IndexedBmp(288, 256, [](int x, int y) {
                      // Four blocks of 72 pixels fill a row of 288, so index 5 is column 1 of row
                      // 1 and starts at (72, 128). Its twelve frames of 24 by 32 get the colours
                      // 20 to 31, so one painted pixel identifies the frame.
                      return x >= 72 && x < 144 && y >= 128 ? 20 + (x - 72) / 24 + 3 * ((y - 128) / 32) : 1;
                  }));
    DbSystem->AirshipGraphic = "Ships";
    DbSystem->AirshipIndex = 5;
    TFormEDSystem& page = Open();
    TScrollFrame* preview = page.ScrollFrameA[2];
    // The frame is drawn doubled at (8, 0); its middle lies at (32, 32).
    EXPECT_EQ(Painted(preview, {32, 32}), Index(20 + 1 + 3 * 3)) << "facing down, the middle step";
    // x = 4 lies left of the frame, which begins at x = 8.
    EXPECT_EQ(Painted(preview, {4, 32}), Index(0)) << "beside it the colour of palette entry 0";
    // The timer handler is called directly, so the test advances by one tick without waiting: tick
    // 1 shows the left step, colour 29.
    page.Timer1Timer();
    EXPECT_EQ(Painted(preview, {32, 32}), Index(20 + 0 + 3 * 3));
    // Tick 19 is turn 1 and step 3, which is frame (48, 0) and therefore colour 22.
    while (page.TickCount < 19)
        page.Timer1Timer();
    EXPECT_EQ(Painted(preview, {32, 32}), Index(20 + 2 + 3 * 0)) << "turned: facing up, the right step";
}

TEST_F(SystemPage, PicturePreviewsShowTheTitleHalvedAndTheSystemGraphicWhole)
{
    // The colours meet at x = 160, which is x = 80 once halved; the samples at 70 and 90 lie on
    // either side of it. An unscaled picture would show colour 7 at both.
    project.Write("Title/Title.bmp",
                  dbpages::IndexedBmp(320, 240, [](int x, int) { return x < 160 ? 7 : 8; }));
    // The edge at x = 10 is checked with the neighbouring pixels 9 and 10, so any scaling or shift
    // of the system graphic would be noticed.
    project.Write("System/System.bmp",
                  dbpages::IndexedBmp(160, 80, [](int x, int) { return x < 10 ? 11 : 12; }));
    TFormEDSystem& page = Open();
    EXPECT_EQ(Painted(page.ScrollFrameB, {70, 60}), Index(7));
    EXPECT_EQ(Painted(page.ScrollFrameB, {90, 60}), Index(8)) << "320 pixels shown in 160";
    EXPECT_EQ(Painted(page.ScrollFrameG, {9, 40}), Index(11));
    EXPECT_EQ(Painted(page.ScrollFrameG, {10, 40}), Index(12));
    EXPECT_EQ(Painted(page.ScrollFrameC, {80, 60}), 0x000000u) << "no game-over picture";
}

} // namespace
