/*
 * Keeps a hero target as a kind plus a hero and a variable, and edits it in place through a
 * reference, so the values must outlive the group. Handlers store what the user changes, and
 * Refresh shows the values. FRefreshing, together with the dialog's Updating check, stops changes
 * made by the program from being stored as if the user had made them.
 */
#include "EvCmdHeroTarget.h"

#include "EvCmdSelection.h"
#include "PaintHelpers.h"
#include "TD_DataBase.h"
#include "TD_Event.h"

#include <QComboBox>
#include <QGridLayout>
#include <QRadioButton>

void THeroTarget::Read(const TTavEventScriptLine& Line, int Index)
{
    Kind = Line.GetParam(Index);
    // Only the value the kind uses is replaced; the other keeps what it held, so switching the
    // kind in the dialog finds it.
    if (Kind == FixedHero)
        Hero = Line.GetParam(Index + 1);
    else if (Kind == HeroVariable)
        Variable = Line.GetParam(Index + 1);
}

int32_t THeroTarget::Param() const
{
    if (Kind == FixedHero)
        return Hero;
    if (Kind == HeroVariable)
        return Variable;
    return 0;
}

TEvCmdHeroTarget::TEvCmdHeroTarget(THeroTarget& Values, QWidget* Parent)
    : QGroupBox(tr("Target"), Parent), FValues(Values)
{
    auto* grid = new QGridLayout(this);
    grid->addWidget(Buttons.Add(tr("Whole party"), this), 0, 0, 1, 2);
    grid->addWidget(Buttons.Add(tr("Hero"), this), 1, 0);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setMinimumContentsLength(16);
    grid->addWidget(ComboBox1, 1, 1);
    grid->addWidget(Buttons.Add(tr("Hero in variable"), this), 2, 0);
    DashBox1 = new TEvCmdNumberBox(TNumberBoxKind::Variable, this);
    grid->addWidget(DashBox1, 2, 1);
    grid->setColumnStretch(1, 1);

    Buttons.OnChoose = [this](int Tag) {
        if (Ignoring())
            return;
        FValues.Kind = Tag;
        Refresh();
    };
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int Index) {
        if (!Ignoring() && Index >= 0)
            FValues.Hero = Index + 1;
    });
    DashBox1->OnPicked = [this](bool NamesChanged) {
        FValues.Variable = DashBox1->Number();
        // A set OnPicked takes over the refresh: the dialog's own update is expected to call
        // Refresh.
        if (OnPicked)
            OnPicked(NamesChanged);
        Refresh();
    };
}

void TEvCmdHeroTarget::FillHeroes()
{
    // The earlier flag is put back at the end, so a nested call does not end the ignoring for its
    // caller.
    const bool was = FRefreshing;
    FRefreshing = true;
    FillNames(ComboBox1, DbPlayer);
    FRefreshing = was;
}

void TEvCmdHeroTarget::Refresh()
{
    const bool was = FRefreshing;
    FRefreshing = true;
    Buttons.SetChecked(FValues.Kind);
    SetControlsEnabled(FValues.Kind == THeroTarget::FixedHero, {ComboBox1});
    SetControlsEnabled(FValues.Kind == THeroTarget::HeroVariable, {DashBox1});
    if (FValues.Kind == THeroTarget::FixedHero)
        SelectEntryOfId(ComboBox1, FValues.Hero);
    else if (FValues.Kind == THeroTarget::HeroVariable)
        DashBox1->SetNumber(FValues.Variable);
    FRefreshing = was;
}
