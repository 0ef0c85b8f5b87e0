/*
 * Supplies the controls with which command dialogs choose a switch or variable, a constant or
 * variable operand, and the target of a command. Number boxes run a modal picker and report
 * through OnPicked, radio groups report through OnChoose. TEvCmdTarget stores what they report in
 * its TEvCmdTargetValues and redraws itself from there in Refresh. Its constructor checks no radio
 * button, so Refresh has to run once before the target shows its values.
 */
#include "EvCmdOperand.h"

#include "CodePage.h"
#include "DataNames.h"
#include "DialEdit.h"
#include "FormPlacement.h"
#include "ModalDialogs.h"
#include "PaintHelpers.h"
#include "SelSwitch.h"
#include "TD_DataBase.h"
#include "TD_Event.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>
#include <memory>

TEvCmdNumberBox::TEvCmdNumberBox(TNumberBoxKind Kind, QWidget* Parent) : TDashBox(Parent), FKind(Kind)
{
    OnClick = [this](QObject*) { Pick(); };
    SetNumber(1);
}

void TEvCmdNumberBox::SetNumber(int32_t Number)
{
    FNumber = Number;
    SetText(CodePageToUnicode(FKind == TNumberBoxKind::Switch ? GetSwitchCaption(Number)
                                                              : GetVariableCaption(Number)));
}

namespace {

// The picker protocol, reading the names flag whatever the result.
template <class TForm>
bool RunNumberPicker(TForm*& Instance, QWidget* Owner, int32_t& Number, bool& NamesChanged)
{
    auto form = std::make_unique<TForm>(Owner);
    // Sets the form variable back to null on every way out, an exception included. It is declared
    // after the form, so the variable is cleared before the form is destroyed.
    struct TRelease {
        TForm*& Variable;
        ~TRelease() { Variable = nullptr; }
    } release{Instance};
    Instance = form.get();
    CenterOnOwner(form.get());
    form->SelectedId = Number;
    const bool ok = ExecModal(*form) == QDialog::Accepted;
    NamesChanged = form->NamesChanged;
    // After a cancel the caller's number stays as it was.
    if (ok)
        Number = form->SelectedId;
    return ok;
}

} // namespace

bool PickNumber(TNumberBoxKind Kind, QWidget* Owner, int32_t& Number, bool& NamesChanged)
{
    return Kind == TNumberBoxKind::Switch ? RunNumberPicker(FormSelSwitch, Owner, Number, NamesChanged)
                                          : RunNumberPicker(FormSelVariable, Owner, Number, NamesChanged);
}

bool TEvCmdNumberBox::Pick()
{
    QWidget* owner = window();
    int32_t number = FNumber;
    bool namesChanged = false;
    const bool ok = PickNumber(FKind, owner, number, namesChanged);
    if (ok)
        FNumber = number;
    // This runs after a cancel too, since names may have changed in the picker all the same. The
    // caption is not redrawn here; in TEvCmdTarget the handler does that through Refresh.
    if (OnPicked)
        OnPicked(namesChanged);
    return ok;
}

QRadioButton* TEvCmdRadioGroup::Add(const QString& Caption, QWidget* Parent)
{
    auto* button = new QRadioButton(Caption, Parent);
    // Radio buttons in different groups of one dialog never uncheck each other by themselves.
    button->setAutoExclusive(false);
    // The tag is the button's position, so the order of the Add calls fixes which value each
    // button stands for.
    const int tag = int(FButtons.size());
    FButtons.append(button);
    // The clicked signal comes from a click, not from setChecked. Without auto-exclusivity,
    // clicking a checked button unchecks it, and SetChecked puts the mark back. The lambda holds
    // the group's address, so the group must not move or die before its buttons.
    QObject::connect(button, &QRadioButton::clicked, button, [this, tag](bool) {
        SetChecked(tag);
        if (OnChoose)
            OnChoose(tag);
    });
    return button;
}

void TEvCmdRadioGroup::SetChecked(int Tag)
{
    // A tag that matches no button leaves them all unchecked. Signals are blocked so that showing
    // a value is not taken for a change.
    for (int i = 0; i < FButtons.size(); ++i) {
        const QSignalBlocker block(FButtons[i]);
        FButtons[i]->setChecked(i == Tag);
    }
}

TEvCmdOperand::TEvCmdOperand(const QString& ConstantCaption, const QString& VariableCaption, QWidget* Parent)
    : QWidget(Parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // The constant button gets tag 0 and the variable button tag 1. Refresh passes its Kind on as
    // a tag, so this order and the kind numbers belong together.
    grid->addWidget(Buttons.Add(ConstantCaption, this), 0, 0);
    FConstantRow = new QHBoxLayout;
    grid->addLayout(FConstantRow, 0, 1);
    grid->addWidget(Buttons.Add(VariableCaption, this), 1, 0);
    VariableBox = new TEvCmdNumberBox(TNumberBoxKind::Variable, this);
    grid->addWidget(VariableBox, 1, 1);
}

void TEvCmdOperand::AddConstantControl(QWidget* Control)
{
    Control->setParent(this);
    FConstantRow->addWidget(Control);
    // Joining this list is what lets Refresh enable the control only for the constant kind.
    FConstantControls.append(Control);
}

