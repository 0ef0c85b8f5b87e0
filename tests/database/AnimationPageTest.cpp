// The battle animations page: filling and editing the entry, the editing area as painted and
// worked with the mouse and the keys, the frame and timing lists with their limits, and the
// preview that plays from a timer.
#include "AnimationPreview.h"
#include "Clipboard.h"
#include "DashBox.h"
#include "DbPageFixture.h"
#include "DialEdit.h"
#include "ED_AnimDialogs.h"
#include "ED_Animation.h"
#include "ED_AnimationEdit.h"
#include "ED_PageParts.h"
#include "ListControls.h"
#include "MelvaneRecorder.h"
#include "PaintBoxes.h"
#include "SelPictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace {

constexpr int AnimationsTab = 7;

class AnimationPage : public dbpages::PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        EDAnimationListPosition = {};
        LastTimingFrame = 1;
        // Pattern n of the picture has the colour index 10 + n; the target is 40 x 96.
        project.Write("Battle/Anim1.bmp",
                      dbpages::IndexedBmp(480, 480, [](int x, int y) { return 10 + x / 96 + 5 * (y / 96); }));
        project.Write("Monster/Slime.bmp", dbpages::IndexedBmp(40, 96, [](int, int) { return 5; }));
        project.Write("Monster/Bat.bmp", dbpages::IndexedBmp(20, 20, [](int, int) { return 6; }));
    }
    TFormEDAnimation& Open() { return PageTest::Open<TFormEDAnimation>(AnimationsTab); }
    TFormEDAnimation& OpenActive()
    {
        TFormEDAnimation& page = Open();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return page;
    }
    static TTavAnimationItem& Slash() { return *DbAnimation->GetItem(0); }
    static QWidget* Area(TFormEDAnimation& Page) { return Page.AnimationArea->viewport(); }
    static QRgb Painted(QWidget* W, QPoint P) { return W->grab().toImage().pixel(P) & 0xFFFFFF; }
    static QRgb Index(int I) { return dbpages::Shown565(dbpages::IndexedColour(I)); }
    static QRgb Rgb(int R, int G, int B) { return dbpages::Shown565(PackColour565(R >> 3, G >> 2, B >> 3)); }
    static void Press(TFormEDAnimation& Page, QPoint P, Qt::MouseButton Button = Qt::LeftButton,
                      Qt::KeyboardModifiers Keys = {})
    {
        QTest::mousePress(Area(Page), Button, Keys, P);
    }
    static void Release(TFormEDAnimation& Page, QPoint P, Qt::MouseButton Button = Qt::LeftButton)
    {
        QTest::mouseRelease(Area(Page), Button, {}, P);
    }
    static void Move(TFormEDAnimation& Page, QPoint P, Qt::KeyboardModifiers Keys = {})
    {
        QMouseEvent move(QEvent::MouseMove, P, Area(Page)->mapToGlobal(P), Qt::NoButton, Qt::LeftButton,
                         Keys);
        QApplication::sendEvent(Area(Page), &move);
    }
    static void Key(QWidget* W, Qt::Key K, Qt::KeyboardModifiers Keys = {}) { QTest::keyClick(W, K, Keys); }
    static QPoint CellAt(const TTavAnimationPatternItem& Frame, int I)
    {
        return {Frame.Cells.GetItem(I)->X, Frame.Cells.GetItem(I)->Y};
    }
    static QString Row(TFormEDAnimation& Page, int R)
    {
        QTreeWidgetItem* item = Page.ListView1->topLevelItem(R);
        return item ? item->text(0) + "|" + item->text(1) + "|" + item->text(2) : QString();
    }
};

