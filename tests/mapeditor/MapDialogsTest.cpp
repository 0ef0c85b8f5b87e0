/*
 * Runs the map editor's modal dialogs from start to finish: shifting a map, choosing a vehicle,
 * map and area properties, the encounter list and drawing an area. Because such a dialog blocks
 * its caller, a TScopedModalAnswerer is set up first with one function per expected form, used in
 * the order the forms open, and each function works the widgets and presses a button. The test
 * then checks what reached the map, the tree item or the clipboard after OK, and that Cancel
 * changed nothing. Some dialogs remember choices in static members, which the fixtures reset so
 * that tests do not depend on their order.
 */
#include "MapAreaDialog.h"
#include "MapPropertyDialogs.h"
#include "MapShiftDialogs.h"

#include "Catalog.h"
#include "Clipboard.h"
#include "CodePage.h"
#include "DashBox.h"
#include "DialEdit.h"
#include "ModalDialogs.h"
#include "SelPictures.h"
#include "TD_MonGroup.h"
#include "Typing.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QMouseEvent>
#include <QShowEvent>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

#include "MapEditFixture.h"

namespace {

using mapedtest::MapEditFixture;

// Throws when another form than the expected one opened, so an answer function never works on the
// wrong dialog's widgets.
template <class T> T& As(QDialog& Form)
{
    auto* f = dynamic_cast<T*>(&Form);
    if (!f)
        throw std::runtime_error("unexpected form");
    return *f;
}

// ---- shift and vehicle

class MapShift : public MapEditFixture {
protected:
    void SetUp() override
    {
        MapEditFixture::SetUp();
        // These statics outlive the dialog and would carry one test's choice into the next.
        // Direction 0 is Up, as the first test confirms.
        TFormMapShift::LastDirection = 0;
        TFormMapShift::LastAmount = 1;
    }
};

TEST_F(MapShift, RemembersDirectionAndAmountAndBoundsTheAmountByTheDirection)
{
    QString firstDirection;
    int firstAmount = 0, upMax = 0, leftMax = 0, rightMax = 0, downMax = 0;
    // Values no answer here produces, so an output left unwritten shows up.
    int dx = 99, dy = 99;
    {
        // Inner braces end the answerer's life before the next one is set up for the second
        // dialog.
        TScopedModalAnswerer forms({[&](QDialog& Form) {
            auto& f = As<TFormMapShift>(Form);
            for (QRadioButton* b : {f.RadioUp, f.RadioLeft, f.RadioRight, f.RadioDown})
                if (b->isChecked())
                    firstDirection = b->text();
            firstAmount = f.DialEdit1->Value();
            // Each click changes the upper bound of the amount: the width, 20, for left and right,
            // the height, 15, for up and down. Right is clicked last, so it is the direction that
            // OK takes, giving dx = 3 and dy = 0.
            f.RadioLeft->click();
            leftMax = f.DialEdit1->MaxValue();
            f.RadioDown->click();
            downMax = f.DialEdit1->MaxValue();
            f.RadioUp->click();
            upMax = f.DialEdit1->MaxValue();
            f.RadioRight->click();
            rightMax = f.DialEdit1->MaxValue();
            f.DialEdit1->SetValue(3);
            f.ButtonOk->click();
        }});
        ASSERT_TRUE(AskMapShift(nullptr, 20, 15, dx, dy));
    }
    EXPECT_EQ(firstDirection, "Up");
    EXPECT_EQ(firstAmount, 1);
    EXPECT_EQ(leftMax, 20);
    EXPECT_EQ(rightMax, 20);
    EXPECT_EQ(upMax, 15);
    EXPECT_EQ(downMax, 15);
    EXPECT_EQ(dx, 3);
    EXPECT_EQ(dy, 0);

    bool rightChecked = false;
    int amount = 0, max = 0;
    {
        // The values are read before Cancel, so they show what the earlier OK stored and not
        // anything done in this dialog.
        TScopedModalAnswerer forms({[&](QDialog& Form) {
            auto& f = As<TFormMapShift>(Form);
            rightChecked = f.RadioRight->isChecked();
            amount = f.DialEdit1->Value();
            max = f.DialEdit1->MaxValue();
            f.ButtonCancel->click();
        }});
        EXPECT_FALSE(AskMapShift(nullptr, 20, 15, dx, dy));
    }
    EXPECT_TRUE(rightChecked);
    EXPECT_EQ(amount, 3);
    EXPECT_EQ(max, 20) << "the remembered direction sets its bound";
}

TEST_F(MapShift, AmountIsLimitedByTheDimensionOfItsDirection)
{
    // 18 fits only the width of 20, so it loads unchanged for this horizontal direction. Choosing
    // Up lowers the bound to 15, and the amount follows it down, giving dy = -15.
    TFormMapShift::LastDirection = 6;
    TFormMapShift::LastAmount = 18;
    int dx = 0, dy = 0;
    // Up on a map only 15 high: the remembered 18 cannot stay.
    TScopedModalAnswerer forms({[&](QDialog& Form) {
        auto& f = As<TFormMapShift>(Form);
        EXPECT_EQ(f.DialEdit1->Value(), 18);
        f.RadioUp->click();
        f.ButtonOk->click();
    }});
    ASSERT_TRUE(AskMapShift(nullptr, 20, 15, dx, dy));
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, -15);
}

