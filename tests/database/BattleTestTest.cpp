// The battle test: the test party dialog (sizes, free heroes, levels, equipment and the values
// shown) and the run through a stand-in player program that checks the test database it is
// started on and then ends or crashes. Whatever happens, also when the editor stops between
// two steps and the project is opened again, the project's database file ends as it was.
#include "BattleTestBackup.h"
#include "DbPageFixture.h"
#include "DialEdit.h"
#include "ED_MonGroup.h"
#include "ED_MonGroupBattleTest.h"
#include "FrameControls.h"
#include "ImageButtons.h"
#include "MelvaneBinding.h"
#include "MelvaneRecorder.h"
#include "MessageBoxService.h"
#include "ModalDialogs.h"
#include "Paths.h"
#include "ProjManager.h"
#include "ProjSettings.h"
#include "SelMusic.h"
#include "TestPlay.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using Words = std::vector<std::string>;

// A player that records its words and folder and whether it was started on the test database
// (the edit below, with the project's own file kept aside), then ends or crashes.
std::string FakePlayer(bool Crash)
{
    // The script uses relative names throughout, so its three report files land in the folder the
    // player was started in, and it looks for the database there too. Each argument gets its own
    // line in words.txt. For the crash the shell sends itself SIGSEGV, so the process really dies
    // from a signal and not with an error code.
    return std::string("#!/bin/sh\n"
                       "printf '%s\\n' \"$@\" > words.txt\n"
                       "pwd -P > folder.txt\n"
                       "if grep -q 'Edited for the test' HOLMIR.tdb; then r=edited; else r=plain; fi\n"
                       "if [ -f HOLMIR.tdb.battletest ]; then r=\"$r kept\"; fi\n"
                       "echo \"$r\" > seen.txt\n") +
           (Crash ? "kill -SEGV $$\n" : "exit 0\n");
}

// Each test works on a project folder from the base fixture plus a settings folder of its own. The
// editor state touched here is global (settings, playing music, player starter, ini name), so
// SetUp gives it known values and TearDown clears it for the next test.
class BattleTest : public dbpages::PageTest {
protected:
    void SetUp() override
    {
        // The settings are created before the base fixture sets up and freed after it has torn
        // down, so they exist for the whole life of the pages.
        CreateSettings(settings.Path() + "Ardentale.conf");
        // The run test expects the word "Window" among the player's arguments, which goes with
        // this flag being off.
        SetFullScreenFlag(false);
        PageTest::SetUp();
        ResetPlayingMusic();
        // A name that a run visibly changes: after a run the tests expect "(OFF)", after a start
        // that was refused still "Theme".
        PlayingMusic.FileName = "Theme";
        // Read after the base SetUp and before a test edits anything, so this is the file every
        // run has to give back byte for byte.
        original = project.Read("HOLMIR.tdb");
    }
    void TearDown() override
    {
        // One test installs a starter that captures a local counter by reference, so it has to be
        // gone before another test starts a player.
        SetPlayerStarter(nullptr);
        ResetPlayingMusic();
        PageTest::TearDown();
        SetEditorIniName("");
        FreeSettings();
    }
    void InstallPlayer(bool Crash)
    {
        // The .exe name holds a shell script. Its "#!" line lets the system run it, but only with
        // the execute bit that the chmod below adds.
        const std::string path = project.Write("HOLMIR.exe", FakePlayer(Crash));
        ::chmod(path.c_str(), 0755);
    }
    // Shows the dialog for group Id and runs Answer on it.
    void WithDialog(const std::function<void(TFormEDMonGroupBattleTest&)>& Answer, int32_t Id = 12)
    {
        // The form is shown without a modal loop, so Answer can drive its controls directly and
        // the form is destroyed when this returns. The default group 12 is the number the run test
        // expects as the player's last word.
        TFormEDMonGroupBattleTest form(&owner);
        form.MonsterGroupId = Id;
        form.show();
        Answer(form);
    }
    static QStringList Tabs(TFormEDMonGroupBattleTest& Form)
    {
        QStringList tabs;
        for (int i = 0; i < Form.TabControl2->count(); ++i)
            tabs << Form.TabControl2->tabText(i);
        return tabs;
    }
    static QStringList Rows(QComboBox* Box)
    {
        QStringList rows;
        for (int i = 0; i < Box->count(); ++i)
            rows << Box->itemText(i);
        return rows;
    }
    void SetParty(std::initializer_list<int32_t> Heroes)
    {
        // The old entries go first, so an empty list leaves an empty party. Every hero gets level
        // 10, which differs from the initial levels the tests use (1 and 5), so a reset of the
        // level shows.
        DbSystem->TestParty.Clear();
        for (int32_t hero : Heroes) {
            TTavTestPlayerItem* p = DbSystem->TestParty.Append();
            p->HeroId = hero;
            p->Level = 10;
        }
    }
    bool ProjectHoldsTheOriginal() const
    {
        // Three things must hold: the file is there, its bytes are those read in SetUp, and no
        // kept copy is left beside it. A run that restores the content but leaves the copy behind
        // fails too.
        return project.Exists("HOLMIR.tdb") && project.Read("HOLMIR.tdb") == original &&
               !project.Exists("HOLMIR.tdb.battletest");
    }

