/*
 * Describes monster actions as list text, reads one from the clipboard and runs the dialog that
 * edits one. EditMonsterAction fills the dialog's own Action record, the controls write into that
 * copy, and the result reaches the monster's list after OK alone. While the code itself sets
 * controls, FUpdating is held so that their change handlers do not write back. The kind numbers
 * double as table indexes and combo box rows, so the tables and the boxes must keep the same
 * order.
 */
#include "ED_MonsterAct.h"

#include "Catalog.h"
#include "CodePage.h"
#include "DashBox.h"
#include "DataNames.h"
#include "DialEdit.h"
#include "DrawHelpers.h"
#include "ED_DataBasePage.h"
#include "ED_FormParts.h"
#include "ED_PageParts.h"
#include "FormPlacement.h"
#include "FrameControls.h"
#include "ModalDialogs.h"
#include "PaintHelpers.h"
#include "TD_DataBase.h"
#include "Utilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include <memory>
#include <set>

// Holds a fresh record's settings until the first dialog is closed.
TTavMonsterActItem LastMonsterAction(0);

namespace {

// The free functions here have no tr() of their own. The context must be the same string as in the
// QT_TRANSLATE_NOOP marks, or the translations are not found.
QString Tr(const char* Text)
{
    return QCoreApplication::translate("TFormEDMonsterAct", Text);
}

// Indexed by the stored BasicAction, and also the source of ComboBox1's rows. Reordering the texts
// would change the meaning of saved actions.
const char* const BasicActionTexts[BasicActionCount] = {
    QT_TRANSLATE_NOOP("TFormEDMonsterAct", "Normal Hit"),
    QT_TRANSLATE_NOOP("TFormEDMonsterAct", "Critical Hit"),
    QT_TRANSLATE_NOOP("TFormEDMonsterAct", "Defend"),
    QT_TRANSLATE_NOOP("TFormEDMonsterAct", "Watch State"),
    QT_TRANSLATE_NOOP("TFormEDMonsterAct", "Accumulate Power"),
    QT_TRANSLATE_NOOP("TFormEDMonsterAct", "Self-Annihilation"),
    QT_TRANSLATE_NOOP("TFormEDMonsterAct", "Escape"),
    QT_TRANSLATE_NOOP("TFormEDMonsterAct", "Nothing"),
};

// The value texts before and after the second value, by condition kind.
struct TConditionVocabulary {
    const char* Before;
    const char* After;
    // Bounds shared by both value edits; 0 to 0 for kinds that take no numbers.
    int Min;
    int Max;
};
// Indexed by ConditionKind, which is also the row of ComboBox4.
const TConditionVocabulary ConditionVocabulary[ConditionKindCount] = {
    {"", "", 0, 0},
    {"", QT_TRANSLATE_NOOP("TFormEDMonsterAct", "- ON"), 0, 0},
    {QT_TRANSLATE_NOOP("TFormEDMonsterAct", "* ? +"), QT_TRANSLATE_NOOP("TFormEDMonsterAct", "Turn"), 0, 100},
    {QT_TRANSLATE_NOOP("TFormEDMonsterAct", "# more"), QT_TRANSLATE_NOOP("TFormEDMonsterAct", "# less"), 1,
     10},
    {QT_TRANSLATE_NOOP("TFormEDMonsterAct", "% more"), QT_TRANSLATE_NOOP("TFormEDMonsterAct", "% less"), 0,
     100},
    {QT_TRANSLATE_NOOP("TFormEDMonsterAct", "% more"), QT_TRANSLATE_NOOP("TFormEDMonsterAct", "% less"), 0,
     100},
    {QT_TRANSLATE_NOOP("TFormEDMonsterAct", "above"), QT_TRANSLATE_NOOP("TFormEDMonsterAct", "below"), 1, 50},
    {QT_TRANSLATE_NOOP("TFormEDMonsterAct", "% more"), QT_TRANSLATE_NOOP("TFormEDMonsterAct", "% less"), 0,
     100},
};

// The list text of a condition with a range, by kind 3 to 7.
const char* const RangeConditionTexts[5] = {
    QT_TRANSLATE_NOOP("TFormEDMonsterAct", "Monsters Group Quantity [%1]"),
    QT_TRANSLATE_NOOP("TFormEDMonsterAct", "Oneself HP [%1]%"),
    QT_TRANSLATE_NOOP("TFormEDMonsterAct", "Oneself MP [%1]%"),
    QT_TRANSLATE_NOOP("TFormEDMonsterAct", "Hero's Party Average Level [%1]"),
    QT_TRANSLATE_NOOP("TFormEDMonsterAct", "Hero's Party Exhaustion [%1]%"),
};

// Record names are code page bytes and must be converted before Qt shows them.
QString Shown(const std::string& Bytes)
{
    return CodePageToUnicode(Bytes);
}

// The ids of a record stream's fields, without loading it. False when it is damaged.
bool RecordFieldIds(const TMemoryStream& Stream, std::set<int32_t>& Ids)
{
    TBerReader reader(Stream.Bytes());
    try {
        // Collects just the ids and ignores the second number. If the stream turns out damaged
        // midway, Ids keeps those found so far, so the result must be tested first.
        ForEachRecordEntry(reader, [&Ids](int32_t id, int32_t) { Ids.insert(id); });
    } catch (const EStreamError&) {
        return false;
    }
    return true;
}

} // namespace