TEST_F(MapShift, MovesTheMapContentsWithWrapAround)
{
    FillLayers();
    // Two marked cells follow the shifts. Right by 3 on a width of 20 takes column 19 to (19 + 3)
    // % 20 = 2 and column 0 to 3. Up by 1 then takes row 14 to 13 and row 0 round to 14.
    map.LowerLayer.SetCell(19, 0, 4000);
    map.LowerLayer.SetCell(0, 14, 4149);
    map.Modified = 0;
    {
        TScopedModalAnswerer forms({[&](QDialog& Form) {
            auto& f = As<TFormMapShift>(Form);
            f.RadioRight->click();
            f.DialEdit1->SetValue(3);
            f.ButtonOk->click();
        }});
        ASSERT_TRUE(ShiftMapByDialog(nullptr, map));
    }
    EXPECT_EQ(map.LowerLayer.GetCell(2, 0), 4000);
    EXPECT_EQ(map.LowerLayer.GetCell(3, 14), 4149);
    EXPECT_EQ(map.Modified, 1);
    {
        TScopedModalAnswerer forms({[&](QDialog& Form) {
            auto& f = As<TFormMapShift>(Form);
            f.RadioUp->click();
            f.DialEdit1->SetValue(1);
            f.ButtonOk->click();
        }});
        ASSERT_TRUE(ShiftMapByDialog(nullptr, map));
    }
    EXPECT_EQ(map.LowerLayer.GetCell(3, 13), 4149);
    EXPECT_EQ(map.LowerLayer.GetCell(2, 14), 4000) << "row 0 wrapped to the bottom";

    // Cleared again so that a cancelled shift that still marked the map would be noticed.
    map.Modified = 0;
    TScopedModalAnswerer cancel({[&](QDialog& Form) { As<TFormMapShift>(Form).ButtonCancel->click(); }});
    EXPECT_FALSE(ShiftMapByDialog(nullptr, map));
    EXPECT_EQ(map.LowerLayer.GetCell(2, 14), 4000);
    EXPECT_EQ(map.Modified, 0);
}

TEST(MapShipPos, ChosenButtonGivesTheVehicle)
{
    struct Case {
        int button;
        bool doubleClick;
        int vehicle;
    };
    // Button -1 means none is clicked, which shows the preset choice, vehicle 1. The result is the
    // button's index plus one, and a double click accepts the dialog without OK.
    for (const Case c : {Case{-1, false, 1}, Case{1, false, 2}, Case{2, false, 3}, Case{2, true, 3}}) {
        int vehicle = 0;
        TScopedModalAnswerer forms({[&](QDialog& Form) {
            auto& f = As<TFormMapShipPos>(Form);
            if (c.button >= 0 && c.doubleClick)
                QTest::mouseDClick(f.RadioButtons[c.button], Qt::LeftButton);
            else {
                if (c.button >= 0)
                    f.RadioButtons[c.button]->click();
                f.ButtonOk->click();
            }
        }});
        ASSERT_TRUE(AskVehicle(nullptr, vehicle)) << c.button;
        EXPECT_EQ(vehicle, c.vehicle) << c.button << c.doubleClick;
    }
    // 7 is no vehicle the buttons give, so it proves that Cancel leaves the caller's variable
    // alone, even after a button was chosen.
    int vehicle = 7;
    TScopedModalAnswerer cancel({[&](QDialog& Form) {
        auto& f = As<TFormMapShipPos>(Form);
        f.RadioButtons[2]->click();
        f.ButtonCancel->click();
    }});
    EXPECT_FALSE(AskVehicle(nullptr, vehicle));
    EXPECT_EQ(vehicle, 7);
}

// ---- map properties

class MapProperties : public MapEditFixture {
protected:
    void SetUp() override
    {
        MapEditFixture::SetUp();
        DbChipSet->GetOrCreate(1)->Name = "Field";
        DbChipSet->GetOrCreate(2)->Name = "Town";
        for (int i = 1; i <= 3; ++i)
            DbMonGroup->GetOrCreate(i)->Name = "Group" + std::to_string(i);
        // The entry dialog keeps the last chosen group in this static, so it is reset for each
        // test.
        TFormEDMapEncount::LastMonGroupId = 1;
        item = tree.GetById(1);
        item->Name = "Meadow";
        item->EncounterSteps = 25;
        // A second map below the first.
        child = tree.AddMap(1, 2);
        child->Kind = TTavMapTreeItem::KindMap;
        child->ParentId = 1;
    }
    // Comparing the saved bytes covers every field that is written to the file at once, so a test
    // for "nothing changed" need not name them.
    static std::string ItemBytes(TTavMapTreeItem& i)
    {
        TMemoryStream s;
        i.SaveToStream(s);
        return s.Bytes();
    }
    static std::string MapBytes(TTavMap& m)
    {
        TMemoryStream s;
        m.SaveToStream(s);
        return s.Bytes();
    }
    TTavMapTreeItem* item = nullptr;
    TTavMapTreeItem* child = nullptr;
};

TEST_F(MapProperties, CancelLeavesItemAndMapAndOkCommitsEveryValue)
{
    map.UsePanorama = 1;
    map.PanoramaName = "Sky";
    const std::string itemBefore = ItemBytes(*item), mapBefore = MapBytes(map);
    // Both runs use the same edits, so the only difference between them is the button pressed at
    // the end. In ModeButtons the first index picks the setting and the second its mode: [2][2]
    // sets teleport to 2 and [4][1] sets saving to 1.
    auto edit = [](TFormEDMap& f) {
        f.OverEdit1->setText("Castle");
        f.ComboBox1->setCurrentIndex(1);
        f.DialEdit1->SetValue(30);
        f.DialEdit2->SetValue(501);
        f.ComboBox2->setCurrentIndex(3);
        f.DialEdit3->SetValue(40);
        f.CheckBox1->setChecked(false);
        f.ModeButtons[2][2]->click();
        f.ModeButtons[4][1]->click();
    };
    QString caption;
    {
        TScopedModalAnswerer forms({[&](QDialog& Form) {
            auto& f = As<TFormEDMap>(Form);
            caption = f.windowTitle();
            edit(f);
            f.ButtonCancel->click();
        }});
        EXPECT_FALSE(EditMapProperties(nullptr, *item, map, false));
    }
    EXPECT_EQ(caption, "The setup of the map - ID:0001");
    EXPECT_EQ(ItemBytes(*item), itemBefore);
    EXPECT_EQ(MapBytes(map), mapBefore);
    EXPECT_EQ(map.Width, 20);

    // Cleared so that the 1 checked below can only come from this OK.
    map.Modified = 0;
    {
        TScopedModalAnswerer forms({[&](QDialog& Form) {
            auto& f = As<TFormEDMap>(Form);
            edit(f);
            f.ButtonOk->click();
        }});
        EXPECT_TRUE(EditMapProperties(nullptr, *item, map, false));
    }
    EXPECT_EQ(item->Name, "Castle");
    EXPECT_EQ(item->EncounterSteps, 40);
    EXPECT_EQ(item->TeleportMode, 2);
    EXPECT_EQ(item->SaveMode, 1);
    // List row 1 is tile set 2, since ids count from 1.
    EXPECT_EQ(map.ChipSetId, 2);
    EXPECT_EQ(map.Width, 30);
    EXPECT_EQ(map.Height, 500) << "the height edit stops at 500";
    // The layers have to be resized along with the map, or cells inside the new size would have no
    // storage.
    EXPECT_EQ(map.LowerLayer.Width, 30);
    EXPECT_EQ(map.UpperLayer.Height, 500);
    EXPECT_EQ(map.ScrollType, 3);
    EXPECT_EQ(map.UsePanorama, 0);
    EXPECT_EQ(map.PanoramaName, "") << "the panorama off empties its name";
    EXPECT_EQ(map.Modified, 1);
}