TEST_F(AnimationPage, FillsEveryControlFromTheEntryWithoutReporting)
{
    DbSystem->AnimationTargetMonsterId = 9; // beyond the three monsters
    TFormEDAnimation& page = Open();
    EXPECT_EQ(page.DataList->item(1)->text(), "0002:Flame");
    EXPECT_EQ(page.OverEdit1->text(), "Slash");
    EXPECT_EQ(page.DashBox1->Text(), "Anim1");
    EXPECT_EQ(page.DashBox2->Text(), "6");
    ASSERT_EQ(page.ListBox1->count(), 6);
    EXPECT_EQ(page.ListBox1->item(5)->text(), " < 06 >");
    EXPECT_EQ(page.ListBox1->currentRow(), 0);
    EXPECT_EQ(page.ComboBox2->currentIndex(), 0);
    EXPECT_TRUE(page.ComboBox3->isEnabled());
    EXPECT_EQ(page.ComboBox3->currentText(), "Centre");
    EXPECT_EQ(DbSystem->AnimationTargetMonsterId, 1) << "an id beyond the monsters is set back";
    EXPECT_EQ(page.ComboBox1->currentText(), "Slime");
    EXPECT_TRUE(page.CheckBox1->isChecked());
    EXPECT_FALSE(page.Button1->isEnabled()) << "no frame before the first";
    ASSERT_EQ(page.ListView1->topLevelItemCount(), 2) << "the timing and the row for a new one";
    EXPECT_EQ(Row(page, 0), " < 02 >|Hit|Object(R31,G31,B31,V31)");
    EXPECT_EQ(Row(page, 1), "||");
    EXPECT_EQ(page.ListView1->SelectedRow(), 0);
    EXPECT_EQ(page.Origin, QPoint(160, 80)) << "the target's centre in the middle of the area";
    EXPECT_EQ(page.TargetOffset, QPoint(-20, -48));
    EXPECT_FALSE(ApplyEnabled());
}

