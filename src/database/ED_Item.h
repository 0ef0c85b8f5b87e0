// The items page of the database window. One record type serves every kind of item; the kind
// decides which groups of controls are shown, and a weapon shows its battle animation preview.
#pragma once

#include "ED_DataBasePage.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QRadioButton;
class TAnimationPreview;
class TDashBox;
class TFakeGroupBox;
class TTavItemItem;

extern TDataListPosition EDItemListPosition;

// One page object serves every item record: the controls are created once and refilled when
// another entry is loaded. To add a field, give it a control in AddGroups, a handler in
// ConnectHandlers and a line in LoadEntry.
class TFormEDItem : public TDataListPage {
    Q_OBJECT
public:
    static constexpr unsigned ClipboardNumber = 576;
    // Limits in bytes, not characters: a double-byte character uses up two.
    static constexpr int NameBytes = 20;
    static constexpr int DescriptionBytes = 50;
    explicit TFormEDItem(QWidget* Owner);

    TOverEdit* OverEdit1;
    TOverEdit* OverEdit2;
    QComboBox* ComboBox1;
    TDialEdit* DialEdit1;
    QComboBox* ComboBox2;
    TDialEdit* DialEdit2;
    TDialEdit* DialEdit3;
    TDialEdit* DialEdit4;
    TDialEdit* DialEdit5;
    // The number suffixes do not follow the layout: 3 and 4 choose the hand, 5 and 6 the scope, 1
    // and 2 the use message.
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton4;
    TDialEdit* DialEdit6;
    TDialEdit* DialEdit7;
    TDialEdit* DialEdit8;
    QComboBox* ComboBox4;
    TAnimationPreview* AnimationArea;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox4;
    QCheckBox* CheckBox5;
    QCheckBox* CheckBox6;
    QCheckBox* CheckBox7;
    QCheckBox* CheckBox8;
    QRadioButton* RadioButton5;
    QRadioButton* RadioButton6;
    TDialEdit* DialEditMedicine1;
    TDialEdit* DialEditMedicine2;
    TDialEdit* DialEditMedicine3;
    TDialEdit* DialEditMedicine4;
    QCheckBox* CheckBox9;
    QCheckBox* CheckBox10;
    // Max HP, max MP, attack, defence, mind and agility, in that order.
    TDialEdit* DialEditSeed[6];
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    // The book's and the special item's view of one SkillId; a change in either moves the other.
    QComboBox* ComboBox5;
    QComboBox* ComboBox6;
    TDashBox* DashBox4;
    QCheckBox* CheckBoxS1;
    QCheckBox* CheckBoxS2;
    TMarkListBox* MarkListBox1;
    TMarkListBox* MarkListBox2;
    // Conditions inflicted or prevented by equipment.
    TMarkListBox* MarkListBox3;
    // Conditions cured by medicine, kept in the same flags as MarkListBox3.
    TMarkListBox* MarkListBox4;
    TDialEdit* DialEdit9;

    // The groups whose visibility follows the kind.
    QWidget* GroupUses;
    TFakeGroupBox* GroupHeroes;
    TFakeGroupBox* GroupParameters;
    TFakeGroupBox* GroupAnimation;
    TFakeGroupBox* GroupWeapon;
    TFakeGroupBox* GroupWeaponOptions;
    TFakeGroupBox* GroupArmourOptions;
    TFakeGroupBox* GroupAttributes;
    TFakeGroupBox* GroupConditions;
    TFakeGroupBox* GroupChance;
    TFakeGroupBox* GroupMedicineScope;
    TFakeGroupBox* GroupRecovery;
    TFakeGroupBox* GroupCure;
    TFakeGroupBox* GroupMedicineOptions;
    TFakeGroupBox* GroupBook;
    TFakeGroupBox* GroupSeed;
    TFakeGroupBox* GroupSpecial;
    TFakeGroupBox* GroupSwitch;

    // Null when no entry is current.
    TTavItemItem* Entry() const;
    // Decides visibility, captions, the switch text and the previewed animation.
    void UpdateControls() override;
    void DashBox4Click();

protected:
    // Requires a current entry.
    void LoadEntry() override;

private:
    void AddGroups();
    void ConnectHandlers();
    // In these three lists the position of a button is the value stored in the record.
    std::vector<QAbstractButton*> HandButtons() const;
    std::vector<QAbstractButton*> ScopeButtons() const;
    std::vector<QAbstractButton*> MessageButtons() const;
};