TEST_F(MapProperties, NamesRefuseTypingBeyond24BytesAndKeepLongerStoredNames)
{
    // Thirty bytes, over the limit of 24 for typing.
    const std::string stored = "A name of thirty characters...";
    item->Name = stored;
    TTavMapTreeItem* zone = tree.AddMap(1, 3);
    zone->Kind = TTavMapTreeItem::KindArea;
    zone->ParentId = 1;
    zone->Name = stored;
    // Loaded whole; typing more is refused, so OK writes the stored name back.
    auto typeAtEnd = [](TOverEdit* Edit) {
        EXPECT_EQ(Edit->text().size(), 30);
        Edit->end(false);
        QTest::keyClicks(Edit, "x");
    };
    {
        TScopedModalAnswerer forms({[&](QDialog& Form) {
            auto& f = As<TFormEDMap>(Form);
            typeAtEnd(f.OverEdit1);
            f.ButtonOk->click();
        }});
        EXPECT_TRUE(EditMapProperties(nullptr, *item, map, false));
    }
    EXPECT_EQ(item->Name, stored);
    {
        TScopedModalAnswerer forms({[&](QDialog& Form) {
            auto& f = As<TFormEDArea>(Form);
            typeAtEnd(f.OverEdit1);
            f.ButtonOk->click();
        }});
        EXPECT_TRUE(EditAreaProperties(nullptr, *zone, tree, map, false));
    }
    EXPECT_EQ(zone->Name, stored);

    // Typed names stop at 24 bytes of the code page: twelve double-byte characters.
    SetCodePage(932);
    {
        TScopedModalAnswerer forms({[&](QDialog& Form) {
            auto& f = As<TFormEDMap>(Form);
            // The thirty-byte name has to go first, as nothing could be typed after it. Thirteen
            // characters of two bytes would need 26, so the last one is refused and 24 bytes
            // remain.
            f.OverEdit1->setText(QString());
            ardtest::TypeText(f.OverEdit1, QString(13, QChar(0x65e5)));
            f.ButtonOk->click();
        }});
        EXPECT_TRUE(EditMapProperties(nullptr, *item, map, false));
    }
    // Put back before the check, so that a failed expectation cannot leave the following tests on
    // the other code page.
    ResetCodePage();
    EXPECT_EQ(item->Name.size(), 24u);
}

TEST_F(MapProperties, TopLevelMapOffersNoSameAsParentAndTurnsThoseModesIntoOne)
{
    struct Case {
        TTavMapTreeItem* target;
        int expectedMode;
        bool sameAsParentOffered;
    };
    // Mode 0 means "same as parent". The top-level map has no parent map to follow, so OK turns
    // its zeros into 1, while the child keeps them.
    for (const Case c : {Case{item, 1, false}, Case{child, 0, true}}) {
        // Starts as the opposite of the expected value, so the check fails if the form never
        // opened.
        bool offered = !c.sameAsParentOffered;
        QString caption;
        TScopedModalAnswerer forms({[&](QDialog& Form) {
            auto& f = As<TFormEDMap>(Form);
            caption = f.windowTitle();
            offered = f.ModeButtons[0][0]->isEnabled();
            f.ButtonOk->click();
        }});
        // The last argument marks a new map and changes the caption from "setup" to "preparation".
        ASSERT_TRUE(EditMapProperties(nullptr, *c.target, map, true));
        EXPECT_EQ(offered, c.sameAsParentOffered);
        EXPECT_EQ(caption, QString::asprintf("The preparation of the map - ID:%.4d", c.target->Id));
        for (uint8_t mode : {c.target->MusicMode, c.target->BattleBackMode, c.target->TeleportMode,
                             c.target->EscapeMode, c.target->SaveMode})
            EXPECT_EQ(mode, c.expectedMode) << c.target->Id;
    }
}

