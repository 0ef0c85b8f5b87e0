// Change condition: the hero target, inflict or remove, and the condition (an id of the
// conditions part). Four parameters: P0, P1 the target, P2 the operation (0 inflict, 1 remove),
// P3 the condition id.
#pragma once

#include "EvCmdHeroTarget.h"
#include "EvCmdLineForm.h"

struct TConditionChange {
    THeroTarget Target;
    int32_t Operation = 0;
    int32_t Condition = 1;
};
extern TConditionChange LastConditionChange;

class TFormEvCmd10480 : public TFormEvCmdValues<TConditionChange> {
    Q_OBJECT
public:
    explicit TFormEvCmd10480(QWidget* Owner);

    TEvCmdHeroTarget* Target;
    TEvCmdRadioGroup OperationButtons;
    QComboBox* ComboBox2; // the conditions

    void UpdateControls() override;

protected:
    void FillLists() override;
    void ReadLine(const TTavEventScriptLine& Line) override;
    std::vector<int32_t> Params() const override;
};
