// What the battle event dialogs share: the list of the monster group's members, and the form of
// the commands that change an enemy's hit or magic points.
#pragma once

#include "EvCmdLineForm.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class TDialEdit;
class TTavMonGroupItem;

// The rows of the group's members in order: the member's number, ":" and its monster's name (the
// number and ":" alone for a monster that does not exist). None without a group.
QStringList EnemyNames(const TTavMonGroupItem* Group);

struct TEnemyAmountChange {
    int32_t Enemy = 0; // the shared remembered member at start
    int32_t Operation = 0;
    int32_t AmountKind = 0;
    int32_t Amount = 1;
    int32_t AmountVariable = 1;
    int32_t DefeatAllowed = 0;
};

// Change an enemy's HP or MP: P0 the member index, P1 0 recover or 1 reduce, P2 the amount kind
// (0 constant, 1 variable), P3 the amount (1 to MaxAmount) or its variable; for HP, P4 whether a
// reduction may defeat the enemy (1 yes, 0 no), written as the check box shows it.
class TFormEvCmdEnemyAmount : public TFormEvCmdValues<TEnemyAmountChange> {
    Q_OBJECT
public:
    TFormEvCmdEnemyAmount(QWidget* Owner, int32_t Code, const QString& Title, TEnemyAmountChange& Last,
                          int MaxAmount, bool WithDefeat);

    QComboBox* ComboBox1;          // the members
    TEvCmdRadioGroup RadioButtonB; // operation
    TEvCmdOperand* Amount;
    TDialEdit* DialEdit1;
    TEvCmdNumberBox* DashBox2;
    QGroupBox* OptionGroup = nullptr;
    QCheckBox* CheckBox1 = nullptr; // defeat allowed (HP only)

    void UpdateControls() override;

protected:
    void FillLists() override;
    void Restore() override;
    void Remember() override;
    void ReadLine(const TTavEventScriptLine& Line) override;
    std::vector<int32_t> Params() const override;
};
