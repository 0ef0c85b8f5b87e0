// Show battle animation in battle: one line of three parameters, P0 the battle animation id, P1
// the target (-1 the whole group, else a member index), P2 wait until the animation ends (1 yes,
// 0 no). The dialog plays the animation in its preview.
#pragma once

#include "EvCmdLineForm.h"

class QCheckBox;
class QComboBox;
class TAnimationPreview;

struct TBattleAnimationShow {
    int32_t Animation = 1;
    int32_t Target = -1;
};
extern TBattleAnimationShow LastBattleAnimationShow;

class TFormEvCmd13260 : public TFormEvCmdValues<TBattleAnimationShow> {
    Q_OBJECT
public:
    explicit TFormEvCmd13260(QWidget* Owner);

    QComboBox* ComboBox1; // the animations, entry k for id k + 1
    QComboBox* ComboBox2; // the whole group, then the members
    QCheckBox* CheckBox1; // wait
    TAnimationPreview* AnimationArea;

    bool Wait() const { return FWait; }
    void UpdateControls() override;

protected:
    void FormShow() override;
    void FillLists() override;
    void Restore() override;
    void Remember() override;
    void ReadLine(const TTavEventScriptLine& Line) override;
    std::vector<int32_t> Params() const override;

private:
    bool FWait = true;
};
