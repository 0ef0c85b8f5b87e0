/*
 * Runs the dialogs of the message, choice, face and number-input commands and compares the
 * complete script lists they leave behind. RunDialog creates a registered dialog, lets a lambda
 * act as the user and returns whether OK was pressed; Dump turns the resulting lines into one
 * string, so that codes, depth, parameters and text are checked together. Tests that open a picker
 * set up two answers themselves, used in the order in which the forms open. The Last... globals
 * carry confirmed settings from one dialog to the next, so tests that depend on them reset them.
 */
#include "CodePage.h"
#include "ControlPaint.h"
#include "DbFixture.h"
#include "DialEdit.h"
#include "EvCmd10110.h"
#include "EvCmd10120.h"
#include "EvCmd10130.h"
#include "EvCmd10140.h"
#include "EvCmd10150.h"
#include "EvCmdCodes.h"
#include "FixedMemo.h"
#include "ModalDialogs.h"
#include "PaintBoxes.h"
#include "PaintCheck.h"
#include "SelPictures.h"
#include "SelSwitch.h"
#include "TD_DataBase.h"
#include "TD_Event.h"
#include "Typing.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QTextDocument>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "../shell/ShellFixture.h"

#include <memory>
#include <sstream>

namespace {

// Lines as "code@indent[p0,p1]'text'" (parameters and text only when present), blank-separated.
std::string Dump(const TTavEventScriptList& list)
{
    // An empty list gives an empty string. Empty texts and empty parameter lists are left out, so
    // a line with neither appears as its code and depth alone, such as 20110@0.
    std::string out;
    for (int i = 0; i < list.GetCount(); ++i) {
        const TTavEventScriptLine& line = *list.GetLine(i);
        // The blank goes before every line but the first, which is recognised by the output still
        // being empty.
        out += (out.empty() ? "" : " ") + std::to_string(line.Code) + "@" + std::to_string(line.Indent);
        if (!line.Params.empty()) {
            out += "[";
            for (size_t p = 0; p < line.Params.size(); ++p)
                out += (p ? "," : "") + std::to_string(line.Params[p]);
            out += "]";
        }
        if (!line.StringParam.empty())
            out += "'" + line.StringParam + "'";
    }
    return out;
}

// Runs a registered dialog on the lines with one answer; true on OK.
template <class TForm, class TAnswer>
bool RunDialog(int32_t Code, TTavEventScriptList& Lines, TAnswer&& Answer)
{
    // The dialog is looked up by command code, as registered, and not constructed directly, so the
    // test also covers the registration. The check below confirms the form's type, which the
    // static_cast in the answer relies on.
    auto dialog = FindEvCmdDialog(Code)(nullptr);
    EXPECT_NE(dynamic_cast<TForm*>(dialog.get()), nullptr);
    dialog->Lines = &Lines;
    // The answer must be in place before Execute, which returns after the form has closed. The
    // lambda therefore has to end by closing the form, with OK, Cancel or a key.
    TScopedModalAnswerer answers({[&](QDialog& Form) { Answer(static_cast<TForm&>(Form)); }});
    const bool ok = dialog->Execute();
    // Exactly one form may appear: a message box or picker opened in addition would raise the
    // count.
    EXPECT_EQ(answers.FormsShown(), 1);
    return ok;
}

} // namespace

