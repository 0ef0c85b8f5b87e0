/*
 * Turns a battle start condition into one line of text, checks its ranges, and runs the modal
 * dialog that edits it. The flag bits decide which conditions count; the values of unset ones stay
 * in the record but are neither printed nor checked. In the dialog, controls write straight into
 * EditTrigger as they change, and ShowTrigger carries the data the other way, from EditTrigger to
 * the controls. FLoading separates the two directions: while it is set, the change handlers do
 * nothing. EditTrigger and MonsterGroup must be set before the dialog is shown, because showing it
 * fills the lists and loads the values.
 */
#include "ED_MonGroupTrigger.h"

#include "CodePage.h"
#include "DashBox.h"
#include "DataNames.h"
#include "DialEdit.h"
#include "DrawHelpers.h"
#include "ED_MonGroup.h"
#include "ED_FormParts.h"
#include "ED_PageParts.h"
#include "FormPlacement.h"
#include "PaintHelpers.h"
#include "TD_DataBase.h"
#include "Utilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>

#include <cstdio>

namespace {

// The values pass through C varargs, so strings must come in as c_str(); the temporaries behind
// them live until the call has returned.
std::string Formatted(const char* Format, auto... Values)
{
    // The first pass only measures. "Turn No[2x+3]" gives 13, so the buffer gets 14 bytes for the
    // terminating zero, which the final resize cuts off again. An error (negative) and an empty
    // result both return an empty string.
    const int size = std::snprintf(nullptr, 0, Format, Values...);
    if (size <= 0)
        return {};
    std::string text(size_t(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), Format, Values...);
    text.resize(size_t(size));
    return text;
}

// The monster of the group's member at Index; none when the member or its monster is missing.
const TTavMonsterItem* EnemyMonster(const TTavMonGroupItem* Group, int32_t Index)
{
    // Index counts from 0 and comes from stored data, so it is tested against the current member
    // count before GetItem is called.
    if (!Group || Index < 0 || Index >= Group->Members.GetCount())
        return nullptr;
    return MemberMonster(*Group->Members.GetItem(Index));
}

} // namespace

std::string BattleConditionText(const TTavBattleEventTrigger& T, const TTavMonGroupItem* Group)
{
    if (T.Flags == 0)
        return "(None)";
    std::string text;
    // Puts the separator before every part except the first, so the order of the tests below is
    // the order in the text.
    auto part = [&text](const std::string& Part) {
        if (!text.empty())
            text += "; ";
        text += Part;
    };
    if (T.Flags & TTavBattleEventTrigger::SwitchAFlag)
        part(Formatted("Switch [%s]-ON", GetSwitchCaption(T.SwitchAId).c_str()));
    if (T.Flags & TTavBattleEventTrigger::SwitchBFlag)
        part(Formatted("Switch [%s]-ON", GetSwitchCaption(T.SwitchBId).c_str()));
    if (T.Flags & TTavBattleEventTrigger::VariableFlag)
        part(Formatted("Variable[%s]>[%d]", GetVariableCaption(T.VariableId).c_str(), T.VariableValue));
    // TurnA is the repeat and TurnB the offset: 0 and 5 give "Turn No[5]", 3 and 0 give "Turn
    // No[3x]", 3 and 2 give "Turn No[3x+2]". With both 0 the first case wins and prints "Turn
    // No[0]".
    if (T.Flags & TTavBattleEventTrigger::TurnFlag) {
        if (T.TurnA == 0)
            part(Formatted("Turn No[%d]", T.TurnB));
        else if (T.TurnB == 0)
            part(Formatted("Turn No[%dx]", T.TurnA));
        else
            part(Formatted("Turn No[%dx+%d]", T.TurnA, T.TurnB));
    }
    if (T.Flags & TTavBattleEventTrigger::ExhaustionFlag)
        part(Formatted("Exhaustion[%s]%%", RangeToStr(T.ExhaustionFrom, T.ExhaustionTo).c_str()));
    if (T.Flags & TTavBattleEventTrigger::EnemyHPFlag) {
        const TTavMonsterItem* monster = EnemyMonster(Group, T.EnemyIndex);
        // The stored index counts from 0 but is shown from 1, the same number that the dialog's
        // enemy list puts before the name.
        part(Formatted("Enemy[%d:%s] HP[%s]%%", T.EnemyIndex + 1, monster ? monster->Name.c_str() : "?",
                       RangeToStr(T.EnemyHPFrom, T.EnemyHPTo).c_str()));
    }
    if (T.Flags & TTavBattleEventTrigger::HeroHPFlag)
        part(Formatted("Hero[%s] HP[%s]%%", GetHeroName(T.HeroId).c_str(),
                       RangeToStr(T.HeroHPFrom, T.HeroHPTo).c_str()));
    return text;
}

