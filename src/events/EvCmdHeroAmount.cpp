/*
 * Builds one dialog out of a form description, so the commands it serves differ only in title,
 * operations, amount limit, ability and option. The controls edit the working values in FValues;
 * ReadLine fills these from the line and Params writes them back in the same order. The ability
 * and option controls exist only when the form asks for them, so later methods test HasAbility or
 * the null pointer before touching them.
 */
#include "EvCmdHeroAmount.h"

#include "DialEdit.h"
#include "EvCmdSelection.h"
#include "PaintHelpers.h"
#include "TD_Event.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>

TFormEvCmdHeroAmount::TFormEvCmdHeroAmount(QWidget* Owner, int32_t Code, THeroAmountChange& Last,
                                           const THeroAmountForm& Form)
    : TFormEvCmdValues<THeroAmountChange>(Owner, Code, Form.Title, Last), FForm(Form)
{
    Target = AddHeroTarget(FValues.Target);
    Content->addWidget(NewRadioRow(tr("Operation"), Form.Operations, OperationButtons, this));
    // Refreshes on each choice because the operation decides whether the option is enabled.
    StoreOnChoose(OperationButtons, FValues.Operation, true);
    if (Form.HasAbility) {
        ComboBox2 = new QComboBox(this);
        ComboBox2->addItems(
            {tr("Maximum HP"), tr("Maximum MP"), tr("Attack"), tr("Defence"), tr("Spirit"), tr("Agility")});
        Content->addWidget(NewRowGroup(tr("Ability"), {ComboBox2}, this));
        StoreOnSelect(ComboBox2, FValues.Ability, 0);
    }
    AddDialOperand(tr("Amount"), 1, Form.MaxAmount, Amount, DialEdit1, FValues.AmountKind, FValues.Amount,
                   FValues.AmountVariable);
    DashBox2 = Amount->VariableBox;
    if (!Form.OptionCaption.isEmpty()) {
        CheckBox1 = NewCheckBox(Form.OptionCaption, this);
        OptionGroup = NewRowGroup(tr("Option"), {CheckBox1}, this);
        Content->addWidget(OptionGroup);
        StoreOnClick(CheckBox1, FValues.Option);
    }
}

void TFormEvCmdHeroAmount::FillLists()
{
    Target->FillHeroes();
}

void TFormEvCmdHeroAmount::ReadLine(const TTavEventScriptLine& Line)
{
    FValues.Target.Read(Line);
    FValues.Operation = Line.GetParam(2);
    // Index of the next parameter, since the optional ability shifts what follows: the amount kind
    // is at 3 without it and at 4 with it.
    int next = 3;
    if (FForm.HasAbility)
        FValues.Ability = Line.GetParam(next++);
    ReadKindAndValue(Line, next, FValues.AmountKind, FValues.Amount, FValues.AmountVariable);
    // The kind and its value take two places, so the option is at 5, or at 6 with an ability.
    if (CheckBox1)
        FValues.Option = Line.GetParam(next + 2);
}

void TFormEvCmdHeroAmount::UpdateControls()
{
    TUpdating updating(*this);
    Target->Refresh();
    OperationButtons.SetChecked(FValues.Operation);
    // An ability outside the list shows as no selection, while the value itself stays and is
    // written back on OK.
    if (ComboBox2)
        ComboBox2->setCurrentIndex(
            FValues.Ability >= 0 && FValues.Ability < ComboBox2->count() ? FValues.Ability : -1);
    RefreshDialOperand(Amount, DialEdit1, FValues.AmountKind, FValues.Amount, FValues.AmountVariable);
    if (CheckBox1) {
        // A disabled option keeps its state, and OK writes it whatever the operation.
        SetControlsEnabled(FValues.Operation == FForm.OptionOperation, {OptionGroup, CheckBox1});
        CheckBox1->setChecked(FValues.Option != 0);
    }
}

std::vector<int32_t> TFormEvCmdHeroAmount::Params() const
{
    std::vector<int32_t> params{FValues.Target.Kind, FValues.Target.Param(), FValues.Operation};
    if (FForm.HasAbility)
        params.push_back(FValues.Ability);
    params.push_back(FValues.AmountKind);
    params.push_back(ValueOfKind(FValues.AmountKind, FValues.Amount, FValues.AmountVariable));
    if (CheckBox1)
        params.push_back(FValues.Option);
    return params;
}
