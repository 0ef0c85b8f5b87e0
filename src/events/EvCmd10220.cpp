/*
 * Edits a command that applies an operation to one variable, a range, or a variable named by
 * another, with an operand of a chosen kind. FValues holds separate fields for each operand kind,
 * so a value survives a change to another kind and back. FormShow builds the character list, which
 * depends on Map, then loads the last confirmed values and lays the stored line over them.
 * RefreshControls shows and enables the current kind's controls, and OperandValues reverses
 * FormShow's reading when OK writes the seven parameters.
 */
#include "EvCmd10220.h"

#include "CodePage.h"
#include "DialEdit.h"
#include "EvCmdCodes.h"
#include "EvCmdMessageParts.h"
#include "PaintHelpers.h"
#include "TD_DataBase.h"
#include "TD_Event.h"
#include "TD_Map.h"
#include "TD_MonGroup.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

TVariableOperation LastVariableOperation;

namespace {

// The five fixed characters take 10001 to 10005. These lie above kMaxMapEvent, so one number can
// hold either a fixed character or a map event without a clash.
constexpr int32_t kFirstCharacter = 10001;
constexpr int32_t kMaxMapEvent = 5000;

TDialEdit* NewDial(QWidget* Parent, int Min, int Max)
{
    auto* dial = new TDialEdit(Parent);
    dial->SetMinValue(Min);
    dial->SetMaxValue(Max);
    return dial;
}

QComboBox* NewList(QWidget* Parent, const QStringList& Items = {})
{
    auto* list = new QComboBox(Parent);
    list->addItems(Items);
    return list;
}

QStringList CharacterProperties()
{
    return {QObject::tr("Map ID"),    QObject::tr("X"),        QObject::tr("Y"),
            QObject::tr("Direction"), QObject::tr("Screen X"), QObject::tr("Screen Y")};
}

// Index of a list entry for a 1-based id; ids outside the list show the first entry and are
// corrected to 1.
void ShowId(QComboBox* List, int32_t& Id)
{
    // Id 3 selects entry 2. In a list of 10, id 12 selects the first entry and the caller's value
    // becomes 1, which OK then writes. In an empty list nothing is selected, but the id still
    // becomes 1.
    if (Id < 1 || Id > List->count())
        Id = 1;
    List->setCurrentIndex(Id - 1);
}

// The same for a 0-based index.
void ShowIndex(QComboBox* List, int32_t& Index)
{
    if (Index < 0 || Index >= List->count())
        Index = 0;
    List->setCurrentIndex(Index);
}

} // namespace

