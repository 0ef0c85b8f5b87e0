// Pieces of the tests of the hero state, battle, place, picture and map command dialogs: the
// dialog of a code run on one line and confirmed as it stands, and the remembered values put
// back around each test.
#pragma once

#include "EvCmdBase.h"
#include "EvCmdDialogTest.h"

#include <QPushButton>

#include <functional>
#include <memory>
#include <span>
#include <string>

struct TLineCase {
    int32_t Code;
    TParams Params;
    std::string Text = {};
};

class TEvCmdDialogs1Test : public TEvCmdDialogTest {
protected:
    void ResetRemembered() override;

    // Runs the registered dialog of Line's code on Line (with its indent) after Work, which
    // presses OK or Cancel itself; true when it was confirmed.
    bool RunCode(const TTavEventScriptLine& Line, std::function<void(TFormEvCmdBase&)> Work,
                 std::vector<TModalAnswerer> More = {});
    // Runs it on no line (a new command).
    bool RunNew(int32_t Code, std::function<void(TFormEvCmdBase&)> Work,
                std::vector<TModalAnswerer> More = {});
    // Each case read into its dialog and confirmed without edits writes the same line at indent
    // 0; the remembered values are those of the run's start for each case.
    void ExpectOkKeepsLines(std::span<const TLineCase> Cases);
    // Gives a dialog the context values before it runs (none by default).
    virtual void GiveContext(TFormEvCmdBase&) {}

    // The dialog of the last run (kept until the next one).
    std::unique_ptr<TFormEvCmdBase> dialog;
};

// The dialog of a code with its OK button; the form type as the test needs it.
template <class TForm> TForm& As(TFormEvCmdBase& Form)
{
    return dynamic_cast<TForm&>(Form);
}
void PressOk(TFormEvCmdBase& Form);
// Answers a switch or variable picker: Steps entries down from the preset one, then OK.
TModalAnswerer PickNext(int Steps);
void PressCancel(TFormEvCmdBase& Form);