QString MonsterActionText(const TTavMonsterActItem& Action)
{
    switch (Action.ActionKind) {
    case 1:
        return Shown(GetSkillName(Action.SkillId));
    case 2:
        return Tr("Change:") + Shown(GetMonsterName(Action.TransformId));
    // Kinds other than 1 and 2 count as a basic action, as they do in the dialog. A basic action
    // of 8 or more has no text and shows "?".
    default:
        return Action.BasicAction < BasicActionCount ? Tr(BasicActionTexts[Action.BasicAction])
                                                     : QStringLiteral("?");
    }
}

QString MonsterConditionText(const TTavMonsterActItem& Action)
{
    const int a = Action.ConditionFrom;
    const int b = Action.ConditionTo;
    switch (Action.ConditionKind) {
    case 0:
        return Tr("Usually");
    case 1:
        return Tr("Switch [%1]-ON").arg(Shown(GetSwitchCaption(Action.ConditionSwitchId)));
    case 2:
        // From is the interval and To the offset: 0 and 5 give "5", 3 and 0 give "3x", 3 and 2
        // give "3x+2".
        if (a == 0)
            return Tr("Turn Number [%1]").arg(b);
        if (b == 0)
            return Tr("Turn Number [%1x]").arg(a);
        return Tr("Turn Number [%1x+%2]").arg(a).arg(b);
    default:
        // Kinds 0 to 2 are handled above, so kind 3 is entry 0 and kind 7 is entry 4. A kind of 8
        // or more gives an empty text.
        if (Action.ConditionKind < ConditionKindCount)
            return Tr(RangeConditionTexts[Action.ConditionKind - 3]).arg(Shown(RangeToStr(a, b)));
        return QString();
    }
}

void ConditionValueRange(int Kind, int& Min, int& Max)
{
    // A kind outside 0 to 7 falls back to entry 0 instead of reading past the table.
    const TConditionVocabulary& v = ConditionVocabulary[Kind >= 0 && Kind < ConditionKindCount ? Kind : 0];
    Min = v.Min;
    Max = v.Max;
}

