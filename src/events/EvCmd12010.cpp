/*
 * Edits a conditional branch: parameter 0 picks one of ten kinds and so decides what parameters 1
 * to 4 mean, and parameter 5 is the else flag. ReadLine fills the fields of that kind in FValues,
 * UpdateControls enables and fills its controls, and Params writes the fields back to the same
 * positions. KindFields serves both reading and writing for the simple kinds. For a hero, a second
 * dialog edits the sub-condition and hands back a kind, a value and a name on OK.
 */
#include "EvCmd12010.h"

#include "CodePage.h"
#include "DashBox.h"
#include "DataNames.h"
#include "DialEdit.h"
#include "EvCmdCodes.h"
#include "EvCmdMapEvents.h"
#include "EvCmdMessageParts.h"
#include "EvCmdSelection.h"
#include "FormPlacement.h"
#include "ModalDialogs.h"
#include "PaintHelpers.h"
#include "TD_DataBase.h"
#include "TD_Event.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

TBranchValues LastBranch;
THeroConditionValues LastHeroCondition;

namespace {

// These values are stored as parameter 0 and also index the kind buttons and the table in
// KindFields, so their order must not change. Kinds below kItem are on the first page.
enum TBranchKind {
    kSwitch,
    kVariable,
    kTimer,
    kMoney,
    kItem,
    kHero,
    kCharacter,
    kVehicle,
    kActionKey,
    kMusic
};
// Stored as parameter 2 of the hero kind. The second dialog also uses the value as button tag,
// grid row and index into FControls.
enum THeroKind { hkInParty, hkName, hkLevel, hkHP, hkSkill, hkItem, hkCondition };

QComboBox* NewChoice(const QStringList& Entries, QWidget* Parent)
{
    auto* list = new QComboBox(Parent);
    list->addItems(Entries);
    return list;
}

// The values that P1 onwards hold for the kinds stored one value per parameter (the variable
// and the timer kinds have their own forms).
const std::vector<int32_t TBranchValues::*>& KindFields(int32_t Kind)
{
    using V = TBranchValues;
    // A static empty list, so that a reference can be returned for kinds without fields too.
    static const std::vector<int32_t V::*> none;
    // The place in a list gives the parameter, starting at P1. For kind 5, the parameters 3, 2, 10
    // after the kind mean hero 3, sub-condition 2 (level) and value 10.
    static const std::vector<int32_t V::*> fields[] = {
        {&V::SwitchId, &V::SwitchState},
        {},
        {},
        {&V::Money, &V::MoneyRelation},
        {&V::ItemId, &V::ItemHeld},
        {&V::HeroId, &V::HeroCondition, &V::HeroValue},
        {&V::CharacterId, &V::Facing},
        {&V::Vehicle},
    };
    // The table has eight entries, so kinds 8 and 9 get the empty list, as do negative and unknown
    // kinds.
    return Kind >= 0 && Kind < int32_t(std::size(fields)) ? fields[Kind] : none;
}

// The remembered value of a sub-condition that has one (level, HP, skill, item, condition).
int32_t* ValueOfKind(THeroConditionValues& Values, int32_t Kind)
{
    // The result points into Values, so callers can write through it as well as read. It is null
    // for the party and name tests, which have no number.
    switch (Kind) {
    case hkLevel:
        return &Values.Level;
    case hkHP:
        return &Values.HP;
    case hkSkill:
        return &Values.Skill;
    case hkItem:
        return &Values.Item;
    case hkCondition:
        return &Values.Condition;
    default:
        return nullptr;
    }
}

// Selects entry Index of a fixed list; a value outside it selects none.
void SelectIndex(QComboBox* List, int32_t Index)
{
    // With signals blocked, showing a value does not run the handler that stores a selection.
    const QSignalBlocker block(List);
    List->setCurrentIndex(Index >= 0 && Index < List->count() ? Index : -1);
}

} // namespace

