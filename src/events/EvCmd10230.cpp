#include "EvCmd10230.h"

#include "DialEdit.h"
#include "EvCmdCodes.h"
#include "PaintHelpers.h"
#include "TD_Event.h"

#include <QCheckBox>
#include <QGridLayout>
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
    row->addWidget(OperationButtons.Add(tr("Set"), operation));
    row->addWidget(OperationButtons.Add(tr("Start"), operation));
    row->addWidget(OperationButtons.Add(tr("Stop"), operation));

    OperandGroup = new QGroupBox(tr("Time"), this);
    auto* grid = new QGridLayout(OperandGroup);
    grid->addWidget(OperandButtons.Add(tr("Constant"), OperandGroup), 0, 0);
    DialMinutes = new TDialEdit(OperandGroup);
    DialMinutes->SetMinValue(0);
    DialMinutes->SetMaxValue(99);
    DialSeconds = new TDialEdit(OperandGroup);
    DialSeconds->SetMinValue(0);
    DialSeconds->SetMaxValue(59);
    grid->addWidget(DialMinutes, 0, 1);
    grid->addWidget(new QLabel(tr("min"), OperandGroup), 0, 2);
    grid->addWidget(DialSeconds, 0, 3);
    grid->addWidget(new QLabel(tr("sec"), OperandGroup), 0, 4);
    grid->addWidget(OperandButtons.Add(tr("Variable"), OperandGroup), 1, 0);
    VariableBox = new TEvCmdNumberBox(TNumberBoxKind::Variable, OperandGroup);
    grid->addWidget(VariableBox, 1, 1, 1, 3);
    grid->addWidget(new QLabel(tr("sec"), OperandGroup), 1, 4);

    StartGroup = new QGroupBox(tr("Start options"), this);
    auto* options = new QVBoxLayout(StartGroup);
    CheckShow = new QCheckBox(tr("Show timer on screen"), StartGroup);
    CheckKeepInBattle = new QCheckBox(tr("Keep running during battles"), StartGroup);
    options->addWidget(CheckShow);
    options->addWidget(CheckKeepInBattle);

    ButtonOk = new QPushButton(tr("OK"), this);
    ButtonCancel = new QPushButton(tr("Cancel"), this);
    ButtonHelp = new QPushButton(tr("Help"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    buttons->addWidget(ButtonHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(operation);
    layout->addWidget(OperandGroup);
    layout->addWidget(StartGroup);
    layout->addLayout(buttons);
    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);

    OperationButtons.OnChoose = [this](int Tag) {
        if (Updating())
            return;
        FValues.Operation = Tag;
        RefreshControls();
    };
    OperandButtons.OnChoose = [this](int Tag) {
        if (Updating())
            return;
        FValues.Operand = Tag;
        RefreshControls();
    };
    // Each dial keeps the other's part of the time.
    DialMinutes->OnChange = [this](QObject*) {
        if (!Updating())
            FValues.Seconds = DialMinutes->Value() * 60 + FValues.Seconds % 60;
    };
    DialSeconds->OnChange = [this](QObject*) {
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
    FValues = LastTimerOperation;
    if (Lines && Lines->GetCount() > 0) {
        const TTavEventScriptLine& line = *Lines->GetLine(0);
        FValues.Operation = line.GetParam(0);
        FValues.Operand = line.GetParam(1);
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
    TUpdating updating(*this);
    OperationButtons.SetChecked(FValues.Operation);
    OperandButtons.SetChecked(FValues.Operand);
    const bool set = FValues.Operation == 0;
    OperandGroup->setEnabled(set);
    SetControlsEnabled(set && FValues.Operand == 0, {DialMinutes, DialSeconds});
    SetControlsEnabled(set && FValues.Operand == 1, {VariableBox});
    StartGroup->setEnabled(FValues.Operation == 1);
    if (set && FValues.Operand == 0) {
        DialMinutes->SetValue(FValues.Seconds / 60);
        DialSeconds->SetValue(FValues.Seconds % 60);
    }
    if (set && FValues.Operand == 1)
        VariableBox->SetNumber(FValues.Variable);
    CheckShow->setChecked(FValues.Show);
    CheckKeepInBattle->setChecked(FValues.KeepInBattle);
}

void TFormEvCmd10230::ButtonOkClick()
{
    LastTimerOperation = FValues;
    Lines->Clear();
    Lines->Add(EvCmd::TimerOperation, 0, {},
               {FValues.Operation, FValues.Operand, FValues.Operand == 1 ? FValues.Variable : FValues.Seconds,
                FValues.Show ? 1 : 0, FValues.KeepInBattle ? 1 : 0});
}