TEST_F(MapProperties, TileSetBeyondTheListShowsAsOneAndPanoramaControlsFollowTheBoxes)
{
    // Only sets 1 and 2 exist. The list falls back to its first row, and OK then writes that row's
    // id, 1, over the 9.
    map.ChipSetId = 9;
    map.UsePanorama = 1;
    map.PanoramaLoopX = 1;
    map.PanoramaAutoScrollX = 1;
    map.PanoramaSpeedX = -5;
    TScopedModalAnswerer forms({[&](QDialog& Form) {
        auto& f = As<TFormEDMap>(Form);
        EXPECT_EQ(f.ComboBox1->currentIndex(), 0);
        EXPECT_EQ(f.ComboBox1->currentText(), "Field");
        // A box works only while the one it depends on is set. CheckBox3 needs the panorama and
        // the horizontal loop, and the speed in DialEdit4 needs CheckBox3 as well. Switching a box
        // off and on again must not lose the speed.
        EXPECT_TRUE(f.CheckBox3->isEnabled());
        EXPECT_TRUE(f.DialEdit4->isEnabled());
        EXPECT_FALSE(f.CheckBox5->isEnabled()) << "no vertical loop";
        f.CheckBox3->setChecked(false);
        EXPECT_FALSE(f.DialEdit4->isEnabled());
        f.CheckBox3->setChecked(true);
        EXPECT_EQ(f.DialEdit4->text(), "-5") << "the kept speed shows again";
        f.CheckBox1->setChecked(false);
        EXPECT_FALSE(f.Button1->isEnabled());
        EXPECT_FALSE(f.CheckBox3->isEnabled());
        // The panorama goes back on before OK, because leaving it off would not keep the panorama
        // values checked at the end.
        f.CheckBox1->setChecked(true);
        // Mode 2 of the first setting is the one with a choice of its own, so only it enables
        // DashBoxA.
        f.ModeButtons[0][2]->click();
        EXPECT_TRUE(f.DashBoxA->isEnabled());
        f.ModeButtons[0][1]->click();
        EXPECT_FALSE(f.DashBoxA->isEnabled());
        f.ButtonOk->click();
    }});
    ASSERT_TRUE(EditMapProperties(nullptr, *item, map, false));
    EXPECT_EQ(map.ChipSetId, 1);
    EXPECT_EQ(map.PanoramaSpeedX, -5);
    EXPECT_EQ(map.PanoramaAutoScrollX, 1);
}

TEST_F(MapProperties, SizeOutsideTheEditsRangeStaysUnlessEdited)
{
    // The edits accept 20 to 500, so 10 shows as 20 and 600 as 500. OK must not write these shown
    // values back when the user has not touched them, or opening the dialog would resize the map.
    map.SetSize(10, 600);
    TScopedModalAnswerer forms({[&](QDialog& Form) {
        auto& f = As<TFormEDMap>(Form);
        EXPECT_EQ(f.DialEdit1->Value(), 20);
        EXPECT_EQ(f.DialEdit2->Value(), 500);
        f.ButtonOk->click();
    }});
    ASSERT_TRUE(EditMapProperties(nullptr, *item, map, false));
    EXPECT_EQ(map.Width, 10);
    EXPECT_EQ(map.Height, 600);
}

// Whether the widget shows more than one colour.
bool ShowsPicture(QWidget* W)
{
    // Every pixel is compared with the top left one. A plain area therefore returns false after a
    // full scan, and a picture returns true at the first pixel that differs.
    const QImage image = W->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0))
                return true;
    return false;
}

TEST_F(MapProperties, PanoramaPickerAndPreview)
{
    SavePngFile(mapedtest::MakePicture(64, 48), ProjectFolder + "Panorama/Sea.png");
    SavePngFile(mapedtest::MakePicture(64, 48, 9), ProjectFolder + "Panorama/Sky.png");
    map.UsePanorama = 1;
    // Each flag starts as the opposite of what is expected, so a step that never ran fails its
    // check.
    bool shownBefore = true, shownAfter = false, shownOff = true;
    std::string presetInPicker = "?";
    // The second function answers the picker that Button1Click opens, so it runs while the first
    // is still waiting inside that call.
    TScopedModalAnswerer forms({[&](QDialog& Form) {
                                    auto& f = As<TFormEDMap>(Form);
                                    shownBefore = ShowsPicture(f.ScrollFrame1->viewport());
                                    f.Button1Click();
                                    shownAfter = ShowsPicture(f.ScrollFrame1->viewport());
                                    f.CheckBox1->setChecked(false);
                                    shownOff = ShowsPicture(f.ScrollFrame1->viewport());
                                    // Needed before OK, since a panorama that is switched off
                                    // loses its name.
                                    f.CheckBox1->setChecked(true);
                                    f.ButtonOk->click();
                                },
                                [&](QDialog& Form) {
                                    auto& picker = As<TFormSelPanorama>(Form);
                                    presetInPicker = picker.FileName;
                                    picker.ButtonOk->click(); // an empty preset takes the first row
                                }});
    ASSERT_TRUE(EditMapProperties(nullptr, *item, map, false));
    EXPECT_EQ(presetInPicker, "Sea") << "the picker took its first row for the empty preset";
    EXPECT_FALSE(shownBefore) << "no picture: the plain colour";
    EXPECT_TRUE(shownAfter);
    EXPECT_FALSE(shownOff);
    EXPECT_EQ(map.PanoramaName, "Sea");
}

// ---- encounters

// Selects a row of the form's encounter list.
void SelectRow(QListWidget* List, int Row)
{
    List->setCurrentRow(Row);
}

