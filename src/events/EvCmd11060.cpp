/*
 * Edits one screen pan line, where the operation decides which of the other settings can be
 * changed. FormShow loads FValues and FWait from the existing line or the last confirmed settings,
 * the handlers store each change, and ButtonOkClick writes them out. UpdateControls carries the
 * values to the controls and enables those the operation uses; it runs on opening and again
 * whenever another operation is chosen.
 */
#include "EvCmd11060.h"

#include "DialEdit.h"
#include "EvCmdCodes.h"
#include "EvCmdMessageParts.h"
#include "EvCmdSelection.h"
#include "PaintHelpers.h"
#include "TD_Event.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TPanSettings LastPan;

TFormEvCmd11060::TFormEvCmd11060(QWidget* Owner) : TFormEvCmdBase(Owner, EvCmd::PanScreen)
{
    setWindowTitle(tr("Pan Screen"));
    auto* operation = new QGroupBox(tr("Operation"), this);
    auto* operations = new QVBoxLayout(operation);
    // The order gives the stored operation, from 0 for lock to 3 for return. UpdateControls tests
    // for 2 and 3, so a new caption in between would break it.
    for (const QString& caption : {tr("Lock the screen position"), tr("Unlock the screen position"),
                                   tr("Move the screen"), tr("Return to the normal position")})
        operations->addWidget(RadioButtonA.Add(caption, operation));

    // The direction buttons stand as a cross; their values follow the clock from up.
    DirectionGroup = new QGroupBox(tr("Direction"), this);
    auto* cross = new QGridLayout(DirectionGroup);
    // The order of the entries sets the stored direction, while row and column only place the
    // button. Left comes last and stores 3, though it stands in column 0.
    const struct {
        const char* Caption;
        int Row;
        int Column;
    } directions[] = {{"Up", 0, 1}, {"Right", 1, 2}, {"Down", 2, 1}, {"Left", 1, 0}};
    for (const auto& d : directions)
        cross->addWidget(RadioButtonB.Add(tr(d.Caption), DirectionGroup), d.Row, d.Column);

    DistanceGroup = new QGroupBox(tr("Distance"), this);
    DialEdit1 = new TDialEdit(DistanceGroup);
    DialEdit1->SetMinValue(1);
    DialEdit1->SetMaxValue(100);
    auto* distanceRow = new QHBoxLayout(DistanceGroup);
    distanceRow->addWidget(DialEdit1);
    distanceRow->addWidget(new QLabel(tr("cells"), DistanceGroup));
    distanceRow->addStretch();

    SpeedGroup = new QGroupBox(tr("Speed"), this);
    ComboBox1 = new QComboBox(SpeedGroup);
    // The order matters: the speed is the list index plus 1, so the six names stand for 1 to 6.
    FillNames(ComboBox1, {tr("1/8 of normal"), tr("1/4 of normal"), tr("1/2 of normal"), tr("Normal"),
                             tr("Double"), tr("Fourfold")});
    auto* speedRow = new QHBoxLayout(SpeedGroup);
    speedRow->addWidget(ComboBox1);

    OptionGroup = new QGroupBox(tr("Option"), this);
    CheckBox1 = new QCheckBox(tr("Wait until it ends"), OptionGroup);
    auto* optionRow = new QHBoxLayout(OptionGroup);
    optionRow->addWidget(CheckBox1);

    auto* right = new QVBoxLayout;
    right->addWidget(DistanceGroup);
    right->addWidget(SpeedGroup);
    right->addWidget(OptionGroup);
    auto* top = new QHBoxLayout;
    top->addWidget(operation);
    top->addWidget(DirectionGroup);
    top->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(MakeOkCancelHelpRow(this, ButtonOk, ButtonCancel, ButtonHelp));
    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);

    const auto updating = [this] { return Updating(); };
    // UpdateControls reads FValues.Operation, so it has to run after the new tag is stored.
    StoreTagOnChoose(RadioButtonA, FValues.Operation, updating, [this] { UpdateControls(); });
    StoreTagOnChoose(RadioButtonB, FValues.Direction, updating);
    DialEdit1->OnChange = [this](QObject*) {
        if (!Updating())
            FValues.Distance = DialEdit1->Value();
    };
    // Connected after the list was filled, so the index change caused by filling cannot overwrite
    // the speed.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int Index) {
        // An index of -1 means no selection and would store speed 0, so it is dropped. Normal, at
        // index 3, stores 4.
        if (!Updating() && Index >= 0)
            FValues.Speed = Index + 1;
    });
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool On) {
        if (!Updating())
            FWait = On;
    });
}

void TFormEvCmd11060::FormShow()
{
    // The remembered settings serve a new command; an existing line replaces all four, and its
    // fifth parameter replaces the shared wait flag.
    FValues = LastPan;
    FWait = SharedWaitFlag;
    if (Lines && Lines->GetCount() > 0) {
        const TTavEventScriptLine& line = *Lines->GetLine(0);
        FValues = {line.GetParam(0), line.GetParam(1), line.GetParam(2), line.GetParam(3)};
        FWait = line.GetParam(4) == 1;
    }
    UpdateControls();
}

void TFormEvCmd11060::UpdateControls()
{
    // Setting the controls below fires their handlers; the guard keeps these from storing values
    // or calling this method again.
    TUpdating updating(*this);
    RadioButtonA.SetChecked(FValues.Operation);
    RadioButtonB.SetChecked(FValues.Direction);
    // Lock and unlock take nothing further, return takes the speed and the wait, moving all.
    const bool moving = FValues.Operation == 2;
    // Moving uses every setting. Returning uses speed and wait but no direction or distance, so
    // the two flags are kept apart.
    const bool timed = moving || FValues.Operation == 3;
    QList<QWidget*> direction{DirectionGroup};
    for (QRadioButton* button : RadioButtonB.Buttons())
        direction.append(button);
    SetControlsEnabled(moving, direction + QList<QWidget*>{DistanceGroup, DialEdit1});
    SetControlsEnabled(timed, {SpeedGroup, ComboBox1, OptionGroup, CheckBox1});
    // The dial is set only when it can be used. For other operations FValues.Distance stays as it
    // is, and choosing to move brings it into the dial.
    if (moving)
        DialEdit1->SetValue(FValues.Distance);
    // Turns the stored speed back into a list index: 4 selects index 3, Normal.
    if (timed)
        SelectListIndex(ComboBox1, FValues.Speed - 1);
    CheckBox1->setChecked(FWait);
}

void TFormEvCmd11060::ButtonOkClick()
{
    // Remembered only on OK, so a cancelled edit does not change what the next new command starts
    // with.
    LastPan = FValues;
    SharedWaitFlag = FWait;
    Lines->Clear();
    // A lock with the default settings and wait on gives 0, 0, 1, 4, 1.
    Lines->Add(EvCmd::PanScreen, 0, {},
               {FValues.Operation, FValues.Direction, FValues.Distance, FValues.Speed, FWait ? 1 : 0});
}
