/*
 * Lets the sound picker edit a play sound command. The last confirmed sound fills the picker
 * first, then an existing line overrides its fields; confirming updates that remembered sound and
 * writes the line from it.
 */
#include "EvCmd11550.h"

#include "EvCmdCodes.h"
#include "PickerProtocol.h"
#include "SelMusic.h"
#include "TD_Event.h"

// A sound record starts as "(OFF)", 100, 100, 50.
TTavSound LastPlayedSound;

TFormEvCmd11550::TFormEvCmd11550(QWidget* Owner) : TFormEvCmdBase(Owner, EvCmd::PlaySE)
{
    setWindowTitle(tr("Play SE"));
}

bool TFormEvCmd11550::Execute()
{
    const auto preset = [&](TFormSelSound& Form) {
        Form.setWindowTitle(windowTitle());
        Form.Sound.Assign(LastPlayedSound);
        if (Lines->GetCount() > 0) {
            const TTavEventScriptLine& line = *Lines->GetLine(0);
            Form.Sound.FileName = line.StringParam;
            Form.Sound.Volume = line.GetParam(0);
            Form.Sound.Tempo = line.GetParam(1);
            Form.Sound.Balance = line.GetParam(2);
        }
    };
    // The confirmed sound goes straight into LastPlayedSound, which the new line is built from
    // below. On cancel both it and Lines keep their values.
    if (!RunPicker(FormSelSound, this, preset,
                   [](TFormSelSound& Form) { LastPlayedSound.Assign(Form.Sound); }))
        return false;
    Lines->Clear();
    Lines->Add(EvCmd::PlaySE, 0, LastPlayedSound.FileName,
               {LastPlayedSound.Volume, LastPlayedSound.Tempo, LastPlayedSound.Balance});
    return true;
}