bool BattleConditionRangesValid(const TTavBattleEventTrigger& T)
{
    // Equal ends pass, so 50 to 50 is valid while 60 to 40 is refused.
    auto bad = [&T](uint8_t Flag, int32_t From, int32_t To) { return (T.Flags & Flag) && To < From; };
    return !bad(TTavBattleEventTrigger::ExhaustionFlag, T.ExhaustionFrom, T.ExhaustionTo) &&
           !bad(TTavBattleEventTrigger::EnemyHPFlag, T.EnemyHPFrom, T.EnemyHPTo) &&
           !bad(TTavBattleEventTrigger::HeroHPFlag, T.HeroHPFrom, T.HeroHPTo);
}

// ---- the dialog

namespace {

// The height of 22, shared with NewDash and NewCombo, leaves a gap of 2 between the dialog's
// lines, which are 24 apart.
TDialEdit* NewDial(QWidget* Parent, int X, int Y, int Min, int Max, int Width = 52)
{
    auto* edit = new TDialEdit(Parent);
    edit->setGeometry(X, Y, Width, 22);
    edit->SetMinValue(Min);
    edit->SetMaxValue(Max);
    return edit;
}

TDashBox* NewDash(QWidget* Parent, int X, int Y, int Width)
{
    auto* box = new TDashBox(Parent);
    box->setGeometry(X, Y, Width, 22);
    return box;
}

QComboBox* NewCombo(QWidget* Parent, int X, int Y, int Width)
{
    auto* box = new QComboBox(Parent);
    box->setGeometry(X, Y, Width, 22);
    return box;
}

} // namespace

