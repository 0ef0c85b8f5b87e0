/*
 * Checks the dialogs that change system music, system sounds, the system graphic and screen
 * transitions. SetUp puts recognisable values into the system record and writes small files for
 * the pickers to list. A new command, or a change of kind, loads its values from that record,
 * while an existing line is shown with its own values. The confirmed choice goes into the event
 * line, and the last kind used is remembered in globals such as LastSystemMusicKind. The graphic
 * command differs from the others: its Execute leads straight to the picker, so the tests answer
 * the picker instead of a command dialog.
 */
#include "EvCmdDialogs2Test.h"

#include "DashBox.h"
#include "EvCmd10660.h"
#include "EvCmd10670.h"
#include "EvCmd10680.h"
#include "EvCmd10690.h"
#include "EvCmdCodes.h"
#include "ListControls.h"
#include "SelMusic.h"
#include "SelPictures.h"
#include "TD_DataBase.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class EvCmdSystemSetting : public TEvCmdDialogs2Test {
protected:
    void SetUp() override
    {
        // The base has to run first, because the project and the database filled in below come
        // from it.
        TEvCmdDialogs2Test::SetUp();
        // Music picked in one test must not count as playing in the next, so this is reset on both
        // sides of a test.
        ResetPlayingMusic();
        // The file names decide the picker rows the tests click. Music gives (OFF), Dance, Inn,
        // Waltz as rows 0 to 3, so a new file that sorts between them would shift the rows.
        for (const char* name : {"Music/Dance.mid", "Music/Inn.mid", "Music/Waltz.mid", "Sound/Bell.wav",
                                 "Sound/Step.wav", "System/Blue.bmp", "System/Wood.bmp"})
            project.Write(name, "data");
        // Unlike the default 100, 100, 50 seen in other lines, each setting here has its own
        // value, so swapped parameters would show up. The inn is kind 2 in the music list.
        TTavMusic& inn = DbSystem->Musics[TTavSystem::msInn];
        inn.FileName = "Inn";
        inn.FadeIn = 1000;
        inn.Volume = 70;
        inn.Tempo = 90;
        inn.Balance = 40;
        // Kind 5 in the sound list; a sound has no fade-in, so its line carries one parameter
        // fewer than a music line.
        TTavSound& escape = DbSystem->Sounds[TTavSystem::snEscape];
        escape.FileName = "Step";
        escape.Volume = 60;
        escape.Tempo = 110;
        escape.Balance = 20;
        // Kind 5 in the transition list, which the last test opens as a new command.
        DbSystem->Transitions[TTavSystem::trBattleEndShow] = 7;
    }
    void TearDown() override
    {
        ResetPlayingMusic();
        TEvCmdDialogs2Test::TearDown();
    }
};

} // namespace

TEST_F(EvCmdSystemSetting, LinesReadAndWrittenBackUnchanged)
{
    // The parameters are kind, fade-in, volume, tempo, balance for music and the same without
    // fade-in for sound. Kinds 6 and 11 are the last entries of their lists, and transition 20
    // exists in the erase list alone.
    ExpectRoundTrips({
        {EvCmd::ChangeSystemBGM, 0, "Waltz", {3, 2000, 80, 120, 30}},
        {EvCmd::ChangeSystemBGM, 0, "(OFF)", {6, 0, 100, 100, 50}},
        {EvCmd::ChangeSystemSE, 0, "Bell", {11, 90, 110, 40}},
        {EvCmd::ChangeScreenTransition, 0, "", {3, 12}},
        {EvCmd::ChangeScreenTransition, 0, "", {4, 20}},
    });
    // The graphic command goes through its picker; confirmed unchanged it writes the line again.
    SetLines(lines, {{EvCmd::ChangeSystemGraphic, 0, "Wood", {1, 1}}});
    // The answerer must be in place before Execute, which returns only after the picker has been
    // closed.
    TScopedModalAnswerer answers({[](QDialog& p) { dynamic_cast<TFormSelSystem&>(p).ButtonOk->click(); }});
    TFormEvCmd10680 dialog(nullptr);
    // The dialog reads its line from this list and writes it back there, so it has to be set
    // before Execute.
    dialog.Lines = &lines;
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{EvCmd::ChangeSystemGraphic, 0, "Wood", {1, 1}}}));
}

