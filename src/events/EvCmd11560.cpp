/*
 * Edits a play movie command: the file, its position and its size. FormShow fills FSettings from
 * the last confirmed movie and then from an existing line; ShowValues copies FSettings to the
 * controls. Control changes are stored back into FSettings, and those that affect other controls
 * run ShowValues again. OK remembers the whole record and writes it as one line, in which P1 and
 * P2 hold either coordinates or variable numbers.
 */
#include "EvCmd11560.h"

#include "CodePage.h"
#include "DashBox.h"
#include "DialEdit.h"
#include "EvCmdCodes.h"
#include "EvCmdMessageParts.h"
#include "EvCmdSelection.h"
#include "PaintHelpers.h"
#include "PickerProtocol.h"
#include "SelPictures.h"
#include "TD_Event.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TMovieSettings LastMovie;

namespace {

TDialEdit* NewDial(int Min, int Max, int Increment, QWidget* Parent)
{
    auto* dial = new TDialEdit(Parent);
    dial->SetMinValue(Min);
    dial->SetMaxValue(Max);
    dial->SetIncrement(Increment);
    return dial;
}

} // namespace

TFormEvCmd11560::TFormEvCmd11560(QWidget* Owner) : TFormEvCmdBase(Owner, EvCmd::PlayMovie)
{
    setWindowTitle(tr("Play Movie"));
    auto* movie = new QGroupBox(tr("Movie"), this);
    DashBox1 = new TDashBox(movie);
    DashBox1->setMinimumWidth(200);
    auto* movieRow = new QVBoxLayout(movie);
    movieRow->addWidget(DashBox1);

    auto* position = new QGroupBox(tr("Position"), this);
    auto* grid = new QGridLayout(position);
    grid->addWidget(RadioButtonA.Add(tr("Given"), position), 0, 0);
    auto* xLabel = new QLabel(tr("X"), position);
    auto* yLabel = new QLabel(tr("Y"), position);
    DialEditA1X = NewDial(0, 320, 1, position);
    DialEditA1Y = NewDial(0, 240, 1, position);
    grid->addWidget(xLabel, 0, 1);
    grid->addWidget(DialEditA1X, 0, 2);
    grid->addWidget(yLabel, 0, 3);
    grid->addWidget(DialEditA1Y, 0, 4);
    grid->addWidget(RadioButtonA.Add(tr("From variables"), position), 1, 0);
    auto* xVariableLabel = new QLabel(tr("X"), position);
    auto* yVariableLabel = new QLabel(tr("Y"), position);
    DashBoxA2X = new TEvCmdNumberBox(TNumberBoxKind::Variable, position);
    DashBoxA2Y = new TEvCmdNumberBox(TNumberBoxKind::Variable, position);
    grid->addWidget(xVariableLabel, 1, 1);
    grid->addWidget(DashBoxA2X, 1, 2);
    grid->addWidget(yVariableLabel, 1, 3);
    grid->addWidget(DashBoxA2Y, 1, 4);
    // The labels are listed with their inputs so that ShowValues can enable or disable each row as
    // a whole.
    FDirect = {xLabel, DialEditA1X, yLabel, DialEditA1Y};
    FByVariables = {xVariableLabel, DashBoxA2X, yVariableLabel, DashBoxA2Y};

    auto* size = new QGroupBox(tr("Size"), this);
    auto* sizeGrid = new QGridLayout(size);
    DialEdit1 = NewDial(1, 320, 5, size);
    DialEdit2 = NewDial(1, 240, 5, size);
    sizeGrid->addWidget(new QLabel(tr("Width"), size), 0, 0);
    sizeGrid->addWidget(DialEdit1, 0, 1);
    sizeGrid->addWidget(new QLabel(tr("Height"), size), 0, 2);
    sizeGrid->addWidget(DialEdit2, 0, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(movie);
    layout->addWidget(position);
    layout->addWidget(size);
    layout->addLayout(MakeOkCancelHelpRow(this, ButtonOk, ButtonCancel, ButtonHelp));
    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);

    const auto updating = [this] { return Updating(); };
    const auto show = [this] { ShowValues(); };
    DashBox1->OnClick = [this](QObject*) { DashBox1Click(); };
    // Choosing a kind has to run ShowValues again, because that switches the enabled row and loads
    // its values.
    StoreTagOnChoose(RadioButtonA, FSettings.PositionKind, updating, show);
    const auto store = [this](TDialEdit* Dial, int32_t& Field) {
        // The handler outlives this constructor. Dial is therefore copied, and Field refers to a
        // member of FSettings, which lives as long as the form; passing a local variable here
        // would leave a dangling reference.
        Dial->OnChange = [this, Dial, &Field](QObject*) {
            if (!Updating())
                Field = Dial->Value();
        };
    };
    store(DialEdit1, FSettings.Width);
    store(DialEdit2, FSettings.Height);
    store(DialEditA1X, FSettings.X);
    store(DialEditA1Y, FSettings.Y);
    StoreNumberOnPicked(DashBoxA2X, FSettings.XVariable, DataBaseChanged, show);
    StoreNumberOnPicked(DashBoxA2Y, FSettings.YVariable, DataBaseChanged, show);
}

