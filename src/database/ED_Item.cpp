/*
 * Edits one item record through groups of controls, of which those matching the item's kind are
 * visible. AddGroups creates the groups once, many of them at the same coordinates,
 * ConnectHandlers ties the controls to record fields, and UpdateControls derives visibility and
 * captions from the kind. LoadEntry fills the hidden groups too, so a change of kind needs no new
 * controls. The skill and the conditions are each shown by two controls over the same data, and
 * their handlers keep the pair in step. Record IDs start at 1 while list rows start at 0, so the
 * code converts between them in both directions.
 */
#include "ED_Item.h"

#include "AnimationPreview.h"
#include "CodePage.h"
#include "DashBox.h"
#include "DataNames.h"
#include "DialEdit.h"
#include "ED_FormParts.h"
#include "ED_PageParts.h"
#include "FormPlacement.h"
#include "FrameControls.h"
#include "ListControls.h"
#include "TD_DataBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

TDataListPosition EDItemListPosition;

namespace {

// The three columns below the first two rows.
constexpr int Column1 = 196;
// Each column starts 8 pixels after the end of the one before: 196 + 185 + 8 = 389, and 389 + 185
// + 8 = 582.
constexpr int Column2 = 389;
constexpr int Column3 = 582;
constexpr int ColumnWidth = 185;
constexpr int Top = 96;

// Both ends are included. UpdateControls passes -1 when there is no entry, which lies outside the
// ranges it asks for.
bool KindIn(int Kind, int First, int Last)
{
    return Kind >= First && Kind <= Last;
}

} // namespace

TFormEDItem::TFormEDItem(QWidget* Owner) : TDataListPage(Owner, *DbItem, ClipboardNumber, EDItemListPosition)
{
    setObjectName(QStringLiteral("FormEDItem"));
    OverEdit1 = AddNameEdit(this, 196, 8, 150);
    OverEdit2 = AddTextEdit(this, tr("Description:"), 354, 8, 272);
    // The row is stored as Kind, so this order is part of the data: 0 is a common item, 1 a
    // weapon, 2 to 5 the armour pieces, 6 medicine, 7 a book, 8 a seed, 9 a special item and 10 a
    // switch. UpdateControls compares against these numbers.
    ComboBox1 = AddComboBox(this, tr("Kind:"), 634, 8, 127,
                            {tr("Common item"), tr("Weapon"), tr("Shield"), tr("Armour"), tr("Helmet"),
                             tr("Accessory"), tr("Medicine"), tr("Book"), tr("Seed"), tr("Special item"),
                             tr("Switch")});
    DialEdit1 = AddDialEdit(this, tr("Price:"), 196, 52, 0, 999999, 80);
    // A plain widget around the box and its label, so that both are shown and hidden together.
    GroupUses = new QWidget(this);
    GroupUses->setGeometry(290, 52, 130, 39);
    // The row is the stored number of uses, with row 0 standing for unlimited: an item with Uses 3
    // selects "3 times".
    ComboBox2 = AddComboBox(
        GroupUses, tr("Uses:"), 0, 0, 130,
        {tr("Unlimited"), tr("Once"), tr("2 times"), tr("3 times"), tr("4 times"), tr("5 times")});
    // The groups come before the handlers, because ConnectHandlers attaches to controls that
    // AddGroups creates.
    AddGroups();
    ConnectHandlers();
    FinishCreate();
}