TEST_F(EvCmdSystemSetting, MusicKindsStartFromTheSystemRecord)
{
    // With no line to edit, the remembered kind decides where the dialog starts: index 2, the inn.
    LastSystemMusicKind = 2;
    EXPECT_TRUE(RunCode<TFormEvCmd10660>(EvCmd::ChangeSystemBGM,
                                         [](TFormEvCmd10660& d) {
                                             EXPECT_EQ(d.ComboBox1->count(), 7);
                                             EXPECT_EQ(d.ComboBox1->currentIndex(), 2);
                                             EXPECT_EQ(d.DashBox1->Text(), "Inn");
                                             // Another music, another kind, then the inn again: the system
                                             // record's music is back.
                                             d.DashBox1->Click();
                                             EXPECT_EQ(d.DashBox1->Text(), "Dance");
                                             // Changing the kind discards the picked Dance and
                                             // loads the record of the new kind.
                                             d.ComboBox1->setCurrentIndex(0);
                                             EXPECT_EQ(d.DashBox1->Text(), "Battle1");
                                             d.ComboBox1->setCurrentIndex(2);
                                             EXPECT_EQ(d.DashBox1->Text(), "Inn");
                                             d.DashBox1->Click();
                                             d.ButtonOk->click();
                                         },
                                         {[](QDialog& p) {
                                              auto& picker = dynamic_cast<TFormSelMusic&>(p);
                                              // After the return to the inn the first picker's
                                              // choice is gone, but this check belongs to the
                                              // first picker, which opens on the record's own
                                              // music.
                                              EXPECT_EQ(picker.Music.FileName, "Inn");
                                              EXPECT_EQ(picker.Music.Volume, 70);
                                              ClickRow(picker.ListBox1, 1); // (OFF), Dance, Inn, Waltz
                                              picker.ButtonOk->click();
                                          },
                                          [](QDialog& p) {
                                              auto& picker = dynamic_cast<TFormSelMusic&>(p);
                                              // Row 3 is Waltz. The picker replaces the file name
                                              // and leaves fade-in 1000, volume 70, tempo 90 and
                                              // balance 40 from the record, as the written line
                                              // shows.
                                              ClickRow(picker.ListBox1, 3);
                                              picker.ButtonOk->click();
                                          }}));
    EXPECT_EQ(LinesOf(lines),
              (std::vector<TLineSpec>{{EvCmd::ChangeSystemBGM, 0, "Waltz", {2, 1000, 70, 90, 40}}}));
    EXPECT_EQ(LastSystemMusicKind, 2);
    // The system record is not changed.
    EXPECT_EQ(DbSystem->Musics[TTavSystem::msInn].FileName, "Inn");
}

TEST_F(EvCmdSystemSetting, EditedMusicKeepsTheLineAndCancelKeepsEverything)
{
    // Kind 2 has Inn in the system record, so Dance appearing in the dialog proves that opening a
    // line does not load the record over it.
    SetLines(lines, {{EvCmd::ChangeSystemBGM, 0, "Dance", {2, 0, 50, 150, 100}}});
    EXPECT_FALSE(RunCode<TFormEvCmd10660>(EvCmd::ChangeSystemBGM,
                                          [](TFormEvCmd10660& d) {
                                              EXPECT_EQ(d.DashBox1->Text(), "Dance");
                                              EXPECT_EQ(d.Music().Tempo, 150);
                                              d.DashBox1->Click();
                                              EXPECT_EQ(d.DashBox1->Text(), "Dance");
                                              d.ButtonCancel->click();
                                          },
                                          {[](QDialog& p) {
                                              auto& picker = dynamic_cast<TFormSelMusic&>(p);
                                              EXPECT_EQ(picker.Music.Balance, 100);
                                              // Selecting Waltz and then cancelling must leave
                                              // Dance in the box.
                                              ClickRow(picker.ListBox1, 3);
                                              picker.ButtonCancel->click();
                                          }}));
    EXPECT_EQ(LinesOf(lines),
              (std::vector<TLineSpec>{{EvCmd::ChangeSystemBGM, 0, "Dance", {2, 0, 50, 150, 100}}}));
    // The line's kind 2 is not remembered, because the dialog was cancelled.
    EXPECT_EQ(LastSystemMusicKind, 0);
}