TFormEvCmd10220::TFormEvCmd10220(QWidget* Owner) : TFormEvCmdBase(Owner, EvCmd::ChangeVariable)
{
    setWindowTitle(tr("Change Variable"));

    Target = new TEvCmdTarget(
        TNumberBoxKind::Variable,
        {tr("One variable"), tr("Range of variables"), tr("Variable number held in variable")},
        FValues.Target, this);
    VariableBox = Target->NumberBox;
    IndirectBox = Target->IndirectBox;

    auto* operation = new QGroupBox(tr("Operation"), this);
    auto* operationRow = new QHBoxLayout(operation);
    // The position of a caption is the operation number in the saved line, so a new one can only
    // go at the end without changing the meaning of existing commands.
    for (const QString& caption :
         {tr("Set"), tr("Add"), tr("Subtract"), tr("Multiply"), tr("Divide"), tr("Modulo")})
        operationRow->addWidget(OperationButtons.Add(caption, operation));

    auto* operand = new QGroupBox(tr("Operand"), this);
    auto* grid = new QGridLayout(operand);
    // The operand buttons have to be added in the order of the EvVarOperand values, because a
    // button's tag is stored as the kind. Enemy has no button of its own and shares that of
    // Character.
    grid->addWidget(OperandButtons.Add(tr("Constant"), operand), 0, 0);
    DialConstant = NewDial(operand, -999999, 999999);
    grid->addWidget(DialConstant, 0, 1);
    grid->addWidget(OperandButtons.Add(tr("Variable"), operand), 1, 0);
    OperandVariableBox = new TEvCmdNumberBox(TNumberBoxKind::Variable, operand);
    grid->addWidget(OperandVariableBox, 1, 1, 1, 2);
    grid->addWidget(OperandButtons.Add(tr("Variable number held in variable"), operand), 2, 0);
    OperandIndirectBox = new TEvCmdNumberBox(TNumberBoxKind::Variable, operand);
    grid->addWidget(OperandIndirectBox, 2, 1, 1, 2);
    grid->addWidget(OperandButtons.Add(tr("Random number"), operand), 3, 0);
    DialRandomLow = NewDial(operand, -999999, 999999);
    DialRandomHigh = NewDial(operand, -999999, 999999);
    grid->addWidget(DialRandomLow, 3, 1);
    grid->addWidget(DialRandomHigh, 3, 2);
    grid->addWidget(OperandButtons.Add(tr("Item"), operand), 4, 0);
    ItemList = NewList(operand);
    ItemHowList = NewList(operand, {tr("Number held"), tr("Number equipped")});
    grid->addWidget(ItemList, 4, 1);
    grid->addWidget(ItemHowList, 4, 2);
    grid->addWidget(OperandButtons.Add(tr("Hero"), operand), 5, 0);
    HeroList = NewList(operand);
    // The index in this list is saved as the property, so its order is part of the data format.
    // The same holds for the other fixed lists here.
    HeroPropertyList =
        NewList(operand, {tr("Level"), tr("Experience"), tr("HP"), tr("MP"), tr("Max HP"), tr("Max MP"),
                          tr("Attack"), tr("Defense"), tr("Mind"), tr("Agility"), tr("Weapon"), tr("Shield"),
                          tr("Armor"), tr("Helmet"), tr("Accessory")});
    grid->addWidget(HeroList, 5, 1);
    grid->addWidget(HeroPropertyList, 5, 2);
    grid->addWidget(OperandButtons.Add(tr("Character"), operand), 6, 0);
    // Left empty here and filled by BuildCharacterList when the form is shown.
    CharacterList = NewList(operand);
    CharacterPropertyList = NewList(operand, CharacterProperties());
    grid->addWidget(CharacterList, 6, 1);
    grid->addWidget(CharacterPropertyList, 6, 2);
    grid->addWidget(OperandButtons.Add(tr("Other"), operand), 7, 0);
    OtherList = NewList(operand, {tr("Money"), tr("Timer seconds left"), tr("Party size"),
                                  tr("Number of saves"), tr("Number of battles"), tr("Victories"),
                                  tr("Defeats"), tr("Escapes"), tr("Music play position (ticks)")});
    grid->addWidget(OtherList, 7, 1, 1, 2);

    // Creation fills the item and hero lists with every name.
    if (DbItem)
        for (int i = 0; i < DbItem->GetCount(); ++i)
            ItemList->addItem(CodePageToUnicode(DbItem->GetItem(i)->Name));
    // An entry's position plus one is taken as the id, here and for items. The lists are filled
    // before their handlers are connected, because the first addItem selects an entry and would
    // otherwise overwrite FValues.
    if (DbPlayer)
        for (int i = 0; i < DbPlayer->GetCount(); ++i)
            HeroList->addItem(CodePageToUnicode(DbPlayer->GetItem(i)->Name));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Target);
    layout->addWidget(operation);
    layout->addWidget(operand);
    layout->addLayout(MakeOkCancelHelpRow(this, ButtonOk, ButtonCancel, ButtonHelp));
    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);

    Target->Updating = [this] { return Updating(); };
    // A rename may concern a variable the operand shows too.
    Target->OnPicked = [this](bool NamesChanged) {
        if (NamesChanged)
            DataBaseChanged = true;
        RefreshControls();
    };
    OperationButtons.OnChoose = [this](int Tag) {
        if (!Updating())
            FValues.Operation = Tag;
    };
    OperandButtons.OnChoose = [this](int Tag) {
        if (Updating())
            return;
        // Without a map the shared button stands for an enemy, so its tag is translated before it
        // is stored.
        FValues.Kind = Tag == EvVarOperand::Character && !Map ? EvVarOperand::Enemy : Tag;
        // The newly chosen controls were disabled and may show an old value, so they are enabled
        // and loaded now.
        RefreshControls();
    };
    // Ties a dial to a field of FValues by reference. FormShow assigns FValues as a whole, which
    // keeps the fields at their addresses, so the handlers stay valid for the life of the form.
    auto dial = [this](TDialEdit* Dial, int32_t& Value) {
        Dial->OnChange = [this, Dial, &Value](QObject*) {
            if (!Updating())
                Value = Dial->Value();
        };
    };
    dial(DialConstant, FValues.Constant);
    dial(DialRandomLow, FValues.RandomLow);
    dial(DialRandomHigh, FValues.RandomHigh);
    // An index of -1 reports that a list has no current entry, for example after clear(), and must
    // not be stored as a choice.
    auto list = [this](QComboBox* List, std::function<void(int Index)> Store) {
        connect(List, &QComboBox::currentIndexChanged, this, [this, Store](int Index) {
            if (!Updating() && Index >= 0)
                Store(Index);
        });
    };
    list(ItemList, [this](int Index) { FValues.Item = Index + 1; });
    list(ItemHowList, [this](int Index) { FValues.ItemHow = Index; });
    list(HeroList, [this](int Index) { FValues.Hero = Index + 1; });
    list(HeroPropertyList, [this](int Index) { FValues.HeroProperty = Index; });
    // One list serves two meanings. In a battle event the index itself is the enemy's number; on a
    // map it is looked up in FCharacterIds, so the sixth entry may stand for event 12.
    list(CharacterList, [this](int Index) {
        if (!Map)
            FValues.Enemy = Index;
        else if (size_t(Index) < FCharacterIds.size())
            FValues.Character = FCharacterIds[size_t(Index)];
    });
    list(CharacterPropertyList,
         [this](int Index) { (Map ? FValues.CharacterProperty : FValues.EnemyProperty) = Index; });
    list(OtherList, [this](int Index) { FValues.Other = Index; });
    // Like the dials, each box is tied to its own field. The refresh afterwards also updates the
    // target, which may show a variable whose name just changed.
    auto picked = [this](TEvCmdNumberBox* Box, int32_t& Number) {
        Box->OnPicked = [this, Box, &Number](bool NamesChanged) {
            if (NamesChanged)
                DataBaseChanged = true;
            Number = Box->Number();
            RefreshControls();
        };
    };
    picked(OperandVariableBox, FValues.OperandVariable);
    picked(OperandIndirectBox, FValues.IndirectOperandVariable);
}

