/*
 * Edits one timer command line. FormShow loads FValues from the last confirmed values and then
 * from an existing line, the control handlers write user changes into FValues, RefreshControls
 * shows FValues in the controls, and ButtonOkClick writes it out as the new line. Since the
 * controls are redrawn from FValues, a handler that changes the operation or operand must store
 * first and refresh afterwards. Code that sets controls runs under TUpdating, so that the handlers
 * that test Updating() do not take its changes for user input.
 */
#include "EvCmd10230.h"

#include "DialEdit.h"
#include "EvCmdCodes.h"
#include "EvCmdMessageParts.h"
#include "PaintHelpers.h"
#include "TD_Event.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TTimerOperation LastTimerOperation;

TFormEvCmd10230::TFormEvCmd10230(QWidget* Owner) : TFormEvCmdBase(Owner, EvCmd::TimerOperation)
{
    setWindowTitle(tr("Timer Operation"));
    auto* operation = new QGroupBox(tr("Operation"), this);
    auto* row = new QHBoxLayout(operation);
    // The buttons stand in the order of the operation codes 0, 1 and 2 that the line stores.
    row->addWidget(OperationButtons.Add(tr("Set"), operation));
    row->addWidget(OperationButtons.Add(tr("Start"), operation));
    row->addWidget(OperationButtons.Add(tr("Stop"), operation));

    OperandGroup = new QGroupBox(tr("Time"), this);
    Operand = new TEvCmdOperand(tr("Constant"), tr("Variable"), OperandGroup);
    DialMinutes = new TDialEdit(Operand);
    DialMinutes->SetMinValue(0);
    DialMinutes->SetMaxValue(99);
    DialSeconds = new TDialEdit(Operand);
    DialSeconds->SetMinValue(0);
    DialSeconds->SetMaxValue(59);
    Operand->AddConstantControl(DialMinutes);
    Operand->AddConstantControl(new QLabel(tr("min"), Operand));
    Operand->AddConstantControl(DialSeconds);
    Operand->AddConstantControl(new QLabel(tr("sec"), Operand));
    VariableBox = Operand->VariableBox;
    auto* operandLayout = new QVBoxLayout(OperandGroup);
    operandLayout->addWidget(Operand);

    StartGroup = new QGroupBox(tr("Start options"), this);
    auto* options = new QVBoxLayout(StartGroup);
    CheckShow = new QCheckBox(tr("Show timer on screen"), StartGroup);
    CheckKeepInBattle = new QCheckBox(tr("Keep running during battles"), StartGroup);
    options->addWidget(CheckShow);
    options->addWidget(CheckKeepInBattle);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(operation);
    layout->addWidget(OperandGroup);
    layout->addWidget(StartGroup);
    layout->addLayout(MakeOkCancelHelpRow(this, ButtonOk, ButtonCancel, ButtonHelp));
    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);

    // RefreshControls picks the enabled groups from the stored operation: the time for set (0),
    // the start options for start (1), neither for stop (2).
    OperationButtons.OnChoose = [this](int Tag) {
        if (Updating())
            return;
        FValues.Operation = Tag;
        RefreshControls();
    };
    Operand->Buttons.OnChoose = [this](int Tag) {
        if (Updating())
            return;
        FValues.Operand = Tag;
        RefreshControls();
    };
    // Each dial keeps the other's part of the time.
    DialMinutes->OnChange = [this](QObject*) {
        // With 125 seconds stored, turning the minutes to 3 gives 3 * 60 + 5 = 185.
        if (!Updating())
            FValues.Seconds = DialMinutes->Value() * 60 + FValues.Seconds % 60;
    };
    DialSeconds->OnChange = [this](QObject*) {
        // Integer division drops the old seconds: 125 / 60 * 60 is 120, so choosing 30 gives 150.
        if (!Updating())
            FValues.Seconds = FValues.Seconds / 60 * 60 + DialSeconds->Value();
    };
    VariableBox->OnPicked = [this](bool NamesChanged) {
        if (NamesChanged)
            DataBaseChanged = true;
        FValues.Variable = VariableBox->Number();
        RefreshControls();
    };
    connect(CheckShow, &QCheckBox::toggled, this, [this](bool On) {
        if (!Updating())
            FValues.Show = On;
    });
    connect(CheckKeepInBattle, &QCheckBox::toggled, this, [this](bool On) {
        if (!Updating())
            FValues.KeepInBattle = On;
    });
}

void TFormEvCmd10230::FormShow()
{
    TUpdating updating(*this);
    // The defaults go in first, so whichever of time and variable the line does not carry keeps
    // its last confirmed value.
    FValues = LastTimerOperation;
    if (Lines && Lines->GetCount() > 0) {
        const TTavEventScriptLine& line = *Lines->GetLine(0);
        FValues.Operation = line.GetParam(0);
        FValues.Operand = line.GetParam(1);
        // Parameter 2 has two meanings: a 7 is variable 7 when the operand is 1, and 7 seconds
        // otherwise.
        if (FValues.Operand == 1)
            FValues.Variable = line.GetParam(2);
        else
            FValues.Seconds = line.GetParam(2);
        FValues.Show = line.GetParam(3) != 0;
        FValues.KeepInBattle = line.GetParam(4) != 0;
    }
    RefreshControls();
}

void TFormEvCmd10230::RefreshControls()
{
    // The setChecked calls below can emit toggled; the guard stops those handlers from storing
    // while FValues is being shown.
    TUpdating updating(*this);
    OperationButtons.SetChecked(FValues.Operation);
    const bool set = FValues.Operation == 0;
    OperandGroup->setEnabled(set);
    Operand->Refresh(set, FValues.Operand, FValues.Variable);
    StartGroup->setEnabled(FValues.Operation == 1);
    // The dials are left alone while the constant part is disabled, and FValues.Seconds still
    // holds the time. A stored 125 shows as 2 min 5 sec.
    if (Operand->ConstantEnabled()) {
        DialMinutes->SetValue(FValues.Seconds / 60);
        DialSeconds->SetValue(FValues.Seconds % 60);
    }
    CheckShow->setChecked(FValues.Show);
    CheckKeepInBattle->setChecked(FValues.KeepInBattle);
}

// Replaces the content of Lines with a single line. Just the chosen operand's value is saved, so a
// variable command opened later takes its seconds from LastTimerOperation.
void TFormEvCmd10230::ButtonOkClick()
{
    LastTimerOperation = FValues;
    Lines->Clear();
    Lines->Add(EvCmd::TimerOperation, 0, {},
               {FValues.Operation, FValues.Operand, FValues.Operand == 1 ? FValues.Variable : FValues.Seconds,
                FValues.Show ? 1 : 0, FValues.KeepInBattle ? 1 : 0});
}