// Builds the text of the hero condition box. Value is a plain number for level and HP but an id
// for skill, item and condition, and Name counts only for hkName. An unknown kind gives an empty
// text.
QString HeroConditionText(int32_t Kind, int32_t Value, const std::string& Name)
{
    switch (Kind) {
    case hkInParty:
        return QStringLiteral("Is in the party.  ");
    case hkName:
        // The name is held in the code page, so it is joined to the prefix first and the whole is
        // converted once.
        return CodePageToUnicode("Name =  " + Name);
    case hkLevel:
        return QStringLiteral("Level     ") + QString::number(Value) + QStringLiteral("abov");
    case hkHP:
        return QStringLiteral("HP    ") + QString::number(Value) + QStringLiteral("abov");
    case hkSkill:
        return CodePageToUnicode("->" + GetSkillName(Value) + " can use    ");
    case hkItem:
        return CodePageToUnicode("->" + GetItemName(Value) + " equipped     ");
    case hkCondition:
        return CodePageToUnicode("->" + GetConditionName(Value) + " condition      ");
    default:
        return {};
    }
}

TFormEvCmd12010::TFormEvCmd12010(QWidget* Owner)
    : TFormEvCmdValues<TBranchValues>(Owner, EvCmd::ConditionalBranch, tr("Conditional Branch"), LastBranch)
{
    PageControl1 = new QTabWidget(this);
    auto* page1 = new QWidget(PageControl1);
    auto* page2 = new QWidget(PageControl1);
    PageControl1->addTab(page1, QStringLiteral("1"));
    PageControl1->addTab(page2, QStringLiteral("2"));
    // The dialog opens on its second page; the kind of the command turns it.
    PageControl1->setCurrentIndex(1);
    auto* grid1 = new QGridLayout(page1);
    auto* grid2 = new QGridLayout(page2);

    // The titles are only marked for translation here; tr looks them up when the buttons are made.
    const char* kinds[] = {QT_TR_NOOP("Switch"),
                           QT_TR_NOOP("Variable"),
                           QT_TR_NOOP("Timer"),
                           QT_TR_NOOP("Money"),
                           QT_TR_NOOP("Item"),
                           QT_TR_NOOP("Hero"),
                           QT_TR_NOOP("Character"),
                           QT_TR_NOOP("Vehicle"),
                           QT_TR_NOOP("Started by the action key"),
                           QT_TR_NOOP("The music has played once through")};
    // Kinds are two rows apart, which leaves row 3 of the first page free for the variable's
    // operand. Numbering restarts on the second page, so kItem (4) gets row 0 and kVehicle (7) row
    // 6. The last two kinds have no controls beside them and span all four columns.
    for (int kind = 0; kind < 10; ++kind) {
        QWidget* page = kind < kItem ? page1 : page2;
        QGridLayout* grid = kind < kItem ? grid1 : grid2;
        const int row = kind < kItem ? kind * 2 : (kind - kItem) * 2;
        grid->addWidget(KindButtons.Add(tr(kinds[kind]), page), row, 0, 1, kind >= kActionKey ? 4 : 1);
    }

    SwitchBox = new TEvCmdNumberBox(TNumberBoxKind::Switch, page1);
    SwitchStateList = NewChoice({tr("ON"), tr("OFF")}, page1);
    grid1->addWidget(SwitchBox, 0, 1, 1, 2);
    grid1->addWidget(SwitchStateList, 0, 3);

    VariableBox = new TEvCmdNumberBox(TNumberBoxKind::Variable, page1);
    Operand = new TEvCmdOperand(tr("Constant"), tr("Variable"), page1);
    ConstantDial = NewDial(-999999, 999999, Operand);
    Operand->AddConstantControl(ConstantDial);
    ComparisonList = NewChoice({tr("Equal to"), tr("At least"), tr("At most"), tr("Greater than"),
                                tr("Less than"), tr("Not equal to")},
                               page1);
    grid1->addWidget(VariableBox, 2, 1, 1, 3);
    grid1->addWidget(Operand, 3, 1, 1, 2);
    grid1->addWidget(ComparisonList, 3, 3);

    MinutesDial = NewDial(0, 99, page1);
    LabelMinutes = new QLabel(tr("min"), page1);
    SecondsDial = NewDial(0, 59, page1);
    LabelSeconds = new QLabel(tr("sec"), page1);
    TimerRelationList = NewChoice({tr("or more"), tr("or less")}, page1);
    auto* timerRow = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{MinutesDial, LabelMinutes, SecondsDial, LabelSeconds})
        timerRow->addWidget(w);
    grid1->addLayout(timerRow, 4, 1, 1, 2);
    grid1->addWidget(TimerRelationList, 4, 3);

    MoneyDial = NewDial(0, 999999, page1);
    MoneyRelationList = NewChoice({tr("or more"), tr("or less")}, page1);
    grid1->addWidget(MoneyDial, 6, 1, 1, 2);
    grid1->addWidget(MoneyRelationList, 6, 3);

    ItemList = new QComboBox(page2);
    ItemHeldList = NewChoice({tr("held"), tr("not held")}, page2);
    grid2->addWidget(ItemList, 0, 1, 1, 2);
    grid2->addWidget(ItemHeldList, 0, 3);
    HeroList = new QComboBox(page2);
    HeroConditionBox = new TDashBox(page2);
    grid2->addWidget(HeroList, 2, 1);
    grid2->addWidget(HeroConditionBox, 2, 2, 1, 2);
    CharacterList = new QComboBox(page2);
    FacingList =
        NewChoice({tr("facing up"), tr("facing right"), tr("facing down"), tr("facing left")}, page2);
    grid2->addWidget(CharacterList, 4, 1, 1, 2);
    grid2->addWidget(FacingList, 4, 3);
    VehicleList = NewChoice({tr("Small ship"), tr("Big ship"), tr("Airship")}, page2);
    grid2->addWidget(VehicleList, 6, 1, 1, 2);
    grid2->addWidget(new QLabel(tr("is ridden"), page2), 6, 3);
    for (QComboBox* list : {ItemList, HeroList, CharacterList})
        list->setMinimumContentsLength(16);
    HeroConditionBox->setMinimumWidth(200);

    CheckElse = NewCheckBox(tr("Run other commands when the condition does not hold (else branch)"), this);
    Content->addWidget(PageControl1);
    Content->addWidget(CheckElse);

    // The kind and the operand decide which controls are enabled, unlike most values stored below.
    StoreOnChoose(KindButtons, FValues.Kind, true);
    StoreOnChoose(Operand->Buttons, FValues.Operand, true);
    StoreOnPicked(SwitchBox, FValues.SwitchId);
    StoreOnPicked(VariableBox, FValues.VariableId);
    StoreOnPicked(Operand->VariableBox, FValues.OperandVariable);
    StoreOnSelect(SwitchStateList, FValues.SwitchState, 0);
    StoreOnChange(ConstantDial, FValues.Constant);
    StoreOnSelect(ComparisonList, FValues.Comparison, 0);
    StoreOnChange(MinutesDial, FValues.TimerMinutes);
    StoreOnChange(SecondsDial, FValues.TimerSeconds);
    StoreOnSelect(TimerRelationList, FValues.TimerRelation, 0);
    StoreOnChange(MoneyDial, FValues.Money);
    StoreOnSelect(MoneyRelationList, FValues.MoneyRelation, 0);
    StoreOnSelect(ItemList, FValues.ItemId, 1);
    StoreOnSelect(ItemHeldList, FValues.ItemHeld, 0);
    StoreOnSelect(HeroList, FValues.HeroId, 1, true);
    StoreOnSelect(FacingList, FValues.Facing, 0);
    StoreOnSelect(VehicleList, FValues.Vehicle, 0);
    StoreOnClick(CheckElse, FValues.Else);
    // Character ids do not follow from the list position, so this list has its own handler that
    // looks them up in FCharacterIds: entry 0 stores 10001. The range test also drops the -1 of an
    // empty selection.
    connect(CharacterList, &QComboBox::currentIndexChanged, this, [this](int Index) {
        if (!Updating() && Index >= 0 && Index < int(FCharacterIds.size()))
            FValues.CharacterId = FCharacterIds[size_t(Index)];
    });
    HeroConditionBox->OnClick = [this](QObject*) { HeroConditionBoxClick(); };
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        // FormShow turns the page while updating, and only a turn made outside an update should
        // move the focus and refresh.
        if (Updating())
            return;
        PageControl1->setFocus();
        UpdateControls();
    });
}

