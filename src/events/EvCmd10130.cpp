/*
 * Chooses a face cell, its side and its mirroring, with a preview at double size. FSettings is the
 * working copy: FormShow fills it from LastFace or from the command line, the handlers and the
 * picker change it, and OK turns it into one line. LoadPreview has to run after a change of file,
 * index or mirroring, because the paint handler just stretches the FBoard it prepared.
 */
#include "EvCmd10130.h"

#include "CodePage.h"
#include "EvCmdCodes.h"
#include "EvCmdMessageParts.h"
#include "PaintBoxes.h"
#include "PickerProtocol.h"
#include "ProjMaterials.h"
#include "SelPictures.h"
#include "TD_Event.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdint>

TFaceSettings LastFace;

TFormEvCmd10130::TFormEvCmd10130(QWidget* Owner) : TFormEvCmdBase(Owner, EvCmd::SelectFaceGraphic)
{
    setWindowTitle(tr("Face Graphic"));
    auto* face = new QGroupBox(tr("Face"), this);
    Preview = new TOpaquePaintBox(face);
    Preview->setFixedSize(FaceSize * 2, FaceSize * 2);
    ButtonSettings = new QPushButton(tr("Set..."), face);
    ButtonErase = new QPushButton(tr("Erase"), face);
    auto* faceButtons = new QVBoxLayout;
    faceButtons->addWidget(ButtonSettings);
    faceButtons->addWidget(ButtonErase);
    faceButtons->addStretch();
    auto* faceRow = new QHBoxLayout(face);
    faceRow->addWidget(Preview);
    faceRow->addLayout(faceButtons);

    auto* side = new QGroupBox(tr("Position"), this);
    auto* sideRow = new QHBoxLayout(side);
    SideGroup = new QButtonGroup(this);
    auto* left = new QRadioButton(tr("Left"), side);
    auto* right = new QRadioButton(tr("Right"), side);
    SideGroup->addButton(left, 0);
    SideGroup->addButton(right, 1);
    sideRow->addWidget(left);
    sideRow->addWidget(right);
    CheckMirrored = new QCheckBox(tr("Mirror left and right"), this);

    auto* buttons = MakeOkCancelHelpRow(this, ButtonOk, ButtonCancel, ButtonHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(face);
    layout->addWidget(side);
    layout->addWidget(CheckMirrored);
    layout->addLayout(buttons);

    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);
    // The board is black while no face is loaded, so the preview paints all its pixels.
    Preview->OnPaint = [this](QObject*, QPainter& Canvas, const QRect&) {
        // The 48 x 48 board is stretched over the 96 x 96 box.
        FBoard.StretchDraw(&Canvas, Bounds(0, 0, FaceSize * 2, FaceSize * 2));
    };
    Preview->OnDblClick = [this](QObject*) { ButtonSettingsClick(); };
    connect(ButtonSettings, &QPushButton::clicked, this, [this] { ButtonSettingsClick(); });
    connect(ButtonErase, &QPushButton::clicked, this, [this] { ButtonEraseClick(); });
    // The side does not show in the preview, so nothing is reloaded here.
    connect(SideGroup, &QButtonGroup::idClicked, this, [this](int Id) {
        if (!Updating())
            FSettings.Side = Id;
    });
    connect(CheckMirrored, &QCheckBox::toggled, this, [this](bool On) {
        // Without this return, setChecked in UpdateControls would load the face once here and
        // FormShow would load it again.
        if (Updating())
            return;
        FSettings.Mirrored = On;
        // Mirroring is applied to the sheet while it loads, so a toggle means loading again.
        LoadPreview();
    });
}

void TFormEvCmd10130::FormShow()
{
    FSettings = LastFace;
    if (Lines && Lines->GetCount() > 0) {
        const TTavEventScriptLine& line = *Lines->GetLine(0);
        FSettings.FileName = line.StringParam;
        FSettings.Index = line.GetParam(0);
        FSettings.Side = line.GetParam(1);
        FSettings.Mirrored = line.GetParam(2) != 0;
    }
    UpdateControls();
    LoadPreview();
}

void TFormEvCmd10130::UpdateControls()
{
    TUpdating updating(*this);
    CheckGroupButton(SideGroup, FSettings.Side);
    CheckMirrored->setChecked(FSettings.Mirrored);
}

void TFormEvCmd10130::LoadPreview()
{
    // Starts from the state without a face, which stays if the file is not found, the index is
    // refused or the load throws.
    FHasPreview = false;
    FSheet.Clear();
    FBoard.SetSize(FaceSize, FaceSize);
    const std::string file = FindMaterialFile(FSettings.FileName, "FaceSet", ImageExtensions);
    // A negative index names no cell of the sheet, and a damaged one may name a row beyond any
    // coordinate: no face then.
    const int64_t top = int64_t(FSettings.Index / 4) * FaceSize;
    if (!file.empty() && FSettings.Index >= 0 && top <= INT32_MAX) {
        FSheet.SetSize(FaceSize, FaceSize);
        try {
            FSheet.LoadFromFileAt(file, TPoint{(FSettings.Index % 4) * FaceSize, int32_t(top)}, true);
            if (FSettings.Mirrored)
                FSheet.FlipHorizontal();
            FBoard.DrawSheet(0, 0, FSheet.GetRect(), FSheet);
            // Set last, so a throw in any step above leaves the flag false.
            FHasPreview = true;
        } catch (const std::exception&) {
            FSheet.Clear();
            FBoard.Clear();
        }
    }
    // Also needed when no face was loaded, to paint over the previous one.
    Preview->update();
}

void TFormEvCmd10130::ButtonSettingsClick()
{
    // The first function hands the current choice to the picker, the second takes the new one
    // back. When the picker is not confirmed, the settings and the preview stay as they are.
    const bool ok = RunPicker(
        FormSelFace, this,
        [this](TFormSelFace& Form) {
            Form.FileName = FSettings.FileName;
            Form.Index = FSettings.Index;
        },
        [this](TFormSelFace& Form) {
            FSettings.FileName = Form.FileName;
            FSettings.Index = Form.Index;
        });
    if (ok)
        LoadPreview();
}

void TFormEvCmd10130::ButtonEraseClick()
{
    // Side and mirroring are kept, so a face picked afterwards takes them over.
    FSettings.FileName.clear();
    FSettings.Index = 0;
    LoadPreview();
}

void TFormEvCmd10130::ButtonOkClick()
{
    LastFace = FSettings;
    Lines->Clear();
    // The file name goes out as stored even if its preview failed to load, so a missing file does
    // not lose the setting.
    Lines->Add(EvCmd::SelectFaceGraphic, 0, FSettings.FileName,
               {FSettings.Index, FSettings.Side, FSettings.Mirrored ? 1 : 0});
}