// Builds all controls before connecting any handler, so nothing created here can reach a handler
// that uses a control not yet made.
TFormEDMonGroupBattleEventTrigger::TFormEDMonGroupBattleEventTrigger(QWidget* Owner) : TFormTavBase(Owner)
{
    setObjectName(QStringLiteral("FormEDMonGroupBattleEventTrigger"));
    setWindowTitle(tr("Start Condition"));
    setFixedSize(329, 317);

    auto* tabs = new QTabWidget(this);
    tabs->setGeometry(8, 6, 313, 276);
    auto* sheet = new QWidget;
    tabs->addTab(sheet, tr("Conditions"));

    // One line per condition, its check box first; the last three conditions take two lines.
    constexpr int BoxX = 4, BoxWidth = 94, X = 98, Line = 24, Dial = 60;
    int y = 4;
    // Finishes a line: it places the box at the current y and then moves y down by 24. Controls
    // that share the line must therefore be created before this call. Switch A sits at y 4, switch
    // B at 28 and the variable at 52.
    auto check = [&](const QString& Caption) {
        QCheckBox* box = AddCheckBox(sheet, Caption, BoxX, y + 1, BoxWidth);
        y += Line;
        return box;
    };
    DashBoxA = NewDash(sheet, X, y, 150);
    LabelA = AddLabel(sheet, tr("ON"), X + 156, y + 3, 50);
    CheckBoxA = check(tr("Switch"));
    DashBoxB = NewDash(sheet, X, y, 150);
    LabelB = AddLabel(sheet, tr("ON"), X + 156, y + 3, 50);
    CheckBoxB = check(tr("Switch"));
    DashBoxC = NewDash(sheet, X, y, 150);
    LabelC1 = AddLabel(sheet, tr("at least"), X + 156, y + 3, 54);
    CheckBoxC = check(tr("Variable"));
    DialEditC = NewDial(sheet, X, y, -ValueLimit, ValueLimit, 96);
    LabelC2 = AddLabel(sheet, tr("or more"), X + 102, y + 3, 80);
    y += Line;
    DialEditD1 = NewDial(sheet, X, y, 0, 100, Dial);
    LabelD1 = AddLabel(sheet, tr("x +"), X + Dial + 4, y + 3, 24);
    DialEditD2 = NewDial(sheet, X + Dial + 30, y, 0, 100, Dial);
    LabelD2 = AddLabel(sheet, tr("(Ax+B)"), X + 2 * Dial + 34, y + 3, 60);
    CheckBoxD = check(tr("Turn No."));
    DialEditE1 = NewDial(sheet, X, y, 0, 100, Dial);
    LabelE1 = AddLabel(sheet, tr("% to"), X + Dial + 4, y + 3, 30);
    DialEditE2 = NewDial(sheet, X + Dial + 36, y, 0, 100, Dial);
    LabelE2 = AddLabel(sheet, tr("%"), X + 2 * Dial + 40, y + 3, 20);
    CheckBoxE = check(tr("Exhaustion"));
    ComboBoxF = NewCombo(sheet, X, y, 196);
    // The second line of the enemy and hero conditions: "HP a% to b%".
    auto hpRange = [&](QLabel*& Hp, TDialEdit*& From, QLabel*& To, TDialEdit*& Till, QLabel*& Percent) {
        // The parameters are references to the member pointers, so one body creates the second
        // line for both enemy and hero. It runs after check() has moved y to that line, and moves
        // y on for the next condition.
        Hp = AddLabel(sheet, tr("HP"), X, y + 3, 24);
        From = NewDial(sheet, X + 26, y, 0, 100, Dial);
        To = AddLabel(sheet, tr("% to"), X + Dial + 30, y + 3, 30);
        Till = NewDial(sheet, X + Dial + 62, y, 0, 100, Dial);
        Percent = AddLabel(sheet, tr("%"), X + 2 * Dial + 66, y + 3, 20);
        y += Line;
    };
    CheckBoxF = check(tr("Enemy"));
    hpRange(LabelF1, DialEditF1, LabelF2, DialEditF2, LabelF3);
    ComboBoxG = NewCombo(sheet, X, y, 196);
    CheckBoxG = check(tr("Hero"));
    hpRange(LabelG1, DialEditG1, LabelG2, DialEditG2, LabelG3);

    AddOkCancel(this, ButtonOk, ButtonCancel, 144, 287, 232, 287, 80);
    ButtonOk->setDefault(true);

    // One handler serves all seven boxes because it rebuilds the whole flag byte. The signal also
    // fires when ShowTrigger sets a box, which CheckBoxClick ignores through FLoading.
    for (QCheckBox* box : {CheckBoxA, CheckBoxB, CheckBoxC, CheckBoxD, CheckBoxE, CheckBoxF, CheckBoxG})
        connect(box, &QCheckBox::toggled, this, [this] { CheckBoxClick(); });
    DashBoxA->OnClick = [this](QObject*) { DashBoxAClick(); };
    DashBoxB->OnClick = [this](QObject*) { DashBoxBClick(); };
    DashBoxC->OnClick = [this](QObject*) { DashBoxCClick(); };
    // Ties a dial to one field of EditTrigger by a pointer to member. Edit and Field are captured
    // by value because the handler outlives this call.
    auto dial = [this](TDialEdit* Edit, int32_t TTavBattleEventTrigger::*Field) {
        Edit->OnChange = [this, Edit, Field](QObject*) {
            if (!FLoading)
                EditTrigger.*Field = Edit->Value();
        };
    };
    dial(DialEditC, &TTavBattleEventTrigger::VariableValue);
    dial(DialEditD1, &TTavBattleEventTrigger::TurnA);
    dial(DialEditD2, &TTavBattleEventTrigger::TurnB);
    dial(DialEditE1, &TTavBattleEventTrigger::ExhaustionFrom);
    dial(DialEditE2, &TTavBattleEventTrigger::ExhaustionTo);
    dial(DialEditF1, &TTavBattleEventTrigger::EnemyHPFrom);
    dial(DialEditF2, &TTavBattleEventTrigger::EnemyHPTo);
    dial(DialEditG1, &TTavBattleEventTrigger::HeroHPFrom);
    dial(DialEditG2, &TTavBattleEventTrigger::HeroHPTo);
    // The row equals the member index because FormShow adds one row per member. Row is -1 when the
    // list has no selection, and that must not reach the trigger.
    connect(ComboBoxF, &QComboBox::currentIndexChanged, this, [this](int Row) {
        if (!FLoading && Row >= 0)
            EditTrigger.EnemyIndex = Row;
    });
    // Hero ids start at 1, so row 0 stands for hero 1; ShowTrigger subtracts the 1 again.
    connect(ComboBoxG, &QComboBox::currentIndexChanged, this, [this](int Row) {
        if (!FLoading && Row >= 0)
            EditTrigger.HeroId = Row + 1;
    });
    connect(ButtonOk, &QPushButton::clicked, this, &TFormEDMonGroupBattleEventTrigger::ButtonOkClick);
}