void TFormEvCmd11560::FormShow()
{
    // Starting from the whole remembered record gives the fields a line does not carry a value as
    // well.
    FSettings = LastMovie;
    if (Lines && Lines->GetCount() > 0) {
        const TTavEventScriptLine& line = *Lines->GetLine(0);
        FSettings.FileName = line.StringParam;
        FSettings.PositionKind = line.GetParam(0);
        // The values of the other kind keep their remembered values.
        if (FSettings.PositionKind == 0) {
            // The same two parameters mean different things by kind: with P1 = 40, kind 0 sets X
            // to 40, while kind 1 sets XVariable to 40 and leaves X alone.
            FSettings.X = line.GetParam(1);
            FSettings.Y = line.GetParam(2);
        } else if (FSettings.PositionKind == 1) {
            FSettings.XVariable = line.GetParam(1);
            FSettings.YVariable = line.GetParam(2);
        }
        FSettings.Width = line.GetParam(3);
        FSettings.Height = line.GetParam(4);
    }
    ShowValues();
}

void TFormEvCmd11560::ShowValues()
{
    // Needed because the dial handlers would otherwise take the values set here for user input.
    TUpdating updating(*this);
    DashBox1->SetText(CodePageToUnicode(FSettings.FileName));
    DialEdit1->SetValue(FSettings.Width);
    DialEdit2->SetValue(FSettings.Height);
    RadioButtonA.SetChecked(FSettings.PositionKind);
    // For a kind other than 0 or 1 both flags are false, so both rows are disabled and neither is
    // filled.
    const bool direct = FSettings.PositionKind == 0;
    const bool byVariables = FSettings.PositionKind == 1;
    SetControlsEnabled(direct, FDirect);
    SetControlsEnabled(byVariables, FByVariables);
    // Only the active row is filled. The other pair stays in FSettings and appears once its kind
    // is chosen, as that calls this method again.
    if (direct) {
        DialEditA1X->SetValue(FSettings.X);
        DialEditA1Y->SetValue(FSettings.Y);
    } else if (byVariables) {
        DashBoxA2X->SetNumber(FSettings.XVariable);
        DashBoxA2Y->SetNumber(FSettings.YVariable);
    }
    // Checked on each refresh, so OK becomes available as soon as a picked file name is stored and
    // ShowValues runs.
    ButtonOk->setEnabled(!FSettings.FileName.empty());
}

void TFormEvCmd11560::DashBox1Click()
{
    // The picker opens on the current file name; the display is refreshed only if the choice was
    // confirmed.
    if (RunPicker(
            FormSelMovie, this, [this](TFormSelMovie& Form) { Form.FileName = FSettings.FileName; },
            [this](TFormSelMovie& Form) { FSettings.FileName = Form.FileName; }))
        ShowValues();
}

void TFormEvCmd11560::ButtonOkClick()
{
    // Keeps both coordinate pairs, including the one that the line below leaves out.
    LastMovie = FSettings;
    const int32_t kind = FSettings.PositionKind;
    Lines->Clear();
    // With kind 1, X 40, XVariable 7 and YVariable 8 the parameters start 1, 7, 8; the unused X is
    // not written.
    Lines->Add(EvCmd::PlayMovie, 0, FSettings.FileName,
               {kind, ValueOfKind(kind, FSettings.X, FSettings.XVariable),
                ValueOfKind(kind, FSettings.Y, FSettings.YVariable), FSettings.Width, FSettings.Height});
}
