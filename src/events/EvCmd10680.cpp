/*
 * Edits the system graphic command without showing a dialog of its own. Execute reads the current
 * line into local variables, hands them to the system graphic picker, and replaces the line only
 * when the picker is confirmed.
 */
#include "EvCmd10680.h"

#include "EvCmdCodes.h"
#include "PickerProtocol.h"
#include "SelPictures.h"
#include "TD_Event.h"

#include <string>

TFormEvCmd10680::TFormEvCmd10680(QWidget* Owner) : TFormEvCmdBase(Owner, EvCmd::ChangeSystemGraphic)
{
    setWindowTitle(tr("Change System Graphic"));
}

bool TFormEvCmd10680::Execute()
{
    // A new command starts with no file, a stretched wallpaper and the first font.
    std::string file;
    int wallpaper = 0;
    int font = 0;
    if (Lines->GetCount() > 0) {
        const TTavEventScriptLine& line = *Lines->GetLine(0);
        file = line.StringParam;
        wallpaper = line.GetParam(0);
        font = line.GetParam(1);
    }
    // Both lambdas capture the locals by reference: the first presets the picker from them, the
    // second brings the choice back for the new line below.
    const bool ok = RunPicker(
        FormSelSystem, this,
        [&](TFormSelSystem& Form) {
            Form.setWindowTitle(windowTitle());
            Form.FileName = file;
            Form.WallpaperMode = wallpaper;
            Form.FontIndex = font;
        },
        [&](TFormSelSystem& Form) {
            file = Form.FileName;
            wallpaper = Form.WallpaperMode;
            font = Form.FontIndex;
        });
    if (ok) {
        // Cleared only after a confirmed pick, so cancelling keeps the old line.
        Lines->Clear();
        Lines->Add(EvCmd::ChangeSystemGraphic, 0, file, {wallpaper, font});
    }
    return ok;
}