    ardtest::TempFolder settings;
    std::string original;
};

// ---- the party

TEST_F(BattleTest, PartySizesFollowTheHeroes)
{
    // Heroes is the size of the hero catalog, Stored the number of party entries saved before,
    // Shown the party size the dialog must open with.
    struct Case {
        int Heroes;
        int Stored;
        int Shown;
    };
    // The stored party is cut to the heroes there are: 4 entries with 2 heroes show 2, and 5
    // entries with 3 heroes show 3. The last case has an empty party, which hides the group box
    // and disables the start button.
    for (const Case c : {Case{2, 4, 2}, Case{3, 5, 3}, Case{3, 0, 0}}) {
        SCOPED_TRACE(c.Stored);
        TTavDataBase::ResetCatalog(*DbPlayer, c.Heroes);
        DbSystem->TestParty.Clear();
        // Hero numbers run from 1, so with 2 heroes and 4 entries the last two entries name heroes
        // beyond the catalog.
        for (int i = 0; i < c.Stored; ++i)
            DbSystem->TestParty.Append()->HeroId = i + 1;
        WithDialog([&](TFormEDMonGroupBattleTest& Form) {
            EXPECT_EQ(Form.PartySize, c.Shown);
            EXPECT_TRUE(Form.RadioButtons[size_t(c.Shown)]->isChecked());
            // The button's index is the party size it stands for. With 2 heroes the sizes 0 to 2
            // can be chosen, while 3 and 4 are disabled.
            for (int size = 0; size <= 4; ++size)
                EXPECT_EQ(Form.RadioButtons[size_t(size)]->isEnabled(), size <= c.Heroes) << size;
            EXPECT_EQ(Form.TabControl2->count(), c.Shown);
            EXPECT_EQ(Form.GroupBox2->isVisible(), c.Shown > 0);
            EXPECT_EQ(Form.ImageButton1->isEnabled(), c.Shown > 0);
        });
    }
}

