/*
 * Edits a damage command: four strength values set by dials, and an optional variable that
 * receives the result. The controls store into FValues, UpdateControls shows it, and ReadLine and
 * Params convert it from and to eight parameters in the same fixed order. The store flag governs
 * the variable in all three of these methods.
 */
#include "EvCmd10500.h"

#include "DialEdit.h"
#include "EvCmdCodes.h"
#include "PaintHelpers.h"
#include "TD_Event.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

TDamage LastDamage;

TFormEvCmd10500::TFormEvCmd10500(QWidget* Owner)
    : TFormEvCmdValues<TDamage>(Owner, EvCmd::TakeDamage, tr("Take Damage"), LastDamage)
{
    Target = AddHeroTarget(FValues.Target);
    auto* strength = new QGroupBox(tr("Damage"), this);
    auto* grid = new QGridLayout(strength);
    DialEdit1 = NewDial(1, 999, strength);
    DialEdit2 = NewDial(0, 100, strength);
    DialEdit3 = NewDial(0, 100, strength);
    DialEdit4 = NewDial(0, 10, strength);
    // The rows run in the order of the dials, P2 to P5.
    const std::pair<QString, TDialEdit*> rows[] = {{tr("Attack power"), DialEdit1},
                                                   {tr("Defence counts (%)"), DialEdit2},
                                                   {tr("Spirit counts (%)"), DialEdit3},
                                                   {tr("Variance"), DialEdit4}};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(rows[i].first, strength), i, 0);
        grid->addWidget(rows[i].second, i, 1);
    }
    Content->addWidget(strength);
    CheckBox1 = NewCheckBox(tr("Store the damage in a variable"), this);
    DashBox2 = new TEvCmdNumberBox(TNumberBoxKind::Variable, this);
    auto* store = new QGroupBox(tr("Result"), this);
    auto* column = new QVBoxLayout(store);
    column->addWidget(CheckBox1);
    column->addWidget(DashBox2);
    Content->addWidget(store);

    StoreOnChange(DialEdit1, FValues.Attack);
    StoreOnChange(DialEdit2, FValues.Defence);
    StoreOnChange(DialEdit3, FValues.Spirit);
    StoreOnChange(DialEdit4, FValues.Variance);
    StoreOnClick(CheckBox1, FValues.Store, true);
    StoreOnPicked(DashBox2, FValues.Variable);
}

void TFormEvCmd10500::FillLists()
{
    Target->FillHeroes();
}

void TFormEvCmd10500::ReadLine(const TTavEventScriptLine& Line)
{
    FValues.Target.Read(Line);
    FValues.Attack = Line.GetParam(2);
    FValues.Defence = Line.GetParam(3);
    FValues.Spirit = Line.GetParam(4);
    FValues.Variance = Line.GetParam(5);
    FValues.Store = Line.GetParam(6);
    // P7 is 0 when nothing is stored, so it is not read then; the variable keeps its earlier
    // number, ready for when the box is ticked.
    if (FValues.Store != 0)
        FValues.Variable = Line.GetParam(7);
}

void TFormEvCmd10500::UpdateControls()
{
    TUpdating updating(*this);
    Target->Refresh();
    DialEdit1->SetValue(FValues.Attack);
    DialEdit2->SetValue(FValues.Defence);
    DialEdit3->SetValue(FValues.Spirit);
    DialEdit4->SetValue(FValues.Variance);
    CheckBox1->setChecked(FValues.Store != 0);
    SetControlsEnabled(FValues.Store != 0, {DashBox2});
    // Without the flag the box is left disabled and its number is not refreshed.
    if (FValues.Store != 0)
        DashBox2->SetNumber(FValues.Variable);
}

std::vector<int32_t> TFormEvCmd10500::Params() const
{
    // The variable is written only with the flag: flag 1 and variable 20 end in 1, 20, while flag
    // 0 ends in 0, 0 whatever variable FValues still holds.
    return {FValues.Target.Kind, FValues.Target.Param(),
            FValues.Attack,      FValues.Defence,
            FValues.Spirit,      FValues.Variance,
            FValues.Store,       FValues.Store != 0 ? FValues.Variable : 0};
}
