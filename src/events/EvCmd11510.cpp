/*
 * Lets the music picker edit a play music command. The preset fills the picker before it is shown,
 * and the confirmed music is copied out and written as the command's only line.
 */
#include "EvCmd11510.h"

#include "EvCmdCodes.h"
#include "PickerProtocol.h"
#include "SelMusic.h"
#include "TD_Event.h"

TFormEvCmd11510::TFormEvCmd11510(QWidget* Owner) : TFormEvCmdBase(Owner, EvCmd::PlayBGM)
{
    setWindowTitle(tr("Play BGM"));
}

bool TFormEvCmd11510::Execute()
{
    TTavMusic music;
    const auto preset = [&](TFormSelMusic& Form) {
        Form.setWindowTitle(windowTitle());
        // The picker starts on the music playing now; an edited line overrides it.
        if (Lines->GetCount() > 0) {
            const TTavEventScriptLine& line = *Lines->GetLine(0);
            Form.Music.FileName = line.StringParam;
            Form.Music.FadeIn = line.GetParam(0);
            Form.Music.Volume = line.GetParam(1);
            Form.Music.Tempo = line.GetParam(2);
            Form.Music.Balance = line.GetParam(3);
        }
    };
    // Lines is cleared only after this check, so cancelling keeps the old command. The local copy
    // carries the choice out of the picker.
    if (!RunPicker(FormSelMusic, this, preset, [&](TFormSelMusic& Form) { music.Assign(Form.Music); }))
        return false;
    Lines->Clear();
    Lines->Add(EvCmd::PlayBGM, 0, music.FileName, {music.FadeIn, music.Volume, music.Tempo, music.Balance});
    return true;
}