TEST_F(BattleTest, RaisingThePartyGivesFreeHeroesWithTheirDefaults)
{
    SetParty({1});
    // Limits unlike those of the other heroes, so the level and the dial's range below can only
    // come from hero 3.
    DbPlayer->GetById(3)->InitialLevel = 5;
    DbPlayer->GetById(3)->MaxLevel = 20;
    WithDialog([&](TFormEDMonGroupBattleTest& Form) {
        Form.RadioButtons[3]->click();
        EXPECT_EQ(Tabs(Form), QStringList({"Hero 1", "Hero 2", "Hero 3"}));
        EXPECT_EQ(Form.Slots[1]->HeroId, 2);
        EXPECT_EQ(Form.Slots[1]->GetEquipment(0), 2) << "hero 2 starts with the sword";
        EXPECT_EQ(Form.Slots[2]->HeroId, 3);
        EXPECT_EQ(Form.Slots[2]->Level, 5);
        Form.TabControl2->setCurrentIndex(2);
        // The hero list offers the slot's own hero and those no other slot of the party holds.
        // With heroes 1 and 2 in the first two slots just the third remains.
        EXPECT_EQ(Form.ComboBox6->currentText(), "Corvin");
        EXPECT_EQ(Rows(Form.ComboBox6), QStringList({"Corvin"})) << "heroes 1 and 2 are taken";
        EXPECT_EQ(Form.DialEdit1->MinValue(), 5);
        EXPECT_EQ(Form.DialEdit1->MaxValue(), 20);
        // Hero 3's initial weapon is the shield item: no weapon, so none.
        EXPECT_EQ(Form.Slots[2]->GetEquipment(0), 0);
        // A smaller party leaves the slots beyond it as they were.
        Form.RadioButtons[1]->click();
        EXPECT_EQ(Tabs(Form), QStringList({"Hero 1"}));
        EXPECT_EQ(Form.Slots[2]->HeroId, 3);
        // OK stores as many slots as the chosen size. Slot 2 still holds hero 3 here, yet one
        // entry must come out.
        Form.ButtonOk->click();
    });
    ASSERT_EQ(DbSystem->TestParty.GetCount(), 1);
    EXPECT_EQ(DbSystem->TestParty.GetItem(0)->HeroId, 1);
    EXPECT_EQ(DbSystem->TestParty.GetItem(0)->Level, 10);
}

TEST_F(BattleTest, ChangingTheHeroResetsLevelAndEquipment)
{
    // Hero 1 sits in the second slot, so the first tab's list starts at hero 2. A row is therefore
    // not a hero number: row 1 chosen below is hero 3.
    SetParty({2, 1});
    WithDialog([&](TFormEDMonGroupBattleTest& Form) {
        EXPECT_EQ(Rows(Form.ComboBox6), QStringList({"Brisa", "Corvin"}));
        EXPECT_EQ(Form.DialEdit1->Value(), 10);
        Form.ComboBox6->setCurrentIndex(1);
        EXPECT_EQ(Form.Slots[0]->HeroId, 3);
        EXPECT_EQ(Form.Slots[0]->Level, 1);
        // A level outside the hero's range is taken back to it.
        DbPlayer->GetById(3)->MaxLevel = 8;
        // Written into the slot directly, past the dial and its range. The slot is corrected when
        // its tab is shown again, so the test goes to the other tab and back before it expects 8.
        Form.Slots[0]->Level = 30;
        Form.TabControl2->setCurrentIndex(1);
        // The first slot now holds hero 3, which frees hero 2 for this one.
        EXPECT_EQ(Rows(Form.ComboBox6), QStringList({"Alder", "Brisa"}));
        Form.TabControl2->setCurrentIndex(0);
        EXPECT_EQ(Form.Slots[0]->Level, 8);
        EXPECT_EQ(Form.DialEdit1->Value(), 8);
        Form.DialEdit1->SetValue(3);
        EXPECT_EQ(Form.Slots[0]->Level, 3);
        // The button sets the slot back to its hero's defaults: the level goes from the 3 just
        // dialled to the initial 1.
        Form.Button1->click();
        EXPECT_EQ(Form.Slots[0]->Level, 1);
        Form.reject();
    });
    EXPECT_EQ(DbSystem->TestParty.GetItem(0)->HeroId, 2) << "Cancel stores nothing";
}

