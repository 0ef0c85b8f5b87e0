/*
 * Edits a command that switches one switch, a range, or the switch a variable names. The target
 * part is shared with other commands through TEvCmdTarget, and this form adds the operation.
 * FormShow loads FValues and RefreshControls shows them; OK saves them as the next defaults and
 * writes one line.
 */
#include "EvCmd10210.h"

#include "EvCmdCodes.h"
#include "EvCmdMessageParts.h"
#include "TD_Event.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

TSwitchOperation LastSwitchOperation;

TFormEvCmd10210::TFormEvCmd10210(QWidget* Owner) : TFormEvCmdBase(Owner, EvCmd::ChangeSwitch)
{
    setWindowTitle(tr("Change Switch"));
    Target =
        new TEvCmdTarget(TNumberBoxKind::Switch,
                         {tr("One switch"), tr("Range of switches"), tr("Switch number held in variable")},
                         FValues.Target, this);
    SwitchBox = Target->NumberBox;
    VariableBox = Target->IndirectBox;

    auto* operation = new QGroupBox(tr("Operation"), this);
    auto* row = new QHBoxLayout(operation);
    // The order of these Add calls gives the tags 0, 1 and 2 that are stored as the operation.
    row->addWidget(OperationButtons.Add(tr("ON"), operation));
    row->addWidget(OperationButtons.Add(tr("OFF"), operation));
    row->addWidget(OperationButtons.Add(tr("ON/OFF Toggle"), operation));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Target);
    layout->addWidget(operation);
    layout->addLayout(MakeOkCancelHelpRow(this, ButtonOk, ButtonCancel, ButtonHelp));
    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);

    Target->Updating = [this] { return Updating(); };
    Target->OnPicked = [this](bool NamesChanged) {
        if (NamesChanged)
            DataBaseChanged = true;
    };
    OperationButtons.OnChoose = [this](int Tag) {
        if (!Updating())
            FValues.Operation = Tag;
    };
}

void TFormEvCmd10210::FormShow()
{
    TUpdating updating(*this);
    FValues = LastSwitchOperation;
    if (Lines && Lines->GetCount() > 0) {
        const TTavEventScriptLine& line = *Lines->GetLine(0);
        FValues.Target.Read(line);
        // Parameters 0 to 2 belong to the target.
        FValues.Operation = line.GetParam(3);
    }
    RefreshControls();
}

void TFormEvCmd10210::RefreshControls()
{
    TUpdating updating(*this);
    Target->Refresh();
    OperationButtons.SetChecked(FValues.Operation);
}

void TFormEvCmd10210::ButtonOkClick()
{
    LastSwitchOperation = FValues;
    int32_t p1 = 0;
    int32_t p2 = 0;
    // Turning switches 5 to 8 on gives the parameters 1, 5, 8, 0: kind range, first, last,
    // operation on.
    FValues.Target.Params(p1, p2);
    Lines->Clear();
    Lines->Add(EvCmd::ChangeSwitch, 0, {}, {FValues.Target.Kind, p1, p2, FValues.Operation});
}