// Groups for different kinds overlap on purpose: the parameter, scope, book, seed, special and
// switch groups share the corner (Column1, Top). UpdateControls must keep groups that share a
// place from being visible together, so a new or moved group needs checking against its conditions
// too.
void TFormEDItem::AddGroups()
{
    // Equipment: parameter changes; weapons: hand, values, options, animation; armour options.
    GroupParameters = AddGroupBox(this, tr("Parameter changes"), Column1, Top, ColumnWidth, 104);
    DialEdit2 = AddDialEdit(GroupParameters, tr("Attack:"), 10, 18, -500, 500);
    DialEdit3 = AddDialEdit(GroupParameters, tr("Defence:"), 96, 18, -500, 500);
    DialEdit4 = AddDialEdit(GroupParameters, tr("Mind:"), 10, 60, -500, 500);
    DialEdit5 = AddDialEdit(GroupParameters, tr("Agility:"), 96, 60, -500, 500);

    // The weapon and the armour options both start at Top + 110, 6 pixels below the parameter
    // group of height 104. They can share the place because one belongs to kind 1 and the other to
    // kinds 2 to 5.
    GroupWeapon = AddGroupBox(this, tr("Weapon"), Column1, Top + 110, ColumnWidth, 180);
    RadioButton3 = AddRadioButton(GroupWeapon, tr("One hand"), 10, 18, 165);
    RadioButton4 = AddRadioButton(GroupWeapon, tr("Two hands"), 10, 40, 165);
    DialEdit6 = AddDialEdit(GroupWeapon, tr("MP cost:"), 10, 64, 0, 999);
    DialEdit7 = AddDialEdit(GroupWeapon, tr("Hit rate (%):"), 96, 64, 0, 100);
    DialEdit8 = AddDialEdit(GroupWeapon, tr("Critical bonus (%):"), 10, 106, 0, 100);

    GroupArmourOptions = AddGroupBox(this, tr("Options"), Column1, Top + 110, ColumnWidth, 112);
    CheckBox5 = AddCheckBox(GroupArmourOptions, tr("Prevent critical hits"), 10, 18, 170);
    CheckBox6 = AddCheckBox(GroupArmourOptions, tr("Raise evasion"), 10, 40, 170);
    CheckBox7 = AddCheckBox(GroupArmourOptions, tr("Halve MP cost"), 10, 62, 170);
    CheckBox8 = AddCheckBox(GroupArmourOptions, tr("No terrain damage"), 10, 84, 170);

    GroupAnimation = AddGroupBox(this, tr("Battle animation"), Column2, Top, ColumnWidth, 176);
    ComboBox4 = AddComboBox(GroupAnimation, QString(), 10, 20, 165);
    FillNameCombo(ComboBox4, DbAnimation);
    AnimationArea = new TAnimationPreview(GroupAnimation);
    AnimationArea->setObjectName(QStringLiteral("AnimationArea"));
    AnimationArea->setGeometry(12, 48, 160, 120);

    GroupWeaponOptions = AddGroupBox(this, tr("Options"), Column2, Top + 182, ColumnWidth, 112);
    CheckBox1 = AddCheckBox(GroupWeaponOptions, tr("Strike first"), 10, 18, 170);
    CheckBox2 = AddCheckBox(GroupWeaponOptions, tr("Attack twice"), 10, 40, 170);
    CheckBox3 = AddCheckBox(GroupWeaponOptions, tr("Attack all enemies"), 10, 62, 170);
    CheckBox4 = AddCheckBox(GroupWeaponOptions, tr("Ignore evasion"), 10, 84, 170);

    GroupChance = AddGroupBox(this, tr("Changing Chance"), Column2, Top + 300, ColumnWidth, 52);
    // Sets its range of 0 to 100 itself, since it does not come from AddDialEdit; the percent sign
    // stands to its right instead of a label above.
    DialEdit9 = new TDialEdit(GroupChance);
    DialEdit9->setGeometry(10, 20, 64, 22);
    DialEdit9->SetMinValue(0);
    DialEdit9->SetMaxValue(100);
    AddLabel(GroupChance, QStringLiteral("%"), 78, 23, 20);

    // Who may equip or use it, attributes and conditions.
    GroupHeroes = AddGroupBox(this, QString(), Column3, Top, 179, 154);
    MarkListBox1 = AddMarkList(GroupHeroes, QString(), 8, 18, 163, 128, true);
    FillNameMarks(MarkListBox1, DbPlayer);
    // These three groups stand in for two meanings. Their captions here are those of a weapon, and
    // UpdateControls swaps them for armour.
    GroupAttributes = AddGroupBox(this, tr("Attack Attribute"), Column3, Top + 160, 179, 100);
    MarkListBox2 = AddMarkList(GroupAttributes, QString(), 8, 18, 163, 74, true);
    FillNameMarks(MarkListBox2, DbAttrib);
    GroupConditions = AddGroupBox(this, tr("Change to condition"), Column3, Top + 266, 179, 111);
    MarkListBox3 = AddMarkList(GroupConditions, QString(), 8, 18, 163, 85, true);
    FillNameMarks(MarkListBox3, DbStatus);

    // Medicine.
    GroupMedicineScope = AddGroupBox(this, tr("Scope"), Column1, Top, ColumnWidth, 68);
    RadioButton5 = AddRadioButton(GroupMedicineScope, tr("One ally"), 10, 18, 165);
    RadioButton6 = AddRadioButton(GroupMedicineScope, tr("All allies"), 10, 40, 165);
    GroupRecovery = AddGroupBox(this, tr("Recovery"), Column1, Top + 74, ColumnWidth, 104);
    DialEditMedicine1 = AddDialEdit(GroupRecovery, tr("HP (%):"), 10, 18, 0, 100);
    DialEditMedicine2 = AddDialEdit(GroupRecovery, tr("HP points:"), 96, 18, 0, 999);
    DialEditMedicine3 = AddDialEdit(GroupRecovery, tr("MP (%):"), 10, 60, 0, 100);
    DialEditMedicine4 = AddDialEdit(GroupRecovery, tr("MP points:"), 96, 60, 0, 999);
    GroupMedicineOptions = AddGroupBox(this, tr("Options"), Column1, Top + 184, ColumnWidth, 68);
    CheckBox9 = AddCheckBox(GroupMedicineOptions, tr("Only on the map menu"), 10, 18, 170);
    CheckBox10 = AddCheckBox(GroupMedicineOptions, tr("Only for fallen heroes"), 10, 40, 170);
    // Takes the place of the weapon's animation group, which is hidden for medicine.
    GroupCure = AddGroupBox(this, tr("Cure condition"), Column2, Top, ColumnWidth, 200);
    MarkListBox4 = AddMarkList(GroupCure, QString(), 8, 18, 169, 174, true);
    FillNameMarks(MarkListBox4, DbStatus);

    // Books, seeds, special items and switch items.
    GroupBook = AddGroupBox(this, tr("Skill learned"), Column1, Top, ColumnWidth, 52);
    ComboBox5 = AddComboBox(GroupBook, QString(), 10, 20, 165);
    FillNameCombo(ComboBox5, DbSkill);
    GroupSeed = AddGroupBox(this, tr("Parameter changes"), Column1, Top, ColumnWidth, 146);
    const QString seedNames[6] = {tr("Max HP:"),  tr("Max MP:"), tr("Attack:"),
                                  tr("Defence:"), tr("Mind:"),   tr("Agility:")};
    // Two columns and three rows, filled row by row: i = 3 gives x = 10 + 86 = 96 and y = 18 + 42
    // = 60, the Defence field.
    for (int i = 0; i < 6; ++i)
        DialEditSeed[i] = AddDialEdit(GroupSeed, seedNames[i], 10 + 86 * (i % 2), 18 + 42 * (i / 2), -50, 50);
    GroupSpecial = AddGroupBox(this, tr("Skill invoked"), Column1, Top, ColumnWidth, 120);
    ComboBox6 = AddComboBox(GroupSpecial, QString(), 10, 20, 165);
    FillNameCombo(ComboBox6, DbSkill);
    AddLabel(GroupSpecial, tr("Use message:"), 10, 50, 165);
    RadioButton1 = AddRadioButton(GroupSpecial, tr("Like a common item"), 10, 68, 170);
    RadioButton2 = AddRadioButton(GroupSpecial, tr("As set in the skill"), 10, 90, 170);
    GroupSwitch = AddGroupBox(this, tr("Switch turned on"), Column1, Top, ColumnWidth, 122);
    DashBox4 = AddDashBox(GroupSwitch, QString(), 10, 20, 165);
    AddLabel(GroupSwitch, tr("Usable:"), 10, 50, 165);
    CheckBoxS1 = AddCheckBox(GroupSwitch, tr("On the map"), 10, 68, 165);
    CheckBoxS2 = AddCheckBox(GroupSwitch, tr("In battle"), 10, 90, 165);
}