TEST_F(BattleTest, TwoHandedWeaponsAndTwoWeaponHeroes)
{
    // Item 4: a second weapon, two-handed.
    TTavItemItem* axe = DbItem->GetOrCreate(4);
    axe->Name = "Axe";
    axe->Kind = TTavItemItem::ikWeapon;
    axe->TwoHanded = 1;
    axe->AttackChange = 30;
    SetParty({1});
    // The party is at level 10, so the values are set for that level. Parameter 0 feeds the HP
    // label and parameter 2 the attack label.
    DbPlayer->GetById(1)->SetParameter(0, 10, 123);
    DbPlayer->GetById(1)->SetParameter(2, 10, 40);
    WithDialog([&](TFormEDMonGroupBattleTest& Form) {
        EXPECT_EQ(Form.EquipmentLabel[1]->text(), "Shield:");
        // The rows hold the items that fit the slot, after "(None)". A row is not an item number:
        // row 2 chosen below is item 4.
        EXPECT_EQ(Rows(Form.EquipmentCombo[0]), QStringList({"(None)", "Sword", "Axe"}));
        EXPECT_EQ(Rows(Form.EquipmentCombo[1]), QStringList({"(None)", "Shield"}));
        // The shield goes on first, so that the axe has something to push out of the second slot.
        Form.EquipmentCombo[1]->setCurrentIndex(1);
        Form.EquipmentCombo[0]->setCurrentIndex(2);
        EXPECT_EQ(Form.Slots[0]->GetEquipment(0), 4);
        EXPECT_EQ(Form.Slots[0]->GetEquipment(1), 0) << "the axe takes both hands";
        EXPECT_EQ(Form.EquipmentCombo[1]->currentIndex(), 0);
        EXPECT_EQ(Form.ValueLabel[2]->text(), "70") << "attack 40 at level 10 and the axe's 30";
        Form.EquipmentCombo[1]->setCurrentIndex(1);
        EXPECT_EQ(Form.Slots[0]->GetEquipment(0), 0) << "a shield empties the two-handed weapon";
        EXPECT_EQ(Form.EquipmentCombo[0]->currentIndex(), 0);
        EXPECT_EQ(Form.ValueLabel[2]->text(), "40");
        EXPECT_EQ(Form.ValueLabel[0]->text(), "123") << "HP at level 10 takes no bonus";
        Form.reject();
    });
    // A hero with two weapons gets weapons in the second slot as well. The first dialog was
    // cancelled, so this one opens on the unchanged party.
    DbPlayer->GetById(1)->TwoWeapons = 1;
    WithDialog([&](TFormEDMonGroupBattleTest& Form) {
        EXPECT_EQ(Form.EquipmentLabel[1]->text(), "Weapon:");
        EXPECT_EQ(Rows(Form.EquipmentCombo[1]), QStringList({"(None)", "Sword", "Axe"}));
        Form.reject();
    });
}

TEST_F(BattleTest, AnEmptyPartyStartsNothing)
{
    SetParty({});
    int starts = 0;
    // The starter counts its calls and hands back no process, so a start that slips through is
    // noticed without a program being run.
    SetPlayerStarter([&](const TPlayerStart&) {
        ++starts;
        return std::unique_ptr<QProcess>();
    });
    TScopedMessageBoxAnswerer boxes;
    WithDialog([&](TFormEDMonGroupBattleTest& Form) {
        EXPECT_FALSE(Form.ImageButton1->isEnabled());
        // A disabled button takes no clicks, so the action and the click handler are called
        // directly. Each has to refuse the empty party itself, without a message and without
        // touching the music.
        Form.ActionBattleTest->trigger();
        Form.ImageButton1Click();
    });
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(boxes.Requests().empty());
    EXPECT_EQ(PlayingMusic.FileName, "Theme");
}