void TFormEvCmd12010::FillLists()
{
    FillNames(ItemList, DbItem);
    FillNames(HeroList, DbPlayer);
    // Clearing and refilling moves the current index, which would otherwise store a character
    // nobody chose.
    const QSignalBlocker block(CharacterList);
    CharacterList->clear();
    CharacterList->addItems({tr("Hero"), tr("Small ship"), tr("Big ship"), tr("Airship"), tr("This event")});
    // Runs parallel to the five entries just added, so a change to one list needs the same change
    // in the other. Both are then passed on for the map's events to be appended.
    FCharacterIds = {10001, 10002, 10003, 10004, 10005};
    AppendMapEventEntries(CharacterList, FCharacterIds, Map, EventNumber, Event);
}

void TFormEvCmd12010::FormShow()
{
    // The base class goes first, since the page is chosen by the kind in FValues.
    TFormEvCmdValues<TBranchValues>::FormShow();
    TUpdating updating(*this);
    // Kind 9 stays on the page the dialog opened with.
    if (FValues.Kind >= kSwitch && FValues.Kind <= kMoney)
        PageControl1->setCurrentIndex(0);
    else if (FValues.Kind >= kItem && FValues.Kind <= kActionKey)
        PageControl1->setCurrentIndex(1);
}

void TFormEvCmd12010::ReadLine(const TTavEventScriptLine& Line)
{
    TBranchValues& v = FValues;
    v.Kind = Line.GetParam(0);
    v.Else = Line.GetParam(5);
    switch (v.Kind) {
    case kVariable:
        v.VariableId = Line.GetParam(1);
        v.Operand = Line.GetParam(2);
        // Parameter 3 is a number for operand 0 and a variable id for operand 1. With another
        // operand, both fields keep their earlier values.
        if (v.Operand == 0)
            v.Constant = Line.GetParam(3);
        else if (v.Operand == 1)
            v.OperandVariable = Line.GetParam(3);
        v.Comparison = Line.GetParam(4);
        break;
    case kTimer:
        // The time is stored as seconds in one parameter, so 135 is split into 2 minutes and 15
        // seconds.
        v.TimerMinutes = Line.GetParam(1) / 60;
        v.TimerSeconds = Line.GetParam(1) % 60;
        v.TimerRelation = Line.GetParam(2);
        break;
    case kHero:
        // The name comes from the line's string; the hero id, sub-condition and value are then
        // read through the field list below.
        v.HeroName = Line.StringParam;
        [[fallthrough]];
    default: {
        const std::vector<int32_t TBranchValues::*>& fields = KindFields(v.Kind);
        // Fields of the other kinds are not touched, so their earlier values appear when the user
        // switches to such a kind.
        for (size_t i = 0; i < fields.size(); ++i)
            v.*fields[i] = Line.GetParam(int32_t(i) + 1);
        break;
    }
    }
}

