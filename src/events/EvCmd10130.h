// The face graphic of messages: a cell of a face sheet, its side and whether it is mirrored.
// One line: the sheet's file name (empty: no face), P0 the face index (4 per row), P1 the side
// (0 left, 1 right), P2 mirrored. Also offered in battle events.
#pragma once

#include "EvCmdBase.h"
#include "VesperBoard.h"
#include "VesperSheet.h"

#include <string>

class QButtonGroup;
class QCheckBox;
class QPushButton;
class TOpaquePaintBox;

struct TFaceSettings {
    std::string FileName;
    int32_t Index = 0;
    int32_t Side = 0;
    bool Mirrored = false;
};
// Follows the last confirmed face of the run.
extern TFaceSettings LastFace;

class TFormEvCmd10130 : public TFormEvCmdBase {
    Q_OBJECT
public:
    explicit TFormEvCmd10130(QWidget* Owner);

    static constexpr int FaceSize = 48;

    TOpaquePaintBox* Preview; // the face doubled; a double-click opens the picker
    QPushButton* ButtonSettings;
    QPushButton* ButtonErase;
    QButtonGroup* SideGroup; // ids 0, 1
    QCheckBox* CheckMirrored;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonHelp;

    const TFaceSettings& Settings() const { return FSettings; }
    // Whether the preview holds a face (false for no file name or a file that did not load).
    bool HasPreview() const { return FHasPreview; }
    // The preview's 48 x 48 face as drawn (valid while HasPreview).
    QImage PreviewImage() const { return FBoard.ToQImage(); }

protected:
    void FormShow() override;
    void ButtonOkClick() override;

private:
    void UpdateControls();
    void LoadPreview();
    void ButtonSettingsClick();
    void ButtonEraseClick();
    TFaceSettings FSettings;
    TVesperSheet FSheet;
    TVesperBoard FBoard;
    bool FHasPreview = false;
};
