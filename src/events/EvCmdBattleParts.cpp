/*
 * Gathers the rows naming a group's members and runs the form that edits a change of an enemy's
 * points. The constructor binds each control to a field of FValues; ReadLine fills those fields
 * from a script line, UpdateControls shows them, and Params turns them back into parameters. The
 * chosen member also travels through SharedEnemyMember, which Restore reads and Remember writes.
 */
#include "EvCmdBattleParts.h"

#include "CodePage.h"
#include "DialEdit.h"
#include "EvCmdSelection.h"
#include "PaintHelpers.h"
#include "TD_DataBase.h"
#include "TD_Event.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>

QStringList EnemyNames(const TTavMonGroupItem* Group)
{
    QStringList names;
    if (!Group)
        return names;
    for (int i = 0; i < Group->Members.GetCount(); ++i) {
        QString row = QString::number(i + 1) + QLatin1Char(':');
        const TTavMonGroupMonsterItem* member = Group->Members.GetItem(i);
        // A member whose monster is missing still gets its row, so a row's position stays equal to
        // the member index stored in the command. Monsters A, missing, B give "1:A", "2:", "3:B".
        if (const TTavMonsterItem* monster = DbMonster ? DbMonster->GetById(member->MonsterId) : nullptr)
            row += CodePageToUnicode(monster->Name);
        names.append(row);
    }
    return names;
}

TFormEvCmdEnemyAmount::TFormEvCmdEnemyAmount(QWidget* Owner, int32_t Code, const QString& Title,
                                             TEnemyAmountChange& Last, int MaxAmount, bool WithDefeat)
    : TFormEvCmdValues<TEnemyAmountChange>(Owner, Code, Title, Last)
{
    ComboBox1 = new QComboBox(this);
    ComboBox1->setMinimumWidth(160);
    Content->addWidget(NewRowGroup(tr("Enemy"), {ComboBox1}, this));
    StoreOnSelect(ComboBox1, FValues.Enemy, 0);
    Content->addWidget(NewRadioRow(tr("Operation"), {tr("Recover"), tr("Reduce")}, RadioButtonB, this));
    StoreOnChoose(RadioButtonB, FValues.Operation, true);
    Content->addWidget(NewDialOperand(tr("Amount"), 1, MaxAmount, Amount, DialEdit1, this));
    DashBox2 = Amount->VariableBox;
    StoreOnChoose(Amount->Buttons, FValues.AmountKind, true);
    StoreOnChange(DialEdit1, FValues.Amount);
    StoreOnPicked(DashBox2, FValues.AmountVariable);
    // Without WithDefeat both pointers stay null; the other methods test CheckBox1 to decide
    // whether parameter 4 exists.
    if (WithDefeat) {
        CheckBox1 = NewCheckBox(tr("A reduction may defeat the enemy"), this);
        OptionGroup = NewRowGroup(tr("Option"), {CheckBox1}, this);
        Content->addWidget(OptionGroup);
        StoreOnClick(CheckBox1, FValues.DefeatAllowed);
    }
}

void TFormEvCmdEnemyAmount::FillLists()
{
    FillNames(ComboBox1, EnemyNames(MonsterGroup));
}

void TFormEvCmdEnemyAmount::Restore()
{
    // The base call comes first so that the shared member replaces the enemy it leaves in FValues.
    TFormEvCmdValues::Restore();
    FValues.Enemy = SharedEnemyMember;
}

void TFormEvCmdEnemyAmount::Remember()
{
    TFormEvCmdValues::Remember();
    SharedEnemyMember = FValues.Enemy;
}

void TFormEvCmdEnemyAmount::ReadLine(const TTavEventScriptLine& Line)
{
    FValues.Enemy = Line.GetParam(0);
    FValues.Operation = Line.GetParam(1);
    ReadKindAndValue(Line, 2, FValues.AmountKind, FValues.Amount, FValues.AmountVariable);
    if (CheckBox1)
        FValues.DefeatAllowed = Line.GetParam(4);
}

void TFormEvCmdEnemyAmount::UpdateControls()
{
    TUpdating updating(*this);
    SelectListIndex(ComboBox1, FValues.Enemy);
    RadioButtonB.SetChecked(FValues.Operation);
    Amount->Refresh(true, FValues.AmountKind, FValues.AmountVariable);
    // With a variable chosen, the dial is left alone and FValues.Amount is not shown.
    if (Amount->ConstantEnabled())
        DialEdit1->SetValue(FValues.Amount);
    if (CheckBox1) {
        // A disabled option keeps its state, and OK writes it whatever the operation.
        SetControlsEnabled(FValues.Operation == 1, {OptionGroup, CheckBox1});
        CheckBox1->setChecked(FValues.DefeatAllowed != 0);
    }
}

std::vector<int32_t> TFormEvCmdEnemyAmount::Params() const
{
    // The constant and the variable share parameter 3. Member 2 reduced by a constant 30 with
    // defeat allowed gives 2, 1, 0, 30, 1.
    std::vector<int32_t> params{FValues.Enemy, FValues.Operation, FValues.AmountKind,
                                ValueOfKind(FValues.AmountKind, FValues.Amount, FValues.AmountVariable)};
    if (CheckBox1)
        params.push_back(FValues.DefeatAllowed);
    return params;
}