// Spontaneous show events come from the window system, for example on restoring a minimized
// window; reloading is left to shows made by the program.
void TFormEDMonGroupBattleEventTrigger::showEvent(QShowEvent* Event)
{
    TFormTavBase::showEvent(Event);
    if (!Event->spontaneous())
        FormShow();
}

// The lists must be filled before ShowTrigger runs, since it checks the stored enemy and hero
// against their row counts.
void TFormEDMonGroupBattleEventTrigger::FormShow()
{
    {
        // Clearing and filling the combo boxes changes their current index; without the guard
        // those signals would overwrite the enemy and hero in EditTrigger.
        TUpdatingGuard guard(FLoading);
        ComboBoxF->clear();
        const int members = MonsterGroup ? MonsterGroup->Members.GetCount() : 0;
        for (int i = 0; i < members; ++i) {
            const TTavMonsterItem* monster = EnemyMonster(MonsterGroup, i);
            // A member whose monster is missing still gets a row, such as "3:", because skipping
            // it would shift the later rows away from their member indexes.
            ComboBoxF->addItem(QString::number(i + 1) + QLatin1Char(':') +
                               (monster ? CodePageToUnicode(monster->Name) : QString()));
        }
        FillNameCombo(ComboBoxG, DbPlayer);
    }
    ShowTrigger();
}

void TFormEDMonGroupBattleEventTrigger::ShowTrigger()
{
    TUpdatingGuard guard(FLoading);
    TTavBattleEventTrigger& t = EditTrigger;
    // Links each box to its flag and to the controls it enables. A control added to a condition
    // must be listed here too, or it stays enabled while its box is off.
    const struct {
        QCheckBox* Box;
        uint8_t Flag;
        QList<QWidget*> Controls;
    } rows[] = {
        {CheckBoxA, TTavBattleEventTrigger::SwitchAFlag, {DashBoxA, LabelA}},
        {CheckBoxB, TTavBattleEventTrigger::SwitchBFlag, {DashBoxB, LabelB}},
        {CheckBoxC, TTavBattleEventTrigger::VariableFlag, {DashBoxC, DialEditC, LabelC1, LabelC2}},
        {CheckBoxD, TTavBattleEventTrigger::TurnFlag, {DialEditD1, DialEditD2, LabelD1, LabelD2}},
        {CheckBoxE, TTavBattleEventTrigger::ExhaustionFlag, {DialEditE1, DialEditE2, LabelE1, LabelE2}},
        {CheckBoxF,
         TTavBattleEventTrigger::EnemyHPFlag,
         {ComboBoxF, DialEditF1, DialEditF2, LabelF1, LabelF2, LabelF3}},
        {CheckBoxG,
         TTavBattleEventTrigger::HeroHPFlag,
         {ComboBoxG, DialEditG1, DialEditG2, LabelG1, LabelG2, LabelG3}},
    };
    for (const auto& row : rows) {
        // Runs under the guard: otherwise the first box to change would make CheckBoxClick rebuild
        // the flags from boxes that are not yet set, losing conditions.
        row.Box->setChecked(t.Flags & row.Flag);
        SetControlsEnabled(row.Box->isChecked(), row.Controls);
    }
    auto on = [&t](uint8_t Flag) { return (t.Flags & Flag) != 0; };
    // The caption is looked up only for an id that its catalog holds.
    auto caption = [](TDashBox* Box, const TCatalog* List, int32_t Id, std::string (*Caption)(int32_t)) {
        if (List && List->FindById(Id))
            Box->SetText(CodePageToUnicode(Caption(Id)));
    };
    if (on(TTavBattleEventTrigger::SwitchAFlag))
        caption(DashBoxA, DbSwitch, t.SwitchAId, &GetSwitchCaption);
    if (on(TTavBattleEventTrigger::SwitchBFlag))
        caption(DashBoxB, DbSwitch, t.SwitchBId, &GetSwitchCaption);
    if (on(TTavBattleEventTrigger::VariableFlag)) {
        caption(DashBoxC, DbVariable, t.VariableId, &GetVariableCaption);
        DialEditC->SetValue(t.VariableValue);
    }
    if (on(TTavBattleEventTrigger::TurnFlag)) {
        DialEditD1->SetValue(t.TurnA);
        DialEditD2->SetValue(t.TurnB);
    }
    if (on(TTavBattleEventTrigger::ExhaustionFlag)) {
        DialEditE1->SetValue(t.ExhaustionFrom);
        DialEditE2->SetValue(t.ExhaustionTo);
    }
    if (on(TTavBattleEventTrigger::EnemyHPFlag)) {
        // An index outside the list, for example after members were removed, falls back to the
        // first enemy. It is corrected in EditTrigger itself because the combo box handler is
        // silent during loading.
        if (t.EnemyIndex < 0 || t.EnemyIndex >= ComboBoxF->count())
            t.EnemyIndex = 0;
        ComboBoxF->setCurrentIndex(t.EnemyIndex);
        DialEditF1->SetValue(t.EnemyHPFrom);
        DialEditF2->SetValue(t.EnemyHPTo);
    }
    if (on(TTavBattleEventTrigger::HeroHPFlag)) {
        // The same correction for heroes, with ids from 1 to the row count; with 5 heroes, 0 and 6
        // both become 1.
        if (t.HeroId < 1 || t.HeroId > ComboBoxG->count())
            t.HeroId = 1;
        ComboBoxG->setCurrentIndex(t.HeroId - 1);
        DialEditG1->SetValue(t.HeroHPFrom);
        DialEditG2->SetValue(t.HeroHPTo);
    }
}

