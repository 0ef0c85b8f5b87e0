/*
 * Runs the backdrop picker in place of a dialog and stores the chosen file name as the string of
 * one script line.
 */
#include "EvCmd13210.h"

#include "EvCmdCodes.h"
#include "PickerProtocol.h"
#include "SelPictures.h"
#include "TD_Event.h"

#include <string>

TFormEvCmd13210::TFormEvCmd13210(QWidget* Owner) : TFormEvCmdBase(Owner, EvCmd::ChangeBattleBG)
{
    setWindowTitle(tr("Change Battle Backdrop"));
}

bool TFormEvCmd13210::Execute()
{
    std::string file = Lines->GetCount() > 0 ? Lines->GetLine(0)->StringParam : std::string();
    const bool ok = RunPicker(
        FormSelBackdrop, this,
        [&](TFormSelBackdrop& Form) {
            Form.setWindowTitle(windowTitle());
            Form.FileName = file;
        },
        [&](TFormSelBackdrop& Form) { file = Form.FileName; });
    if (ok) {
        // Reached only after confirmation; file is a copy, so it outlives the cleared lines.
        Lines->Clear();
        Lines->Add(EvCmd::ChangeBattleBG, 0, file);
    }
    return ok;
}