TEST_F(BattleTest, OkFromThePageReportsAChange)
{
    TFormEDMonGroup& page = Open<TFormEDMonGroup>(4);
    int32_t group = 0;
    // Registered before the click below, because the click opens the dialog modally and does not
    // return until the dialog is answered.
    TScopedModalAnswerer forms({[&](QDialog& Form) {
        auto& dialog = dynamic_cast<TFormEDMonGroupBattleTest&>(Form);
        group = dialog.MonsterGroupId;
        dialog.RadioButtons[2]->click();
        dialog.ButtonOk->click();
    }});
    Select(page, 1);
    page.ButtonBattleTest->click();
    // Rows count from 0 and groups from 1, so row 1 of the page must reach the dialog as group 2.
    EXPECT_EQ(group, 2);
    EXPECT_EQ(DbSystem->TestParty.GetCount(), 2);
    EXPECT_TRUE(ApplyEnabled());
}

// ---- the run

TEST_F(BattleTest, ThePlayerSeesTheTestDataBaseAndTheProjectKeepsItsOwn)
{
    // The second pass starts from what the first one left, so the project must be whole again
    // after a normal end for the crash to begin properly.
    for (const bool crash : {false, true}) {
        SCOPED_TRACE(crash ? "crash" : "end");
        InstallPlayer(crash);
        // The reports of the previous pass go first. Otherwise a player that failed to start in
        // the second pass would seem to have run.
        for (const char* file : {"words.txt", "seen.txt", "folder.txt"})
            ::unlink((project.Path() + file).c_str());
        // Changed in memory and not saved, so the player can find this text only if the run wrote
        // the test database for it.
        DbMonGroup->GetItem(0)->Name = "Edited for the test";
        // Every path comes from the project folder, not from the current one.
        const QString current = QDir::currentPath();
        QDir::setCurrent(QDir::tempPath());
        TMelvaneRecording recording;
        TScopedMessageBoxAnswerer boxes;
        WithDialog([&](TFormEDMonGroupBattleTest& Form) {
            Form.RadioButtons[3]->click();
            // F9 reaches the dialog as a key press, and its shortcut needs an active window.
            // Without the wait the key could come too early.
            Form.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
            QTest::keyClick(&Form, Qt::Key_F9);
            EXPECT_TRUE(Form.isVisible()) << "the dialog stays open";
        });
        QDir::setCurrent(current);
        EXPECT_TRUE(boxes.Requests().empty());
        // One word per line as the script wrote them, ending with the monster group from
        // WithDialog.
        EXPECT_EQ(project.Read("words.txt"), "BattleTest\nHideTitle\nWindow\n12\n");
        EXPECT_EQ(project.Read("seen.txt"), "edited kept\n");
        // "pwd -P" prints the folder with symbolic links resolved, so the expected path is made
        // canonical as well. The line break comes from pwd.
        EXPECT_EQ(project.Read("folder.txt"),
                  QDir(QString::fromStdString(project.Path())).canonicalPath().toStdString() + "\n");
        EXPECT_TRUE(ProjectHoldsTheOriginal());
        // The release comes before the player starts, and creation and wave setup follow it, after
        // a crash just as after a normal end.
        EXPECT_EQ(recording.Recorder().Entries(),
                  (Words{"MelvaneRelease", "MelvaneCreate", "MelvaneInitWave"}));
        EXPECT_EQ(PlayingMusic.FileName, "(OFF)");
        EXPECT_EQ(DbSystem->TestParty.GetCount(), 3) << "the party is stored by the run";
        // Reading the project's file now gives what it held, not the test database.
        db->Load();
        EXPECT_EQ(DbMonGroup->GetItem(0)->Name, "Slime x2");
    }
}