// Fills the list for the place the event belongs to. On a map FCharacterIds runs parallel to the
// list, one id per entry in the same order; in battle it stays empty and positions count instead.
void TFormEvCmd10220::BuildCharacterList()
{
    CharacterList->clear();
    FCharacterIds.clear();
    if (!Map) {
        // Battle events read the members of the monster group.
        OperandButtons.Button(EvVarOperand::Character)->setText(QStringLiteral("Enemy Chara"));
        if (MonsterGroup)
            for (int i = 0; i < MonsterGroup->Members.GetCount(); ++i) {
                const TTavMonGroupMonsterItem* member = MonsterGroup->Members.GetItem(i);
                // A member whose monster is not found still gets an entry, such as "2:", because
                // skipping it would shift the positions of all members after it.
                const TTavMonsterItem* monster = DbMonster ? DbMonster->GetById(member->MonsterId) : nullptr;
                // The label counts from 1 while the stored number counts from 0, so "1:" is enemy
                // 0.
                CharacterList->addItem(QString::number(i + 1) + ":" +
                                       (monster ? CodePageToUnicode(monster->Name) : QString()));
            }
        // Enemies have eight properties of their own, which replace the map characters' list set
        // up by the constructor.
        CharacterPropertyList->clear();
        CharacterPropertyList->addItems({QStringLiteral("HP"), QStringLiteral("MP"), QStringLiteral("Max HP"),
                                         QStringLiteral("Max MP"), QStringLiteral("Attack"),
                                         QStringLiteral("Defense"), QStringLiteral("Mind"),
                                         QStringLiteral("Agility")});
        return;
    }
    for (const QString& name :
         {tr("Hero"), tr("Small ship"), tr("Big ship"), tr("Airship"), tr("This event")}) {
        // The id comes from the number already pushed: the hero gets 10001 + 0, this event 10001 +
        // 4.
        FCharacterIds.push_back(kFirstCharacter + int32_t(FCharacterIds.size()));
        CharacterList->addItem(name);
    }
    std::vector<const TTavEventItem*> events;
    for (int i = 0; i < Map->Events.GetCount(); ++i) {
        const TTavEventItem* event = Map->Events.GetItem(i);
        // Events with ids outside 1 to 5000 are not offered.
        if (event->Id >= 1 && event->Id <= kMaxMapEvent)
            events.push_back(event);
    }
    // Sorts pointers, so the list runs by id while the map keeps its own order.
    std::sort(events.begin(), events.end(), [](auto* A, auto* B) { return A->Id < B->Id; });
    for (const TTavEventItem* event : events) {
        // The edited event may have a new name that its map does not hold yet.
        const std::string& name = event->Id == EventNumber && Event ? Event->Name : event->Name;
        FCharacterIds.push_back(event->Id);
        CharacterList->addItem(CodePageToUnicode(name));
    }
}

