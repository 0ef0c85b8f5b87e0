// Enter a hero's name: the hero, the input mode the entry starts in (0 the first kana set, 1 the
// second) and whether the current name is shown at the start. Three parameters in that order.
#pragma once

#include "EvCmdLineForm.h"

class QCheckBox;

struct THeroNameEntry {
    int32_t Hero = 1;
    int32_t InputMode = 0;
    int32_t ShowName = 0;
};
extern THeroNameEntry LastHeroNameEntry;

class TFormEvCmd10740 : public TFormEvCmdValues<THeroNameEntry> {
    Q_OBJECT
public:
    explicit TFormEvCmd10740(QWidget* Owner);

    QComboBox* ComboBox1; // the heroes
    TEvCmdRadioGroup InputModeButtons;
    QCheckBox* CheckBox1; // show the current name

    void UpdateControls() override;

protected:
    void FillLists() override;
    void ReadLine(const TTavEventScriptLine& Line) override;
    std::vector<int32_t> Params() const override;
};
