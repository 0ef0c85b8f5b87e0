// The place of a place command: given directly (a map and a cell, or a cell of the edited map)
// or taken from variables (for the map id, x and y, or for x and y). Stored as the kind (0
// direct, 1 variables) followed by the map id (where the command names a map), x and y, or the
// variables that hold them.
#pragma once

#include "EvCmdOperand.h"
#include "EvCmdPlace.h"

#include <QGroupBox>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class TTavEventScriptLine;
class TTavMapTree;

struct TEvCmdPlaceValues {
    static constexpr int32_t Direct = 0;
    static constexpr int32_t FromVariables = 1;

    int32_t Kind = Direct;
    TEvCmdPlace Place;
    // The variables of the map id, x and y.
    std::array<int32_t, 3> Variables{1, 1, 1};

    // The kind at parameter Index, then by the kind the map id (WithMap), x and y into the
    // place or into the variables; another kind reads neither.
    void Read(const TTavEventScriptLine& Line, int Index, bool WithMap);
    // The kind and the values of its kind; zeros for another kind.
    std::vector<int32_t> Params(bool WithMap) const;
    // The shared remembered place variables (the map's only WithMap).
    void RestoreVariables(bool WithMap);
    void RememberVariables(bool WithMap) const;
};

// The place group: the kind buttons with the direct place's box and the variable boxes, only
// the chosen kind's controls enabled. Without kind buttons it holds the variable boxes alone.
class TEvCmdPlaceOperand : public QGroupBox {
    Q_OBJECT
public:
    TEvCmdPlaceOperand(const QString& Title, TEvCmdPlaceValues& Values, bool WithMap, bool WithKind,
                       QWidget* Parent);

    // Shows the values; the direct box's caption names the map when the command does.
    void Refresh(const TTavMapTree* MapTree);

    std::function<bool()> Updating;
    // The direct box's click: the dialog runs the place picker.
    std::function<void()> OnPickPlace;
    // After the kind or a variable changed (the values are already stored); NamesChanged tells
    // that a variable picker renamed variables.
    std::function<void(bool NamesChanged)> OnChange;

    TEvCmdRadioGroup Buttons;
    TDashBox* DashBox1 = nullptr;                    // the direct place
    std::array<TEvCmdNumberBox*, 3> VariableBoxes{}; // map id (WithMap only), x, y
    std::array<QLabel*, 3> VariableLabels{};
    QWidget* VariableGroup;

private:
    TEvCmdPlaceValues& FValues;
    bool FWithMap;
    bool FWithKind;
    bool FRefreshing = false;
};
