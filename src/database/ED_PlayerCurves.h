// The computations behind the hero curve dialogs, free of widgets: parameter scales and colours,
// the Bezier curve generator, the preset curves, the interpolation of a drawn stroke, and the
// experience formula with the texts of its table.
#pragma once

#include "VesperSheet.h"

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

inline constexpr int PlayerParameterKinds = 6; // max HP, max MP, attack, defence, mind, agility
inline constexpr int PlayerLevels = 50;

// One parameter curve: entry L - 1 is the value at level L.
using TParameterCurve = std::array<uint16_t, PlayerLevels>;

// Value units per pixel of the curve editor's graph: 4 for HP and MP, 1 for attack and defence,
// 2 for mind and agility (1 for a kind outside 0 to 5).
int PlayerParameterScale(int Kind);
// The colour of a parameter's graphs (white for a kind outside 0 to 5).
QColor PlayerParameterColor(int Kind);

// Height of the curve editor's graph and width of one level's column, in pixels.
inline constexpr int ParameterGraphHeight = 250;
inline constexpr int ParameterGraphColumn = 10;

// Returns a random integer from 0 to N - 1 (0 when N is 0 or less).
using TRandomFunction = std::function<int(int N)>;
// The program's random source.
int DefaultRandom(int N);

// The four points of the generator's Bezier curve (level, value) from (1, First) to (50, Last):
// the inner ones at levels 2a + 16 and 2a + 32 with (16 - 2a) / 50 and (32 - 2a) / 50 of the
// rise, for the growth type a.
std::array<TPoint, 4> CurveControlPoints(int First, int Last, int GrowthType);

// Redraws levels 2 to 49 of the curve along a cubic Bezier from (1, value at level 1) to
// (50, value at level 50) whose inner control points depend on the growth type (-2 early to
// 8 late): each level takes the smallest row of a drawn pixel in its column of a 51 x 1000
// raster. A level whose column holds no pixel (a growth type outside -2 to 8, or end values
// beyond 999) keeps its value.
void GenerateCurve(TParameterCurve& Curve, int GrowthType);

// One of the four preset curves (start factor A, end base B) for parameter Kind: random values
// at levels 1 and 50, then GenerateCurve with a random growth type from 2 to 4.
void ApplyCurvePreset(TParameterCurve& Curve, int Kind, int A, int B,
                      const TRandomFunction& Random = DefaultRandom);

// A drawn stroke from (LastLevel, LastValue) to (Level, Value): every level between the two,
// both included, that lies in 1 to 50 takes the linear interpolation (truncated toward zero),
// clamped to Min and Max. Nothing happens when the levels are equal.
void InterpolateCurve(TParameterCurve& Curve, int LastLevel, int LastValue, int Level, int Value, int Min,
                      int Max);

// The experience curve's ranges and the value that stands for "out of reach".
inline constexpr int ExpBaseMin = 10, ExpBaseMax = 50;
inline constexpr int ExpAdditionalMin = 10, ExpAdditionalMax = 50;
inline constexpr int ExpCorrectionMin = 0, ExpCorrectionMax = 40;
inline constexpr int32_t ExpLimit = 1000000;

// The total experience a hero needs for level Level (1 to 50; 51 for the last next-level
// column), or 1000000 once the total exceeds 999999. Level 1 and below need 0.
int32_t ExpForLevel(int Level, int Base, int Additional, int Correction);

// Line of level I (1 to 50) of the experience table: Tab 0 total experience, tab 1 the
// experience to the next level.
QString ExpListLine(int Tab, int I, int Base, int Additional, int Correction);
// Text colour of the experience table on a tab.
QColor ExpListColor(int Tab);
