/*
 * Edits an equipment change in which the operation decides what the later parameters mean.
 * ReadLine, UpdateControls and Params each branch on it: equipping uses the item fields, taking
 * off uses the slot. FValues holds both sets at once, so the set not in use survives a switch of
 * the operation on the form.
 */
#include "EvCmd10450.h"

#include "EvCmdCodes.h"
#include "EvCmdSelection.h"
#include "PaintHelpers.h"
#include "TD_DataBase.h"
#include "TD_Event.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

TEquipmentChange LastEquipmentChange;

TFormEvCmd10450::TFormEvCmd10450(QWidget* Owner)
    : TFormEvCmdValues<TEquipmentChange>(Owner, EvCmd::ChangeEquipment, tr("Change Equipment"),
                                         LastEquipmentChange)
{
    Target = AddHeroTarget(FValues.Target);
    Content->addWidget(NewRadioRow(tr("Operation"), {tr("Equip an item"), tr("Take equipment off")},
                                   OperationButtons, this));
    StoreOnChoose(OperationButtons, FValues.Operation, true);
    ItemGroup = AddSelection(tr("Item to equip"), Item, FValues.ItemKind, FValues.Item, FValues.ItemVariable);
    ComboBox2 = Item->ComboBox1;
    DashBox2 = Item->VariableBox;

    // Created in tag order; "all" stands first on the form.
    SlotGroup = new QGroupBox(tr("Slot to empty"), this);
    // A caption's position here is its tag, and the tag is what goes into P3, so a new order would
    // change what existing commands mean.
    const QStringList captions{tr("Weapon"), tr("Shield"),    tr("Armour"),
                               tr("Helmet"), tr("Accessory"), tr("All")};
    for (const QString& caption : captions)
        SlotButtons.Add(caption, SlotGroup);
    auto* grid = new QGridLayout(SlotGroup);
    // Maps grid cells to tags: cell 0 shows tag 5, and cell 4 shows tag 3, the helmet, in row 1,
    // column 1.
    const int order[] = {5, 0, 1, 2, 3, 4};
    for (int i = 0; i < 6; ++i)
        grid->addWidget(SlotButtons.Button(order[i]), i / 3, i % 3);
    Content->addWidget(SlotGroup);

    StoreOnChoose(SlotButtons, FValues.Slot);
}

void TFormEvCmd10450::FillLists()
{
    Target->FillHeroes();
    FillNames(ComboBox2, DbItem);
}

void TFormEvCmd10450::ReadLine(const TTavEventScriptLine& Line)
{
    FValues.Target.Read(Line);
    FValues.Operation = Line.GetParam(2);
    if (FValues.Operation == 0)
        ReadKindAndValue(Line, 3, FValues.ItemKind, FValues.Item, FValues.ItemVariable);
    else if (FValues.Operation == 1)
        FValues.Slot = Line.GetParam(3);
}

void TFormEvCmd10450::UpdateControls()
{
    TUpdating updating(*this);
    Target->Refresh();
    OperationButtons.SetChecked(FValues.Operation);
    const bool equip = FValues.Operation == 0;
    Item->RefreshKeepingId(FValues.ItemKind, FValues.Item, FValues.ItemVariable);
    // Follows the refresh so that it has the last word on these two controls.
    if (!equip)
        SetControlsEnabled(false, {Item->ComboBox1, Item->VariableBox});
    SetControlsEnabled(equip, {ItemGroup});
    SlotButtons.SetChecked(FValues.Slot);
    SetControlsEnabled(FValues.Operation == 1, {SlotGroup});
}

std::vector<int32_t> TFormEvCmd10450::Params() const
{
    // P3 and P4 start at 0, so taking off the armour ends in 1, 2, 0, and fixed item 7 ends in 0,
    // 0, 7.
    std::vector<int32_t> params{FValues.Target.Kind, FValues.Target.Param(), FValues.Operation, 0, 0};
    if (FValues.Operation == 0) {
        params[3] = FValues.ItemKind;
        params[4] = ValueOfKind(FValues.ItemKind, FValues.Item, FValues.ItemVariable);
    } else if (FValues.Operation == 1) {
        params[3] = FValues.Slot;
    }
    return params;
}
