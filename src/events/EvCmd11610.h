// Key input: the variable that receives the key code, whether to wait for a key, and which
// keys count (direction keys 1 to 4, decision 5, cancel 6). Five parameters: P0 the variable,
// P1 wait, P2 direction keys, P3 decision key, P4 cancel key (1 yes each).
#pragma once

#include "EvCmdLineForm.h"

#include <array>

class QCheckBox;

struct TKeyInput {
    int32_t Variable = 1;
    std::array<int32_t, 4> Flags{1, 1, 1, 1}; // wait, direction, decision, cancel
};
extern TKeyInput LastKeyInput;

class TFormEvCmd11610 : public TFormEvCmdValues<TKeyInput> {
    Q_OBJECT
public:
    explicit TFormEvCmd11610(QWidget* Owner);

    TEvCmdNumberBox* DashBox1;
    std::array<QCheckBox*, 4> CheckBoxes; // CheckBox1 to CheckBox4

    void UpdateControls() override;

protected:
    void ReadLine(const TTavEventScriptLine& Line) override;
    std::vector<int32_t> Params() const override;
};