void TFormEvCmd10220::FormShow()
{
    // Clearing and filling the lists below emits index changes, which the handlers would otherwise
    // store in FValues.
    TUpdating updating(*this);
    BuildCharacterList();
    // The stored line overwrites the target, the operation and the fields of its own operand kind.
    // The other kinds keep their last confirmed values and show them if the user switches to them.
    FValues = LastVariableOperation;
    if (Lines && Lines->GetCount() > 0) {
        const TTavEventScriptLine& line = *Lines->GetLine(0);
        // Parameters 0 to 2 are the target, 3 the operation, 4 the operand kind, and 5 and 6 the
        // operand. What the last two mean depends on the kind, so the kind is read first.
        const auto p = [&line](int I) { return line.GetParam(I); };
        FValues.Target.Read(line);
        FValues.Operation = p(3);
        FValues.Kind = p(4);
        switch (FValues.Kind) {
        case EvVarOperand::Constant:
            FValues.Constant = p(5);
            break;
        case EvVarOperand::Variable:
            FValues.OperandVariable = p(5);
            break;
        case EvVarOperand::IndirectVariable:
            FValues.IndirectOperandVariable = p(5);
            break;
        case EvVarOperand::Random:
            FValues.RandomLow = p(5);
            FValues.RandomHigh = p(6);
            break;
        case EvVarOperand::Item:
            FValues.Item = p(5);
            FValues.ItemHow = p(6);
            break;
        case EvVarOperand::Hero:
            FValues.Hero = p(5);
            FValues.HeroProperty = p(6);
            break;
        case EvVarOperand::Character:
            FValues.Character = p(5);
            FValues.CharacterProperty = p(6);
            break;
        case EvVarOperand::Other:
            FValues.Other = p(5);
            break;
        case EvVarOperand::Enemy:
            FValues.Enemy = p(5);
            FValues.EnemyProperty = p(6);
            break;
        // An unknown kind is kept. RefreshControls then enables no operand controls, and OK writes
        // the kind back with both operand parameters 0.
        default:
            break;
        }
    }
    // A character operand has no meaning in a battle event, nor an enemy on a map.
    if ((FValues.Kind == EvVarOperand::Character && !Map) || (FValues.Kind == EvVarOperand::Enemy && Map))
        FValues.Kind = EvVarOperand::Constant;
    // If the kind was just replaced by Constant, the dial shows the last confirmed constant, as
    // the line's own operand was not read as one.
    RefreshControls();
}