bool PasteMonsterAction(TTavMonsterActItem& Action)
{
    try {
        TMemoryStream records;
        uint32_t count = 0;
        if (!ReadCatalogClipboardBlock(MonsterActionClipboardFormat, records, count) || count < 1)
            return false;
        // An encounter entry of the map shares the number; it lacks the fields every action
        // writes.
        std::set<int32_t> ids;
        // Tested on the raw record, because once it is loaded a missing field looks the same as
        // one holding its default.
        if (!RecordFieldIds(records, ids) || !ids.count(1) || !ids.count(2) || !ids.count(5))
            return false;
        // LoadFromStream reads from the current position, so the record must be read from its
        // start.
        records.SetPosition(0);
        // Loaded into a second record, so that Action stays as it was if loading or the range test
        // fails.
        TTavMonsterActItem read(Action.Id);
        read.LoadFromStream(records);
        // Ids have just a lower bound here. The dialog later sets a skill or monster id past the
        // end of its list to 1 when that kind is shown, and clamps the condition values through
        // its edits.
        const bool inRange = read.ActionKind <= 2 && read.BasicAction < BasicActionCount &&
                             read.ConditionKind < ConditionKindCount && read.SkillId >= 1 &&
                             read.TransformId >= 1 && read.ConditionSwitchId >= 1 && read.SwitchOnId >= 1 &&
                             read.SwitchOffId >= 1 && read.Priority >= 1 && read.Priority <= 100;
        if (!inRange)
            return false;
        Action.Assign(read);
        return true;
    } catch (const EStreamError&) {
        return false;
    }
}

// ---- the dialog