TEST_F(EvCmdSystemSetting, SoundKindsStartFromTheSystemRecord)
{
    EXPECT_TRUE(RunCode<TFormEvCmd10670>(EvCmd::ChangeSystemSE,
                                         [](TFormEvCmd10670& d) {
                                             EXPECT_EQ(d.ComboBox1->count(), 12);
                                             EXPECT_EQ(d.DashBox1->Text(), "Cursor");
                                             // Moving from kind 0 to kind 5 replaces Cursor with
                                             // the escape sound set up above.
                                             d.ComboBox1->setCurrentIndex(5);
                                             EXPECT_EQ(d.DashBox1->Text(), "Step");
                                             d.DashBox1->Click();
                                             d.ButtonOk->click();
                                         },
                                         {[](QDialog& p) {
                                             auto& picker = dynamic_cast<TFormSelSound&>(p);
                                             EXPECT_EQ(picker.Sound.FileName, "Step");
                                             EXPECT_EQ(picker.Sound.Tempo, 110);
                                             ClickRow(picker.ListBox1, 1); // (OFF), Bell, Step
                                             picker.ButtonOk->click();
                                         }}));
    // Bell is the picked file; 60, 110 and 20 are still the escape record's volume, tempo and
    // balance.
    EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{EvCmd::ChangeSystemSE, 0, "Bell", {5, 60, 110, 20}}}));
    EXPECT_EQ(LastSystemSoundKind, 5);
}

TEST_F(EvCmdSystemSetting, KindsOutsideTheListSelectNothingAndKeepTheLine)
{
    // The list has 12 kinds, 0 to 11, so 12 is the first one past its end.
    SetLines(lines, {{EvCmd::ChangeSystemSE, 0, "Bell", {12, 1, 2, 3}}});
    EXPECT_TRUE(RunCode<TFormEvCmd10670>(EvCmd::ChangeSystemSE, [](TFormEvCmd10670& d) {
        // With nothing selected the index is -1, yet the line must keep its 12; writing the index
        // back would damage the command.
        EXPECT_EQ(d.ComboBox1->currentIndex(), -1);
        d.ButtonOk->click();
    }));
    EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{EvCmd::ChangeSystemSE, 0, "Bell", {12, 1, 2, 3}}}));
    // A line with only its kind reads 0 for the missing settings.
    SetLines(lines, {{EvCmd::ChangeSystemBGM, 0, "Dance", {-1}}});
    EXPECT_TRUE(RunCode<TFormEvCmd10660>(EvCmd::ChangeSystemBGM, [](TFormEvCmd10660& d) {
        EXPECT_EQ(d.ComboBox1->currentIndex(), -1);
        d.ButtonOk->click();
    }));
    EXPECT_EQ(LinesOf(lines),
              (std::vector<TLineSpec>{{EvCmd::ChangeSystemBGM, 0, "Dance", {-1, 0, 0, 0, 0}}}));
}