void TEvCmdOperand::Refresh(bool Enabled, int Kind, int32_t Variable)
{
    // The stored kind stays visible as the checked button even when the whole operand is disabled.
    Buttons.SetChecked(Kind);
    for (QRadioButton* button : Buttons.Buttons())
        button->setEnabled(Enabled);
    FConstantEnabled = Enabled && Kind == KindConstant;
    SetControlsEnabled(FConstantEnabled, FConstantControls);
    const bool variable = Enabled && Kind == KindVariable;
    SetControlsEnabled(variable, {VariableBox});
    if (variable)
        VariableBox->SetNumber(Variable);
}

void TEvCmdTargetValues::Read(const TTavEventScriptLine& Line)
{
    // The kind decides what parameter 1 means. A range of 5 to 8 sets Number and First to 5 and
    // Last to 8, so switching to a single number starts from 5. The indirect kind leaves those
    // three fields as they were.
    Kind = Line.GetParam(0);
    if (Kind == KindIndirect)
        Indirect = Line.GetParam(1);
    else {
        Number = Line.GetParam(1);
        First = Line.GetParam(1);
        Last = Line.GetParam(2);
    }
}

void TEvCmdTargetValues::Params(int32_t& P1, int32_t& P2) const
{
    // A single number is written as a range of one: 7 gives 7, 7. A range gives 5, 8, and indirect
    // variable 12 gives 12, 0. A kind that is none of these is written like a single number.
    P1 = Number;
    P2 = Number;
    if (Kind == KindRange) {
        P1 = First;
        P2 = Last;
    } else if (Kind == KindIndirect) {
        P1 = Indirect;
        P2 = 0;
    }
}

TEvCmdTarget::TEvCmdTarget(TNumberBoxKind Kind, const QStringList& Captions, TEvCmdTargetValues& Values,
                           QWidget* Parent)
    : QGroupBox(tr("Target"), Parent), FKind(Kind), FValues(Values)
{
    auto* grid = new QGridLayout(this);
    // The three Add calls give the tags 0, 1 and 2, which are stored unchanged as the kind. A
    // caption missing from the list becomes an empty string.
    grid->addWidget(Buttons.Add(Captions.value(0), this), 0, 0);
    NumberBox = new TEvCmdNumberBox(Kind, this);
    grid->addWidget(NumberBox, 0, 1, 1, 3);
    grid->addWidget(Buttons.Add(Captions.value(1), this), 1, 0);
    DialFirst = new TDialEdit(this);
    DialLast = new TDialEdit(this);
    grid->addWidget(DialFirst, 1, 1);
    grid->addWidget(new QLabel(tr("to"), this), 1, 2);
    grid->addWidget(DialLast, 1, 3);
    grid->addWidget(Buttons.Add(Captions.value(2), this), 2, 0);
    IndirectBox = new TEvCmdNumberBox(TNumberBoxKind::Variable, this);
    grid->addWidget(IndirectBox, 2, 1, 1, 3);

    Buttons.OnChoose = [this](int Tag) {
        if (Ignoring())
            return;
        // Refresh reads the kind to choose the enabled controls, so it is stored first.
        FValues.Kind = Tag;
        Refresh();
    };
    // Refresh sets the dials' limits and values as well, and changes made there must not flow back
    // into the stored range.
    DialFirst->OnChange = [this](QObject*) {
        if (!Ignoring())
            FValues.First = DialFirst->Value();
    };
    DialLast->OnChange = [this](QObject*) {
        if (!Ignoring())
            FValues.Last = DialLast->Value();
    };
    // Number refers to a field of FValues, not to a copy, so a pick lands directly in the stored
    // values. Box is captured by value because the parameter is gone when the callback runs.
    auto picked = [this](TEvCmdNumberBox* Box, int32_t& Number) {
        Box->OnPicked = [this, Box, &Number](bool NamesChanged) {
            Number = Box->Number();
            if (OnPicked)
                OnPicked(NamesChanged);
            // Redraws the caption even after a cancel, when the number is the same but its name
            // may not be.
            Refresh();
        };
    };
    picked(NumberBox, FValues.Number);
    picked(IndirectBox, FValues.Indirect);
}

void TEvCmdTarget::Refresh()
{
    // Restoring the earlier state instead of false keeps a nested call from ending the outer
    // refresh too soon.
    const bool was = FRefreshing;
    FRefreshing = true;
    Buttons.SetChecked(FValues.Kind);
    const TCatalog* catalog =
        FKind == TNumberBoxKind::Switch ? static_cast<const TCatalog*>(DbSwitch) : DbVariable;
    // A missing or empty catalog gives 1, so the dials' range from 1 up is never empty.
    const int maximum = std::max(catalog ? catalog->GetCount() : 0, 1);
    for (TDialEdit* dial : {DialFirst, DialLast}) {
        dial->SetMinValue(1);
        dial->SetMaxValue(maximum);
    }
    SetControlsEnabled(FValues.Kind == TEvCmdTargetValues::KindOne, {NumberBox});
    SetControlsEnabled(FValues.Kind == TEvCmdTargetValues::KindRange, {DialFirst, DialLast});
    SetControlsEnabled(FValues.Kind == TEvCmdTargetValues::KindIndirect, {IndirectBox});
    // Only the active kind's controls are loaded. The other numbers wait in FValues and appear
    // when their kind is chosen.
    if (FValues.Kind == TEvCmdTargetValues::KindOne)
        NumberBox->SetNumber(FValues.Number);
    else if (FValues.Kind == TEvCmdTargetValues::KindRange) {
        DialFirst->SetValue(FValues.First);
        DialLast->SetValue(FValues.Last);
    } else if (FValues.Kind == TEvCmdTargetValues::KindIndirect)
        IndirectBox->SetNumber(FValues.Indirect);
    FRefreshing = was;
}