TFormEDMonsterAct::TFormEDMonsterAct(QWidget* Owner) : TFormTavBase(Owner)
{
    setObjectName(QStringLiteral("FormEDMonsterAct"));
    setWindowTitle(tr("Monster Action"));
    setFixedSize(448, 318);
    // The starting point for a new action. For an existing one, EditMonsterAction overwrites it
    // before the dialog is shown.
    Action.Assign(LastMonsterAction);

    auto* actionGroup = AddGroupBox(this, tr("Action"), 8, 8, 432, 106);
    RadioButton1 = AddRadioButton(actionGroup, tr("Basic action"), 10, 20, 150);
    RadioButton2 = AddRadioButton(actionGroup, tr("Skill"), 10, 48, 150);
    RadioButton3 = AddRadioButton(actionGroup, tr("Transform"), 10, 76, 150);
    QStringList basics;
    for (const char* text : BasicActionTexts)
        basics << Tr(text);
    ComboBox1 = AddComboBox(actionGroup, QString(), 170, 19, 252, basics);
    ComboBox2 = AddComboBox(actionGroup, QString(), 170, 47, 252);
    // No extra first row here, so row 0 is skill 1; the same holds for the monsters below. This is
    // why the handlers store Row + 1.
    FillNameCombo(ComboBox2, DbSkill);
    ComboBox3 = AddComboBox(actionGroup, QString(), 170, 75, 252);
    FillNameCombo(ComboBox3, DbMonster);

    ComboBox4 = AddComboBox(this, tr("Condition:"), 8, 120, 200,
                            {tr("Always"), tr("Switch"), tr("Turns"), tr("Monsters in the group"),
                             tr("Own HP"), tr("Own MP"), tr("Party average level"), tr("Party exhaustion")});
    GroupCondition = AddGroupBox(this, QString(), 8, 164, 432, 52);
    DialEdit1 = new TDialEdit(GroupCondition);
    DialEdit1->setGeometry(10, 20, 64, 22);
    Label1 = AddLabel(GroupCondition, QString(), 80, 23, 60);
    DialEdit2 = new TDialEdit(GroupCondition);
    DialEdit2->setGeometry(144, 20, 64, 22);
    // Covers the same strip as the two edits: they span 10 to 144 + 64 = 208, and the box 10 + 198
    // = 208. UpdateConditionControls shows one or the other.
    DashBox3 = new TDashBox(GroupCondition);
    DashBox3->setGeometry(10, 20, 198, 22);
    Label2 = AddLabel(GroupCondition, QString(), 214, 23, 80);

    DialEdit3 = AddDialEdit(this, tr("Rating:"), 216, 120, 1, 100);
    auto* switches = AddGroupBox(this, tr("After the action"), 8, 222, 340, 88);
    CheckBox1 = AddCheckBox(switches, tr("Turn on"), 10, 22, 90);
    DashBox1 = new TDashBox(switches);
    DashBox1->setGeometry(104, 21, 226, 22);
    CheckBox2 = AddCheckBox(switches, tr("Turn off"), 10, 54, 90);
    DashBox2 = new TDashBox(switches);
    DashBox2->setGeometry(104, 53, 226, 22);
    AddOkCancel(this, ButtonOk, ButtonCancel, 360, 228, 360, 260);

    auto kindButton = [this](QRadioButton* Button, uint8_t Kind) {
        // Changing the choice toggles two buttons, one off and one on; just the one switched on
        // stores its kind.
        connect(Button, &QRadioButton::toggled, this, [this, Kind](bool On) {
            if (!On || FUpdating)
                return;
            Action.ActionKind = Kind;
            UpdateActionControls();
        });
    };
    kindButton(RadioButton1, 0);
    kindButton(RadioButton2, 1);
    kindButton(RadioButton3, 2);
    auto comboChange = [this](QComboBox* Box, const std::function<void(int)>& Store) {
        // Store is captured by value because the connection outlives this call. A negative row
        // means that nothing is selected.
        connect(Box, &QComboBox::currentIndexChanged, this, [this, Store](int Row) {
            if (FUpdating || Row < 0)
                return;
            Store(Row);
            UpdateActionControls();
        });
    };
    comboChange(ComboBox1, [this](int Row) { Action.BasicAction = uint8_t(Row); });
    comboChange(ComboBox2, [this](int Row) { Action.SkillId = Row + 1; });
    comboChange(ComboBox3, [this](int Row) { Action.TransformId = Row + 1; });
    // Bound separately because a new condition kind also replaces the condition's values.
    connect(ComboBox4, &QComboBox::currentIndexChanged, this, [this] {
        if (!FUpdating)
            ComboBox4Change();
    });
    auto dialChange = [this](TDialEdit* Edit, int32_t TTavMonsterActItem::*Field) {
        Edit->OnChange = [this, Edit, Field](QObject*) {
            if (!FUpdating)
                Action.*Field = Edit->Value();
        };
    };
    dialChange(DialEdit1, &TTavMonsterActItem::ConditionFrom);
    dialChange(DialEdit2, &TTavMonsterActItem::ConditionTo);
    dialChange(DialEdit3, &TTavMonsterActItem::Priority);
    auto flagChange = [this](QCheckBox* Box, uint8_t TTavMonsterActItem::*Field) {
        connect(Box, &QCheckBox::toggled, this, [this, Field](bool On) {
            if (FUpdating)
                return;
            Action.*Field = On;
            UpdateActionControls();
        });
    };
    flagChange(CheckBox1, &TTavMonsterActItem::SwitchOnFlag);
    flagChange(CheckBox2, &TTavMonsterActItem::SwitchOffFlag);
    // The reference points into the dialog's own record, so a picked switch is not yet the
    // monster's.
    DashBox1->OnClick = [this](QObject*) { PickSwitchOf(Action.SwitchOnId); };
    DashBox2->OnClick = [this](QObject*) { PickSwitchOf(Action.SwitchOffId); };
    DashBox3->OnClick = [this](QObject*) { PickSwitchOf(Action.ConditionSwitchId); };
    connect(ButtonOk, &QPushButton::clicked, this, &TFormEDMonsterAct::ButtonOkClick);
}

TFormEDMonsterAct::~TFormEDMonsterAct()
{
    LastMonsterAction.Assign(Action);
}

void TFormEDMonsterAct::showEvent(QShowEvent* Event)
{
    TFormTavBase::showEvent(Event);
    // Spontaneous show events come from the window system, for instance when a window is restored,
    // and must not reset the dialog. Filling waits for the show because Action is assigned after
    // construction.
    if (!Event->spontaneous())
        FormShow();
}

