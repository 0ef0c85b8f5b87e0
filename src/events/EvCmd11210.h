// Show a battle animation on the map: the animation, its target (10001 hero, 10002 to 10004
// the vehicles, 10005 this event, else a map event id), whether to wait until it ends, and the
// whole-map option. Four parameters in that order. The chosen animation plays in a preview.
#pragma once

#include "EvCmdLineForm.h"
#include "EvCmdPlace.h"

class QCheckBox;
class TAnimationPreview;

struct TMapAnimation {
    int32_t Animation = 1;
    int32_t Target = EvCmdCharacter::Hero;
    int32_t WholeMap = 0;
};
extern TMapAnimation LastMapAnimation;

class TFormEvCmd11210 : public TFormEvCmdLine {
    Q_OBJECT
public:
    explicit TFormEvCmd11210(QWidget* Owner);

    QComboBox* ComboBox1; // the animations
    QComboBox* ComboBox2; // the targets
    TEvCmdEventList Targets;
    QCheckBox* CheckBox1; // wait until the end
    QCheckBox* CheckBox2; // the whole-map option
    TAnimationPreview* AnimationArea;

    void UpdateControls() override;

protected:
    void FormShow() override;
    void FillLists() override;
    void Restore() override;
    void ReadLine(const TTavEventScriptLine& Line) override;
    void Remember() override;
    std::vector<int32_t> Params() const override;

private:
    TMapAnimation FValues;
    int32_t FWait = 1;
};
