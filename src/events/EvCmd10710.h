// Start a battle: the monster group (fixed or by variable), the backdrop (as the terrain gives it
// or a picture), what escaping and a defeat do, and the first strike. Six parameters: P0 the
// group kind (0 fixed, 1 variable), P1 the group id or variable number, P2 the backdrop (0
// terrain, 1 picture), P3 escape (0 impossible, 1 the event stops, 2 own case), P4 defeat (0 game
// over, 1 own case), P5 first strike (1 on); the string is the backdrop picture when P2 is 1.
// When escape or defeat has its own case, the line opens a block: the victory case, the escape
// case (P3 = 2), the defeat case (P4 = 1), each with its body, and the closing line.
#pragma once

#include "EvCmdLineForm.h"

#include <string>

class QCheckBox;
class TDashBox;
class TEvCmdSelection;

struct TBattleStart {
    int32_t GroupKind = 0;
    int32_t Group = 1;
    int32_t GroupVariable = 1;
    int32_t BackdropKind = 0;
    std::string Backdrop;
    int32_t Escape = 0;
    int32_t Defeat = 0;
    int32_t FirstStrike = 0;
};
extern TBattleStart LastBattleStart;

class TFormEvCmd10710 : public TFormEvCmdValues<TBattleStart> {
    Q_OBJECT
public:
    explicit TFormEvCmd10710(QWidget* Owner);

    TEvCmdSelection* Group;
    QComboBox* ComboBox1;      // the monster groups
    TEvCmdNumberBox* DashBox1; // the group variable
    TEvCmdRadioGroup BackdropButtons;
    TDashBox* DashBox2; // the backdrop picture
    TEvCmdRadioGroup EscapeButtons;
    TEvCmdRadioGroup DefeatButtons;
    QCheckBox* CheckBox1; // first strike

    void UpdateControls() override;
    // The backdrop picker, preset with the current name.
    void DashBox2Click();

protected:
    void FillLists() override;
    void ReadLine(const TTavEventScriptLine& Line) override;
    std::vector<int32_t> Params() const override;
    std::string StringParam() const override;
};