void TFormEDMonGroupBattleEventTrigger::CheckBoxClick()
{
    if (FLoading)
        return;
    uint8_t flags = 0;
    const QCheckBox* boxes[] = {CheckBoxA, CheckBoxB, CheckBoxC, CheckBoxD, CheckBoxE, CheckBoxF, CheckBoxG};
    // Box i supplies bit i, so the array order must match the flag constants: A and D checked give
    // 1 + 8 = 9.
    for (int i = 0; i < 7; ++i)
        if (boxes[i]->isChecked())
            flags |= uint8_t(1 << i);
    EditTrigger.Flags = flags;
    // Enables or disables the controls and shows the stored values of a condition just switched
    // on; they were kept while its flag was off.
    ShowTrigger();
}

// Field is passed by reference into EditTrigger, so the picker works directly on the dialog's
// copy.
void TFormEDMonGroupBattleEventTrigger::PickSwitchOf(int32_t& Field)
{
    bool namesChanged = false;
    PickSwitch(this, Field, namesChanged, &CenterOnOwner);
    // DataBaseChanged is only ever raised here, so a later pick without renames does not hide an
    // earlier one.
    if (namesChanged)
        DataBaseChanged = true;
    // Refreshes even when the id is unchanged, since the picker may have renamed the entry shown.
    ShowTrigger();
}

void TFormEDMonGroupBattleEventTrigger::DashBoxAClick()
{
    PickSwitchOf(EditTrigger.SwitchAId);
}

void TFormEDMonGroupBattleEventTrigger::DashBoxBClick()
{
    PickSwitchOf(EditTrigger.SwitchBId);
}

void TFormEDMonGroupBattleEventTrigger::DashBoxCClick()
{
    bool namesChanged = false;
    PickVariable(this, EditTrigger.VariableId, namesChanged, &CenterOnOwner);
    if (namesChanged)
        DataBaseChanged = true;
    ShowTrigger();
}

// An invalid range keeps the dialog open with the entries untouched. Unchecking the condition also
// lets OK through, as its range is then not tested.
void TFormEDMonGroupBattleEventTrigger::ButtonOkClick()
{
    if (!BattleConditionRangesValid(EditTrigger)) {
        ShowErrorBox(QStringLiteral("The range of the value of the start condition is illegal"), this);
        return;
    }
    accept();
}
