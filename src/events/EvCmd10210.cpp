#include "EvCmd10210.h"

#include "DialEdit.h"
#include "EvCmdCodes.h"
#include "PaintHelpers.h"
#include "TD_DataBase.h"
#include "TD_Event.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TSwitchOperation LastSwitchOperation;

TFormEvCmd10210::TFormEvCmd10210(QWidget* Owner) : TFormEvCmdBase(Owner, EvCmd::ChangeSwitch)
{
    setWindowTitle(tr("Change Switch"));
    auto* target = new QGroupBox(tr("Target"), this);
    auto* grid = new QGridLayout(target);
    grid->addWidget(TargetButtons.Add(tr("One switch"), target), 0, 0);
    SwitchBox = new TEvCmdNumberBox(TNumberBoxKind::Switch, target);
    grid->addWidget(SwitchBox, 0, 1, 1, 3);
    grid->addWidget(TargetButtons.Add(tr("Range of switches"), target), 1, 0);
    DialFirst = new TDialEdit(target);
    DialLast = new TDialEdit(target);
    grid->addWidget(DialFirst, 1, 1);
    grid->addWidget(new QLabel(tr("to"), target), 1, 2);
    grid->addWidget(DialLast, 1, 3);
    grid->addWidget(TargetButtons.Add(tr("Switch number held in variable"), target), 2, 0);
    VariableBox = new TEvCmdNumberBox(TNumberBoxKind::Variable, target);
    grid->addWidget(VariableBox, 2, 1, 1, 3);

    auto* operation = new QGroupBox(tr("Operation"), this);
    auto* row = new QHBoxLayout(operation);
    row->addWidget(OperationButtons.Add(tr("ON"), operation));
    row->addWidget(OperationButtons.Add(tr("OFF"), operation));
    row->addWidget(OperationButtons.Add(tr("ON/OFF Toggle"), operation));

    ButtonOk = new QPushButton(tr("OK"), this);
    ButtonCancel = new QPushButton(tr("Cancel"), this);
    ButtonHelp = new QPushButton(tr("Help"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    buttons->addWidget(ButtonHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(target);
    layout->addWidget(operation);
    layout->addLayout(buttons);
    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);

    TargetButtons.OnChoose = [this](int Tag) {
        if (Updating())
            return;
        FValues.Target = Tag;
        RefreshControls();
    };
    OperationButtons.OnChoose = [this](int Tag) {
        if (!Updating())
            FValues.Operation = Tag;
    };
    DialFirst->OnChange = [this](QObject*) {
        if (!Updating())
            FValues.First = DialFirst->Value();
    };
    DialLast->OnChange = [this](QObject*) {
        if (!Updating())
            FValues.Last = DialLast->Value();
    };
    auto picked = [this](TEvCmdNumberBox* Box, int32_t& Number) {
        Box->OnPicked = [this, Box, &Number](bool NamesChanged) {
            if (NamesChanged)
                DataBaseChanged = true;
            Number = Box->Number();
            RefreshControls();
        };
    };
    picked(SwitchBox, FValues.Switch);
    picked(VariableBox, FValues.Variable);
}

void TFormEvCmd10210::FormShow()
{
    TUpdating updating(*this);
    FValues = LastSwitchOperation;
    if (Lines && Lines->GetCount() > 0) {
        const TTavEventScriptLine& line = *Lines->GetLine(0);
        FValues.Target = line.GetParam(0);
        if (FValues.Target == 2)
            FValues.Variable = line.GetParam(1);
        else {
            FValues.Switch = line.GetParam(1);
            FValues.First = line.GetParam(1);
            FValues.Last = line.GetParam(2);
        }
        FValues.Operation = line.GetParam(3);
    }
    RefreshControls();
}

void TFormEvCmd10210::RefreshControls()
{
    TUpdating updating(*this);
    TargetButtons.SetChecked(FValues.Target);
    OperationButtons.SetChecked(FValues.Operation);
    const int switches = DbSwitch ? DbSwitch->GetCount() : 0;
    DialFirst->SetMinValue(1);
    DialLast->SetMinValue(1);
    DialFirst->SetMaxValue(std::max(switches, 1));
    DialLast->SetMaxValue(std::max(switches, 1));
    SetControlsEnabled(FValues.Target == 0, {SwitchBox});
    SetControlsEnabled(FValues.Target == 1, {DialFirst, DialLast});
    SetControlsEnabled(FValues.Target == 2, {VariableBox});
    if (FValues.Target == 0)
        SwitchBox->SetNumber(FValues.Switch);
    else if (FValues.Target == 1) {
        DialFirst->SetValue(FValues.First);
        DialLast->SetValue(FValues.Last);
    } else if (FValues.Target == 2)
        VariableBox->SetNumber(FValues.Variable);
}

void TFormEvCmd10210::ButtonOkClick()
{
    LastSwitchOperation = FValues;
    int32_t p1 = FValues.Switch;
    int32_t p2 = FValues.Switch;
    if (FValues.Target == 1) {
        p1 = FValues.First;
        p2 = FValues.Last;
    } else if (FValues.Target == 2) {
        p1 = FValues.Variable;
        p2 = 0;
    }
    Lines->Clear();
    Lines->Add(EvCmd::ChangeSwitch, 0, {}, {FValues.Target, p1, p2, FValues.Operation});
}
