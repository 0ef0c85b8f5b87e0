// Set hero opacity: one line, P0 0 makes the hero transparent, 1 visible again.
#pragma once

#include "EvCmdLineForm.h"

extern int32_t LastHeroOpacity;

class TFormEvCmd11310 : public TFormEvCmdLine {
    Q_OBJECT
public:
    explicit TFormEvCmd11310(QWidget* Owner);

    TEvCmdRadioGroup RadioButtonA; // 0 transparent, 1 visible

    int32_t Choice() const { return FChoice; }
    void UpdateControls() override;

protected:
    void Restore() override { FChoice = LastHeroOpacity; }
    void Remember() override { LastHeroOpacity = FChoice; }
    void ReadLine(const TTavEventScriptLine& Line) override;
    std::vector<int32_t> Params() const override { return {FChoice}; }

private:
    int32_t FChoice = 0;
};
