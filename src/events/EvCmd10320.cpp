#include "EvCmd10320.h"

#include "CodePage.h"
#include "DialEdit.h"
#include "EvCmdCodes.h"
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
    auto* operation = new QGroupBox(tr("Operation"), this);
    auto* row = new QHBoxLayout(operation);
    row->addWidget(OperationButtons.Add(tr("Add"), operation));
    row->addWidget(OperationButtons.Add(tr("Remove"), operation));

    auto* item = new QGroupBox(tr("Item"), this);
    Item = new TEvCmdSelection(tr("Fixed"), tr("Variable"), item);
    ComboBox1 = Item->ComboBox1;
    DashBox1 = Item->VariableBox;
    auto* itemLayout = new QVBoxLayout(item);
    itemLayout->addWidget(Item);

    auto* count = new QGroupBox(tr("Count"), this);
    Count = new TEvCmdOperand(tr("Constant"), tr("Variable"), count);
    DialEdit1 = new TDialEdit(Count);
    DialEdit1->SetMinValue(1);
    DialEdit1->SetMaxValue(99);
    DialEdit1->SetValue(1);
    Count->AddConstantControl(DialEdit1);
    DashBox2 = Count->VariableBox;
    auto* countLayout = new QVBoxLayout(count);
    countLayout->addWidget(Count);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(operation);
    layout->addWidget(item);
    layout->addWidget(count);
    layout->addLayout(NewDialogButtons(this, ButtonOk, ButtonCancel, ButtonHelp));
    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);

    OperationButtons.OnChoose = [this](int Tag) {
        if (!Updating())
            FValues.Operation = Tag;
    };
    Item->Buttons.OnChoose = [this](int Tag) {
        if (Updating())
            return;
        FValues.ItemKind = Tag;
        UpdateControls();
    };
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int Index) {
        if (!Updating() && Index >= 0)
            FValues.Item = Index + 1;
    });
    Count->Buttons.OnChoose = [this](int Tag) {
        if (Updating())
            return;
        FValues.CountKind = Tag;
        UpdateControls();
    };
    DialEdit1->OnChange = [this](QObject*) {
        if (!Updating())
            FValues.Count = DialEdit1->Value();
    };
    auto picked = [this](TEvCmdNumberBox* Box, int32_t& Number) {
        Box->OnPicked = [this, Box, &Number](bool NamesChanged) {
            if (NamesChanged)
                DataBaseChanged = true;
            Number = Box->Number();
            UpdateControls();
        };
    };
    picked(DashBox1, FValues.ItemVariable);
    picked(DashBox2, FValues.CountVariable);
}

void TFormEvCmd10320::FormShow()
{
    TUpdating updating(*this);
    QStringList names;
    if (DbItem)
        for (int i = 0; i < DbItem->GetCount(); ++i)
            names.append(CodePageToUnicode(DbItem->GetItem(i)->Name));
    Item->SetNames(names);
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