TEST_F(BattleTest, AProjectWithoutADataBaseHasNoneAfterwards)
{
    InstallPlayer(false);
    ::unlink((project.Path() + "HOLMIR.tdb").c_str());
    DbMonGroup->GetItem(0)->Name = "Edited for the test";
    TScopedMessageBoxAnswerer boxes;
    WithDialog([](TFormEDMonGroupBattleTest& Form) { Form.ImageButton1->click(); });
    EXPECT_TRUE(boxes.Requests().empty());
    // No "kept" here: there was no database to put aside. Afterwards the test database must go as
    // well, so that the project is again without one.
    EXPECT_EQ(project.Read("seen.txt"), "edited\n");
    EXPECT_FALSE(project.Exists("HOLMIR.tdb"));
    EXPECT_FALSE(project.Exists("HOLMIR.tdb.battletest"));
}

TEST_F(BattleTest, FailuresBeforeThePlayerRunsLeaveTheProjectAsItWas)
{
    // No player program.
    {
        // The start fails after the release, so the entries show that the failure path still
        // creates everything again and puts the database back.
        TMelvaneRecording recording;
        TScopedMessageBoxAnswerer boxes;
        WithDialog([](TFormEDMonGroupBattleTest& Form) { Form.ImageButton1->click(); });
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].text, "Process Preparation Fault. Can't Test Battle.");
        // The flags also carry the buttons, so the mask picks out the icon before comparing.
        EXPECT_EQ(boxes.Requests()[0].flags & MB_ICONMASK, MB_ICONERROR);
        EXPECT_TRUE(ProjectHoldsTheOriginal());
        EXPECT_EQ(recording.Recorder().Entries(),
                  (Words{"MelvaneRelease", "MelvaneCreate", "MelvaneInitWave"}));
    }
    // A backup that a stopped run left is never overwritten.
    InstallPlayer(false);
    // Content unlike either database, so it shows whether the run replaced, moved or deleted the
    // file.
    project.Write("HOLMIR.tdb.battletest", "older");
    {
        TMelvaneRecording recording;
        TScopedMessageBoxAnswerer boxes;
        WithDialog([](TFormEDMonGroupBattleTest& Form) { Form.ImageButton1->click(); });
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].text, "File preparation fault. Can't Test Battle.");
        EXPECT_EQ(project.Read("HOLMIR.tdb"), original);
        EXPECT_EQ(project.Read("HOLMIR.tdb.battletest"), "older");
        EXPECT_FALSE(project.Exists("words.txt"));
        // This refusal comes before anything is released. In the case above, without a player
        // program, the three entries were there.
        EXPECT_TRUE(recording.Recorder().Entries().empty());
    }
    ::unlink((project.Path() + "HOLMIR.tdb.battletest").c_str());
    // Writing the test database fails (the file size limit is below the database's size).
    {
        // Lowers the process's file size limit for the life of the object. Only the soft limit
        // changes, so the destructor may raise it again without special rights.
        struct TLimit {
            rlimit Saved{};
            void (*Handler)(int);
            TLimit()
            {
                ::getrlimit(RLIMIT_FSIZE, &Saved);
                // Writing past the limit raises SIGXFSZ, which by default ends the process.
                // Ignored, it lets the write fail with an error, which is what the editor has to
                // handle.
                Handler = std::signal(SIGXFSZ, SIG_IGN);
                rlimit low = Saved;
                low.rlim_cur = 64;
                ::setrlimit(RLIMIT_FSIZE, &low);
            }
            ~TLimit()
            {
                ::setrlimit(RLIMIT_FSIZE, &Saved);
                std::signal(SIGXFSZ, Handler);
            }
        };
        TScopedMessageBoxAnswerer boxes;
        {
            // The limit holds for the whole test process, so it ends with this inner block, before
            // the checks. The message boxes live outside it and can still be read afterwards.
            TLimit limit;
            WithDialog([](TFormEDMonGroupBattleTest& Form) { Form.ImageButton1->click(); });
        }
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_TRUE(boxes.Requests()[0].text.contains("HOLMIR.tdb"))
            << boxes.Requests()[0].text.toStdString();
        EXPECT_TRUE(ProjectHoldsTheOriginal());
        EXPECT_FALSE(project.Exists("words.txt"));
    }
}