void TFormEvCmd12010::UpdateControls()
{
    TUpdating updating(*this);
    // A reference, not a copy, because the character case below may correct the stored id.
    TBranchValues& v = FValues;
    KindButtons.SetChecked(v.Kind);
    const int kind = v.Kind;
    // Only the controls of the current kind are enabled here and filled in the switch below; the
    // others keep what they last showed.
    SetControlsEnabled(kind == kSwitch, {SwitchBox, SwitchStateList});
    SetControlsEnabled(kind == kVariable, {VariableBox, ComparisonList});
    Operand->setEnabled(kind == kVariable);
    // Comes before the switch, where the constant dial is filled only if the operand reports its
    // constant side as enabled.
    Operand->Refresh(kind == kVariable, v.Operand, v.OperandVariable);
    SetControlsEnabled(kind == kTimer,
                       {MinutesDial, LabelMinutes, SecondsDial, LabelSeconds, TimerRelationList});
    SetControlsEnabled(kind == kMoney, {MoneyDial, MoneyRelationList});
    SetControlsEnabled(kind == kItem, {ItemList, ItemHeldList});
    SetControlsEnabled(kind == kHero, {HeroList, HeroConditionBox});
    SetControlsEnabled(kind == kCharacter, {CharacterList, FacingList});
    SetControlsEnabled(kind == kVehicle, {VehicleList});
    CheckElse->setChecked(v.Else != 0);
    switch (kind) {
    case kSwitch:
        SwitchBox->SetNumber(v.SwitchId);
        SelectIndex(SwitchStateList, v.SwitchState);
        break;
    case kVariable:
        VariableBox->SetNumber(v.VariableId);
        if (Operand->ConstantEnabled())
            ConstantDial->SetValue(v.Constant);
        SelectIndex(ComparisonList, v.Comparison);
        break;
    case kTimer:
        MinutesDial->SetValue(v.TimerMinutes);
        SecondsDial->SetValue(v.TimerSeconds);
        SelectIndex(TimerRelationList, v.TimerRelation);
        break;
    case kMoney:
        MoneyDial->SetValue(v.Money);
        SelectIndex(MoneyRelationList, v.MoneyRelation);
        break;
    case kItem:
        // An item beyond the list shows none and is kept until another is picked.
        SelectEntryOfId(ItemList, v.ItemId);
        SelectIndex(ItemHeldList, v.ItemHeld);
        break;
    case kHero:
        SelectEntryOfId(HeroList, v.HeroId);
        HeroConditionBox->SetText(HeroConditionText(v.HeroCondition, v.HeroValue, v.HeroName));
        break;
    case kCharacter: {
        int entry = EntryOfId(FCharacterIds, v.CharacterId);
        // An id that is not in the list, such as that of an event no longer on the map, becomes
        // the hero. This changes FValues itself, so Params writes the hero from then on.
        if (entry < 0) {
            v.CharacterId = HeroCharacterId;
            entry = 0;
        }
        SelectIndex(CharacterList, entry);
        SelectIndex(FacingList, v.Facing);
        break;
    }
    case kVehicle:
        SelectIndex(VehicleList, v.Vehicle);
        break;
    default:
        break;
    }
}

