// Change party: one line of three parameters: the operation (0 join the party, 1 leave it), the
// hero kind (0 fixed, 1 variable) and the hero id or the variable number.
#pragma once

#include "EvCmdLineForm.h"

class QComboBox;

struct TPartyChange {
    int32_t Operation = 0;
    int32_t HeroKind = 0;
    int32_t Hero = 1;
    int32_t HeroVariable = 1;
};
// The values a new command starts with; follows the last confirmed command of the run.
extern TPartyChange LastPartyChange;

class TFormEvCmd10330 : public TFormEvCmdValues<TPartyChange> {
    Q_OBJECT
public:
    explicit TFormEvCmd10330(QWidget* Owner);

    TEvCmdRadioGroup OperationButtons;
    TEvCmdSelection* Hero;
    QComboBox* ComboBox1;      // the hero's list
    TEvCmdNumberBox* DashBox1; // the hero's variable

    void UpdateControls() override;

protected:
    void FillLists() override;
    void ReadLine(const TTavEventScriptLine& Line) override;
    std::vector<int32_t> Params() const override;
};