TEST(EvCmdMessage, TextLines)
{
    TTavEventScriptList lines;
    // New command: four lines give the command and three continuation lines.
    EXPECT_TRUE(RunDialog<TFormEvCmd10110>(EvCmd::ShowMessage, lines, [](TFormEvCmd10110& D) {
        EXPECT_EQ(D.windowTitle(), "Show Message");
        EXPECT_TRUE(D.Memo1->toPlainText().isEmpty());
        // The empty third row must survive as a continuation line of its own; dropping it would
        // move the fourth row up.
        D.Memo1->setPlainText("one\ntwo\n\nfour");
        D.ButtonOk->click();
    }));
    EXPECT_EQ(Dump(lines), "10110@0'one' 20110@0'two' 20110@0 20110@0'four'");

    // Edited again: the box shows the lines; Esc in the box cancels and keeps them.
    EXPECT_FALSE(RunDialog<TFormEvCmd10110>(EvCmd::ShowMessage, lines, [](TFormEvCmd10110& D) {
        EXPECT_EQ(D.Memo1->toPlainText(), "one\ntwo\n\nfour");
        D.Memo1->setPlainText("changed");
        // The key goes to the text box and not to the form, so the box itself has to pass Esc on
        // as a cancel.
        QTest::keyClick(D.Memo1, Qt::Key_Escape);
    }));
    EXPECT_EQ(Dump(lines), "10110@0'one' 20110@0'two' 20110@0 20110@0'four'");

    // Ctrl+Enter presses OK; a single line replaces the continuation lines.
    EXPECT_TRUE(RunDialog<TFormEvCmd10110>(EvCmd::ShowMessage, lines, [](TFormEvCmd10110& D) {
        D.Memo1->setPlainText("only");
        // Plain Enter adds a row in this box, so confirming from the keyboard needs Ctrl.
        QTest::keyClick(D.Memo1, Qt::Key_Return, Qt::ControlModifier);
    }));
    EXPECT_EQ(Dump(lines), "10110@0'only'");

    // An empty box writes one line with an empty text, which opens empty again.
    EXPECT_TRUE(RunDialog<TFormEvCmd10110>(EvCmd::ShowMessage, lines, [](TFormEvCmd10110& D) {
        D.Memo1->clear();
        D.ButtonOk->click();
    }));
    EXPECT_EQ(Dump(lines), "10110@0");
    EXPECT_TRUE(RunDialog<TFormEvCmd10110>(EvCmd::ShowMessage, lines, [](TFormEvCmd10110& D) {
        EXPECT_TRUE(D.Memo1->toPlainText().isEmpty());
        D.ButtonOk->click();
    }));
    EXPECT_EQ(Dump(lines), "10110@0");

    // A command whose first line is empty but which goes on keeps its empty first row.
    lines.Clear();
    // The stored lines stand at depth 2, but the result below is at depth 0: OK writes its lines
    // relative to depth 0, whatever depth they had before.
    lines.Add(EvCmd::ShowMessage, 2);
    lines.Add(EvCmd::MessageLine, 2, "second");
    EXPECT_TRUE(RunDialog<TFormEvCmd10110>(EvCmd::ShowMessage, lines, [](TFormEvCmd10110& D) {
        EXPECT_EQ(D.Memo1->toPlainText(), "\nsecond");
        D.ButtonOk->click();
    }));
    EXPECT_EQ(Dump(lines), "10110@0 20110@0'second'");
}

TEST(EvCmdMessage, LongLinesDoNotWrapAndCountAsOneLineEach)
{
    // The text is typed key by key, so that it passes through the box's own limit on rows.
    TTavEventScriptList lines;
    EXPECT_TRUE(RunDialog<TFormEvCmd10110>(EvCmd::ShowMessage, lines, [](TFormEvCmd10110& D) {
        // Each line is far wider than the box; four of them still fit its four lines.
        const QString wide(120, 'W');
        for (int i = 0; i < 4; ++i) {
            if (i > 0)
                QTest::keyClick(D.Memo1, Qt::Key_Return);
            QTest::keyClicks(D.Memo1, wide);
        }
        // Rows are counted by line breaks and not by width. If the 120 characters wrapped, the box
        // would count more than four rows here.
        EXPECT_EQ(D.Memo1->LineCount(), 4);
        // A fifth line is refused.
        QTest::keyClick(D.Memo1, Qt::Key_Return);
        // Four rows hold three breaks, so an unchanged count of 3 shows that the extra Enter was
        // ignored.
        EXPECT_EQ(D.Memo1->toPlainText().count('\n'), 3);
        D.ButtonOk->click();
    }));
    ASSERT_EQ(lines.GetCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lines.GetLine(i)->StringParam, std::string(120, 'W')) << i;
}

