// The hero a command acts on: the whole party, one fixed hero from the list of the heroes part,
// or the hero whose id a variable holds. Stored as two parameters: the kind (0 party, 1 fixed
// hero, 2 variable), then 0, the hero id or the variable number.
#pragma once

#include "EvCmdOperand.h"

#include <QGroupBox>

#include <cstdint>
#include <functional>

class QComboBox;
class TTavEventScriptLine;

struct THeroTarget {
    static constexpr int32_t WholeParty = 0;
    static constexpr int32_t FixedHero = 1;
    static constexpr int32_t HeroVariable = 2;

    int32_t Kind = WholeParty;
    int32_t Hero = 1;
    int32_t Variable = 1;

    // The kind from parameter Index and the value after it into the hero or the variable as the
    // kind says; the party (or a kind the command does not know) reads no value.
    void Read(const TTavEventScriptLine& Line, int Index = 0);
    // The value parameter: 0 for the party, the hero id, the variable number; 0 for another kind.
    int32_t Param() const;
};

// The target group: three radio buttons, the hero list (entry k for hero id k + 1) enabled for
// the fixed hero only, and the variable box enabled for the variable only. It edits the values
// it is given; a hero id outside the list selects no entry and is kept until the user picks one.
class TEvCmdHeroTarget : public QGroupBox {
    Q_OBJECT
public:
    TEvCmdHeroTarget(THeroTarget& Values, QWidget* Parent);

    // Lists the names of the heroes part.
    void FillHeroes();
    // Shows the values; runs no handler.
    void Refresh();

    // Change handlers do nothing while this is true (the dialog's updating flag).
    std::function<bool()> Updating;
    // After the variable picker, whether it renamed variables; the values are already stored.
    std::function<void(bool NamesChanged)> OnPicked;

    TEvCmdRadioGroup Buttons; // tags 0 party, 1 fixed hero, 2 variable
    QComboBox* ComboBox1;
    TEvCmdNumberBox* DashBox1;

private:
    bool Ignoring() const { return FRefreshing || (Updating && Updating()); }
    THeroTarget& FValues;
    bool FRefreshing = false;
};
