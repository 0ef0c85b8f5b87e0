// Full recovery: the hero target only. Two parameters: P0, P1 the target.
#pragma once

#include "EvCmdHeroTarget.h"
#include "EvCmdLineForm.h"

struct TFullRecovery {
    THeroTarget Target;
};
extern TFullRecovery LastFullRecovery;

class TFormEvCmd10490 : public TFormEvCmdValues<TFullRecovery> {
    Q_OBJECT
public:
    explicit TFormEvCmd10490(QWidget* Owner);

    TEvCmdHeroTarget* Target;

    void UpdateControls() override;

protected:
    void FillLists() override;
    void ReadLine(const TTavEventScriptLine& Line) override;
    std::vector<int32_t> Params() const override;
};
