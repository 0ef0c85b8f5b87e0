// Change the encounter rate: one parameter, the steps between encounters (0 to 999).
#pragma once

#include "EvCmdLineForm.h"

struct TEncounterRate {
    int32_t Steps = 25;
};
extern TEncounterRate LastEncounterRate;

class TFormEvCmd11740 : public TFormEvCmdValues<TEncounterRate> {
    Q_OBJECT
public:
    explicit TFormEvCmd11740(QWidget* Owner);

    TDialEdit* DialEdit1;

    void UpdateControls() override;

protected:
    void ReadLine(const TTavEventScriptLine& Line) override;
    std::vector<int32_t> Params() const override;
};