TEST(EvCmdMessage, GuideLinesShowWhereTheTextReaches)
{
    TTavEventScriptList lines;
    // One text is long enough to cross both guides and the other ends before either, so marks can
    // be told apart by row.
    lines.Add(EvCmd::ShowMessage, 0, std::string(60, 'W'));
    lines.Add(EvCmd::MessageLine, 0, "short");
    EXPECT_FALSE(RunDialog<TFormEvCmd10110>(EvCmd::ShowMessage, lines, [](TFormEvCmd10110& D) {
        for (TMessageGuideLine* guide : D.GuideLines) {
            // Rows holds one colour for each pixel row of the box, so an index into it is a y
            // position counted from the box's top edge.
            ASSERT_EQ(int(guide->Rows().size()), D.Memo1->height());
            EXPECT_EQ(guide->geometry(),
                      QRect(D.Memo1->x() + guide->Offset(), D.Memo1->y(), 1, D.Memo1->height()));
            // The guides lie on top of the text box, so mouse events have to pass through them to
            // the text.
            EXPECT_TRUE(guide->testAttribute(Qt::WA_TransparentForMouseEvents));
        }
        const int lineHeight = QFontMetrics(D.Memo1->font()).height();
        // Counts the rows from From up to but not including To whose colour differs from the
        // button face colour, meaning that the guide is marked there.
        auto ownRows = [](const TMessageGuideLine& Guide, int From, int To) {
            int n = 0;
            for (int y = From; y < To; ++y)
                n += Guide.Rows()[size_t(y)] != ClBtnFace();
            return n;
        };
        // Inside the box's frame: the long first line reaches both guide lines; the short
        // second line and the blank rows below reach neither.
        const QRect inside = D.Memo1->viewport()->geometry();
        // The first text row ends one line height below the document margin, measured from the top
        // of the viewport. The frame rows above the viewport are left out, as they are not text.
        const int firstLineEnd = inside.top() + int(D.Memo1->document()->documentMargin()) + lineHeight;
        for (TMessageGuideLine* guide : D.GuideLines) {
            EXPECT_GT(ownRows(*guide, inside.top(), firstLineEnd), 0);
            // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the
            // exclusive end that ownRows expects.
            EXPECT_EQ(ownRows(*guide, firstLineEnd, inside.bottom() + 1), 0);
        }
        // Emptying the box clears the marks at once.
        D.Memo1->clear();
        for (TMessageGuideLine* guide : D.GuideLines)
            EXPECT_EQ(ownRows(*guide, inside.top(), inside.bottom() + 1), 0);
        D.ButtonCancel->click();
    }));
}

TEST(EvCmdMessage, WindowOptions)
{
    // The remembered options are global. Resetting them here makes the starting values independent
    // of tests that ran before.
    LastMessageOptions = {};
    TTavEventScriptList lines;
    EXPECT_TRUE(RunDialog<TFormEvCmd10120>(EvCmd::SetMessageOptions, lines, [](TFormEvCmd10120& D) {
        EXPECT_EQ(D.TypeGroup->checkedId(), 0);
        EXPECT_EQ(D.PositionGroup->checkedId(), 2);
        EXPECT_TRUE(D.CheckAvoidHero->isChecked());
        EXPECT_FALSE(D.CheckEventsMove->isChecked());
        D.ButtonOk->click();
    }));
    // The parameters are window type, position, avoid-hero and events-move, in that order. The two
    // check boxes are written as 1 and 0.
    EXPECT_EQ(Dump(lines), "10120@0[0,2,1,0]");

    // Editing shows the command's values; each change is written.
    lines.Clear();
    lines.Add(EvCmd::SetMessageOptions, 3, {}, {1, 0, 0, 1});
    EXPECT_TRUE(RunDialog<TFormEvCmd10120>(EvCmd::SetMessageOptions, lines, [](TFormEvCmd10120& D) {
        EXPECT_EQ(D.TypeGroup->checkedId(), 1);
        EXPECT_EQ(D.PositionGroup->checkedId(), 0);
        EXPECT_FALSE(D.CheckAvoidHero->isChecked());
        EXPECT_TRUE(D.CheckEventsMove->isChecked());
        D.PositionGroup->button(1)->click();
        D.CheckAvoidHero->click();
        D.ButtonOk->click();
    }));
    // Each edited control changes its own parameter: position goes from 0 to 1 and avoid-hero from
    // 0 to 1, while the other two keep their 1.
    EXPECT_EQ(Dump(lines), "10120@0[1,1,1,1]");

    // A new command starts from the last confirmed options; Cancel changes nothing.
    TTavEventScriptList fresh;
    // An empty list stands for a new command, so the type and position seen here come from the
    // options confirmed just above.
    EXPECT_FALSE(RunDialog<TFormEvCmd10120>(EvCmd::SetMessageOptions, fresh, [](TFormEvCmd10120& D) {
        EXPECT_EQ(D.TypeGroup->checkedId(), 1);
        EXPECT_EQ(D.PositionGroup->checkedId(), 1);
        D.TypeGroup->button(0)->click();
        D.ButtonCancel->click();
    }));
    EXPECT_EQ(fresh.GetCount(), 0);
    // The type was set to 0 before Cancel, so a remaining 1 shows that the remembered options
    // change on OK and not on a click.
    EXPECT_EQ(LastMessageOptions.WindowType, 1);
    LastMessageOptions = {};
}