void TFormEDMonsterAct::FormShow()
{
    {
        TUpdatingGuard guard(FUpdating);
        RadioButton1->setChecked(Action.ActionKind != 1 && Action.ActionKind != 2);
        RadioButton2->setChecked(Action.ActionKind == 1);
        RadioButton3->setChecked(Action.ActionKind == 2);
        SetComboRow(ComboBox4, Action.ConditionKind);
    }
    // Must come before the values are set: it gives the edits their bounds and puts default values
    // in them. It does so under a guard, so the stored values in Action survive and can be set
    // next.
    UpdateConditionControls();
    DialEdit1->SetValue(Action.ConditionFrom);
    DialEdit2->SetValue(Action.ConditionTo);
    DialEdit3->SetValue(Action.Priority);
    // The values as the edits clamp them, also where the text did not change.
    Action.ConditionFrom = DialEdit1->Value();
    Action.ConditionTo = DialEdit2->Value();
    Action.Priority = DialEdit3->Value();
    {
        TUpdatingGuard guard(FUpdating);
        CheckBox1->setChecked(Action.SwitchOnFlag != 0);
        CheckBox2->setChecked(Action.SwitchOffFlag != 0);
    }
    UpdateActionControls();
    // Exactly one of the three boxes is enabled by UpdateActionControls just before, and it gets
    // the focus.
    for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox3})
        if (box->isEnabled()) {
            box->setFocus();
            break;
        }
}

void TFormEDMonsterAct::UpdateConditionControls()
{
    TUpdatingGuard guard(FUpdating);
    const int kind = Action.ConditionKind;
    // Takes the caption from the box, so ComboBox4 must already show the kind.
    GroupCondition->SetCaption(kind != 0 ? ComboBox4->currentText() : QString());
    DialEdit1->setVisible(kind > 1);
    DialEdit2->setVisible(kind > 1);
    Label1->setVisible(kind > 1);
    Label2->setVisible(kind > 0);
    DashBox3->setVisible(kind == 1);
    const TConditionVocabulary& v = ConditionVocabulary[kind < ConditionKindCount ? kind : 0];
    Label1->setText(Tr(v.Before));
    Label2->setText(Tr(v.After));
    // Widest bounds first, so that setting the new ones never crosses.
    for (TDialEdit* edit : {DialEdit1, DialEdit2}) {
        // Going from 1 to 50 to the range 0 to 0, the minimum drops to 0 before the maximum does;
        // a maximum of 0 set first would lie below the minimum of 1.
        edit->SetMinValue(std::min(v.Min, edit->MinValue()));
        edit->SetMaxValue(v.Max);
        edit->SetMinValue(v.Min);
    }
    // The defaults span the whole range, such as 0 to 100 for HP, except for turns, where both
    // start at 0.
    DialEdit1->SetValue(v.Min);
    DialEdit2->SetValue(kind == 2 ? v.Min : v.Max);
}

void TFormEDMonsterAct::ComboBox4Change()
{
    const int row = ComboBox4->currentIndex();
    // Choosing the same kind again keeps the values already entered.
    if (row < 0 || row == Action.ConditionKind)
        return;
    Action.ConditionKind = uint8_t(row);
    UpdateConditionControls();
    // The guard in UpdateConditionControls kept the handlers from storing the new defaults, so
    // they are copied here. Changing from a group of 2 to 4 monsters to own HP stores 0 to 100.
    Action.ConditionFrom = DialEdit1->Value();
    Action.ConditionTo = DialEdit2->Value();
}