// Stopping the editor after any step of a run and opening the project again gives the
// project's database back.
TEST_F(BattleTest, StoppedAfterAnyStepTheNextOpeningPutsTheDataBaseBack)
{
    InstallPlayer(false);
    SetEditorIniName(settings.Path() + "ardentale.ini");
    // The path ends with a slash, which is cut off before the name is split away. "/tmp/abc/"
    // gives the folder "/tmp/abc", the project name "abc" and the base path "/tmp/".
    const std::string folder = project.Path().substr(0, project.Path().size() - 1);
    const std::string name = folder.substr(folder.rfind('/') + 1);
    SetProjectBasePath(folder.substr(0, folder.rfind('/') + 1));
    // Noted here and set again after the loop, so that opening projects cannot leave later tests
    // in another folder.
    const QString current = QDir::currentPath();
    DbMonGroup->GetItem(0)->Name = "Edited for the test";
    // Each pass goes one step further: the backup, then the test database, then the player, then
    // the restore. After the first three the kept file is still there.
    for (int steps = 1; steps <= 4; ++steps) {
        SCOPED_TRACE(steps);
        {
            TBattleTestRun run(project.Path());
            ASSERT_TRUE(run.KeepBackup());
            if (steps >= 2)
                run.WriteTestDataBase();
            if (steps >= 3) {
                ASSERT_TRUE(run.RunPlayer(&owner, 12, "Battle Test"));
            }
            if (steps >= 4) {
                ASSERT_TRUE(run.Restore());
            }
            // The run object goes without its last steps, as when the editor is killed.
        }
        // Destroying the run object must not restore anything. Only the fourth step removes the
        // kept file.
        EXPECT_EQ(project.Exists("HOLMIR.tdb.battletest"), steps < 4);
        // Yes is the answer to the question whether to put the kept file back. After a completed
        // run there is nothing to ask and the answer stays unused.
        TScopedMessageBoxAnswerer boxes({IDYES});
        TProjectManager manager(&owner);
        std::string loadedName;
        // The database is read at the moment the project opens. "Slime x2" in loadedName therefore
        // shows that the file was put back before this call and not after it.
        manager.OnOpen = [&](TProjectManager*, bool& Ok) {
            db->Load();
            loadedName = DbMonGroup->GetItem(0)->Name;
            Ok = true;
        };
        manager.OpenProject(name);
        EXPECT_TRUE(manager.IsOpen);
        EXPECT_EQ(boxes.Requests().size(), steps < 4 ? 1u : 0u);
        EXPECT_TRUE(ProjectHoldsTheOriginal());
        EXPECT_EQ(loadedName, "Slime x2");
        manager.CloseProject();
        // The load in OnOpen brought the old name back, so the edit is made again. Without it the
        // next test database would not differ from the original.
        DbMonGroup->GetItem(0)->Name = "Edited for the test";
    }
    QDir::setCurrent(current);

    // No keeps the test database and deletes the kept file.
    {
        TBattleTestRun run(project.Path());
        ASSERT_TRUE(run.KeepBackup());
        run.WriteTestDataBase();
    }
    // The test database as the run wrote it, to compare with after the answer No.
    const std::string tested = project.Read("HOLMIR.tdb");
    TScopedMessageBoxAnswerer boxes({IDNO});
    // True means that a kept file was found and dealt with, also when the answer was No. The
    // second call below finds none, asks nothing and returns false.
    EXPECT_TRUE(OfferBattleTestBackupRestore(project.Path(), nullptr));
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_TRUE(boxes.Requests()[0].text.contains("HOLMIR.tdb.battletest"));
    EXPECT_EQ(project.Read("HOLMIR.tdb"), tested);
    EXPECT_FALSE(project.Exists("HOLMIR.tdb.battletest"));
    EXPECT_FALSE(OfferBattleTestBackupRestore(project.Path(), nullptr));
}

} // namespace