TEST(EvCmdMessage, FaceGraphic)
{
    LastFace = {};
    TTavEventScriptList lines;
    EXPECT_TRUE(RunDialog<TFormEvCmd10130>(EvCmd::SelectFaceGraphic, lines, [](TFormEvCmd10130& D) {
        EXPECT_TRUE(D.Settings().FileName.empty());
        EXPECT_FALSE(D.HasPreview());
        EXPECT_EQ(D.SideGroup->checkedId(), 0);
        D.ButtonOk->click();
    }));
    // The parameters are face index, side and mirror. No name was chosen, so no text follows them.
    EXPECT_EQ(Dump(lines), "10130@0[0,0,0]");

    // A missing face sheet leaves the preview empty; the values are written all the same.
    lines.Clear();
    lines.Add(EvCmd::SelectFaceGraphic, 1, "NoSuchFaces", {6, 1, 0});
    EXPECT_TRUE(RunDialog<TFormEvCmd10130>(EvCmd::SelectFaceGraphic, lines, [](TFormEvCmd10130& D) {
        EXPECT_EQ(D.Settings().FileName, "NoSuchFaces");
        EXPECT_EQ(D.Settings().Index, 6);
        EXPECT_EQ(D.SideGroup->checkedId(), 1);
        EXPECT_FALSE(D.CheckMirrored->isChecked());
        EXPECT_FALSE(D.HasPreview());
        D.CheckMirrored->click();
        D.ButtonOk->click();
    }));
    EXPECT_EQ(Dump(lines), "10130@0[6,1,1]'NoSuchFaces'");

    // Erase empties the name and the index but keeps the side and the mirror.
    EXPECT_TRUE(RunDialog<TFormEvCmd10130>(EvCmd::SelectFaceGraphic, lines, [](TFormEvCmd10130& D) {
        // The lines still hold the values 6, 1, 1 from the step before, so the 0 in the result
        // comes from Erase alone.
        D.ButtonErase->click();
        D.ButtonOk->click();
    }));
    EXPECT_EQ(Dump(lines), "10130@0[0,1,1]");
    EXPECT_EQ(LastFace.Side, 1);

    // A double-click on the preview opens the picker; its Cancel changes nothing.
    {
        // The inner block ends the life of this dialog and its answers before RunDialog sets up
        // its own below.
        auto dialog = FindEvCmdDialog(EvCmd::SelectFaceGraphic)(nullptr);
        dialog->Lines = &lines;
        TScopedModalAnswerer answers({
            [](QDialog& Form) {
                auto& d = static_cast<TFormEvCmd10130&>(Form);
                // The picker opens inside this double-click and is answered by the second lambda.
                // The checks that follow therefore run after the picker has closed.
                QTest::mouseDClick(d.Preview, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
                EXPECT_EQ(d.Settings().Index, 0);
                EXPECT_TRUE(d.Settings().FileName.empty());
                d.ButtonOk->click();
            },
            [](QDialog& Form) {
                auto& picker = static_cast<TFormSelFace&>(Form);
                // Both values are changed before Cancel, so that taking them over by mistake would
                // show in the caller's settings.
                picker.FileName = "Other";
                picker.Index = 3;
                picker.ButtonCancel->click();
            },
        });
        EXPECT_TRUE(dialog->Execute());
        EXPECT_EQ(answers.FormsShown(), 2);
        EXPECT_EQ(Dump(lines), "10130@0[0,1,1]");
    }

    // Cancel keeps the lines.
    EXPECT_FALSE(RunDialog<TFormEvCmd10130>(EvCmd::SelectFaceGraphic, lines, [](TFormEvCmd10130& D) {
        D.SideGroup->button(0)->click();
        D.ButtonCancel->click();
    }));
    EXPECT_EQ(Dump(lines), "10130@0[0,1,1]");
    LastFace = {};
}

TEST(EvCmdMessage, NewChoices)
{
    TTavEventScriptList lines;
    EXPECT_TRUE(RunDialog<TFormEvCmd10140>(EvCmd::ShowChoices, lines, [](TFormEvCmd10140& D) {
        EXPECT_EQ(D.ChoiceEdits[0]->text(), "Yes");
        EXPECT_EQ(D.ChoiceEdits[1]->text(), "No");
        EXPECT_TRUE(D.ChoiceEdits[2]->text().isEmpty());
        // The cancel setting counts choices from 1, so 2 stands for No. The case lines count from
        // 0, and No is case 1 there.
        EXPECT_EQ(D.CancelGroup->checkedId(), 2);
        D.ButtonOk->click();
    }));
    // A block is a header with all texts joined by slashes, then for each choice a case line and a
    // body at depth 1, then an end line. A new choice's body holds just the empty command, code
    // 10.
    EXPECT_EQ(Dump(lines), "10140@0[2]'Yes/No' 20140@0[0]'Yes' 10@1 20140@0[1]'No' 10@1 20141@0");
}

TEST(EvCmdMessage, ChoiceBoxesRefuseTypingBeyond32BytesAndKeepLongerStoredTexts)
{
    // A stored text of 40 bytes is over the typing limit, but it has to be shown whole and written
    // back whole.
    const std::string stored(40, 'L');
    TTavEventScriptList lines;
    lines.Add(EvCmd::ShowChoices, 0, stored, {0});
    lines.Add(EvCmd::ChoiceCase, 0, stored, {0});
    lines.Add(EvCmd::EmptyCommand, 1);
    lines.Add(EvCmd::ChoiceEnd, 0);
    const std::string before = Dump(lines);
    EXPECT_TRUE(RunDialog<TFormEvCmd10140>(EvCmd::ShowChoices, lines, [](TFormEvCmd10140& D) {
        EXPECT_EQ(D.ChoiceEdits[0]->text().size(), 40);
        // Moves the cursor to the end without selecting anything, so the typed letter would be
        // appended and not replace the text.
        D.ChoiceEdits[0]->end(false);
        QTest::keyClicks(D.ChoiceEdits[0], "x");
        D.ChoiceEdits[1]->setText(QString());
        QTest::keyClicks(D.ChoiceEdits[1], QString(40, 'y'));
        // The second box is emptied again, because a filled one would add a second choice and
        // change the block.
        D.ChoiceEdits[1]->clear();
        D.ButtonOk->click();
    }));
    EXPECT_EQ(Dump(lines), before);

    // Limits count bytes of the code page.
    SetCodePage(936);
    EXPECT_TRUE(RunDialog<TFormEvCmd10140>(EvCmd::ShowChoices, lines, [](TFormEvCmd10140& D) {
        D.ChoiceEdits[0]->setText(QString());
        ardtest::TypeText(D.ChoiceEdits[0], QString(20, QChar(0x4e2d)));
        // In code page 936 this character takes two bytes, so 32 bytes hold 16 of the 20 typed.
        EXPECT_EQ(D.ChoiceEdits[0]->text(), QString(16, QChar(0x4e2d)));
        D.ButtonOk->click();
    }));
    // The code page is global and would otherwise stay at 936 for later tests.
    ResetCodePage();
    EXPECT_EQ(lines.GetLine(1)->StringParam.size(), 32u);
}

TEST(EvCmdMessage, ChoiceCountFollowsTheLastFilledBox)
{
    // Cancel is the id of the button to click. The value 0 writes no additional branch, and 5 adds
    // a case with index 4 after the real choices.
    struct TCase {
        std::array<const char*, 4> Texts;
        int Cancel;
        const char* Expected;
    };
    // The last filled box sets the number of cases. With A and C in boxes 0 and 2, three cases are
    // written and the empty one keeps its index 1. With all boxes empty, one empty case still
    // remains.
    const TCase cases[] = {
        {{"A", "", "C", ""},
         0,
         "10140@0[0]'A//C' 20140@0[0]'A' 10@1 20140@0[1] 10@1 20140@0[2]'C' 10@1 20141@0"},
        {{"", "", "", ""}, 1, "10140@0[1] 20140@0[0] 10@1 20141@0"},
        // The cancel case may name a choice that is not written.
        {{"", "B", "", ""}, 4, "10140@0[4]'/B' 20140@0[0] 10@1 20140@0[1]'B' 10@1 20141@0"},
        {{"A", "", "", ""}, 5, "10140@0[5]'A' 20140@0[0]'A' 10@1 20140@0[4] 10@1 20141@0"},
    };
    for (const TCase& c : cases) {
        TTavEventScriptList lines;
        EXPECT_TRUE(RunDialog<TFormEvCmd10140>(EvCmd::ShowChoices, lines, [&](TFormEvCmd10140& D) {
            for (int i = 0; i < 4; ++i)
                D.ChoiceEdits[size_t(i)]->setText(c.Texts[size_t(i)]);
            // Set through a click in each case, as the group's starting choice differs from the
            // values being tested.
            D.CancelGroup->button(c.Cancel)->click();
            D.ButtonOk->click();
        }));
        EXPECT_EQ(Dump(lines), c.Expected);
    }
}

TEST(EvCmdMessage, EditedChoicesKeepTheirBodies)
{
    // Four choices and a cancel branch, standing at depth 2 in their list.
    auto build = [](TTavEventScriptList& L) {
        L.Clear();
        L.Add(EvCmd::ShowChoices, 2, "A/B/C/D", {5});
        L.Add(EvCmd::ChoiceCase, 2, "A", {0});
        L.Add(EvCmd::ShowMessage, 3, "a1");
        // This line is one level deeper than its neighbours. It shows whether a body is moved as a
        // whole or flattened to a single depth.
        L.Add(EvCmd::ShowMessage, 4, "nested");
        L.Add(EvCmd::EmptyCommand, 3);
        L.Add(EvCmd::ChoiceCase, 2, "B", {1});
        L.Add(EvCmd::ShowMessage, 3, "b1");
        L.Add(EvCmd::EmptyCommand, 3);
        L.Add(EvCmd::ChoiceCase, 2, "C", {2});
        L.Add(EvCmd::ShowMessage, 3, "c1");
        L.Add(EvCmd::EmptyCommand, 3);
        L.Add(EvCmd::ChoiceCase, 2, "D", {3});
        L.Add(EvCmd::EmptyCommand, 3);
        L.Add(EvCmd::ChoiceCase, 2, {}, {4});
        L.Add(EvCmd::ShowMessage, 3, "x");
        L.Add(EvCmd::EmptyCommand, 3);
        L.Add(EvCmd::ChoiceEnd, 2);
    };
    TTavEventScriptList lines;
    build(lines);
    const std::string before = Dump(lines);

    // Cancel leaves everything as it was.
    EXPECT_FALSE(RunDialog<TFormEvCmd10140>(EvCmd::ShowChoices, lines, [](TFormEvCmd10140& D) {
        D.ChoiceEdits[0]->setText("changed");
        D.ButtonCancel->click();
    }));
    // Dump includes the depth, so this also shows that Cancel leaves the block at depth 2.
    EXPECT_EQ(Dump(lines), before);

    // OK unchanged writes the same block one level up, bodies kept with their inner depth.
    EXPECT_TRUE(RunDialog<TFormEvCmd10140>(EvCmd::ShowChoices, lines, [](TFormEvCmd10140& D) {
        EXPECT_EQ(D.ChoiceEdits[0]->text(), "A");
        EXPECT_EQ(D.ChoiceEdits[3]->text(), "D");
        EXPECT_EQ(D.CancelGroup->checkedId(), 5);
        D.ButtonOk->click();
    }));
    // Each line moves up by 2: cases go from 2 to 0, bodies from 3 to 1 and the nested line from 4
    // to 2.
    EXPECT_EQ(Dump(lines), "10140@0[5]'A/B/C/D' 20140@0[0]'A' 10110@1'a1' 10110@2'nested' 10@1 20140@0[1]'B' "
                           "10110@1'b1' 10@1 20140@0[2]'C' 10110@1'c1' 10@1 20140@0[3]'D' 10@1 20140@0[4] "
                           "10110@1'x' 10@1 20141@0");

    // Down to two choices and no cancel branch: the other bodies are dropped.
    build(lines);
    EXPECT_TRUE(RunDialog<TFormEvCmd10140>(EvCmd::ShowChoices, lines, [](TFormEvCmd10140& D) {
        D.ChoiceEdits[2]->clear();
        D.ChoiceEdits[3]->clear();
        // Bodies belong to the position of a choice and not to its text, so the renamed second
        // choice keeps b1.
        D.ChoiceEdits[1]->setText("Bee");
        D.CancelGroup->button(0)->click();
        D.ButtonOk->click();
    }));
    EXPECT_EQ(Dump(lines), "10140@0[0]'A/Bee' 20140@0[0]'A' 10110@1'a1' 10110@2'nested' 10@1 20140@0[1]'Bee' "
                           "10110@1'b1' 10@1 20141@0");

    // Choices written as fewer cases open with the missing boxes empty.
    EXPECT_TRUE(RunDialog<TFormEvCmd10140>(EvCmd::ShowChoices, lines, [](TFormEvCmd10140& D) {
        EXPECT_EQ(D.ChoiceEdits[1]->text(), "Bee");
        EXPECT_TRUE(D.ChoiceEdits[2]->text().isEmpty());
        EXPECT_EQ(D.CancelGroup->checkedId(), 0);
        // The third choice returns with an empty body. The earlier c1 was dropped with its case in
        // the step before and does not come back.
        D.ChoiceEdits[2]->setText("New");
        D.ButtonOk->click();
    }));
    EXPECT_EQ(Dump(lines), "10140@0[0]'A/Bee/New' 20140@0[0]'A' 10110@1'a1' 10110@2'nested' 10@1 "
                           "20140@0[1]'Bee' 10110@1'b1' 10@1 20140@0[2]'New' 10@1 20141@0");
}

TEST(EvCmdMessage, NumberInput)
{
    LastNumberInput = {};
    TTavEventScriptList lines;
    EXPECT_TRUE(RunDialog<TFormEvCmd10150>(EvCmd::InputNumber, lines, [](TFormEvCmd10150& D) {
        EXPECT_EQ(D.DialDigits->Value(), 1);
        D.DialDigits->setText("4");
        D.ButtonOk->click();
    }));
    // The parameters are the digit count and the variable. The variable was not touched and starts
    // at 1.
    EXPECT_EQ(Dump(lines), "10150@0[4,1]");

    lines.Clear();
    lines.Add(EvCmd::InputNumber, 1, {}, {6, 12});
    EXPECT_FALSE(RunDialog<TFormEvCmd10150>(EvCmd::InputNumber, lines, [](TFormEvCmd10150& D) {
        EXPECT_EQ(D.DialDigits->Value(), 6);
        EXPECT_EQ(D.Settings().Variable, 12);
        // No database: the variable does not exist and its box stays empty.
        EXPECT_TRUE(D.ButtonVariable->text().isEmpty());
        D.ButtonCancel->click();
    }));
    // The depth is still 1, which shows that the lines were not rewritten.
    EXPECT_EQ(Dump(lines), "10150@1[6,12]");
    // The 6 belonged to the cancelled command. The remembered count stays at the 4 confirmed in
    // the first run.
    EXPECT_EQ(LastNumberInput.Digits, 4);
    LastNumberInput = {};
}

TEST(EvCmdMessage, NumberInputPickerNamesCountEvenWhenCancelled)
{
    // Declared before the dialog and therefore destroyed after it, so the database exists for the
    // dialog's whole life.
    TTavDataBase db;
    ardtest::FillDataBase(db); // variables 1 to 5, the even ones named "Var<n>"
    TTavEventScriptList lines;
    lines.Add(EvCmd::InputNumber, 0, {}, {2, 4});
    auto dialog = FindEvCmdDialog(EvCmd::InputNumber)(nullptr);
    dialog->Lines = &lines;
    int presetSeen = 0;
    TScopedModalAnswerer answers({
        [](QDialog& Form) {
            auto& d = static_cast<TFormEvCmd10150&>(Form);
            EXPECT_EQ(d.ButtonVariable->text(), "0004:Var4");
            d.ButtonVariable->click();
            // Runs once the picker has closed. Cancel leaves the variable at 4, although the name
            // change made in the picker still counts.
            EXPECT_EQ(d.Settings().Variable, 4);
            d.ButtonOk->click();
        },
        [&](QDialog& Form) {
            auto& picker = static_cast<TFormSelVariable&>(Form);
            presetSeen = picker.SelectedId;
            // The global pointer refers to the picker while it is open and has to be null again
            // once it has closed, which is checked after Execute.
            EXPECT_EQ(FormSelVariable, &picker);
            picker.NamesChanged = true;
            picker.ButtonCancel->click();
        },
    });
    EXPECT_TRUE(dialog->Execute());
    EXPECT_EQ(answers.FormsShown(), 2);
    EXPECT_EQ(presetSeen, 4);
    EXPECT_EQ(FormSelVariable, nullptr);
    // Renaming in the picker changes the database itself, not the command. The flag therefore has
    // to reach the dialog even though the picker was cancelled.
    EXPECT_TRUE(dialog->DataBaseChanged);
    EXPECT_EQ(Dump(lines), "10150@0[2,4]");
    LastNumberInput = {};
}

namespace {

// A face sheet of 4 x 4 faces: each face has its own palette index, a different one in its
// right half.
class EvCmdFacePreview : public ShellMaterials {
protected:
    // The base SetUp runs first, because the sheet below is written into the project that it
    // prepares. TearDown goes the other way round.
    void SetUp() override
    {
        ShellMaterials::SetUp();
        LastFace = {};
        project.Write("FaceSet/Faces.bmp", PaletteBmp(192, 192, [](int x, int y) {
                          // Faces are 48 pixels wide and high. Face 6 is in column 2 of row 1, so
                          // its left half gets index 1 + 2 + 4 = 7 and its right half 107. Left
                          // halves use 1 to 16 and right halves 101 to 116, so no two halves share
                          // an index.
                          return uint8_t(1 + x / 48 + (y / 48) * 4 + (x % 48 < 24 ? 0 : 100));
                      }));
    }
    void TearDown() override
    {
        LastFace = {};
        ShellMaterials::TearDown();
    }
};

} // namespace

TEST_F(EvCmdFacePreview, CellMirrorAndPicker)
{
    TTavEventScriptList lines;
    lines.Add(EvCmd::SelectFaceGraphic, 0, "Faces", {6, 0, 0});
    QRgb leftOfFace6 = 0;
    QRgb rightOfFace6 = 0;
    EXPECT_TRUE(RunDialog<TFormEvCmd10130>(EvCmd::SelectFaceGraphic, lines, [&](TFormEvCmd10130& D) {
        ASSERT_TRUE(D.HasPreview());
        QImage face = D.PreviewImage();
        ASSERT_EQ(face.size(), QSize(48, 48));
        // The corners lie in different halves, index 7 at the left and 107 at the right. Their
        // colours are kept for the mirror check and for the second dialog.
        leftOfFace6 = face.pixel(0, 0);
        rightOfFace6 = face.pixel(47, 47);
        EXPECT_NE(leftOfFace6, rightOfFace6);
        // Mirroring swaps the halves.
        D.CheckMirrored->click();
        face = D.PreviewImage();
        EXPECT_EQ(face.pixel(0, 0), rightOfFace6);
        EXPECT_EQ(face.pixel(47, 0), leftOfFace6);
        D.ButtonOk->click();
    }));
    // The mirror flag is stored with the command, so the dialog opened next starts mirrored.
    EXPECT_EQ(Dump(lines), "10130@0[6,0,1]'Faces'");

    // The picker is preset with the face and its choice is taken back on OK.
    auto dialog = FindEvCmdDialog(EvCmd::SelectFaceGraphic)(nullptr);
    dialog->Lines = &lines;
    std::string presetName;
    // Starts at a value that no face has, so the later check for 6 fails if the picker never
    // opened.
    int presetIndex = -1;
    TScopedModalAnswerer answers({
        [&](QDialog& Form) {
            auto& d = static_cast<TFormEvCmd10130&>(Form);
            d.ButtonSettings->click();
            // The picker has been answered and closed by now, and its choice of face 0 is already
            // in the settings.
            EXPECT_EQ(d.Settings().Index, 0);
            ASSERT_TRUE(d.HasPreview());
            // Face 0, mirrored: its right half now stands on the left and differs from face 6's.
            EXPECT_NE(d.PreviewImage().pixel(0, 0), rightOfFace6);
            // The shown preview is the face doubled; after Erase it is black all over.
            QImage shown = ardtest::RenderOverMarker(d.Preview);
            EXPECT_EQ(shown.pixel(0, 0), d.PreviewImage().pixel(0, 0));
            d.ButtonErase->click();
            EXPECT_FALSE(d.HasPreview());
            shown = ardtest::RenderOverMarker(d.Preview);
            for (QPoint p : {QPoint(0, 0), QPoint(95, 95), QPoint(20, 70)})
                EXPECT_EQ(shown.pixelColor(p), QColor(Qt::black)) << p.x() << "," << p.y();
            // The control is rendered over a marker colour. A count of 0 means that the erased
            // preview fills its whole area itself and leaves nothing from before.
            EXPECT_EQ(ardtest::UnpaintedPixels(d.Preview), 0);
            d.ButtonOk->click();
        },
        [&](QDialog& Form) {
            auto& picker = static_cast<TFormSelFace&>(Form);
            presetName = picker.FileName;
            presetIndex = picker.Index;
            picker.Index = 0;
            picker.ButtonOk->click();
        },
    });
    EXPECT_TRUE(dialog->Execute());
    EXPECT_EQ(answers.FormsShown(), 2);
    EXPECT_EQ(presetName, "Faces");
    EXPECT_EQ(presetIndex, 6);
    // Erase came after the picker's choice, so the name is gone and the index is 0. The mirror
    // flag stays set.
    EXPECT_EQ(Dump(lines), "10130@0[0,0,1]");
}

TEST_F(EvCmdFacePreview, DamagedIndexShowsNoFaceAndIsWrittenBack)
{
    // The sheet has faces 0 to 15. The extreme values also test the arithmetic that turns an index
    // into a row and a column.
    for (int32_t index : {INT32_MAX, INT32_MIN, -1}) {
        TTavEventScriptList lines;
        lines.Add(EvCmd::SelectFaceGraphic, 0, "Faces", {index, 0, 0});
        EXPECT_TRUE(RunDialog<TFormEvCmd10130>(EvCmd::SelectFaceGraphic, lines, [](TFormEvCmd10130& D) {
            EXPECT_EQ(ardtest::RenderOverMarker(D.Preview).pixelColor(40, 40), QColor(Qt::black));
            D.ButtonOk->click();
        }));
        // The index is written back unchanged, so opening a damaged command and pressing OK alters
        // nothing in it.
        EXPECT_EQ(Dump(lines), "10130@0[" + std::to_string(index) + ",0,0]'Faces'");
    }
}