// The handlers write through Entry() without a null check, so they rely on changes being reported
// while an entry is current.
void TFormEDItem::ConnectHandlers()
{
    OnNameChange(OverEdit1, NameBytes);
    OnTextChange(OverEdit2, DescriptionBytes, [this](const std::string& S) { Entry()->Description = S; });
    // Reloading fills the groups the new kind shows.
    OnComboChange(ComboBox1, [this](int V) {
        // The kind has to be stored before the reload, which would otherwise show the groups of
        // the old kind.
        Entry()->Kind = uint8_t(V);
        ReloadEntry();
    });
    OnDialChange(DialEdit1, [this](int V) { Entry()->Price = V; });
    OnComboChange(ComboBox2, [this](int V) { Entry()->Uses = V; });
    OnDialChange(DialEdit2, [this](int V) { Entry()->AttackChange = V; });
    OnDialChange(DialEdit3, [this](int V) { Entry()->DefenceChange = V; });
    OnDialChange(DialEdit4, [this](int V) { Entry()->MindChange = V; });
    OnDialChange(DialEdit5, [this](int V) { Entry()->AgilityChange = V; });
    OnRadioChange(HandButtons(), [this](int V) { Entry()->TwoHanded = uint8_t(V); });
    OnDialChange(DialEdit6, [this](int V) { Entry()->MPCost = V; });
    OnDialChange(DialEdit7, [this](int V) { Entry()->HitRate = V; });
    OnDialChange(DialEdit8, [this](int V) { Entry()->CriticalBonus = V; });
    OnComboChange(ComboBox4, [this](int V) {
        // Row 0 of the list is the animation with ID 1.
        Entry()->AnimationId = V + 1;
        AnimationArea->Restart(PreviewChoiceLeadIn);
    });
    OnCheckChange(CheckBox1, [this](bool On) { Entry()->FirstStrike = On; });
    OnCheckChange(CheckBox2, [this](bool On) { Entry()->AttackTwice = On; });
    OnCheckChange(CheckBox3, [this](bool On) { Entry()->AttackAll = On; });
    OnCheckChange(CheckBox4, [this](bool On) { Entry()->IgnoreEvasion = On; });
    OnCheckChange(CheckBox5, [this](bool On) { Entry()->PreventCritical = On; });
    OnCheckChange(CheckBox6, [this](bool On) { Entry()->RaiseEvasion = On; });
    OnCheckChange(CheckBox7, [this](bool On) { Entry()->HalfMPCost = On; });
    OnCheckChange(CheckBox8, [this](bool On) { Entry()->NoTerrainDamage = On; });
    OnRadioChange(ScopeButtons(), [this](int V) { Entry()->Scope = uint8_t(V); });
    OnDialChange(DialEditMedicine1, [this](int V) { Entry()->HPRecoveryRate = V; });
    OnDialChange(DialEditMedicine2, [this](int V) { Entry()->HPRecoveryPoints = V; });
    OnDialChange(DialEditMedicine3, [this](int V) { Entry()->MPRecoveryRate = V; });
    OnDialChange(DialEditMedicine4, [this](int V) { Entry()->MPRecoveryPoints = V; });
    OnCheckChange(CheckBox9, [this](bool On) { Entry()->FieldOnly = On; });
    OnCheckChange(CheckBox10, [this](bool On) { Entry()->DeadOnly = On; });
    // The order must match seedNames in AddGroups and seeds in LoadEntry. The three arrays are
    // linked by index alone, so a swap in one of them would store a gain in the wrong field.
    int32_t TTavItemItem::*seedFields[6] = {&TTavItemItem::MaxHPGain,  &TTavItemItem::MaxMPGain,
                                            &TTavItemItem::AttackGain, &TTavItemItem::DefenceGain,
                                            &TTavItemItem::MindGain,   &TTavItemItem::AgilityGain};
    // The member pointer is captured by value, because seedFields is gone by the time a dial
    // changes.
    for (int i = 0; i < 6; ++i)
        OnDialChange(DialEditSeed[i], [this, field = seedFields[i]](int V) { Entry()->*field = V; });
    OnRadioChange(MessageButtons(), [this](int V) { Entry()->UseMessage = uint8_t(V); });
    // The book's and the special item's skill share field 53.
    for (QComboBox* box : {ComboBox5, ComboBox6})
        OnComboChange(box, [this, other = box == ComboBox5 ? ComboBox6 : ComboBox5](int V) {
            // Row 0 is skill 1, as in LoadEntry.
            Entry()->SkillId = V + 1;
            // Loading is set while the other box is moved, so that this change can be told from
            // one made by the user. The guard clears the flag when the handler ends.
            TUpdatingGuard guard(Loading);
            SetComboRow(other, V);
        });
    OnCheckChange(CheckBoxS1, [this](bool On) { Entry()->UsableInField = On; });
    OnCheckChange(CheckBoxS2, [this](bool On) { Entry()->UsableInBattle = On; });
    OnMarksChange(
        MarkListBox1, [this](int Rows) { Entry()->SetHeroFlagCount(Rows); },
        [this](int Id, int Mark) { Entry()->SetHeroFlag(Id, Mark); });
    OnMarksChange(
        MarkListBox2, [this](int Rows) { Entry()->SetAttributeFlagCount(Rows); },
        [this](int Id, int Mark) { Entry()->SetAttributeFlag(Id, Mark); });
    // The weapon's and armour's conditions and the medicine's cured conditions are one array.
    for (TMarkListBox* list : {MarkListBox3, MarkListBox4}) {
        // Each list gets the other one as its partner, so a mark set in either is copied across.
        TMarkListBox* other = list == MarkListBox3 ? MarkListBox4 : MarkListBox3;
        OnMarksChange(
            list, [this](int Rows) { Entry()->SetConditionFlagCount(Rows); },
            [this, other](int Id, int Mark) {
                Entry()->SetConditionFlag(Id, Mark);
                // Id counts from 1 and rows from 0, so condition 3 is row 2 of the other list.
                // Without the copy, the hidden list would show an old mark once the kind changes.
                other->SetMark(Id - 1, Mark);
            });
    }
    OnDialChange(DialEdit9, [this](int V) { Entry()->ConditionChance = V; });
    DashBox4->OnClick = [this](QObject*) { DashBox4Click(); };
}