void TFormEvCmd10220::RefreshControls()
{
    // This method is also called from handlers, outside FormShow's guard, and the setters below
    // would otherwise send their changes back into FValues.
    TUpdating updating(*this);
    const int32_t kind = FValues.Kind;
    Target->Refresh();
    OperationButtons.SetChecked(FValues.Operation);
    OperandButtons.SetChecked(kind == EvVarOperand::Enemy ? EvVarOperand::Character : kind);

    // Both kinds use the same pair of lists.
    const bool character = kind == EvVarOperand::Character || kind == EvVarOperand::Enemy;
    SetControlsEnabled(kind == EvVarOperand::Constant, {DialConstant});
    SetControlsEnabled(kind == EvVarOperand::Variable, {OperandVariableBox});
    SetControlsEnabled(kind == EvVarOperand::IndirectVariable, {OperandIndirectBox});
    SetControlsEnabled(kind == EvVarOperand::Random, {DialRandomLow, DialRandomHigh});
    SetControlsEnabled(kind == EvVarOperand::Item, {ItemList, ItemHowList});
    SetControlsEnabled(kind == EvVarOperand::Hero, {HeroList, HeroPropertyList});
    SetControlsEnabled(character, {CharacterList, CharacterPropertyList});
    SetControlsEnabled(kind == EvVarOperand::Other, {OtherList});
    // Loads the controls of the current kind and no others. The rest keep what they showed before,
    // which is why a change of kind has to call this method again.
    switch (kind) {
    case EvVarOperand::Constant:
        // The dial is not read back, so a stored constant outside its range stays in FValues until
        // the user changes the dial.
        DialConstant->SetValue(FValues.Constant);
        break;
    case EvVarOperand::Variable:
        OperandVariableBox->SetNumber(FValues.OperandVariable);
        break;
    case EvVarOperand::IndirectVariable:
        OperandIndirectBox->SetNumber(FValues.IndirectOperandVariable);
        break;
    case EvVarOperand::Random:
        DialRandomLow->SetValue(FValues.RandomLow);
        DialRandomHigh->SetValue(FValues.RandomHigh);
        break;
    case EvVarOperand::Item:
        ShowId(ItemList, FValues.Item);
        // Unlike the item's id, this index is not corrected: one outside the list shows no
        // selection and is written back unchanged.
        ItemHowList->setCurrentIndex(FValues.ItemHow);
        break;
    case EvVarOperand::Hero:
        ShowId(HeroList, FValues.Hero);
        HeroPropertyList->setCurrentIndex(FValues.HeroProperty);
        break;
    case EvVarOperand::Character: {
        // An id with no entry, such as that of a deleted event, falls back to the hero. Taking
        // begin() is valid because this kind occurs with a map only, where the five fixed
        // characters fill the first places.
        auto at = std::find(FCharacterIds.begin(), FCharacterIds.end(), FValues.Character);
        if (at == FCharacterIds.end()) {
            FValues.Character = kFirstCharacter;
            at = FCharacterIds.begin();
        }
        CharacterList->setCurrentIndex(int(at - FCharacterIds.begin()));
        CharacterPropertyList->setCurrentIndex(FValues.CharacterProperty);
        break;
    }
    case EvVarOperand::Enemy:
        // With an empty monster group nothing is selected and the enemy number becomes 0.
        ShowIndex(CharacterList, FValues.Enemy);
        CharacterPropertyList->setCurrentIndex(FValues.EnemyProperty);
        break;
    case EvVarOperand::Other:
        OtherList->setCurrentIndex(FValues.Other);
        break;
    default:
        break;
    }
}

void TFormEvCmd10220::OperandValues(int32_t& P5, int32_t& P6) const
{
    // Kinds with a single value leave P6 at 0, so the line has seven parameters whatever the kind.
    P6 = 0;
    switch (FValues.Kind) {
    case EvVarOperand::Constant:
        P5 = FValues.Constant;
        break;
    case EvVarOperand::Variable:
        P5 = FValues.OperandVariable;
        break;
    case EvVarOperand::IndirectVariable:
        P5 = FValues.IndirectOperandVariable;
        break;
    case EvVarOperand::Random:
        P5 = FValues.RandomLow;
        P6 = FValues.RandomHigh;
        break;
    case EvVarOperand::Item:
        P5 = FValues.Item;
        P6 = FValues.ItemHow;
        break;
    case EvVarOperand::Hero:
        P5 = FValues.Hero;
        P6 = FValues.HeroProperty;
        break;
    case EvVarOperand::Character:
        P5 = FValues.Character;
        P6 = FValues.CharacterProperty;
        break;
    case EvVarOperand::Other:
        P5 = FValues.Other;
        break;
    case EvVarOperand::Enemy:
        P5 = FValues.Enemy;
        P6 = FValues.EnemyProperty;
        break;
    default:
        // P5 is set here too, so the caller gets a defined pair for an unknown kind.
        P5 = 0;
        break;
    }
}

void TFormEvCmd10220::ButtonOkClick()
{
    // The values saved here include the corrections RefreshControls made to ids that were not in
    // their lists.
    LastVariableOperation = FValues;
    int32_t p1 = 0;
    int32_t p2 = 0;
    FValues.Target.Params(p1, p2);
    int32_t p5 = 0;
    int32_t p6 = 0;
    OperandValues(p5, p6);
    // Setting variables 3 to 5 to a random number from 1 to 6 writes 1, 3, 5, 0, the Random kind,
    // 1, 6: target range, first, last, operation Set, then the operand.
    Lines->Clear();
    Lines->Add(EvCmd::ChangeVariable, 0, {},
               {FValues.Target.Kind, p1, p2, FValues.Operation, FValues.Kind, p5, p6});
}
