// Conditional branch: six parameters, P0 the kind of condition, P1 to P4 its values (0 where the
// kind has none) and P5 the else flag; a branch on a hero's name keeps the name in the string.
//
//     kind 0 switch:    P1 switch, P2 0 on / 1 off
//     kind 1 variable:  P1 variable, P2 operand (0 constant, 1 variable), P3 the constant or the
//                       variable, P4 comparison (0 equal, 1 at least, 2 at most, 3 greater,
//                       4 less, 5 not equal)
//     kind 2 timer:     P1 seconds (minutes x 60 + seconds), P2 0 at least / 1 at most
//     kind 3 money:     P1 amount, P2 0 at least / 1 at most
//     kind 4 item:      P1 item, P2 0 held / 1 not held
//     kind 5 hero:      P1 hero, P2 sub-condition (0 in the party, 1 named, 2 level at least,
//                       3 HP at least, 4 can use the skill, 5 has the item equipped, 6 has the
//                       condition), P3 its value
//     kind 6 character: P1 character (10001 to 10005 or a map event), P2 facing (0 up to 3 left)
//     kind 7 vehicle:   P1 0 small ship, 1 big ship, 2 airship
//     kind 8 started by the action key; kind 9 the music has played once through.
//
// The lines: the branch, its then-body one level deeper, with the else flag the else line and
// the else-body, then the closing line. An edited branch keeps its bodies; clearing the else
// flag drops the else-body.
#pragma once

#include "EvCmdLineForm.h"
#include "FormTavBase.h"

#include <QTabWidget>

#include <array>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class TDashBox;
class TDialEdit;
class TOverEdit;

struct TBranchValues {
    int32_t Kind = 0;
    int32_t Else = 1;
    int32_t SwitchId = 1;
    int32_t SwitchState = 0;
    int32_t VariableId = 1;
    int32_t Operand = 0;
    int32_t Constant = 0;
    int32_t OperandVariable = 1;
    int32_t Comparison = 0;
    int32_t TimerMinutes = 0;
    int32_t TimerSeconds = 0;
    int32_t TimerRelation = 0;
    int32_t Money = 0;
    int32_t MoneyRelation = 0;
    int32_t ItemId = 1;
    int32_t ItemHeld = 0;
    int32_t HeroId = 1;
    int32_t HeroCondition = 0;
    int32_t HeroValue = 0;
    std::string HeroName;
    int32_t CharacterId = 10001;
    int32_t Facing = 0;
    int32_t Vehicle = 0;
};
extern TBranchValues LastBranch;

// The values of the hero condition dialog, remembered for every sub-condition.
struct THeroConditionValues {
    std::string Name;
    int32_t Level = 1;
    int32_t HP = 1;
    int32_t Skill = 1;
    int32_t Item = 1;
    int32_t Condition = 1;
};
extern THeroConditionValues LastHeroCondition;

// The text of a hero condition in the branch dialog's box.
QString HeroConditionText(int32_t Kind, int32_t Value, const std::string& Name);

class TFormEvCmd12010 : public TFormEvCmdValues<TBranchValues> {
    Q_OBJECT
public:
    explicit TFormEvCmd12010(QWidget* Owner);

    QTabWidget* PageControl1;
    TEvCmdRadioGroup KindButtons;
    TEvCmdNumberBox* SwitchBox;
    QComboBox* SwitchStateList;
    TEvCmdNumberBox* VariableBox;
    TEvCmdOperand* Operand;
    TDialEdit* ConstantDial;
    QComboBox* ComparisonList;
    TDialEdit* MinutesDial;
    QLabel* LabelMinutes;
    TDialEdit* SecondsDial;
    QLabel* LabelSeconds;
    QComboBox* TimerRelationList;
    TDialEdit* MoneyDial;
    QComboBox* MoneyRelationList;
    QComboBox* ItemList;
    QComboBox* ItemHeldList;
    QComboBox* HeroList;
    TDashBox* HeroConditionBox;
    QComboBox* CharacterList;
    QComboBox* FacingList;
    QComboBox* VehicleList;
    QCheckBox* CheckElse;

    const std::vector<int32_t>& CharacterIds() const { return FCharacterIds; }
    void UpdateControls() override;
    // Opens the hero condition dialog.
    void HeroConditionBoxClick();

protected:
    void FormShow() override;
    void FillLists() override;
    void ReadLine(const TTavEventScriptLine& Line) override;
    std::vector<int32_t> Params() const override;
    std::string StringParam() const override;

private:
    std::vector<int32_t> FCharacterIds;
};

// The hero condition of a branch: which sub-condition, with its value or the name.
class TFormEvCmdIf2 : public TFormTavBase {
    Q_OBJECT
public:
    explicit TFormEvCmdIf2(QWidget* Owner = nullptr);

    // Set before the dialog is shown, read back on OK.
    int32_t HeroConditionKind = 0;
    int32_t HeroConditionValue = 0;
    std::string HeroConditionName;

    TEvCmdRadioGroup KindButtons;
    TOverEdit* NameEdit;
    TDialEdit* LevelDial;
    TDialEdit* HPDial;
    QComboBox* SkillList;
    QComboBox* ItemList;
    QComboBox* ConditionList;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    const THeroConditionValues& Values() const { return FValues; }

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void FormShow();
    void RefreshControls();
    void ButtonOkClick();

    THeroConditionValues FValues;
    int32_t FKind = 0;
    bool FUpdating = false;
    std::array<QList<QWidget*>, 7> FControls;
};