// The position in the list is the stored TwoHanded value: 0 for one hand, 1 for two. Loading and
// storing both use this list, so the order must not change.
std::vector<QAbstractButton*> TFormEDItem::HandButtons() const
{
    return {RadioButton3, RadioButton4};
}

// Position 0 is one ally and position 1 all allies, as stored in Scope.
std::vector<QAbstractButton*> TFormEDItem::ScopeButtons() const
{
    return {RadioButton5, RadioButton6};
}

// Position 0 uses the message of a common item and position 1 that of the skill, as stored in
// UseMessage.
std::vector<QAbstractButton*> TFormEDItem::MessageButtons() const
{
    return {RadioButton1, RadioButton2};
}

// Valid because the page is built on DbItem. The result is null when there is no current entry,
// which UpdateControls checks for.
TTavItemItem* TFormEDItem::Entry() const
{
    return static_cast<TTavItemItem*>(CurrentEntry);
}

// Copies the whole record into the controls, whatever its kind, and needs a current entry. Beyond
// showing values it can also write: animation and skill IDs past the end of their lists are set to
// 1 in the record.
void TFormEDItem::LoadEntry()
{
    TTavItemItem& it = *Entry();
    SetText(OverEdit1, it.Name);
    SetText(OverEdit2, it.Description);
    SetComboRow(ComboBox1, it.Kind);
    DialEdit1->SetValue(it.Price);
    SetComboRow(ComboBox2, it.Uses);
    DialEdit2->SetValue(it.AttackChange);
    DialEdit3->SetValue(it.DefenceChange);
    DialEdit4->SetValue(it.MindChange);
    DialEdit5->SetValue(it.AgilityChange);
    SetRadio(HandButtons(), it.TwoHanded);
    DialEdit6->SetValue(it.MPCost);
    DialEdit7->SetValue(it.HitRate);
    DialEdit8->SetValue(it.CriticalBonus);
    // Corrections of values beyond their lists are no change.
    if (it.Kind == TTavItemItem::ikWeapon && it.AnimationId > ComboBox4->count())
        it.AnimationId = 1;
    // With 20 animations in the list, a weapon with ID 25 has just been set to 1 and selects row
    // 0. Other kinds keep their stored ID, since they do not show this box.
    SetComboRow(ComboBox4, it.AnimationId - 1);
    CheckBox1->setChecked(it.FirstStrike != 0);
    CheckBox2->setChecked(it.AttackTwice != 0);
    CheckBox3->setChecked(it.AttackAll != 0);
    CheckBox4->setChecked(it.IgnoreEvasion != 0);
    CheckBox5->setChecked(it.PreventCritical != 0);
    CheckBox6->setChecked(it.RaiseEvasion != 0);
    CheckBox7->setChecked(it.HalfMPCost != 0);
    CheckBox8->setChecked(it.NoTerrainDamage != 0);
    SetRadio(ScopeButtons(), it.Scope);
    DialEditMedicine1->SetValue(it.HPRecoveryRate);
    DialEditMedicine2->SetValue(it.HPRecoveryPoints);
    DialEditMedicine3->SetValue(it.MPRecoveryRate);
    DialEditMedicine4->SetValue(it.MPRecoveryPoints);
    CheckBox9->setChecked(it.FieldOnly != 0);
    CheckBox10->setChecked(it.DeadOnly != 0);
    // Same order as seedFields in ConnectHandlers and the labels in AddGroups.
    const int32_t seeds[6] = {it.MaxHPGain,   it.MaxMPGain, it.AttackGain,
                              it.DefenceGain, it.MindGain,  it.AgilityGain};
    for (int i = 0; i < 6; ++i)
        DialEditSeed[i]->SetValue(seeds[i]);
    SetRadio(MessageButtons(), it.UseMessage);
    if (it.SkillId > ComboBox5->count())
        it.SkillId = 1;
    // Both boxes are filled from DbSkill, so one check against ComboBox5 covers the two of them.
    // Unlike the animation, the skill ID is corrected for every kind.
    SetComboRow(ComboBox5, it.SkillId - 1);
    SetComboRow(ComboBox6, it.SkillId - 1);
    CheckBoxS1->setChecked(it.UsableInField != 0);
    CheckBoxS2->setChecked(it.UsableInBattle != 0);
    // Row i shows the flag of record i + 1, here and in the loops below.
    for (int i = 0; i < MarkListBox1->count(); ++i)
        MarkListBox1->SetMark(i, it.GetHeroFlag(i + 1));
    for (int i = 0; i < MarkListBox2->count(); ++i)
        MarkListBox2->SetMark(i, it.GetAttributeFlag(i + 1));
    // One loop is enough for both lists, as each is filled from DbStatus and so has the same rows.
    for (int i = 0; i < MarkListBox3->count(); ++i) {
        MarkListBox3->SetMark(i, it.GetConditionFlag(i + 1));
        MarkListBox4->SetMark(i, it.GetConditionFlag(i + 1));
    }
    DialEdit9->SetValue(it.ConditionChance);
    // Uses another lead-in than the one for choosing an animation from the list.
    AnimationArea->Restart(PreviewOpeningLeadIn);
}

