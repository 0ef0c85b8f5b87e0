/*
 * Lets the user choose a hero and a face from a sheet, with the face shown at double size. FHero,
 * FFileName and FIndex hold the choice, and FormShow fills them from the remembered hero, then
 * from an existing line. Each change of face goes through LoadPreview, which loads one cell into
 * FSheet and asks for a repaint; the paint handler enlarges it through FBoard. OK writes the
 * choice as one line and remembers the hero.
 */
#include "EvCmd10640.h"

#include "EvCmdCharPreview.h"
#include "EvCmdCodes.h"
#include "EvCmdMessageParts.h"
#include "EvCmdSelection.h"
#include "PaintBoxes.h"
#include "PickerProtocol.h"
#include "ProjMaterials.h"
#include "SelPictures.h"
#include "TD_DataBase.h"
#include "TD_Event.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

int32_t LastHeroFaceGraphicId = 1;

namespace {
// Faces of a sheet lie far inside this; larger indexes cannot name one.
constexpr int32_t MaxFaceIndex = 4096;
} // namespace

TFormEvCmd10640::TFormEvCmd10640(QWidget* Owner) : TFormEvCmdBase(Owner, EvCmd::ChangeHeroFaceGraphic)
{
    setWindowTitle(tr("Change Hero Face Graphic"));
    // FSheet holds a single 48 by 48 face, FBoard the 96 by 96 picture put on screen.
    FSheet.SetSize(FaceSize, FaceSize);
    FBoard.SetSize(2 * FaceSize, 2 * FaceSize);
    ComboBox1 = new QComboBox(this);
    ScrollFrame1 = new TOpaquePaintBox(this);
    ScrollFrame1->setFixedSize(2 * FaceSize, 2 * FaceSize);
    Button1 = new QPushButton(tr("Set..."), this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(NewHeroRow(ComboBox1, this));
    layout->addWidget(NewPreviewGroup(tr("Face graphic"), ScrollFrame1, {Button1}, this));
    layout->addLayout(MakeOkCancelHelpRow(this, ButtonOk, ButtonCancel, ButtonHelp));
    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);

    ScrollFrame1->OnPaint = [this](QObject*, QPainter& Canvas, const QRect&) {
        FBoard.StretchDrawSheet(Bounds(0, 0, 2 * FaceSize, 2 * FaceSize), FSheet, FSheet.GetRect());
        FBoard.Draw(&Canvas, 0, 0);
    };
    ScrollFrame1->OnDblClick = [this](QObject*) { Button1Click(); };
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int Index) { ComboBox1Change(Index); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TFormEvCmd10640::TakeHeroFace()
{
    if (const TTavPlayerItem* hero = DbPlayer ? DbPlayer->GetById(FHero) : nullptr) {
        FFileName = hero->FaceName;
        FIndex = hero->FaceIndex;
    }
}

void TFormEvCmd10640::FormShow()
{
    // Stops ComboBox1Change from swapping the line's face for the hero's own while the list is
    // filled and selected.
    TUpdating updating(*this);
    FillNames(ComboBox1, DbPlayer);
    FHero = LastHeroFaceGraphicId;
    TakeHeroFace();
    if (Lines && Lines->GetCount() > 0) {
        const TTavEventScriptLine& line = *Lines->GetLine(0);
        FHero = line.GetParam(0);
        FFileName = line.StringParam;
        FIndex = line.GetParam(1);
    }
    LoadPreview();
    SelectEntryOfId(ComboBox1, FHero);
}

void TFormEvCmd10640::LoadPreview()
{
    // Cleared first, so an index out of range shows an empty preview and not the previous face.
    FSheet.Clear();
    // The limit also keeps the offsets small: 4096 gives a top of 1024 * 48 = 49152. FIndex itself
    // is not changed, so OK writes back the number that was read.
    if (FIndex >= 0 && FIndex <= MaxFaceIndex) {
        // Four faces to a row: index 6 is column 2, row 1, so its origin is 96, 48.
        const TPoint origin{(FIndex % 4) * FaceSize, (FIndex / 4) * FaceSize};
        FSheet.LoadFromFileAt(FindMaterialFile(FFileName, "FaceSet", ImageExtensions), origin, false);
    }
    ScrollFrame1->update();
}

void TFormEvCmd10640::ComboBox1Change(int Index)
{
    if (Updating() || Index < 0)
        return;
    FHero = Index + 1;
    TakeHeroFace();
    LoadPreview();
}

void TFormEvCmd10640::Button1Click()
{
    // The face picker belongs to this dialog's own owner, the command picker.
    const bool ok = RunPicker(
        FormSelFace, parentWidget() ? parentWidget() : this,
        [this](TFormSelFace& Form) {
            Form.FileName = FFileName;
            Form.Index = FIndex;
        },
        [this](TFormSelFace& Form) {
            FFileName = Form.FileName;
            FIndex = Form.Index;
        });
    if (ok)
        LoadPreview();
}

void TFormEvCmd10640::ButtonOkClick()
{
    LastHeroFaceGraphicId = FHero;
    Lines->Clear();
    Lines->Add(EvCmd::ChangeHeroFaceGraphic, 0, FFileName, {FHero, FIndex});
}
