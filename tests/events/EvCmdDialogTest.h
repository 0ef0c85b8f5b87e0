// Fixture of the command dialog tests: a filled database, the command lines a dialog edits, a
// way to run a dialog answered by test code, and the line it wrote. Derived fixtures reset
// their dialogs' remembered values in ResetRemembered (before and after each test).
#pragma once

#include "DbFixture.h"
#include "ModalDialogs.h"
#include "TD_DataBase.h"
#include "TD_Event.h"

#include <QDialog>

#include <functional>
#include <gtest/gtest.h>
#include <vector>

using TParams = std::vector<int32_t>;

class TEvCmdDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ardtest::FillDataBase(db);
        ResetRemembered();
    }
    void TearDown() override { ResetRemembered(); }
    virtual void ResetRemembered() {}

    // Runs the dialog of TForm on Lines, answered by Work (and More for the pickers it opens).
    template <class TForm>
    bool Run(TForm& Dialog, std::function<void(TForm&)> Work, std::vector<TModalAnswerer> More = {})
    {
        std::vector<TModalAnswerer> answers{[&](QDialog& d) { Work(dynamic_cast<TForm&>(d)); }};
        answers.insert(answers.end(), More.begin(), More.end());
        TScopedModalAnswerer answerer(answers);
        Dialog.Lines = &lines;
        return Dialog.Execute();
    }
    // The parameters of the single line at indent 0 with no text that the dialog wrote.
    TParams Written() const
    {
        EXPECT_EQ(lines.GetCount(), 1);
        if (lines.GetCount() != 1)
            return {};
        EXPECT_EQ(lines.GetLine(0)->Indent, 0);
        EXPECT_EQ(lines.GetLine(0)->StringParam, "");
        return lines.GetLine(0)->Params;
    }

    TTavDataBase db;
    TTavEventScriptList lines;
};
