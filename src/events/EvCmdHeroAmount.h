// The hero commands that change an amount (experience, level, an ability, hit points, magic
// points): the hero target, the operation, for an ability which one, the constant-or-variable
// amount and, for some, one option. The line: P0, P1 the target; P2 the operation; then the
// ability (ability command only); the amount kind and the amount or its variable; the option
// (where the command has one).
#pragma once

#include "EvCmdHeroTarget.h"
#include "EvCmdLineForm.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class TDialEdit;

struct THeroAmountChange {
    THeroTarget Target;
    int32_t Operation = 0;
    int32_t Ability = 0;
    int32_t AmountKind = 0;
    int32_t Amount = 1;
    int32_t AmountVariable = 1;
    // The level-up message (1 show) or whether hit points may knock out (1 yes).
    int32_t Option = 0;
};

// What tells the commands apart.
struct THeroAmountForm {
    QString Title;
    QStringList Operations;
    int MaxAmount = 1;
    bool HasAbility = false;
    QString OptionCaption;   // empty: no option
    int OptionOperation = 0; // the operation for which the option applies
};

class TFormEvCmdHeroAmount : public TFormEvCmdValues<THeroAmountChange> {
    Q_OBJECT
public:
    TFormEvCmdHeroAmount(QWidget* Owner, int32_t Code, THeroAmountChange& Last, const THeroAmountForm& Form);

    TEvCmdHeroTarget* Target;
    TEvCmdRadioGroup OperationButtons;
    QComboBox* ComboBox2 = nullptr; // the ability, when the command has one
    TEvCmdOperand* Amount;
    TDialEdit* DialEdit1;
    TEvCmdNumberBox* DashBox2;
    QGroupBox* OptionGroup = nullptr;
    QCheckBox* CheckBox1 = nullptr; // the option, when the command has one

    void UpdateControls() override;

protected:
    void FillLists() override;
    void ReadLine(const TTavEventScriptLine& Line) override;
    std::vector<int32_t> Params() const override;

private:
    THeroAmountForm FForm;
};