void TFormEvCmd12010::HeroConditionBoxClick()
{
    auto form = std::make_unique<TFormEvCmdIf2>(this);
    CenterOnOwner(form.get());
    // The second dialog works on copies, and FValues changes only when it is accepted, so Cancel
    // keeps the old condition.
    form->HeroConditionKind = FValues.HeroCondition;
    form->HeroConditionValue = FValues.HeroValue;
    form->HeroConditionName = FValues.HeroName;
    if (ExecModal(*form) == QDialog::Accepted) {
        FValues.HeroCondition = form->HeroConditionKind;
        FValues.HeroValue = form->HeroConditionValue;
        FValues.HeroName = form->HeroConditionName;
    }
    UpdateControls();
}

std::vector<int32_t> TFormEvCmd12010::Params() const
{
    const TBranchValues& v = FValues;
    // Starts with zeros, so parameters the kind does not use are written as 0 and the count is
    // always six. Switch 12 tested for OFF without an else branch gives 0, 12, 1, 0, 0, 0.
    std::vector<int32_t> params{v.Kind, 0, 0, 0, 0, v.Else};
    switch (v.Kind) {
    case kVariable:
        params[1] = v.VariableId;
        params[2] = v.Operand;
        // An operand other than 0 or 1 writes 0 here, as its meaning is unknown.
        params[3] = v.Operand == 0 ? v.Constant : v.Operand == 1 ? v.OperandVariable : 0;
        params[4] = v.Comparison;
        break;
    case kTimer:
        // The reverse of the split in ReadLine: 2 minutes and 15 seconds become 135.
        params[1] = v.TimerMinutes * 60 + v.TimerSeconds;
        params[2] = v.TimerRelation;
        break;
    default: {
        const std::vector<int32_t TBranchValues::*>& fields = KindFields(v.Kind);
        // No field list is longer than three, so this reaches parameter 3 at most and leaves the
        // else flag in parameter 5 alone.
        for (size_t i = 0; i < fields.size(); ++i)
            params[i + 1] = v.*fields[i];
        break;
    }
    }
    return params;
}

