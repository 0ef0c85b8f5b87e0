// Take damage: the hero target, the attack power (1 to 999), how much defence and spirit count
// (0 to 100 percent each), the variance (0 to 10), and whether the damage is stored in a
// variable. Eight parameters: P0, P1 the target, P2 to P5 those four values, P6 the store flag
// (1 yes), P7 the variable when P6 is 1, else 0.
#pragma once

#include "EvCmdHeroTarget.h"
#include "EvCmdLineForm.h"

class QCheckBox;

struct TDamage {
    THeroTarget Target;
    int32_t Attack = 1;
    int32_t Defence = 100;
    int32_t Spirit = 0;
    int32_t Variance = 5;
    int32_t Store = 0;
    int32_t Variable = 1;
};
extern TDamage LastDamage;

class TFormEvCmd10500 : public TFormEvCmdValues<TDamage> {
    Q_OBJECT
public:
    explicit TFormEvCmd10500(QWidget* Owner);

    TEvCmdHeroTarget* Target;
    TDialEdit* DialEdit1; // attack power
    TDialEdit* DialEdit2; // defence
    TDialEdit* DialEdit3; // spirit
    TDialEdit* DialEdit4; // variance
    QCheckBox* CheckBox1; // store the damage
    TEvCmdNumberBox* DashBox2;

    void UpdateControls() override;

protected:
    void FillLists() override;
    void ReadLine(const TTavEventScriptLine& Line) override;
    std::vector<int32_t> Params() const override;
};
