/*
 * Handles the choice between a fixed database entry and one named by a variable, from reading its
 * two parameters to showing and storing it. Ids start at 1 and list entries at 0, and the
 * conversion is made here in both directions. The handlers installed here keep references to the
 * caller's fields, so those fields must live as long as the controls can call them.
 */
#include "EvCmdSelection.h"

#include "DialEdit.h"
#include "PaintHelpers.h"
#include "TD_Event.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

void ReadKindAndValue(const TTavEventScriptLine& Line, int Index, int32_t& Kind, int32_t& Fixed,
                      int32_t& Variable)
{
    // The value of the other kind is left alone, so the caller should give both a start value
    // before reading.
    Kind = Line.GetParam(Index);
    if (Kind == KindFixed)
        Fixed = Line.GetParam(Index + 1);
    else if (Kind == KindVariable)
        Variable = Line.GetParam(Index + 1);
}

int32_t ValueOfKind(int32_t Kind, int32_t Fixed, int32_t Variable)
{
    if (Kind == KindFixed)
        return Fixed;
    if (Kind == KindVariable)
        return Variable;
    return 0;
}

void FillNames(QComboBox* List, const QStringList& Names)
{
    const QSignalBlocker block(List);
    List->clear();
    List->addItems(Names);
    // Qt selects the first entry when items are added to an empty list, so the selection is
    // cleared again.
    List->setCurrentIndex(-1);
}

void SelectEntryOfId(QComboBox* List, int32_t Id)
{
    const QSignalBlocker block(List);
    // With three entries, id 3 selects entry 2, while ids 0 and 4 select nothing.
    List->setCurrentIndex(Id >= 1 && Id <= List->count() ? Id - 1 : -1);
}

void SelectListIndex(QComboBox* List, int32_t Index)
{
    const QSignalBlocker block(List);
    List->setCurrentIndex(Index >= 0 && Index < List->count() ? Index : -1);
}

TEvCmdSelection::TEvCmdSelection(const QString& FixedCaption, const QString& VariableCaption, QWidget* Parent)
    : QWidget(Parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(Buttons.Add(FixedCaption, this), 0, 0);
    ComboBox1 = new QComboBox(this);
    grid->addWidget(ComboBox1, 0, 1);
    grid->addWidget(Buttons.Add(VariableCaption, this), 1, 0);
    VariableBox = new TEvCmdNumberBox(TNumberBoxKind::Variable, this);
    grid->addWidget(VariableBox, 1, 1);
}

void TEvCmdSelection::SetNames(const QStringList& Names)
{
    // Signals are not blocked here, unlike in FillNames. Once StoreIdOnSelect has connected its
    // handler, call this only while Updating holds, or the automatic selection of the first entry
    // stores id 1.
    ComboBox1->clear();
    ComboBox1->addItems(Names);
}

void TEvCmdSelection::StoreIdOnSelect(int32_t& Id, std::function<bool()> Updating)
{
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [&Id, Updating](int Index) {
        // An index of -1 comes from clearing the list or selecting nothing and must not become id
        // 0.
        if (!Updating() && Index >= 0)
            Id = Index + 1;
    });
}

void TEvCmdSelection::Refresh(int32_t Kind, int32_t& Id, int32_t Variable)
{
    // Changes the caller's field as well: with three names, id 5 becomes 1. For the variable kind
    // the id is kept as it is, since the list does not show it.
    if (Kind == KindFixed && Id > ComboBox1->count())
        Id = 1;
    RefreshKeepingId(Kind, Id, Variable);
}

void TEvCmdSelection::RefreshKeepingId(int32_t Kind, int32_t Id, int32_t Variable)
{
    Buttons.SetChecked(Kind);
    SetControlsEnabled(Kind == KindFixed, {ComboBox1});
    SetControlsEnabled(Kind == KindVariable, {VariableBox});
    // Only the chosen kind's control is updated; the other keeps its last content while disabled.
    if (Kind == KindFixed)
        SelectEntryOfId(ComboBox1, Id);
    else if (Kind == KindVariable)
        VariableBox->SetNumber(Variable);
}

QGroupBox* NewRadioRow(const QString& Title, const QStringList& Captions, TEvCmdRadioGroup& Buttons,
                       QWidget* Parent)
{
    auto* group = new QGroupBox(Title, Parent);
    auto* row = new QHBoxLayout(group);
    for (const QString& caption : Captions)
        row->addWidget(Buttons.Add(caption, group));
    return group;
}

QGroupBox* NewDialOperand(const QString& Title, int Min, int Max, TEvCmdOperand*& Operand, TDialEdit*& Dial,
                          QWidget* Parent)
{
    auto* group = new QGroupBox(Title, Parent);
    // Created before the dial, which takes it as parent. Operand and Dial are references to the
    // caller's pointers and are set on return.
    Operand = new TEvCmdOperand(QObject::tr("Constant"), QObject::tr("Variable"), group);
    Dial = new TDialEdit(Operand);
    Dial->SetMinValue(Min);
    Dial->SetMaxValue(Max);
    Dial->SetValue(Min);
    Operand->AddConstantControl(Dial);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(Operand);
    return group;
}

QGroupBox* NewSelectionGroup(const QString& Title, TEvCmdSelection*& Selection, QWidget* Parent)
{
    auto* group = new QGroupBox(Title, Parent);
    Selection = new TEvCmdSelection(QObject::tr("Fixed"), QObject::tr("Variable"), group);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(Selection);
    return group;
}

void StoreTagOnChoose(TEvCmdRadioGroup& Buttons, int32_t& Field, std::function<bool()> Updating,
                      std::function<void()> Refresh)
{
    // Field is held by reference, but Updating and Refresh are copied and may be temporaries.
    // Updating must be callable, while Refresh may be empty.
    Buttons.OnChoose = [&Field, Updating, Refresh](int Tag) {
        if (Updating())
            return;
        Field = Tag;
        if (Refresh)
            Refresh();
    };
}

void StoreNumberOnPicked(TEvCmdNumberBox* Box, int32_t& Number, bool& DataBaseChanged,
                         std::function<void()> Refresh)
{
    Box->OnPicked = [Box, &Number, &DataBaseChanged, Refresh](bool NamesChanged) {
        if (NamesChanged)
            DataBaseChanged = true;
        // Stored before Refresh, which may show Number in the box again. Refresh is called without
        // a test here, so it must not be empty.
        Number = Box->Number();
        Refresh();
    };
}
