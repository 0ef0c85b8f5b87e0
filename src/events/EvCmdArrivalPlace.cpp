/*
 * Edits the place and the arrival switch for two commands that differ only in a leading operation
 * parameter. FWithOperation says whether that parameter exists, and Adding tells whether the cell
 * and the switch matter. The remembered values come from FLast and go back to it, while FPlace is
 * set up anew by Restore and then overwritten by ReadLine when a line is edited.
 */
#include "EvCmdArrivalPlace.h"

#include "CodePage.h"
#include "DashBox.h"
#include "EvCmdSelection.h"
#include "PaintHelpers.h"
#include "TD_Event.h"
#include "TD_MapTree.h"

#include <QCheckBox>
#include <QGroupBox>

TFormEvCmdArrivalPlace::TFormEvCmdArrivalPlace(QWidget* Owner, int32_t Code, const QString& Title,
                                               bool WithOperation, TArrivalPlace& Last)
    : TFormEvCmdLine(Owner, Code, Title), FWithOperation(WithOperation), FLast(Last)
{
    if (WithOperation) {
        Content->addWidget(NewRadioRow(tr("Operation"), {tr("Add a destination"), tr("Remove a destination")},
                                       OperationButtons, this));
        StoreOnChoose(OperationButtons, FValues.Operation, true);
    }
    DashBox1 = new TDashBox(this);
    DashBox1->setMinimumWidth(
        DashBox1->fontMetrics().horizontalAdvance(QStringLiteral("0000:MMMMMMMMMMMMMMMM (000,000)")));
    PlaceGroup = NewRowGroup(tr("Place"), {DashBox1}, this);
    Content->addWidget(PlaceGroup);
    DashBox1->OnClick = [this](QObject*) { DashBox1Click(); };

    SwitchGroup = new QGroupBox(tr("On arrival"), this);
    auto* column = new QVBoxLayout(SwitchGroup);
    CheckBox1 = NewCheckBox(tr("Turn a switch on"), SwitchGroup);
    DashBox2 = new TEvCmdNumberBox(TNumberBoxKind::Switch, SwitchGroup);
    column->addWidget(CheckBox1);
    column->addWidget(DashBox2);
    Content->addWidget(SwitchGroup);
    StoreOnClick(CheckBox1, FValues.SwitchFlag, true);
    StoreOnPicked(DashBox2, FValues.Switch);
}

void TFormEvCmdArrivalPlace::Restore()
{
    FValues = FLast;
    FPlace = DefaultEvCmdPlace(Map, Event, MapTree);
    // Only the cell of the default place is kept; the map is the active one, or 0 without a map
    // tree or an active item.
    const TTavMapTreeItem* active = MapTree ? MapTree->GetActiveItem() : nullptr;
    FPlace.MapId = active ? active->Id : 0;
}

void TFormEvCmdArrivalPlace::ReadLine(const TTavEventScriptLine& Line)
{
    // The operation shifts the other parameters by one: the map id is P1 with it and P0 without
    // it, and the switch is P5 or P4.
    const int first = FWithOperation ? 1 : 0;
    if (FWithOperation)
        FValues.Operation = Line.GetParam(0);
    FPlace = {Line.GetParam(first), Line.GetParam(first + 1), Line.GetParam(first + 2)};
    // Adding looks at FValues.Operation, so the operation has to be read first. A removal leaves
    // the remembered switch values alone, and so does a cleared flag with the switch number.
    if (Adding()) {
        FValues.SwitchFlag = Line.GetParam(first + 3);
        if (FValues.SwitchFlag != 0)
            FValues.Switch = Line.GetParam(first + 4);
    }
}

void TFormEvCmdArrivalPlace::UpdateControls()
{
    TUpdating updating(*this);
    if (FWithOperation)
        OperationButtons.SetChecked(FValues.Operation);
    const bool adding = Adding();
    DashBox1->SetText(
        CodePageToUnicode(adding ? PlaceCaption(MapTree, FPlace) : MapCaption(MapTree, FPlace.MapId)));
    CheckBox1->setChecked(FValues.SwitchFlag != 0);
    SetControlsEnabled(adding, {SwitchGroup, CheckBox1});
    // The number box is usable only when a destination is added and the flag is set; otherwise it
    // keeps the number it showed last.
    const bool withSwitch = adding && FValues.SwitchFlag != 0;
    SetControlsEnabled(withSwitch, {DashBox2});
    if (withSwitch)
        DashBox2->SetNumber(FValues.Switch);
}

void TFormEvCmdArrivalPlace::DashBox1Click()
{
    TMapPickerSetup setup;
    setup.Caption = PlaceGroup->title();
    setup.ShowAreas = true;
    setup.CellRequired = Adding();
    setup.PresetCell = Adding();
    if (!RunMapPlacePicker(*this, setup, FPlace))
        return;
    // A removal names only a map, so the cell that came with the pick is dropped.
    if (!Adding())
        FPlace.X = FPlace.Y = 0;
    UpdateControls();
}

void TFormEvCmdArrivalPlace::Remember()
{
    // FLast refers to the object given to the constructor, which must outlive the dialog.
    FLast = FValues;
}

std::vector<int32_t> TFormEvCmdArrivalPlace::Params() const
{
    // Map 3, cell (10, 7) and switch 5 turned on give {3, 10, 7, 1, 5}, and with the add operation
    // in front {0, 3, 10, 7, 1, 5}. The switch number is written even when the flag is 0.
    std::vector<int32_t> params{FPlace.MapId, FPlace.X, FPlace.Y, FValues.SwitchFlag, FValues.Switch};
    if (FWithOperation)
        params.insert(params.begin(), FValues.Operation);
    return params;
}
