// Change the map's chipset: one parameter, the chipset id.
#pragma once

#include "EvCmdLineForm.h"

struct TChipSetChange {
    int32_t ChipSet = 1;
};
extern TChipSetChange LastChipSetChange;

class TFormEvCmd11710 : public TFormEvCmdValues<TChipSetChange> {
    Q_OBJECT
public:
    explicit TFormEvCmd11710(QWidget* Owner);

    QComboBox* ComboBox1; // the chipsets

    void UpdateControls() override;

protected:
    void FillLists() override;
    void ReadLine(const TTavEventScriptLine& Line) override;
    std::vector<int32_t> Params() const override;
};
