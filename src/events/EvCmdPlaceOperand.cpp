/*
 * Converts a place between command parameters and editable values, and shows those values in a
 * group box. The group holds a reference to the dialog's values: its handlers store a choice there
 * first and then call OnChange, from which the dialog can call Refresh. The values must therefore
 * outlive the group.
 */
#include "EvCmdPlaceOperand.h"

#include "CodePage.h"
#include "EvCmdBase.h"
#include "PaintHelpers.h"
#include "TD_Event.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

void TEvCmdPlaceValues::Read(const TTavEventScriptLine& Line, int Index, bool WithMap)
{
    Kind = Line.GetParam(Index);
    const int first = WithMap ? 0 : 1;
    for (int i = first; i < 3; ++i) {
        // With a map, i = 0 reads Index + 1 into the map id. Without one the loop starts at 1, so
        // Index + 1 goes to x and Index + 2 to y. The values of the kind not chosen keep what they
        // held before.
        const int32_t value = Line.GetParam(Index + 1 + i - first);
        if (Kind == Direct)
            (i == 0 ? Place.MapId : i == 1 ? Place.X : Place.Y) = value;
        else if (Kind == FromVariables)
            Variables[size_t(i)] = value;
    }
}

std::vector<int32_t> TEvCmdPlaceValues::Params(bool WithMap) const
{
    std::vector<int32_t> params{Kind};
    const int first = WithMap ? 0 : 1;
    for (int i = first; i < 3; ++i) {
        // The zero stays for a kind that is neither direct nor from variables, so the count is the
        // same for every kind: four parameters with a map, three without.
        int32_t value = 0;
        if (Kind == Direct)
            value = i == 0 ? Place.MapId : i == 1 ? Place.X : Place.Y;
        else if (Kind == FromVariables)
            value = Variables[size_t(i)];
        params.push_back(value);
    }
    return params;
}

void TEvCmdPlaceValues::RestoreVariables(bool WithMap)
{
    // A command without a map id leaves slot 0 at its own value, and RememberVariables likewise
    // leaves the shared map variable untouched.
    if (WithMap)
        Variables[0] = SharedPlaceMapVariable;
    Variables[1] = SharedPlaceXVariable;
    Variables[2] = SharedPlaceYVariable;
}

void TEvCmdPlaceValues::RememberVariables(bool WithMap) const
{
    if (WithMap)
        SharedPlaceMapVariable = Variables[0];
    SharedPlaceXVariable = Variables[1];
    SharedPlaceYVariable = Variables[2];
}

TEvCmdPlaceOperand::TEvCmdPlaceOperand(const QString& Title, TEvCmdPlaceValues& Values, bool WithMap,
                                       bool WithKind, QWidget* Parent)
    : QGroupBox(Title, Parent), FValues(Values), FWithMap(WithMap), FWithKind(WithKind)
{
    auto* grid = new QGridLayout(this);
    int row = 0;
    if (WithKind) {
        grid->addWidget(Buttons.Add(tr("Given directly"), this), row, 0);
        DashBox1 = new TDashBox(this);
        DashBox1->setMinimumWidth(
            DashBox1->fontMetrics().horizontalAdvance(QStringLiteral("0000:MMMMMMMMMMMM (000,000)")));
        grid->addWidget(DashBox1, row++, 1);
        grid->addWidget(Buttons.Add(tr("From variables"), this), row++, 0, 1, 2);
        DashBox1->OnClick = [this](QObject*) {
            if (OnPickPlace)
                OnPickPlace();
        };
        // Both guards keep a button checked by code from counting as a choice. The tag goes into
        // Kind unchanged, so the buttons' tags have to equal Direct and FromVariables.
        Buttons.OnChoose = [this](int Tag) {
            if (FRefreshing || (Updating && Updating()))
                return;
            FValues.Kind = Tag;
            if (OnChange)
                OnChange(false);
        };
    }
    VariableGroup = new QWidget(this);
    auto* variables = new QGridLayout(VariableGroup);
    variables->setContentsMargins(WithKind ? 24 : 0, 0, 0, 0);
    const QString captions[] = {tr("Map id"), tr("X"), tr("Y")};
    // Without a map, slot 0 of the labels and boxes stays null, and later loops have to test for
    // it.
    for (int i = WithMap ? 0 : 1; i < 3; ++i) {
        VariableLabels[size_t(i)] = new QLabel(captions[i], VariableGroup);
        auto* box = new TEvCmdNumberBox(TNumberBoxKind::Variable, VariableGroup);
        VariableBoxes[size_t(i)] = box;
        variables->addWidget(VariableLabels[size_t(i)], i, 0);
        variables->addWidget(box, i, 1);
        box->OnPicked = [this, box, i](bool NamesChanged) {
            // Stored before OnChange, because the refresh it leads to writes the stored number
            // back into the box.
            FValues.Variables[size_t(i)] = box->Number();
            if (OnChange)
                OnChange(NamesChanged);
        };
    }
    variables->setColumnStretch(1, 1);
    grid->addWidget(VariableGroup, row, 0, 1, 2);
    grid->setColumnStretch(1, 1);
}

void TEvCmdPlaceOperand::Refresh(const TTavMapTree* MapTree)
{
    // The earlier state is put back at the end, so a nested call does not lift the guard of the
    // outer one.
    const bool was = FRefreshing;
    FRefreshing = true;
    // Without kind buttons the variables are the only choice, so Kind is ignored.
    const bool variables = !FWithKind || FValues.Kind == TEvCmdPlaceValues::FromVariables;
    if (FWithKind) {
        Buttons.SetChecked(FValues.Kind);
        const bool direct = FValues.Kind == TEvCmdPlaceValues::Direct;
        SetControlsEnabled(direct, {DashBox1});
        // For any other kind the box keeps its last caption and is only disabled.
        if (direct)
            DashBox1->SetText(CodePageToUnicode(FWithMap ? PlaceCaption(MapTree, FValues.Place)
                                                         : CellCaption(FValues.Place.X, FValues.Place.Y)));
    }
    QList<QWidget*> controls{VariableGroup};
    for (size_t i = 0; i < 3; ++i)
        if (VariableBoxes[i])
            controls << VariableLabels[i] << VariableBoxes[i];
    SetControlsEnabled(variables, controls);
    if (variables)
        for (size_t i = 0; i < 3; ++i)
            if (VariableBoxes[i])
                VariableBoxes[i]->SetNumber(FValues.Variables[i]);
    FRefreshing = was;
}