TEST_F(EvCmdSystemSetting, SystemGraphicThroughItsPicker)
{
    // A new command presets an empty name, so the picker starts on its first row.
    TFormEvCmd10680 dialog(nullptr);
    dialog.Lines = &lines;
    {
        // Captures by reference to compare the titles: the picker must carry the command's title
        // instead of one of its own.
        TScopedModalAnswerer answers({[&](QDialog& p) {
            auto& picker = dynamic_cast<TFormSelSystem&>(p);
            EXPECT_EQ(picker.windowTitle(), dialog.windowTitle());
            EXPECT_EQ(picker.ListBox1->currentRow(), 0);
            EXPECT_TRUE(picker.RadioWallpaper[0]->isChecked());
            EXPECT_TRUE(picker.RadioFont[0]->isChecked());
            // The font radio gives the second parameter and the wallpaper radio the first, hence
            // {0, 1} with Blue, the first row.
            picker.RadioFont[1]->click();
            picker.ButtonOk->click();
        }});
        // The block ends the first answerer's life before the next one is installed.
        EXPECT_TRUE(dialog.Execute());
    }
    EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{EvCmd::ChangeSystemGraphic, 0, "Blue", {0, 1}}}));

    // Cancelled: the edited command stays as it was.
    SetLines(lines, {{EvCmd::ChangeSystemGraphic, 2, "Wood", {1, 0}}});
    TScopedModalAnswerer answers({[](QDialog& p) {
        auto& picker = dynamic_cast<TFormSelSystem&>(p);
        EXPECT_EQ(picker.FileName, "Wood");
        EXPECT_TRUE(picker.RadioWallpaper[1]->isChecked());
        // Would change the first parameter from 1 to 0 if the cancel were ignored.
        picker.RadioWallpaper[0]->click();
        picker.ButtonCancel->click();
    }});
    TFormEvCmd10680 edit(nullptr);
    edit.Lines = &lines;
    EXPECT_FALSE(edit.Execute());
    // The indent 2 is compared too, so a line rebuilt with other defaults would be caught.
    EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{EvCmd::ChangeSystemGraphic, 2, "Wood", {1, 0}}}));
}

TEST_F(EvCmdSystemSetting, TransitionListsFollowTheKind)
{
    struct TCase {
        int32_t Kind;
        int32_t Transition;
        // Whether the kind uses the erase list (ComboBox2) or the show list (ComboBox3).
        bool Erase;
    };
    // 19 and 20 are the last indexes of the show list (20 entries) and the erase list (21
    // entries). Kind 0 comes last because the check after the loop expects it to be remembered.
    for (const TCase& c : {TCase{3, 19, false}, TCase{2, 20, true}, TCase{0, 4, true}}) {
        SetLines(lines, {{EvCmd::ChangeScreenTransition, 0, "", {c.Kind, c.Transition}}});
        EXPECT_TRUE(RunCode<TFormEvCmd10690>(EvCmd::ChangeScreenTransition, [&](TFormEvCmd10690& d) {
            EXPECT_EQ(d.ComboBox1->currentIndex(), c.Kind);
            // Qt reports a widget as visible only while its window is shown, so this has to be
            // checked inside the running dialog.
            EXPECT_EQ(d.EraseGroup->isVisible(), c.Erase) << c.Kind;
            EXPECT_EQ(d.ShowGroup->isVisible(), !c.Erase) << c.Kind;
            QComboBox* shown = c.Erase ? d.ComboBox2 : d.ComboBox3;
            EXPECT_EQ(shown->currentIndex(), c.Transition);
            EXPECT_EQ(shown->count(), c.Erase ? 21 : 20);
            d.ButtonOk->click();
        }));
        EXPECT_EQ(lines.GetLine(0)->Params, (TParams{c.Kind, c.Transition}));
    }
    // A 20 on the erase list is its last entry (no erasing); the show list has none.
    EXPECT_EQ(LastScreenTransitionKind, 0);

    // A new command takes the system record's transition of the kind, also after a choice.
    lines.Clear();
    LastScreenTransitionKind = 5;
    EXPECT_TRUE(RunCode<TFormEvCmd10690>(EvCmd::ChangeScreenTransition, [](TFormEvCmd10690& d) {
        // The 7 that SetUp stored for kind 5.
        EXPECT_EQ(d.ComboBox3->currentIndex(), 7);
        d.ComboBox3->setCurrentIndex(9);
        d.ComboBox1->setCurrentIndex(2);
        // The 9 chosen for kind 5 does not carry over; kind 2 brings its own record value, 17.
        EXPECT_EQ(d.ComboBox2->currentIndex(), 17);
        EXPECT_TRUE(d.EraseGroup->isVisible());
        d.ComboBox2->setCurrentIndex(1);
        d.ButtonOk->click();
    }));
    // Only the final kind and its transition are written; the choice made under kind 5 leaves no
    // trace.
    EXPECT_EQ(LinesOf(lines), (std::vector<TLineSpec>{{EvCmd::ChangeScreenTransition, 0, "", {2, 1}}}));
}