TEST_F(MapProperties, EncountersAreAddedEditedAndDeletedOnACopy)
{
    // The list shows one more row than there are entries: the empty last row is where a new one is
    // added. One entry therefore gives a count of 2.
    item->Encounters.Append()->MonGroupId = 3;
    const std::string before = ItemBytes(*item);
    // Starting from group 3, the steps append group 2, change row 0 to group 1 and delete row 1.
    // The empty row moves up into the deleted place and stays selected, which leaves one entry of
    // group 1.
    auto work = [](TFormEDMap& f) {
        EXPECT_EQ(f.ListView1->count(), 2);
        EXPECT_EQ(f.ListView1->item(0)->text(), "Group3");
        SelectRow(f.ListView1, 1);
        f.EncounterList->EditEntry(); // new entry: group 2
        EXPECT_EQ(f.ListView1->count(), 3);
        EXPECT_EQ(f.ListView1->currentRow(), 1);
        SelectRow(f.ListView1, 0);
        f.EncounterList->EditEntry(); // group 3 -> 1
        SelectRow(f.ListView1, 1);
        f.EncounterList->DeleteEntry();
        EXPECT_EQ(f.ListView1->currentRow(), 1);
        EXPECT_EQ(f.ListView1->count(), 2);
    };
    auto entryDialog = [](int Choose, int* Shown) {
        // Captured by value, because the returned function runs after entryDialog has ended. List
        // rows count from 0 and groups from 1, hence the shifts by one.
        return [Choose, Shown](QDialog& Form) {
            auto& f = As<TFormEDMapEncount>(Form);
            if (Shown)
                *Shown = f.ComboBox1->currentIndex() + 1;
            f.ComboBox1->setCurrentIndex(Choose - 1);
            f.ButtonOk->click();
        };
    };
    int shownForExisting = 0;
    {
        // The form functions are used in opening order: the map dialog first, then one entry
        // dialog for each EditEntry call in work. Together that makes the three forms counted
        // below.
        TScopedModalAnswerer forms({[&](QDialog& Form) {
                                        work(As<TFormEDMap>(Form));
                                        As<TFormEDMap>(Form).ButtonCancel->click();
                                    },
                                    entryDialog(2, nullptr), entryDialog(1, &shownForExisting)});
        EXPECT_FALSE(EditMapProperties(nullptr, *item, map, false));
        EXPECT_EQ(forms.FormsShown(), 3);
    }
    EXPECT_EQ(shownForExisting, 3);
    // The list works on a copy of the entries, so Cancel drops the added, changed and deleted rows
    // together.
    EXPECT_EQ(ItemBytes(*item), before);
    {
        TScopedModalAnswerer forms({[&](QDialog& Form) {
                                        work(As<TFormEDMap>(Form));
                                        As<TFormEDMap>(Form).ButtonOk->click();
                                    },
                                    entryDialog(2, nullptr), entryDialog(1, nullptr)});
        EXPECT_TRUE(EditMapProperties(nullptr, *item, map, false));
    }
    ASSERT_EQ(item->Encounters.GetCount(), 1);
    EXPECT_EQ(item->Encounters.GetItem(0)->Id, 1);
    EXPECT_EQ(item->Encounters.GetItem(0)->MonGroupId, 1);
    // The last group accepted in an entry dialog is what is remembered, not the one of the new
    // entry.
    EXPECT_EQ(TFormEDMapEncount::LastMonGroupId, 1);
}