void TFormEDMonsterAct::UpdateActionControls()
{
    // Without the guard, setting a combo row would fire its handler, which calls this method
    // again.
    TUpdatingGuard guard(FUpdating);
    // An unknown kind is shown as a basic action, but the record keeps its number.
    const int kind = Action.ActionKind == 1 || Action.ActionKind == 2 ? Action.ActionKind : 0;
    SetControlsEnabled(Action.SwitchOnFlag != 0, {DashBox1});
    SetControlsEnabled(Action.SwitchOffFlag != 0, {DashBox2});
    SetControlsEnabled(kind == 0, {ComboBox1});
    SetControlsEnabled(kind == 1, {ComboBox2});
    SetControlsEnabled(kind == 2, {ComboBox3});
    if (kind == 0) {
        if (Action.BasicAction >= ComboBox1->count())
            Action.BasicAction = 0;
        SetComboRow(ComboBox1, Action.BasicAction);
    } else if (kind == 1) {
        // An id past the end is replaced in the record too: with 20 skills, 25 becomes 1 and row
        // 0, while 20 stays and selects row 19.
        if (Action.SkillId > ComboBox2->count())
            Action.SkillId = 1;
        SetComboRow(ComboBox2, Action.SkillId - 1);
    } else {
        if (Action.TransformId > ComboBox3->count())
            Action.TransformId = 1;
        SetComboRow(ComboBox3, Action.TransformId - 1);
    }
    auto caption = [](int32_t Id) {
        // Without a switch list or a matching switch, the text is empty.
        return DbSwitch && DbSwitch->GetById(Id) ? Shown(GetSwitchCaption(Id)) : QString();
    };
    if (DashBox1->isEnabled())
        DashBox1->SetText(caption(Action.SwitchOnId));
    if (DashBox2->isEnabled())
        DashBox2->SetText(caption(Action.SwitchOffId));
    // Set even while the box is hidden, since ComboBox4Change can show it without calling this
    // method.
    DashBox3->SetText(caption(Action.ConditionSwitchId));
}

void TFormEDMonsterAct::PickSwitchOf(int32_t& Field)
{
    bool namesChanged = false;
    PickSwitch(this, Field, namesChanged, &CenterOnOwner);
    // Set but not cleared, so a rename made in an earlier pick is still reported after a later one
    // without renames.
    if (namesChanged)
        NamesChanged = true;
    // Needed even if the same switch is kept, as its name may have changed.
    UpdateActionControls();
}

void TFormEDMonsterAct::ButtonOkClick()
{
    const int kind = Action.ConditionKind;
    // Applies to the range kinds alone. In a turn condition the second value is an offset, so 5
    // and 2 is valid, while HP from 60 to 40 is refused and the dialog stays open. Equal bounds
    // are accepted.
    if (kind >= 3 && kind <= 7 && Action.ConditionTo < Action.ConditionFrom) {
        ShowErrorBox(tr("Illegal range of value of behavior condition"), this);
        return;
    }
    accept();
}

int EditMonsterAction(QWidget* Owner, TTavMonsterAct& Actions, int Row, bool& NamesChanged)
{
    NamesChanged = false;
    const int count = Actions.GetCount();
    // With 500 actions, row 499 can still be edited, but the empty row 500 cannot start a new one.
    if (Row < 0 || Row > count || (Row == count && count >= MaxMonsterActions))
        return -1;
    TTavMonsterActItem* action = Row < count ? Actions.GetItem(Row) : nullptr;
    auto form = std::make_unique<TFormEDMonsterAct>(Owner);
    MoveToOwnerClientPos(form.get(), 260, 96);
    // Must happen before ExecModal, because the controls are filled from Action when the dialog is
    // shown.
    if (action)
        form->Action.Assign(*action);
    const bool ok = ExecModal(*form) == QDialog::Accepted;
    // Read before the result is tested, since renamed switches stay renamed after Cancel.
    NamesChanged = form->NamesChanged;
    if (!ok)
        return -1;
    // Appended after OK, so that a cancelled dialog leaves no blank action behind.
    if (!action)
        action = Actions.Append();
    action->Assign(form->Action);
    return Actions.IndexOf(action);
}
