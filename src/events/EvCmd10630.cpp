/*
 * Lets the user choose a hero, a walking graphic from a sheet and whether it is semi-transparent,
 * with a moving preview. The choice lives in FHero, FFileName, FIndex and FTranslucent. FormShow
 * fills them from the remembered hero and then from an existing line, a new hero resets the
 * graphic to that hero's own, and the picker changes file and index. LoadPreview passes them to
 * the preview, and OK writes them as one line.
 */
#include "EvCmd10630.h"

#include "EvCmdCharPreview.h"
#include "EvCmdCodes.h"
#include "EvCmdMessageParts.h"
#include "EvCmdSelection.h"
#include "PickerProtocol.h"
#include "SelPictures.h"
#include "TD_DataBase.h"
#include "TD_Event.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

int32_t LastHeroWalkGraphicId = 1;

TFormEvCmd10630::TFormEvCmd10630(QWidget* Owner) : TFormEvCmdBase(Owner, EvCmd::ChangeHeroWalkGraphic)
{
    setWindowTitle(tr("Change Hero Walk Graphic"));
    ComboBox1 = new QComboBox(this);
    // Facing down, left, up, right in turn, 200 ms a step.
    ScrollFrame1 = new TEvCmdWalkPreview(this, {56, 4, {64, 96, 0, 32}, 200});
    Button1 = new QPushButton(tr("Set..."), this);
    CheckBox1 = new QCheckBox(tr("Semi-transparent"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(NewHeroRow(ComboBox1, this));
    layout->addWidget(NewPreviewGroup(tr("Walking graphic"), ScrollFrame1, {Button1, CheckBox1}, this));
    layout->addLayout(MakeOkCancelHelpRow(this, ButtonOk, ButtonCancel, ButtonHelp));
    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int Index) { ComboBox1Change(Index); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool On) {
        if (Updating())
            return;
        FTranslucent = On;
        ScrollFrame1->SetTranslucent(On);
    });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ScrollFrame1->OnDblClick = [this](QObject*) { Button1Click(); };
}

void TFormEvCmd10630::TakeHeroGraphic()
{
    // A missing hero leaves the graphic fields untouched.
    if (const TTavPlayerItem* hero = DbPlayer ? DbPlayer->GetById(FHero) : nullptr) {
        FFileName = hero->CharSetName;
        FIndex = hero->CharSetIndex;
        FTranslucent = hero->Translucent != 0;
    }
}

void TFormEvCmd10630::FormShow()
{
    // Keeps the list and check box from acting as user input here; otherwise selecting the hero
    // would replace the line's graphic with the hero's own.
    TUpdating updating(*this);
    FillNames(ComboBox1, DbPlayer);
    FHero = LastHeroWalkGraphicId;
    TakeHeroGraphic();
    if (Lines && Lines->GetCount() > 0) {
        const TTavEventScriptLine& line = *Lines->GetLine(0);
        FHero = line.GetParam(0);
        FFileName = line.StringParam;
        FIndex = line.GetParam(1);
        // Only 1 counts as on; a 2 reads as off and, left alone, is written back as 0.
        FTranslucent = line.GetParam(2) == 1;
    }
    LoadPreview();
    SelectEntryOfId(ComboBox1, FHero);
    CheckBox1->setChecked(FTranslucent);
}

void TFormEvCmd10630::LoadPreview()
{
    ScrollFrame1->Load(FFileName, FIndex);
    ScrollFrame1->SetTranslucent(FTranslucent);
}

void TFormEvCmd10630::ComboBox1Change(int Index)
{
    if (Updating() || Index < 0)
        return;
    TUpdating updating(*this);
    FHero = Index + 1;
    TakeHeroGraphic();
    LoadPreview();
    // The preview already has the new flag from LoadPreview, so the toggle this causes must not
    // act again.
    CheckBox1->setChecked(FTranslucent);
}

void TFormEvCmd10630::Button1Click()
{
    const bool ok = RunPicker(
        FormSelChar, this,
        [this](TFormSelChar& Form) {
            Form.FileName = FFileName;
            Form.Index = FIndex;
        },
        [this](TFormSelChar& Form) {
            FFileName = Form.FileName;
            FIndex = Form.Index;
        });
    // The walk starts over only for a new graphic; a cancelled picker leaves the preview as it is.
    if (ok) {
        LoadPreview();
        ScrollFrame1->Restart();
    }
}

void TFormEvCmd10630::ButtonOkClick()
{
    LastHeroWalkGraphicId = FHero;
    Lines->Clear();
    // Hero 3 with character 5, semi-transparent, gives the parameters 3, 5, 1.
    Lines->Add(EvCmd::ChangeHeroWalkGraphic, 0, FFileName, {FHero, FIndex, FTranslucent ? 1 : 0});
}