// Works without an entry as well: the kind is then -1, which hides the groups, and the switch text
// and the animation are emptied. Common items, kind 0, match none of the conditions either and
// show just the fields of the top rows.
void TFormEDItem::UpdateControls()
{
    const TTavItemItem* it = Entry();
    const int k = it ? it->Kind : -1;
    GroupUses->setVisible(KindIn(k, 6, 10));
    // Switch items, kind 10, have a number of uses but no list of heroes.
    GroupHeroes->setVisible(KindIn(k, 1, 9));
    GroupParameters->setVisible(KindIn(k, 1, 5));
    GroupAnimation->setVisible(k == 1);
    GroupWeapon->setVisible(k == 1);
    GroupWeaponOptions->setVisible(k == 1);
    GroupArmourOptions->setVisible(KindIn(k, 2, 5));
    GroupAttributes->setVisible(KindIn(k, 1, 5));
    GroupConditions->setVisible(KindIn(k, 1, 5));
    GroupChance->setVisible(KindIn(k, 1, 5));
    GroupMedicineScope->setVisible(k == 6);
    GroupRecovery->setVisible(k == 6);
    GroupCure->setVisible(k == 6);
    GroupMedicineOptions->setVisible(k == 6);
    GroupBook->setVisible(k == 7);
    GroupSeed->setVisible(k == 8);
    GroupSpecial->setVisible(k == 9);
    GroupSwitch->setVisible(k == 10);

    // One list of heroes serves equipment and usable items, so its caption follows the kind.
    GroupHeroes->SetCaption(KindIn(k, 1, 5) ? tr("The hero who can equip it")
                                            : tr("The hero who can use it"));
    // A weapon and armour share these controls and the fields behind them; just the meaning
    // differs, from inflicting a condition to preventing it. Other kinds hide the three groups, so
    // their captions can stay as they are.
    if (k == 1) {
        GroupAttributes->SetCaption(tr("Attack Attribute"));
        GroupConditions->SetCaption(tr("Change to condition"));
        GroupChance->SetCaption(tr("Changing Chance"));
    } else if (KindIn(k, 2, 5)) {
        GroupAttributes->SetCaption(tr("Defense Attribute"));
        GroupConditions->SetCaption(tr("Prevent condition"));
        GroupChance->SetCaption(tr("Prevent Chance"));
    }
    // The lookup runs last, after the entry and the switch list are known to exist. A SwitchId
    // without a record leaves the box blank.
    const bool switchExists = it && DbSwitch && DbSwitch->GetById(it->SwitchId);
    DashBox4->SetText(switchExists ? CodePageToUnicode(GetSwitchCaption(it->SwitchId)) : QString());
    // The preview follows AnimationId on each update; null is passed when there is no entry or no
    // animation list.
    AnimationArea->SetAnimation(it && DbAnimation ? DbAnimation->GetById(it->AnimationId) : nullptr);
}

// The check comes first because Entry() would be null without a current entry.
void TFormEDItem::DashBox4Click()
{
    if (CurrentEntry)
        EditSwitchField(*this, Entry()->SwitchId);
}