TEST_F(AnimationPage, EachEditWritesItsFieldMarksTheRecordAndEnablesApply)
{
    TFormEDAnimation& page = Open();
    TTavAnimationItem& a = Slash();
    struct Step {
        const char* Name;
        std::function<void()> Edit;
        std::function<bool()> Landed;
    };
    const Step steps[] = {
        {"name", [&] { page.OverEdit1->setText("Cut"); },
         [&] { return a.Name == "Cut" && page.DataList->item(0)->text() == "0001:Cut"; }},
        {"whole screen", [&] { page.ComboBox2->setCurrentIndex(1); },
         [&] {
             return a.Scope == 1 && !page.ComboBox3->isEnabled() && page.ComboBox3->currentIndex() == -1;
         }},
        {"one target", [&] { page.ComboBox2->setCurrentIndex(0); },
         [&] { return a.Scope == 0 && page.ComboBox3->currentIndex() == 1; }},
        {"base line", [&] { page.ComboBox3->setCurrentIndex(2); },
         [&] { return a.Position == 2 && page.Origin == QPoint(160, 128); }},
        {"target", [&] { page.ComboBox1->setCurrentIndex(1); },
         [&] { return DbSystem->AnimationTargetMonsterId == 2 && page.TargetSheet.Height() == 20; }},
        {"grid", [&] { page.CheckBox1->setChecked(false); }, [&] { return DbSystem->AnimationGrid == 0; }},
        {"copy the previous frame",
         [&] {
             page.ListBox1->setCurrentRow(2);
             page.Button1->click();
         },
         [&] { return a.Frames.GetItem(2)->Cells.GetItem(0)->X == 8; }},
        {"frame count",
         [&] {
             TScopedModalAnswerer forms({[](QDialog& Form) {
                 auto& dialog = dynamic_cast<TFormEDAnimationFrameMax&>(Form);
                 dialog.DialEdit1->SetValue(8);
                 dialog.ButtonOk->click();
             }});
             page.DashBox2->Click();
         },
         [&] {
             return a.GetFrameCount() == 8 && page.ListBox1->count() == 8 && page.DashBox2->Text() == "8";
         }},
        {"graphic",
         [&] {
             TScopedModalAnswerer forms({[](QDialog& Form) {
                 auto& picker = dynamic_cast<TFormSelBattle&>(Form);
                 EXPECT_EQ(picker.FileName, "Anim1");
                 picker.FileName = "Anim2";
                 picker.accept();
             }});
             page.DashBox1->Click();
         },
         [&] { return a.GraphicName == "Anim2" && page.DashBox1->Text() == "Anim2"; }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        Apply();
        ASSERT_FALSE(a.Changed) << "saved";
        step.Edit();
        EXPECT_TRUE(step.Landed());
        EXPECT_TRUE(a.Changed) << "only a changed record is written anew";
        EXPECT_TRUE(ApplyEnabled());
    }
    // The base line moved every cell by half the 96 pixels of the first target, so that each
    // stays where it was on the screen.
    EXPECT_EQ(a.Frames.GetItem(5)->Cells.GetItem(0)->Y, -48);
}

TEST_F(AnimationPage, PaintsTheTargetTheCellsAndTheirOutlines)
{
    TTavAnimationItem& a = Slash();
    a.Frames.GetItem(1)->Cells.GetItem(0)->X = 100; // frame 2's cell away from frame 1's
    TFormEDAnimation& page = OpenActive();
    QWidget* area = Area(page);
    const QRgb red = Rgb(255, 0, 0);
    const QRgb green = Rgb(0, 128, 0);
    // Frame 1: pattern 0 at x 4 with zoom 110, centred on (164, 80): outline 111..216 x 27..132.
    EXPECT_EQ(Painted(area, {164, 80}), Index(10));
    EXPECT_EQ(Painted(area, {111, 80}), red) << "outline, the area without the focus";
    EXPECT_EQ(Painted(area, {112, 28}), red) << "the tag's corner";
    EXPECT_EQ(Painted(area, {114, 29}), dbpages::Shown565(page.TagSheet.ColorTable[4]))
        << "the tag's digit 1";
    EXPECT_EQ(Painted(area, {126, 28}), Index(10)) << "beside the tag's triangle the cell shows";
    EXPECT_EQ(Painted(area, {100, 80}), green) << "the base line through the origin";
    EXPECT_EQ(Painted(area, {100, 70}), 0x000000u);
    EXPECT_EQ(Painted(area, {0, 50}), Rgb(128, 128, 128)) << "the battle screen's outline";
    // The target (40 x 96 at (140, 32)), dimmed to 40 %, once the cell is out of its way.
    a.Frames.GetItem(0)->Cells.GetItem(0)->X = 120;
    TVesperSheet dimmed;
    dimmed.LoadFromFile(project.Path() + "Monster/Slime.bmp", true);
    dimmed.ColorControl1().SetColorTone(40, 40, 40, 100, true);
    EXPECT_EQ(Painted(area, {150, 100}), dbpages::Shown565(dimmed.ColorTable[5]));
    EXPECT_EQ(Painted(area, {130, 100}), 0x000000u);
    EXPECT_EQ(Painted(area, {160, 30}), green) << "the vertical line through the origin";
    a.Frames.GetItem(0)->Cells.GetItem(0)->X = 4;

    // Frame 2 with the focus and its cell selected: white, and frame 1's cell in blue.
    page.ListBox1->setCurrentRow(1);
    Press(page, {208, 80});
    Release(page, {208, 80});
    EXPECT_EQ(page.SelectedCell, 0);
    ASSERT_TRUE(page.AnimationArea->hasFocus());
    // Frame 2: x 100, zoom 120 (57.6 each way) centred on (260, 80): left edge 202.
    EXPECT_EQ(Painted(area, {202, 60}), 0xFFFFFFu);
    EXPECT_EQ(Painted(area, {203, 60}), Index(11));
    const QRect previous = CellOutline(page.Origin, *a.Frames.GetItem(0)->Cells.GetItem(0));
    EXPECT_EQ(previous, QRect(QPoint(111, 27), QPoint(216, 132)));
    EXPECT_EQ(Painted(area, {111, 70}), 0x0000FFu);
    EXPECT_EQ(Painted(area, {112, 28}), 0x0000FFu) << "row 2 of the tags";
    EXPECT_FALSE(ApplyEnabled()) << "selecting is no change";
}

TEST_F(AnimationPage, ClicksAddCellsOfTheChosenPatternAndGridDragsMoveInEights)
{
    TFormEDAnimation& page = OpenActive();
    TTavAnimationPatternItem& frame = *Slash().Frames.GetItem(0);
    // Pattern 3 from the strip (the fourth 96-pixel cell), then a click on the empty area.
    QTest::mouseClick(page.PatternArea->viewport(), Qt::LeftButton, {}, {3 * 96 + 10, 40});
    EXPECT_EQ(page.SelectedPattern, 3);
    QWidget* strip = page.PatternArea->viewport();
    EXPECT_EQ(Painted(strip, {3 * 96 + 40, 0}), 0xFFFFFFu) << "the selection frame";
    EXPECT_EQ(Painted(strip, {3 * 96 + 40, 2}), 0x000000u);
    EXPECT_EQ(Painted(strip, {40, 0}), Index(10)) << "pattern 0, not selected";
    EXPECT_EQ(Painted(strip, {95, 40}), 0x000000u) << "the line between two patterns";
    Press(page, {20, 150});
    ASSERT_EQ(frame.Cells.GetCount(), 2);
    EXPECT_EQ(page.SelectedCell, 1);
    EXPECT_EQ(frame.Cells.GetItem(1)->Pattern, 3);
    EXPECT_EQ(CellAt(frame, 1), QPoint(-140, 70)) << "the press point from the origin";
    EXPECT_TRUE(ApplyEnabled());

    // Dragging on the grid: steps of 8, every drop on a multiple of 8.
    for (QPoint to : {QPoint(23, 150), QPoint(25, 152), QPoint(37, 161), QPoint(61, 130)}) {
        Move(page, to);
        const QPoint at = CellAt(frame, 1);
        EXPECT_EQ(at.x() % 8, 0) << at.x();
        EXPECT_EQ(at.y() % 8, 0) << at.y();
    }
    EXPECT_EQ(CellAt(frame, 1), QPoint(-104, 56));
    Release(page, {61, 130});
    EXPECT_EQ(page.Dragging, Qt::NoButton);

    // Shift moves every cell of the frame with the one dragged, each snapped.
    Press(page, {64, 128});
    Move(page, {80, 128}, Qt::ShiftModifier);
    EXPECT_EQ(CellAt(frame, 1), QPoint(-88, 56));
    EXPECT_EQ(CellAt(frame, 0), QPoint(16, 0)) << "4 + 16, on the grid";
    // The right button during a drag puts the frame back as the press found it.
    QTest::mousePress(Area(page), Qt::RightButton, {}, {80, 128});
    EXPECT_EQ(CellAt(frame, 1), QPoint(-104, 56));
    EXPECT_EQ(CellAt(frame, 0), QPoint(4, 0));
    EXPECT_EQ(page.Dragging, Qt::NoButton);
    Release(page, {80, 128});
    Release(page, {80, 128}, Qt::RightButton);

    // A double click on a cell opens its dialog, and its second press starts nothing.
    TScopedModalAnswerer forms({[](QDialog& Form) {
        auto& dialog = dynamic_cast<TFormEDAnimationCell&>(Form);
        EXPECT_EQ(dialog.DialEdit5->Value(), 1);
        dialog.DialEdit5->SetValue(5);
        dialog.ButtonOk->click();
    }});
    // What the system delivers for a double click: press, release, double click, release.
    QTest::mouseClick(Area(page), Qt::LeftButton, {}, {164, 80});
    QTest::mouseDClick(Area(page), Qt::LeftButton, {}, {164, 80});
    QTest::mouseRelease(Area(page), Qt::LeftButton, {}, {164, 80});
    EXPECT_EQ(forms.FormsShown(), 1);
    EXPECT_EQ(frame.Cells.GetItem(0)->Pattern, 4);
    EXPECT_EQ(frame.Cells.GetCount(), 2);
    EXPECT_EQ(page.Dragging, Qt::NoButton);
}

TEST_F(AnimationPage, AFullFrameRefusesCellsByClickAndPaste)
{
    TTavAnimationPatternItem& frame = *Slash().Frames.GetItem(0);
    for (int i = 1; i < 8; ++i) {
        TTavAnimationCellItem& cell = *frame.Cells.Append();
        cell.X = 200;
        cell.Y = 100 + i;
    }
    TFormEDAnimation& page = OpenActive();
    frame.Cells.GetItem(0)->CopyToClipboard(TFormEDAnimation::CellClipboardFormat);
    Press(page, {20, 20});
    Release(page, {20, 20});
    EXPECT_EQ(frame.Cells.GetCount(), 8);
    EXPECT_EQ(page.SelectedCell, -1);
    Key(page.AnimationArea, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(frame.Cells.GetCount(), 8);
    EXPECT_FALSE(ApplyEnabled());
    page.UpdateCellMenu();
    EXPECT_FALSE(page.Menu_CellItemPaste->isEnabled());

    // A hidden cell frees its slot for the paste.
    frame.Cells.GetItem(4)->Visible = 0;
    Key(page.AnimationArea, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(frame.Cells.GetItem(4)->Visible, 1);
    EXPECT_EQ(page.SelectedCell, 4);
    EXPECT_TRUE(ApplyEnabled());
}

TEST_F(AnimationPage, CellKeysCopyPasteDeleteAndReorderTheSelectedCell)
{
    TFormEDAnimation& page = OpenActive();
    TTavAnimationPatternItem& frame = *Slash().Frames.GetItem(0);
    QWidget* area = page.AnimationArea;
    // A right click beside the cells selects none and opens the cell menu for a paste there.
    Press(page, {300, 20}, Qt::RightButton);
    Release(page, {300, 20}, Qt::RightButton);
    ASSERT_EQ(page.SelectedCell, -1);
    EXPECT_TRUE(page.CellPopupMenu->isVisible());
    EXPECT_EQ(page.PastePoint, QPoint(140, -60));
    EXPECT_FALSE(page.Menu_CellItemCopy->isEnabled());
    page.CellPopupMenu->hide();
    // Without a selected cell the cell keys do nothing.
    for (Qt::Key k : {Qt::Key_Delete, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Down})
        Key(area, k);
    EXPECT_EQ(frame.Cells.GetCount(), 1);
    EXPECT_EQ(CellAt(frame, 0), QPoint(4, 0));
    EXPECT_FALSE(ApplyEnabled());

    // Copy the fixture's cell, then paste it three times: the keys paste in the middle of what
    // is shown, (0, 0), and each copy steps 8 right and 8 down from the last.
    Press(page, {164, 80});
    Release(page, {164, 80});
    ASSERT_EQ(page.SelectedCell, 0);
    Key(area, Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(ClipboardHasBlock(TFormEDAnimation::CellClipboardFormat));
    for (int n = 0; n < 3; ++n)
        Key(area, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(frame.Cells.GetCount(), 4);
    EXPECT_EQ(CellAt(frame, 1), QPoint(0, 0));
    EXPECT_EQ(CellAt(frame, 2), QPoint(8, 8));
    EXPECT_EQ(CellAt(frame, 3), QPoint(16, 16));
    EXPECT_EQ(frame.Cells.GetItem(3)->Zoom, 110);
    EXPECT_EQ(page.SelectedCell, 3);
    EXPECT_TRUE(ApplyEnabled());

    // Arrows move by the grid step; Page Down lowers the cell's priority.
    Key(area, Qt::Key_Left);
    EXPECT_EQ(CellAt(frame, 3), QPoint(8, 16));
    Key(area, Qt::Key_PageDown);
    EXPECT_EQ(page.SelectedCell, 2);
    EXPECT_EQ(CellAt(frame, 2), QPoint(8, 16));
    EXPECT_EQ(CellAt(frame, 3), QPoint(8, 8));
    // Deleting the last visible cells drops the trailing invisible ones.
    frame.Cells.GetItem(3)->Visible = 0;
    Key(area, Qt::Key_Delete);
    EXPECT_EQ(frame.Cells.GetCount(), 2);
    EXPECT_EQ(page.SelectedCell, 1);
    // A cut copies, then deletes.
    Key(area, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(frame.Cells.GetCount(), 1);
    TTavAnimationCellItem cut(0);
    ASSERT_TRUE(PasteRecordFromClipboard(cut, TFormEDAnimation::CellClipboardFormat));
    EXPECT_EQ(QPoint(cut.X, cut.Y), QPoint(0, 0));
}

TEST_F(AnimationPage, FrameKeysInsertDeleteCopyAndPasteWithinTheLimits)
{
    TTavAnimationItem& a = Slash();
    a.Timings.GetItem(0)->Frame = 3;
    TFormEDAnimation& page = OpenActive();
    QWidget* list = page.ListBox1;
    page.ListBox1->setCurrentRow(2);
    Key(list, Qt::Key_Insert);
    ASSERT_EQ(a.GetFrameCount(), 7);
    EXPECT_EQ(page.ListBox1->count(), 7);
    EXPECT_EQ(a.Frames.GetItem(3)->Cells.GetItem(0)->X, 12) << "frame 4 is a copy of frame 3";
    EXPECT_EQ(a.Frames.GetItem(2)->Cells.GetItem(0)->X, 12);
    EXPECT_EQ(a.Timings.GetItem(0)->Frame, 4);
    EXPECT_EQ(Row(page, 0).left(7), " < 04 >");
    EXPECT_TRUE(ApplyEnabled());

    // Copy frame 1 and paste it over frame 3; a damaged block changes nothing.
    page.ListBox1->setCurrentRow(0);
    Key(list, Qt::Key_C, Qt::ControlModifier);
    page.ListBox1->setCurrentRow(2);
    Key(list, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(a.Frames.GetItem(2)->Cells.GetItem(0)->X, 4);
    std::string block;
    ASSERT_TRUE(ClipboardGetBlock(TFormEDAnimation::FrameClipboardFormat, block));
    ClipboardSetBlock(TFormEDAnimation::FrameClipboardFormat, block.substr(0, block.size() - 3));
    page.ListBox1->setCurrentRow(4);
    Key(list, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(a.Frames.GetItem(4)->Cells.GetCount(), 1);
    EXPECT_EQ(a.Frames.GetItem(4)->Cells.GetItem(0)->X, 16);
    // B and N step through the frames.
    Key(list, Qt::Key_N);
    QCoreApplication::sendPostedEvents(list);
    EXPECT_EQ(page.ListBox1->currentRow(), 5);
    Key(list, Qt::Key_X, Qt::ControlModifier); // the hidden cut: copy, then clear
    EXPECT_EQ(a.Frames.GetItem(5)->Cells.GetCount(), 0);
    TTavAnimationPatternItem cut(0);
    ASSERT_TRUE(PasteRecordFromClipboard(cut, TFormEDAnimation::FrameClipboardFormat));
    EXPECT_EQ(cut.Cells.GetItem(0)->X, 20);

    // Neither a hundredth frame nor none at all.
    a.SetFrameCount(AnimationMaxFrames);
    page.FillFrameList();
    Key(list, Qt::Key_Insert);
    EXPECT_EQ(a.GetFrameCount(), AnimationMaxFrames);
    a.SetFrameCount(1);
    page.FillFrameList();
    Key(list, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(a.GetFrameCount(), 1);
    EXPECT_EQ(page.ListBox1->count(), 1);
}

TEST_F(AnimationPage, TimingsAreListedSortedAndKeptToFiveHundred)
{
    TTavAnimationItem& a = Slash();
    TTavAnimationTimingItem& silent = *a.Timings.Append();
    silent.Frame = 1;
    silent.FlashScope = 2;
    silent.FlashRed = 4;
    TFormEDAnimation& page = OpenActive();
    EXPECT_EQ(Row(page, 1), " < 01 >||Screen(R04,G31,B31,V31)");

    // A new timing on the empty row: appended, sorted in, selected.
    {
        TScopedModalAnswerer forms({[](QDialog& Form) {
            auto& dialog = dynamic_cast<TFormEDAnimationTiming&>(Form);
            dialog.DialEdit5->SetValue(1);
            dialog.EditTiming.Sound.FileName = "Bell";
            dialog.ButtonOk->click();
        }});
        page.ListView1->SelectRow(2);
        Key(page.ListView1, Qt::Key_Return);
    }
    ASSERT_EQ(a.Timings.GetCount(), 3);
    EXPECT_EQ(Row(page, 0), " < 01 >|Bell|") << "a sound before no sound at the same frame";
    EXPECT_EQ(Row(page, 1), " < 01 >||Screen(R04,G31,B31,V31)");
    EXPECT_EQ(Row(page, 2), " < 02 >|Hit|Object(R31,G31,B31,V31)");
    EXPECT_EQ(page.ListView1->SelectedRow(), 0);
    EXPECT_TRUE(ApplyEnabled());

    // Copy and paste a timing, then fill up to 500.
    page.ListView1->SelectRow(2);
    Key(page.ListView1, Qt::Key_C, Qt::ControlModifier);
    while (a.Timings.GetCount() < AnimationMaxTimings)
        a.Timings.Append()->Frame = 6;
    page.FillTimingList(AnimationMaxTimings);
    TScopedModalAnswerer forms({[](QDialog& Form) {
        auto& dialog = dynamic_cast<TFormEDAnimationTiming&>(Form);
        dialog.DialEdit5->SetValue(5);
        dialog.ButtonOk->click();
    }});
    Key(page.ListView1, Qt::Key_Return);
    Key(page.ListView1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(forms.FormsShown(), 0) << "no 501st timing by Edit";
    EXPECT_EQ(a.Timings.GetCount(), AnimationMaxTimings) << "nor by Paste";
    page.ListView1->SelectRow(AnimationMaxTimings - 1);
    Key(page.ListView1, Qt::Key_Return);
    EXPECT_EQ(forms.FormsShown(), 1) << "the 500th can still be edited";
    EXPECT_EQ(a.Timings.GetCount(), AnimationMaxTimings);
    EXPECT_EQ(a.Timings.GetItem(3)->Frame, 5) << "sorted in before the timings of frame 6";

    // Delete removes the bound timing and keeps the row.
    Key(page.ListView1, Qt::Key_Delete);
    EXPECT_EQ(a.Timings.GetCount(), AnimationMaxTimings - 1);
    EXPECT_EQ(page.ListView1->SelectedRow(), 3);
}

TEST_F(AnimationPage, PreviewPlaysFromATimerAndInputOnlyStopsIt)
{
    TMelvaneRecording sounds;
    int64_t now = 1000;
    Slash().Frames.GetItem(1)->Cells.GetItem(0)->X = 150; // frame 2's cell beside the target
    TFormEDAnimation& page = OpenActive();
    page.Clock = [&now] { return now; };
    page.Button5->click();
    ASSERT_TRUE(page.Previewing()) << "the click returns while the preview plays";
    EXPECT_TRUE(page.PreviewTimer().isActive());
    const QPoint target = page.Origin + QPoint(0, 40); // below the cells, on the target
    const QPoint cell = page.Origin + QPoint(4, 0);
    EXPECT_EQ(page.PreviewStep(), -10);
    EXPECT_EQ(page.PreviewBoard().Pixel(cell.x(), cell.y()), dbpages::IndexedColour(5))
        << "lead-in: the target";

    now += 329;
    page.PreviewTick();
    EXPECT_EQ(page.PreviewStep(), -1);
    now += 1;
    page.PreviewTick();
    EXPECT_EQ(page.PreviewStep(), 0) << "frame 1 at 330 ms";
    EXPECT_EQ(page.PreviewBoard().Pixel(cell.x(), cell.y()), dbpages::IndexedColour(10));
    EXPECT_TRUE(sounds.Calls().empty());
    // The timing of frame 2 plays its sound and flashes the target.
    now += 33;
    page.PreviewTick();
    EXPECT_EQ(page.PreviewStep(), 1);
    ASSERT_EQ(sounds.Calls().size(), 1u);
    EXPECT_EQ(sounds.Calls()[0].Entry, "MelvanePlaySoundEx");
    EXPECT_NE(page.PreviewBoard().Pixel(target.x(), target.y()), dbpages::IndexedColour(5));
    // The area shows the preview's picture.
    EXPECT_EQ(Painted(Area(page), page.Origin + QPoint(150, 0)), Index(11));

    // A click meanwhile stops the preview and does nothing else.
    QTest::mouseClick(page.DataList->viewport(), Qt::LeftButton, {},
                      page.DataList->visualItemRect(page.DataList->item(1)).center());
    EXPECT_FALSE(page.Previewing());
    EXPECT_FALSE(page.PreviewTimer().isActive());
    EXPECT_EQ(page.DataList->currentRow(), 0);
    EXPECT_EQ(page.CurrentEntry, &Slash());
    EXPECT_EQ(Painted(Area(page), {111, 80}), 0xFF0000u) << "the editing view is back";
    // The next click works again.
    QTest::mouseClick(page.DataList->viewport(), Qt::LeftButton, {},
                      page.DataList->visualItemRect(page.DataList->item(1)).center());
    EXPECT_EQ(page.DataList->currentRow(), 1);

    // Played to its end: ten steps of tail after the last frame, no sound skipped by a late tick.
    sounds.Recorder().Clear();
    page.Button5->click();
    now += 10000;
    page.PreviewTick();
    EXPECT_FALSE(page.Previewing());
    EXPECT_EQ(page.PreviewStep(), 6 + 9);
    EXPECT_EQ(sounds.Calls().size(), 1u);
    EXPECT_FALSE(ApplyEnabled());
}

} // namespace
