/*
 * Edits the command that gives a vehicle another walking graphic. The vehicle, sheet name and
 * character index are held in three fields. FormShow fills them from the system record and then,
 * when a line is being edited, from that line; choosing another vehicle takes the system record's
 * graphic again, and the picker replaces the name and index. The preview is reloaded after each of
 * these, and `Lines` is not touched until ButtonOkClick writes the fields out as one line.
 */
#include "EvCmd10650.h"

#include "EvCmdCharPreview.h"
#include "EvCmdCodes.h"
#include "EvCmdMessageParts.h"
#include "EvCmdSelection.h"
#include "PickerProtocol.h"
#include "SelPictures.h"
#include "TD_DataBase.h"
#include "TD_Event.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The vehicle of the last confirmed command, on which the next new command opens.
int32_t LastVehicleGraphicKind = 0;

TFormEvCmd10650::TFormEvCmd10650(QWidget* Owner) : TFormEvCmdBase(Owner, EvCmd::ChangeVehicleGraphic)
{
    setWindowTitle(tr("Change Vehicle Graphic"));
    QGroupBox* vehicles =
        NewRadioRow(tr("Vehicle"), {tr("Small ship"), tr("Big ship"), tr("Airship")}, RadioButtons, this);
    // Facing left, up, right and down in turn, 266 ms a step.
    ScrollFrame1 = new TEvCmdWalkPreview(this, {64, 8, {96, 0, 32, 64}, 266});
    Button1 = new QPushButton(tr("Set..."), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(vehicles);
    layout->addWidget(NewPreviewGroup(tr("Graphic"), ScrollFrame1, {Button1}, this));
    layout->addLayout(MakeOkCancelHelpRow(this, ButtonOk, ButtonCancel, ButtonHelp));
    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);

    RadioButtons.OnChoose = [this](int Tag) { RadioButtonClick(Tag); };
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ScrollFrame1->OnDblClick = [this](QObject*) { Button1Click(); };
}

// Picks by FVehicle, so that has to be set first. With no system record, or a vehicle outside 0 to
// 2, the name and index keep their values.
void TFormEvCmd10650::TakeSystemGraphic()
{
    if (!DbSystem)
        return;
    switch (FVehicle) {
    case 0:
        FFileName = DbSystem->SmallShipGraphic;
        FIndex = DbSystem->SmallShipIndex;
        break;
    case 1:
        FFileName = DbSystem->LargeShipGraphic;
        FIndex = DbSystem->LargeShipIndex;
        break;
    case 2:
        FFileName = DbSystem->AirshipGraphic;
        FIndex = DbSystem->AirshipIndex;
        break;
    default:
        break;
    }
}

void TFormEvCmd10650::FormShow()
{
    // While this guard lives RadioButtonClick returns at once, so marking the button below cannot
    // replace the line's graphic with the system record's.
    TUpdating updating(*this);
    FVehicle = LastVehicleGraphicKind;
    TakeSystemGraphic();
    // An edited line wins over the values just taken: parameters {2, 5} open the airship with
    // character 5 of the line's sheet.
    if (Lines && Lines->GetCount() > 0) {
        const TTavEventScriptLine& line = *Lines->GetLine(0);
        FVehicle = line.GetParam(0);
        FFileName = line.StringParam;
        FIndex = line.GetParam(1);
    }
    ScrollFrame1->Load(FFileName, FIndex);
    RadioButtons.SetChecked(FVehicle);
}

void TFormEvCmd10650::RadioButtonClick(int Tag)
{
    if (Updating())
        return;
    FVehicle = Tag;
    TakeSystemGraphic();
    ScrollFrame1->Load(FFileName, FIndex);
}

void TFormEvCmd10650::Button1Click()
{
    // The picker belongs to this dialog's own owner, the command picker.
    const bool ok = RunPicker(
        FormSelChar, parentWidget() ? parentWidget() : this,
        [this](TFormSelChar& Form) {
            Form.FileName = FFileName;
            Form.Index = FIndex;
        },
        [this](TFormSelChar& Form) {
            FFileName = Form.FileName;
            FIndex = Form.Index;
        });
    if (ok)
        ScrollFrame1->Load(FFileName, FIndex);
}

void TFormEvCmd10650::ButtonOkClick()
{
    // Remembered on OK only, so a cancelled dialog does not change where the next one starts.
    LastVehicleGraphicKind = FVehicle;
    Lines->Clear();
    Lines->Add(EvCmd::ChangeVehicleGraphic, 0, FFileName, {FVehicle, FIndex});
}