std::string TFormEvCmd12010::StringParam() const
{
    // HeroName may still hold a name after the user has moved to another test, so it is written
    // only when the name is what is tested.
    return FValues.Kind == kHero && FValues.HeroCondition == hkName ? FValues.HeroName : std::string();
}

// ---- The hero condition

TFormEvCmdIf2::TFormEvCmdIf2(QWidget* Owner) : TFormTavBase(Owner)
{
    // The caller sets HeroConditionKind, HeroConditionValue and HeroConditionName before the
    // dialog is shown and reads them after it is accepted. In between, the edit lives in FKind and
    // FValues.
    setWindowTitle(tr("Hero Condition"));
    auto* grid = new QGridLayout;
    const char* kinds[] = {QT_TR_NOOP("Is in the party"),   QT_TR_NOOP("Is named"),
                           QT_TR_NOOP("Level at least"),    QT_TR_NOOP("HP at least"),
                           QT_TR_NOOP("Can use the skill"), QT_TR_NOOP("Has the item equipped"),
                           QT_TR_NOOP("Has the condition")};
    // Button tag, grid row and THeroKind value are the same number, which puts each control added
    // below beside its button.
    for (int kind = 0; kind < 7; ++kind)
        grid->addWidget(KindButtons.Add(tr(kinds[kind]), this), kind, 0);
    NameEdit = new TOverEdit(this);
    NameEdit->setMaxLength(12);
    LevelDial = NewDial(1, 50, this);
    HPDial = NewDial(1, 999, this);
    SkillList = new QComboBox(this);
    ItemList = new QComboBox(this);
    ConditionList = new QComboBox(this);
    for (QComboBox* list : {SkillList, ItemList, ConditionList})
        list->setMinimumContentsLength(16);
    grid->addWidget(NameEdit, hkName, 1);
    grid->addWidget(LevelDial, hkLevel, 1);
    grid->addWidget(HPDial, hkHP, 1);
    grid->addWidget(SkillList, hkSkill, 1);
    grid->addWidget(ItemList, hkItem, 1);
    grid->addWidget(ConditionList, hkCondition, 1);
    // Indexed by THeroKind. The party test has no control, and its empty list keeps the others in
    // place. A new sub-condition needs an entry here and a higher bound in the loops that count to
    // 7.
    FControls = {QList<QWidget*>{},
                 QList<QWidget*>{NameEdit},
                 QList<QWidget*>{LevelDial},
                 QList<QWidget*>{HPDial},
                 QList<QWidget*>{SkillList},
                 QList<QWidget*>{ItemList},
                 QList<QWidget*>{ConditionList}};
    QPushButton* help = nullptr;
    auto* buttons = MakeOkCancelHelpRow(this, ButtonOk, ButtonCancel, help);
    help->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    ButtonOk->setDefault(true);

    KindButtons.OnChoose = [this](int Tag) {
        if (FUpdating)
            return;
        // Only the kind changes; the values of the other sub-conditions stay in FValues and return
        // when their button is chosen again.
        FKind = Tag;
        RefreshControls();
    };
    NameEdit->OnChange = [this](QObject*) {
        if (!FUpdating)
            FValues.Name = UnicodeToCodePage(NameEdit->text());
    };
    LevelDial->OnChange = [this](QObject*) {
        if (!FUpdating)
            FValues.Level = LevelDial->Value();
    };
    HPDial->OnChange = [this](QObject*) {
        if (!FUpdating)
            FValues.HP = HPDial->Value();
    };
    // Ids count from 1, so entry 0 stores 1, and an index of -1 leaves the id alone. The handler
    // keeps a reference to the field, which is valid because FValues is a member and lives as long
    // as the dialog.
    const auto storeId = [this](QComboBox* List, int32_t& Field) {
        connect(List, &QComboBox::currentIndexChanged, this, [this, &Field](int Index) {
            if (!FUpdating && Index >= 0)
                Field = Index + 1;
        });
    };
    storeId(SkillList, FValues.Skill);
    storeId(ItemList, FValues.Item);
    storeId(ConditionList, FValues.Condition);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormEvCmdIf2::showEvent(QShowEvent* Event)
{
    TFormTavBase::showEvent(Event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Loading again at that point would discard the edits made so far.
    if (!Event->spontaneous())
        FormShow();
}

void TFormEvCmdIf2::FormShow()
{
    // Filling the lists moves their current index, and the handlers would store that as a choice.
    FUpdating = true;
    FillNames(SkillList, DbSkill);
    FillNames(ItemList, DbItem);
    FillNames(ConditionList, DbStatus);
    // Starts from the values last confirmed for every sub-condition, then replaces the one the
    // caller uses. With hkLevel and 20, the level is 20 while HP keeps its remembered number.
    FValues = LastHeroCondition;
    FKind = HeroConditionKind;
    if (FKind == hkName)
        FValues.Name = HeroConditionName;
    else if (int32_t* value = ValueOfKind(FValues, FKind))
        *value = HeroConditionValue;
    // Cleared before the call because RefreshControls sets and clears the flag itself.
    FUpdating = false;
    RefreshControls();
}

void TFormEvCmdIf2::RefreshControls()
{
    // A plain flag that does not nest: the end of this method clears it even if the caller had set
    // it.
    FUpdating = true;
    KindButtons.SetChecked(FKind);
    for (int kind = 0; kind < 7; ++kind)
        SetControlsEnabled(kind == FKind, FControls[size_t(kind)]);
    // A skill or condition beyond its list becomes the first; an item is kept, showing none.
    auto firstWhenBeyond = [](QComboBox* List, int32_t& Id) {
        // The correction goes into FValues, so OK returns 1 in place of the missing id. With 30
        // skills, ids 0 and 31 both become 1.
        if (Id < 1 || Id > List->count())
            Id = 1;
        SelectEntryOfId(List, Id);
    };
    switch (FKind) {
    case hkName:
        NameEdit->setText(CodePageToUnicode(FValues.Name));
        break;
    case hkLevel:
        LevelDial->SetValue(FValues.Level);
        break;
    case hkHP:
        HPDial->SetValue(FValues.HP);
        break;
    case hkSkill:
        firstWhenBeyond(SkillList, FValues.Skill);
        break;
    case hkItem:
        SelectEntryOfId(ItemList, FValues.Item);
        break;
    case hkCondition:
        firstWhenBeyond(ConditionList, FValues.Condition);
        break;
    default:
        break;
    }
    FUpdating = false;
}

void TFormEvCmdIf2::ButtonOkClick()
{
    // Remembers the values of all sub-conditions, not just the chosen one, for the next time the
    // dialog is shown.
    LastHeroCondition = FValues;
    // Both results are reset first, so a test without a name returns an empty one and a test
    // without a number returns 0. The party test returns neither.
    HeroConditionName.clear();
    HeroConditionValue = 0;
    HeroConditionKind = FKind;
    if (FKind == hkName)
        HeroConditionName = FValues.Name;
    else if (const int32_t* value = ValueOfKind(FValues, FKind))
        HeroConditionValue = *value;
    // Comes last, since the caller takes the three results as soon as the dialog has closed.
    accept();
}
