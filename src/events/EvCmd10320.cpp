#include "EvCmd10320.h"

#include "DialEdit.h"
#include "EvCmdCodes.h"
#include "EvCmdMessageParts.h"
#include "EvCmdSelection.h"
#include "TD_DataBase.h"
#include "TD_Event.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TItemChange LastItemChange;

TFormEvCmd10320::TFormEvCmd10320(QWidget* Owner) : TFormEvCmdBase(Owner, EvCmd::ChangeItems)
{
    setWindowTitle(tr("Change Items"));
    QGroupBox* operation = NewRadioRow(tr("Operation"), {tr("Add"), tr("Remove")}, OperationButtons, this);

    QGroupBox* item = NewSelectionGroup(tr("Item"), Item, this);
    ComboBox1 = Item->ComboBox1;
    DashBox1 = Item->VariableBox;

    QGroupBox* count = NewDialOperand(tr("Count"), 1, 99, Count, DialEdit1, this);
    DashBox2 = Count->VariableBox;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(operation);
    layout->addWidget(item);
    layout->addWidget(count);
    layout->addLayout(MakeOkCancelHelpRow(this, ButtonOk, ButtonCancel, ButtonHelp));
    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);

    const auto updating = [this] { return Updating(); };
    const auto refresh = [this] { UpdateControls(); };
    StoreTagOnChoose(OperationButtons, FValues.Operation, updating);
    StoreTagOnChoose(Item->Buttons, FValues.ItemKind, updating, refresh);
    Item->StoreIdOnSelect(FValues.Item, updating);
    StoreNumberOnPicked(DashBox1, FValues.ItemVariable, DataBaseChanged, refresh);
    StoreTagOnChoose(Count->Buttons, FValues.CountKind, updating, refresh);
    DialEdit1->OnChange = [this](QObject*) {
        if (!Updating())
            FValues.Count = DialEdit1->Value();
    };
    StoreNumberOnPicked(DashBox2, FValues.CountVariable, DataBaseChanged, refresh);
}

void TFormEvCmd10320::FormShow()
{
    TUpdating updating(*this);
    Item->SetNamesOf(DbItem);
    FValues = LastItemChange;
    if (Lines && Lines->GetCount() > 0) {
        const TTavEventScriptLine& line = *Lines->GetLine(0);
        FValues.Operation = line.GetParam(0);
        ReadKindAndValue(line, 1, FValues.ItemKind, FValues.Item, FValues.ItemVariable);
        ReadKindAndValue(line, 3, FValues.CountKind, FValues.Count, FValues.CountVariable);
    }
    UpdateControls();
}

void TFormEvCmd10320::UpdateControls()
{
    TUpdating updating(*this);
    OperationButtons.SetChecked(FValues.Operation);
    Item->Refresh(FValues.ItemKind, FValues.Item, FValues.ItemVariable);
    Count->Refresh(true, FValues.CountKind, FValues.CountVariable);
    if (Count->ConstantEnabled())
        DialEdit1->SetValue(FValues.Count);
}

void TFormEvCmd10320::ButtonOkClick()
{
    LastItemChange = FValues;
    Lines->Clear();
    Lines->Add(EvCmd::ChangeItems, 0, {},
               {FValues.Operation, FValues.ItemKind,
                ValueOfKind(FValues.ItemKind, FValues.Item, FValues.ItemVariable), FValues.CountKind,
                ValueOfKind(FValues.CountKind, FValues.Count, FValues.CountVariable)});
}
