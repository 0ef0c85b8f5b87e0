/*
 * Edits the digit count and the target variable of a number input and writes them as one line.
 * FSettings comes from the last confirmed input or from the command line, and UpdateControls shows
 * it and pulls the digit count into the dial's range. The variable is chosen in a modal picker
 * that can also change names, so the button's caption is rebuilt after each run.
 */
#include "EvCmd10150.h"

#include "CodePage.h"
#include "DataNames.h"
#include "DialEdit.h"
#include "EvCmdCodes.h"
#include "EvCmdMessageParts.h"
#include "FormPlacement.h"
#include "ModalDialogs.h"
#include "SelSwitch.h"
#include "TD_DataBase.h"
#include "TD_Event.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

TNumberInputSettings LastNumberInput;

TFormEvCmd10150::TFormEvCmd10150(QWidget* Owner) : TFormEvCmdBase(Owner, EvCmd::InputNumber)
{
    setWindowTitle(tr("Input Number"));
    auto* digits = new QGroupBox(tr("Digits"), this);
    DialDigits = new TDialEdit(digits);
    DialDigits->SetMinValue(1);
    DialDigits->SetMaxValue(6);
    DialDigits->SetValue(1);
    auto* digitsRow = new QHBoxLayout(digits);
    digitsRow->addWidget(DialDigits);
    digitsRow->addWidget(new QLabel(tr("digits"), digits));
    digitsRow->addStretch();
    auto* variable = new QGroupBox(tr("Store the number in variable"), this);
    ButtonVariable = new QPushButton(variable);
    ButtonVariable->setMinimumWidth(200);
    auto* variableRow = new QHBoxLayout(variable);
    variableRow->addWidget(ButtonVariable);

    auto* buttons = MakeOkCancelHelpRow(this, ButtonOk, ButtonCancel, ButtonHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(digits);
    layout->addWidget(variable);
    layout->addLayout(buttons);

    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);
    DialDigits->OnChange = [this](QObject*) {
        if (!Updating())
            FSettings.Digits = DialDigits->Value();
    };
    connect(ButtonVariable, &QPushButton::clicked, this, [this] { ButtonVariableClick(); });
}

void TFormEvCmd10150::FormShow()
{
    FSettings = LastNumberInput;
    if (Lines && Lines->GetCount() > 0) {
        FSettings.Digits = Lines->GetLine(0)->GetParam(0);
        FSettings.Variable = Lines->GetLine(0)->GetParam(1);
    }
    UpdateControls();
    DialDigits->setFocus();
}

void TFormEvCmd10150::UpdateControls()
{
    TUpdating updating(*this);
    // A stored 9 shows as 6, and OK then writes 6 even if the user touched nothing.
    DialDigits->SetValue(FSettings.Digits);
    // The dial clamps to 1..6; the settings follow what it shows.
    FSettings.Digits = DialDigits->Value();
    // For a variable that does not exist the caption is empty, but its number stays in the
    // settings and is written back on OK.
    const bool exists = DbVariable && DbVariable->GetById(FSettings.Variable);
    ButtonVariable->setText(exists ? CodePageToUnicode(GetVariableCaption(FSettings.Variable)) : QString());
}

void TFormEvCmd10150::ButtonVariableClick()
{
    // The picker's new names count whether or not it was confirmed, so the run is spelled out
    // here rather than through RunPicker, which reads back on OK only.
    auto form = std::make_unique<TFormSelVariable>(this);
    // Clears the global pointer on each way out, a throw included. It is declared after form and
    // so destroyed before it, which means FormSelVariable never points to a deleted picker.
    struct TRelease {
        ~TRelease() { FormSelVariable = nullptr; }
    } release;
    FormSelVariable = form.get();
    CenterOnOwner(form.get());
    // Set before the dialog runs so that it opens on the current variable.
    form->SelectedId = FSettings.Variable;
    if (ExecModal(*form) == QDialog::Accepted)
        FSettings.Variable = form->SelectedId;
    if (form->NamesChanged)
        DataBaseChanged = true;
    // Runs after a cancel too, since the variable shown may have been renamed.
    UpdateControls();
}

void TFormEvCmd10150::ButtonOkClick()
{
    LastNumberInput = FSettings;
    Lines->Clear();
    Lines->Add(EvCmd::InputNumber, 0, {}, {FSettings.Digits, FSettings.Variable});
}