TEST_F(MapProperties, EncounterCopyAndPasteThroughTheClipboardBlock)
{
    item->Encounters.Append()->MonGroupId = 2;
    item->Encounters.Append()->MonGroupId = 3;
    TScopedModalAnswerer forms({[&](QDialog& Form) {
        auto& f = As<TFormEDMap>(Form);
        // The groups go from 2, 3 to 3, 2, 3 after the first paste and 3, 2, 3, 3 after the
        // second. Cutting row 1 leaves 3, 3, 3 with group 2 on the clipboard, and the last paste
        // gives 2, 3, 3, 3.
        SelectRow(f.ListView1, 1);
        f.EncounterList->CopyEntry();
        std::string block;
        ASSERT_TRUE(ClipboardGetBlock(EncounterClipboardFormat, block));
        // A separate entry reads the block back, so the copied content is checked apart from the
        // list's own paste.
        TTavEncountItem probe(0);
        ASSERT_TRUE(PasteEncounterEntry(probe));
        EXPECT_EQ(probe.MonGroupId, 3);
        SelectRow(f.ListView1, 0);
        f.EncounterList->UpdateMenu();
        EXPECT_TRUE(f.EncounterList->Menu_EncountItemPaste->isEnabled());
        f.EncounterList->PasteEntry(); // before row 0
        EXPECT_EQ(f.ListView1->currentRow(), 0);
        SelectRow(f.ListView1, 3);     // the empty row
        // This must leave the clipboard as it is too, since the next paste still expects group 3.
        f.EncounterList->CutEntry();   // nothing to cut there
        f.EncounterList->PasteEntry(); // at the end
        SelectRow(f.ListView1, 1);
        f.EncounterList->CutEntry(); // group 2 leaves, and goes onto the clipboard
        SelectRow(f.ListView1, 0);
        f.EncounterList->PasteEntry();
        f.ButtonOk->click();
    }});
    ASSERT_TRUE(EditMapProperties(nullptr, *item, map, false));
    std::vector<int> groups, ids;
    for (int i = 0; i < item->Encounters.GetCount(); ++i) {
        groups.push_back(item->Encounters.GetItem(i)->MonGroupId);
        ids.push_back(item->Encounters.GetItem(i)->Id);
    }
    EXPECT_EQ(groups, (std::vector<int>{2, 3, 3, 3}));
    // Ids follow the list order from 1 after the moves, whatever ids the copied entries had.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(MapProperties, EncounterShortcutsFollowTheSelectedRow)
{
    item->Encounters.Append()->MonGroupId = 2;
    // Fills the clipboard with a block of another format, so an entry copied by an earlier test
    // cannot satisfy the checks below.
    ClipboardSetBlock(1, "other");
    TScopedModalAnswerer forms({[&](QDialog& Form) {
        auto& f = As<TFormEDMap>(Form);
        f.ListView1->setFocus();
        SelectRow(f.ListView1, 1); // the empty row: nothing to copy
        QTest::keyClick(f.ListView1, Qt::Key_C, Qt::ControlModifier);
        EXPECT_FALSE(ClipboardHasBlock(EncounterClipboardFormat));
        SelectRow(f.ListView1, 0);
        QTest::keyClick(f.ListView1, Qt::Key_C, Qt::ControlModifier);
        EXPECT_TRUE(ClipboardHasBlock(EncounterClipboardFormat));
        // Pasting puts the copy before the selected row 0 and keeps row 0 selected. Two deletions
        // then remove both entries and leave only the empty row.
        QTest::keyClick(f.ListView1, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(f.ListView1->count(), 3);
        QTest::keyClick(f.ListView1, Qt::Key_Delete);
        QTest::keyClick(f.ListView1, Qt::Key_Delete);
        EXPECT_EQ(f.ListView1->count(), 1);
        f.ButtonOk->click();
    }});
    ASSERT_TRUE(EditMapProperties(nullptr, *item, map, false));
    EXPECT_EQ(item->Encounters.GetCount(), 0);
}

TEST_F(MapProperties, EncounterPopupOpensByMouseAndMenuKeyOverTheList)
{
    item->Encounters.Append()->MonGroupId = 2;
    std::vector<bool> shown;
    TScopedModalAnswerer forms({[&](QDialog& Form) {
        auto& f = As<TFormEDMap>(Form);
        QListWidget* list = f.ListView1;
        // The window has to be active for the list to take the focus and for the menu key to count
        // as used on it.
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        SelectRow(list, 0);
        list->setFocus();
        const QPoint inside = list->visualItemRect(list->item(0)).center();
        const QPoint global = list->viewport()->mapToGlobal(inside);
        QCursor::setPos(global);
        QMenu* popup = f.EncounterList->PopupMenu1;
        // A mouse request goes to the viewport, where Qt delivers clicks on the rows, and the menu
        // key's request goes to the list itself. Both have to open the same menu.
        QContextMenuEvent byMouse(QContextMenuEvent::Mouse, inside, global);
        QApplication::sendEvent(list->viewport(), &byMouse);
        // Read right after sendEvent returns, so the menu must open without blocking; one run with
        // exec() would hold the test here.
        shown.push_back(popup->isVisible());
        popup->hide();
        QContextMenuEvent byKey(QContextMenuEvent::Keyboard, QPoint(0, 0), list->mapToGlobal(QPoint(0, 0)));
        QApplication::sendEvent(list, &byKey);
        shown.push_back(popup->isVisible());
        popup->hide();
        f.ButtonCancel->click();
    }});
    EditMapProperties(nullptr, *item, map, false);
    EXPECT_EQ(shown, (std::vector<bool>{true, true}));
}

TEST(EncounterClipboard, DamagedBlocksAreRefused)
{
    // A valid saved record is the base for the cases, so each differs from a good block in a
    // single way.
    TTavEncountItem good(1);
    good.MonGroupId = 7;
    TMemoryStream s;
    good.SaveToStream(s);
    const std::string record = s.Bytes();
    struct Case {
        const char* what;
        std::string block;
    };
    // Strings that hold zero bytes are given with their length, as they would otherwise end at the
    // first zero. The second case keeps the 8 header bytes and all but the last byte of the
    // record, so the stated size is one more than what follows.
    const Case cases[] = {
        {"short header", std::string("\x03\x00\x00", 3)},
        {"size beyond the block", MakeCatalogClipboardBlock(record, 1).substr(0, 8 + record.size() - 1)},
        {"no record", MakeCatalogClipboardBlock("", 0)},
        {"count 0", MakeCatalogClipboardBlock(record, 0)},
        {"count 2 for one record", MakeCatalogClipboardBlock(record, 2)},
        {"truncated record", MakeCatalogClipboardBlock(record.substr(0, record.size() - 1), 1)},
        {"field longer than the block", MakeCatalogClipboardBlock(std::string("\x01\x7f\x02", 3), 1)},
        {"bytes after the record", MakeCatalogClipboardBlock(record + record, 1)},
    };
    for (const Case& c : cases) {
        ClipboardSetBlock(EncounterClipboardFormat, c.block);
        TTavEncountItem entry(1);
        // The entry starts with group 4 so that a refused block which had already written part of
        // its data would show.
        entry.MonGroupId = 4;
        EXPECT_FALSE(PasteEncounterEntry(entry)) << c.what;
        EXPECT_EQ(entry.MonGroupId, 4) << c.what;
    }
    // The undamaged block has to be accepted, or the refusals above would prove nothing.
    ClipboardSetBlock(EncounterClipboardFormat, MakeCatalogClipboardBlock(record, 1));
    TTavEncountItem entry(1);
    EXPECT_TRUE(PasteEncounterEntry(entry));
    EXPECT_EQ(entry.MonGroupId, 7);
}

TEST_F(MapProperties, DamagedClipboardPastesNothingIntoTheList)
{
    item->Encounters.Append()->MonGroupId = 2;
    ClipboardSetBlock(EncounterClipboardFormat, MakeCatalogClipboardBlock(std::string("\x01\x7f", 2), 1));
    TScopedModalAnswerer forms({[&](QDialog& Form) {
        auto& f = As<TFormEDMap>(Form);
        SelectRow(f.ListView1, 0);
        f.EncounterList->PasteEntry();
        // One entry and the empty row: a refused block must not leave a blank entry behind.
        EXPECT_EQ(f.ListView1->count(), 2);
        f.ButtonOk->click();
    }});
    ASSERT_TRUE(EditMapProperties(nullptr, *item, map, false));
    EXPECT_EQ(item->Encounters.GetCount(), 1);
}

TEST_F(MapProperties, TheFiveHundredAndFirstEntryCannotBeAdded)
{
    // Fills the list to its limit. Row MaxEncounterEntries, counted from 0, is then the empty row
    // after the last entry.
    for (int i = 0; i < MaxEncounterEntries; ++i)
        item->Encounters.Append()->MonGroupId = 1;
    // Puts a valid entry on the clipboard, so the paste command is refused because the list is
    // full and not for lack of data.
    item->Encounters.GetItem(0)->CopyToClipboard(EncounterClipboardFormat);
    TScopedModalAnswerer forms({[&](QDialog& Form) {
        auto& f = As<TFormEDMap>(Form);
        SelectRow(f.ListView1, MaxEncounterEntries);
        f.EncounterList->UpdateMenu();
        EXPECT_FALSE(f.EncounterList->Menu_EncountItemEdit->isEnabled());
        EXPECT_FALSE(f.EncounterList->Menu_EncountItemPaste->isEnabled());
        // The calls bypass the disabled menu items, so the methods have to check the limit
        // themselves, as the shortcuts could reach them too.
        f.EncounterList->PasteEntry();
        f.EncounterList->EditEntry();
        SelectRow(f.ListView1, 0);
        f.EncounterList->UpdateMenu();
        EXPECT_TRUE(f.EncounterList->Menu_EncountItemEdit->isEnabled()) << "an existing entry stays editable";
        EXPECT_TRUE(f.EncounterList->Menu_EncountItemCopy->isEnabled());
        f.ButtonOk->click();
    }});
    ASSERT_TRUE(EditMapProperties(nullptr, *item, map, false));
    EXPECT_EQ(forms.FormsShown(), 1) << "no entry dialog opened";
    EXPECT_EQ(item->Encounters.GetCount(), MaxEncounterEntries);
}

// ---- area

class AreaRect : public MapProperties {
protected:
    void SetUp() override
    {
        MapProperties::SetUp();
        area = tree.AddMap(1, 3);
        area->Kind = TTavMapTreeItem::KindArea;
        area->ParentId = 1;
        area->Name = "Forest";
    }
    TTavMapTreeItem* area = nullptr;
};

TEST_F(AreaRect, DragFromCornerToCornerGivesTheCellsBetween)
{
    TFormAreaMaker maker;
    maker.MapTree = &tree;
    maker.Map = &map;
    // The cell size, the map and the tree are given before show and MapChanged, so the view is
    // laid out from them.
    maker.CellSize = 16;
    maker.show();
    maker.MapChanged();
    int changes = 0;
    maker.OnChange = [&](QObject*) { ++changes; };
    // Top-left corner of cell (2, 3) to the bottom-right corner of cell (5, 7), a little off.
    maker.AreaMouseDown(Qt::LeftButton, QPoint(2 * 16 + 3, 3 * 16 - 4));
    EXPECT_TRUE(maker.Dragging());
    maker.AreaMouseMove(QPoint(6 * 16 - 5, 8 * 16 + 6));
    maker.AreaMouseMove(QPoint(6 * 16 - 4, 8 * 16 + 7)); // same grid point: no change
    maker.AreaMouseUp(Qt::LeftButton);
    EXPECT_FALSE(maker.Dragging());
    // The press, the first move and the release each give a notice.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(maker.AreaRect.Left, 2);
    EXPECT_EQ(maker.AreaRect.Top, 3);
    EXPECT_EQ(maker.AreaRect.Right, 6);
    EXPECT_EQ(maker.AreaRect.Bottom, 8);
    // The rectangle's right and bottom are exclusive, while the text names the last cells inside:
    // 6 and 8 become 005 and 007.
    EXPECT_EQ(AreaRectText(maker.AreaRect), "(002,003) - (005,007)");

    // Dragged backwards and past the map: limited to the map.
    maker.AreaMouseDown(Qt::LeftButton, QPoint(4 * 16, 4 * 16));
    EXPECT_FALSE(maker.HasRect()) << "a press empties the rectangle";
    maker.AreaMouseMove(QPoint(-50, 900));
    EXPECT_EQ(AreaRectText(maker.AreaRect), "(000,004) - (003,014)");
    // Another button during the drag drops the rectangle.
    maker.AreaMouseDown(Qt::RightButton, QPoint(0, 0));
    EXPECT_FALSE(maker.Dragging());
    EXPECT_FALSE(maker.HasRect());
    // A line without width is no rectangle.
    maker.AreaMouseDown(Qt::LeftButton, QPoint(32, 32));
    maker.AreaMouseMove(QPoint(32, 200));
    maker.AreaMouseUp(Qt::LeftButton);
    EXPECT_FALSE(maker.HasRect());
    EXPECT_EQ(AreaRectText(maker.AreaRect), "");
    // The same through the mouse on the view.
    QWidget* surface = maker.DummyPaintBox;
    // The view must be at least as wide as the points used below, or the events would fall outside
    // it.
    ASSERT_GE(surface->width(), 7 * 16);
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, QPoint(2 * 16 + 3, 3 * 16 - 4));
    // Built by hand so that the event states the held left button; a move has no button of its
    // own.
    QMouseEvent move(QEvent::MouseMove, QPointF(6 * 16 - 5, 8 * 16 + 6),
                     surface->mapToGlobal(QPointF(6 * 16 - 5, 8 * 16 + 6)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(surface, &move);
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, QPoint(6 * 16 - 5, 8 * 16 + 6));
    EXPECT_EQ(AreaRectText(maker.AreaRect), "(002,003) - (005,007)");
}

TEST_F(AreaRect, AreaDialogDrawsOnTheMapViewAndCommitsOnOk)
{
    tree.GetById(1)->ScrollX = 64;
    tree.GetById(1)->ScrollY = 32;
    const std::string before = ItemBytes(*area);
    auto draw = [](bool Ok, bool* OkWithoutRect) {
        return [Ok, OkWithoutRect](QDialog& Form) {
            auto& f = As<TFormMapSetArea>(Form);
            EXPECT_EQ(f.AreaMaker->CellSize, 16);
            if (OkWithoutRect)
                *OkWithoutRect = f.ButtonOk->isEnabled();
            f.AreaMaker->AreaMouseDown(Qt::LeftButton, QPoint(16, 16));
            f.AreaMaker->AreaMouseMove(QPoint(64, 48));
            f.AreaMaker->AreaMouseUp(Qt::LeftButton);
            EXPECT_EQ(f.Label1->text(), "(001,001) - (003,002)");
            EXPECT_TRUE(f.ButtonOk->isEnabled());
            // Zooming after drawing must keep the rectangle, which is held in cells: the committed
            // values further down are the same though the cell size has become 8.
            f.ZoomButtonClick(3);
            EXPECT_EQ(f.AreaMaker->CellSize, 8);
            (Ok ? f.ButtonOk : f.ButtonCancel)->click();
        };
    };
    bool okWithoutRect = true;
    QString caption, shownRect;
    {
        TScopedModalAnswerer forms({[&](QDialog& Form) {
                                        auto& f = As<TFormEDArea>(Form);
                                        caption = f.windowTitle();
                                        f.OverEdit1->setText("Grove");
                                        f.DashBox1Click();
                                        shownRect = f.DashBox1->Text();
                                        f.ButtonCancel->click();
                                    },
                                    draw(true, &okWithoutRect)});
        // OK in the drawing dialog only fills the area dialog. Cancelling that one must leave the
        // area as it was, name and rectangle alike.
        EXPECT_FALSE(EditAreaProperties(nullptr, *area, tree, map, true));
    }
    EXPECT_EQ(caption, "The preparation of the area - ID:0003");
    EXPECT_FALSE(okWithoutRect);
    EXPECT_EQ(shownRect, "(001,001) - (003,002)");
    EXPECT_EQ(ItemBytes(*area), before);
    EXPECT_EQ(tree.GetById(1)->ScrollX, 64) << "the active item's scroll position is put back";
    EXPECT_EQ(tree.GetById(1)->ScrollY, 32);

    {
        // Each DashBox1Click opens a new drawing dialog and takes the next answer, first the
        // cancelled one, then the accepted one.
        TScopedModalAnswerer forms({[&](QDialog& Form) {
                                        auto& f = As<TFormEDArea>(Form);
                                        f.OverEdit1->setText("Grove");
                                        f.DashBox1Click(); // cancelled: keeps the old rectangle
                                        EXPECT_EQ(f.DashBox1->Text(), "");
                                        f.DashBox1Click();
                                        f.ButtonOk->click();
                                    },
                                    draw(false, nullptr), draw(true, nullptr)});
        EXPECT_TRUE(EditAreaProperties(nullptr, *area, tree, map, false));
    }
    EXPECT_EQ(area->Name, "Grove");
    EXPECT_EQ(area->AreaRect.Left, 1);
    EXPECT_EQ(area->AreaRect.Top, 1);
    EXPECT_EQ(area->AreaRect.Right, 4);
    EXPECT_EQ(area->AreaRect.Bottom, 3);
}

TEST_F(AreaRect, AreaEncountersUseTheSharedList)
{
    area->Encounters.Append()->MonGroupId = 9; // no such group: no caption
    TScopedModalAnswerer forms({[&](QDialog& Form) {
        auto& f = As<TFormEDArea>(Form);
        // One entry and the empty row, as in the map dialog.
        EXPECT_EQ(f.ListView1->count(), 2);
        EXPECT_EQ(f.ListView1->item(0)->text(), "");
        SelectRow(f.ListView1, 0);
        f.EncounterList->DeleteEntry();
        f.ButtonOk->click();
    }});
    ASSERT_TRUE(EditAreaProperties(nullptr, *area, tree, map, false));
    EXPECT_EQ(area->Encounters.GetCount(), 0);
}

namespace {

// The show event a window gets when the minimised program is restored.
void ShowSpontaneously(QWidget& Window)
{
    // Qt lets only the system mark an event as spontaneous, so the test library's helper sets the
    // mark on this one.
    QShowEvent show;
    QSpontaneKeyEvent::setSpontaneous(&show);
    // Delivered as it stands: sendEvent would mark it as sent by code.
    qApp->notify(&Window, &show);
}

} // namespace

// Restoring a minimised window sends a show event as opening it does. A form that loads its
// widgets on every show would throw away the user's input, so each block opens a form, changes it,
// sends the event and expects the changes to remain.
TEST_F(AreaRect, ASpontaneousShowKeepsWhatTheUserDid)
{
    {
        TFormMapShift f;
        f.show();
        f.RadioLeft->click();
        f.DialEdit1->SetValue(7);
        ShowSpontaneously(f);
        EXPECT_TRUE(f.RadioLeft->isChecked());
        EXPECT_EQ(f.DialEdit1->Value(), 7);
    }
    {
        TFormEDMapEncount f;
        // Group 1 is list row 0, so a reload on the second show would move the choice back from
        // row 2.
        f.MonGroupId = 1;
        f.show();
        f.ComboBox1->setCurrentIndex(2);
        ShowSpontaneously(f);
        EXPECT_EQ(f.ComboBox1->currentIndex(), 2);
    }
    {
        TFormEDMap f;
        // Loaded before show, in the way the form takes its values; the edits after it differ from
        // the stored name and width, so a reload would be seen.
        f.LoadFromItem(*item);
        f.LoadFromMap(map);
        f.show();
        f.OverEdit1->setText("Renamed");
        f.DialEdit1->SetValue(44);
        ShowSpontaneously(f);
        EXPECT_EQ(f.OverEdit1->text(), "Renamed");
        EXPECT_EQ(f.DialEdit1->Value(), 44);
    }
    {
        // Two entries make row 1 a real selection. A rebuilt list would lose it.
        area->Encounters.Append()->MonGroupId = 1;
        area->Encounters.Append()->MonGroupId = 2;
        TFormEDArea f;
        f.MapTree = &tree;
        f.Map = &map;
        f.LoadFromItem(*area);
        f.show();
        f.OverEdit1->setText("Glade");
        SelectRow(f.ListView1, 1);
        ShowSpontaneously(f);
        EXPECT_EQ(f.OverEdit1->text(), "Glade");
        EXPECT_EQ(f.ListView1->currentRow(), 1);
    }
    {
        TFormMapSetArea f;
        f.MapTree = &tree;
        f.Map = &map;
        f.show();
        // Both the drawn rectangle and the zoom have to remain, and with them the enabled OK
        // button, which needs a rectangle.
        f.AreaMaker->AreaMouseDown(Qt::LeftButton, QPoint(16, 16));
        f.AreaMaker->AreaMouseMove(QPoint(64, 48));
        f.AreaMaker->AreaMouseUp(Qt::LeftButton);
        f.ZoomButtonClick(3);
        ShowSpontaneously(f);
        EXPECT_EQ(f.Label1->text(), "(001,001) - (003,002)");
        EXPECT_EQ(f.AreaMaker->CellSize, 8);
        EXPECT_TRUE(f.ButtonOk->isEnabled());
    }
}

} // namespace
