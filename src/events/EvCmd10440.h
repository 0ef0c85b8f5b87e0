// Change skills: the hero target, learn or forget, and the skill: a fixed skill of the skills
// part or the one whose id a variable holds. Five parameters: P0, P1 the target, P2 the
// operation (0 learn, 1 forget), P3 the skill kind (0 fixed, 1 variable), P4 the skill id or
// the variable number.
#pragma once

#include "EvCmdHeroTarget.h"
#include "EvCmdLineForm.h"

class TEvCmdSelection;

struct TSkillChange {
    THeroTarget Target;
    int32_t Operation = 0;
    int32_t SkillKind = 0;
    int32_t Skill = 1;
    int32_t SkillVariable = 1;
};
extern TSkillChange LastSkillChange;

class TFormEvCmd10440 : public TFormEvCmdValues<TSkillChange> {
    Q_OBJECT
public:
    explicit TFormEvCmd10440(QWidget* Owner);

    TEvCmdHeroTarget* Target;
    TEvCmdRadioGroup OperationButtons;
    TEvCmdSelection* Skill;
    QComboBox* ComboBox2;      // the skill list
    TEvCmdNumberBox* DashBox2; // the skill variable

    void UpdateControls() override;

protected:
    void FillLists() override;
    void ReadLine(const TTavEventScriptLine& Line) override;
    std::vector<int32_t> Params() const override;
};
