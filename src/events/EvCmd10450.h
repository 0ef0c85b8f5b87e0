// Change equipment: the hero target, then either equip an item (a fixed item of the items part
// or the one whose id a variable holds) or take off the equipment of a slot. Five parameters:
// P0, P1 the target; P2 the operation (0 equip, 1 take off); for equip P3 the item kind (0 fixed,
// 1 variable) and P4 the item id or variable number; for take off P3 the slot (0 weapon,
// 1 shield, 2 armour, 3 helmet, 4 accessory, 5 all) and P4 0.
#pragma once

#include "EvCmdHeroTarget.h"
#include "EvCmdLineForm.h"

class QGroupBox;
class TEvCmdSelection;

struct TEquipmentChange {
    static constexpr int32_t SlotAll = 5;
    THeroTarget Target;
    int32_t Operation = 0;
    int32_t ItemKind = 0;
    int32_t Item = 1;
    int32_t ItemVariable = 1;
    int32_t Slot = SlotAll;
};
extern TEquipmentChange LastEquipmentChange;

class TFormEvCmd10450 : public TFormEvCmdValues<TEquipmentChange> {
    Q_OBJECT
public:
    explicit TFormEvCmd10450(QWidget* Owner);

    TEvCmdHeroTarget* Target;
    TEvCmdRadioGroup OperationButtons;
    QGroupBox* ItemGroup;
    TEvCmdSelection* Item;
    QComboBox* ComboBox2;      // the item list
    TEvCmdNumberBox* DashBox2; // the item variable
    QGroupBox* SlotGroup;
    TEvCmdRadioGroup SlotButtons; // tags 0 weapon to 4 accessory, 5 all (shown first)

    void UpdateControls() override;

protected:
    void FillLists() override;
    void ReadLine(const TTavEventScriptLine& Line) override;
    std::vector<int32_t> Params() const override;
};
