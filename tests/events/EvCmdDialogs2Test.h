// Fixture of the tests of the hero appearance, system setting, sound and movie, screen,
// character action and battle event dialogs: the filled database, a project and a runtime
// package for materials, the remembered values reset around each test, and helpers that run a
// registered dialog and compare the lines it wrote.
#pragma once

#include "EvCmdDialogTest.h"

#include "CodePage.h"
#include "EvCmdBase.h"
#include "EvCmdDialogs2.h"
#include "ListControls.h"
#include "ProjSettings.h"
#include "TestFolders.h"

#include "../shell/ShellFixture.h"

#include <QColor>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// One line as the tests expect it.
struct TLineSpec {
    int32_t Code = 0;
    int32_t Indent = 0;
    std::string Text;
    TParams Params;
    bool operator==(const TLineSpec&) const = default;
};
inline void PrintTo(const TLineSpec& L, std::ostream* Out)
{
    *Out << L.Code << "@" << L.Indent << "[";
    for (size_t i = 0; i < L.Params.size(); ++i)
        *Out << (i ? "," : "") << L.Params[i];
    *Out << "]'" << L.Text << "'";
}
inline std::vector<TLineSpec> LinesOf(const TTavEventScriptList& List)
{
    std::vector<TLineSpec> out;
    for (int i = 0; i < List.GetCount(); ++i) {
        const TTavEventScriptLine& l = *List.GetLine(i);
        out.push_back({l.Code, l.Indent, l.StringParam, l.Params});
    }
    return out;
}
inline void SetLines(TTavEventScriptList& List, const std::vector<TLineSpec>& Specs)
{
    List.Clear();
    for (const TLineSpec& s : Specs) {
        TTavEventScriptLine* line = List.Add(s.Code, s.Indent, s.Text);
        line->Params = s.Params;
    }
}

// Palette entry i of PaletteBmp as a 16-bit board shows it.
inline QRgb BoardColourOf(int I)
{
    QImage one(1, 1, QImage::Format_RGB16);
    one.fill(QColor(I, 255 - I, uint8_t(I * 3)));
    return one.convertToFormat(QImage::Format_RGB32).pixel(0, 0) | 0xFF000000u;
}

// Clicks a row of a picker's list as the user would.
inline void ClickRow(TListBoxBase* List, int Row)
{
    List->scrollToItem(List->item(Row));
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, List->visualItemRect(List->item(Row)).center());
}

// Clicks the dialog's OK button.
inline void ClickOk(QDialog& Dialog)
{
    for (QPushButton* b : Dialog.findChildren<QPushButton*>())
        if (b->text() == "OK" && b->isVisible()) {
            b->click();
            return;
        }
    ADD_FAILURE() << "no OK button";
}

class TEvCmdDialogs2Test : public TEvCmdDialogTest {
protected:
    void SetUp() override
    {
        TEvCmdDialogTest::SetUp();
        SetCodePage(1252);
        CreateSettings(settings.Path() + "Ardentale.conf");
        ProjectFolder = project.Path();
        SettingsRegistry->WriteString(RegRuntimePackagePath, package.Path());
    }
    void TearDown() override
    {
        FreeSettings();
        ResetCodePage();
        TEvCmdDialogTest::TearDown();
    }
    void ResetRemembered() override
    {
        ResetCommandDialogs2Values();
        ResetSharedEvCmdValues();
    }

    // The registered dialog of Code with the fixture's context.
    std::unique_ptr<TFormEvCmdBase> NewDialog(int32_t Code, QWidget* Owner = nullptr)
    {
        std::unique_ptr<TFormEvCmdBase> dialog = FindEvCmdDialog(Code)(Owner);
        dialog->MonsterGroup = group;
        dialog->Map = map;
        dialog->Event = event;
        dialog->EventNumber = eventNumber;
        return dialog;
    }
    // Runs the registered dialog of Code on `lines` (with the monster group set when given):
    // Work answers it, More the pickers it opens. True on OK.
    template <class TForm>
    bool RunCode(int32_t Code, std::function<void(TForm&)> Work, std::vector<TModalAnswerer> More = {})
    {
        std::unique_ptr<TFormEvCmdBase> dialog = NewDialog(Code);
        auto* form = dynamic_cast<TForm*>(dialog.get());
        EXPECT_NE(form, nullptr) << Code;
        if (!form)
            return false;
        const bool ok = Run<TForm>(*form, Work, std::move(More));
        changed = form->DataBaseChanged;
        return ok;
    }
    // For each case: the line read into its dialog and written back unchanged by OK alone.
    void ExpectRoundTrips(const std::vector<TLineSpec>& Cases)
    {
        for (const TLineSpec& c : Cases)
            ExpectRoundTrip({c});
    }
    // The same for a command of several lines (a block with its bodies).
    void ExpectRoundTrip(const std::vector<TLineSpec>& Command)
    {
        SetLines(lines, Command);
        const int32_t code = Command.front().Code;
        std::unique_ptr<TFormEvCmdBase> dialog = NewDialog(code);
        dialog->Lines = &lines;
        // The dialog, or the picker that it opens instead.
        TScopedModalAnswerer answers({[](QDialog& d) { ClickOk(d); }});
        EXPECT_TRUE(dialog->Execute()) << code;
        EXPECT_EQ(LinesOf(lines), Command) << code;
    }

    ardtest::TempFolder settings;
    ardtest::TempProject project;
    ardtest::TempRuntimePackage package;
    TTavMonGroupItem* group = nullptr;
    TTavMap* map = nullptr;
    TTavEventItem* event = nullptr;
    int32_t eventNumber = 0;
    bool changed = false;
};
