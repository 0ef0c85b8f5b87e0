/*
 * Computes the numbers behind the hero curves: parameter values per level and the experience
 * table. A parameter curve is built from its two end values: ApplyCurvePreset sets levels 1 and 50
 * first and then calls GenerateCurve, which reads those ends, places control points with
 * CurveControlPoints and overwrites the levels between. InterpolateCurve instead writes a drawn
 * stroke straight into the curve. The experience functions keep no state, and ExpListLine calls
 * ExpForLevel once or twice for each line of text.
 */
#include "ED_PlayerCurves.h"

#include "CellMask.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

int PlayerParameterScale(int Kind)
{
    static constexpr int Scales[PlayerParameterKinds] = {4, 4, 1, 1, 2, 2};
    return Kind >= 0 && Kind < PlayerParameterKinds ? Scales[Kind] : 1;
}

QColor PlayerParameterColor(int Kind)
{
    static constexpr QRgb Colors[PlayerParameterKinds] = {qRgb(255, 85, 51),  qRgb(238, 85, 255),
                                                          qRgb(255, 204, 17), qRgb(17, 221, 51),
                                                          qRgb(85, 119, 255), qRgb(17, 221, 255)};
    return QColor(Kind >= 0 && Kind < PlayerParameterKinds ? Colors[Kind] : qRgb(255, 255, 255));
}

int DefaultRandom(int N)
{
    return N > 0 ? int(QRandomGenerator::global()->bounded(N)) : 0;
}

std::array<TPoint, 4> CurveControlPoints(int First, int Last, int GrowthType)
{
    const int t = 2 * GrowthType;
    // The divisions are integer ones. First 100, Last 600 and growth type 2 give t = 4 and the
    // points (1, 100), (20, 220), (36, 380) and (50, 600).
    return {TPoint{1, First}, TPoint{t + 16, First + ((Last - First) * (16 - t)) / 50},
            TPoint{t + 32, First + ((Last - First) * (32 - t)) / 50}, TPoint{PlayerLevels, Last}};
}

void GenerateCurve(TParameterCurve& Curve, int GrowthType)
{
    constexpr int Rows = 1000;
    const auto points = CurveControlPoints(Curve[0], Curve[PlayerLevels - 1], GrowthType);
    TCellMask raster;
    // The x coordinate is the level itself, so level 50 needs a 51st column.
    raster.SetSize(PlayerLevels + 1, Rows);
    raster.DrawBezier(points[0], points[1], points[2], points[3], CellMaskWhite);
    for (int level = 2; level < PlayerLevels; ++level)
        for (int y = 0; y < Rows; ++y)
            if (raster.Pixel(level, y) != 0) {
                Curve[level - 1] = uint16_t(y);
                break;
            }
}

void ApplyCurvePreset(TParameterCurve& Curve, int Kind, int A, int B, const TRandomFunction& Random)
{
    const double c = Kind <= 1 ? 10.0 : Kind <= 3 ? 2.5 : 5.0;
    // Where c is 2.5 this gives 2 or 3, so the spread of the start value varies as well.
    const int inner = int(std::trunc(Random(2) + c));
    // For attack with A = 4 this is 10 plus 0 to 2, and the 5 added below makes it 15 to 17.
    int first = int(std::trunc(Random(inner) + A * c));
    if (Kind == 2 || Kind == 3)
        first += 5;
    // C++ does not fix the order in which the operands of a sum are evaluated, so moving this draw
    // into the next expression could swap two calls to Random.
    const int rise = Random(20);
    const int last = int(std::trunc((B + rise) * c + Random(int(std::trunc(c)))));
    Curve[0] = uint16_t(first);
    Curve[PlayerLevels - 1] = uint16_t(last);
    GenerateCurve(Curve, Random(3) + 2);
}

void InterpolateCurve(TParameterCurve& Curve, int LastLevel, int LastValue, int Level, int Value, int Min,
                      int Max)
{
    const int64_t b = int64_t(Level) - LastLevel;
    if (b == 0)
        return;
    for (int64_t i = std::min<int64_t>(0, b); i <= std::max<int64_t>(0, b); ++i) {
        const int64_t level = LastLevel + i;
        // A stroke may start or end outside the levels; those steps are skipped while the slope
        // still follows the whole stroke.
        if (level < 1 || level > PlayerLevels)
            continue;
        // For a leftward stroke b and i are both negative and the signs cancel: from (10, 100) to
        // (7, 40), level 9 has i = -1 and gets -240 / -3 = 80.
        const int64_t v = ((b - i) * LastValue + int64_t(Value) * i) / b;
        Curve[size_t(level - 1)] = uint16_t(std::clamp<int64_t>(std::clamp<int64_t>(v, Min, Max), 0, 65535));
    }
}

int32_t ExpForLevel(int Level, int Base, int Additional, int Correction)
{
    // Each expression is evaluated in extended precision and rounded to double when assigned,
    // as the formula is defined (over the sliders' ranges this gives the same table as plain
    // double arithmetic).
    double b = Base;
    double c = double(1.5L + Additional * 0.01L);
    int64_t total = 0;
    for (int step = 1; step < Level; ++step) {
        // The base is held to a range that cannot overflow the sum (far beyond the limit).
        const double whole = std::isnan(b) ? 0.0 : std::clamp(std::trunc(b), -1e12, 1e12);
        total += int64_t(whole) + Correction;
        b = double(static_cast<long double>(b) * c);
        // The growth factor depends on the target Level, not on step, so the total for one level
        // cannot be continued to the next and each call starts again from step 1. With base 30,
        // increase 30 and correction 0, level 3 sums 30 + 54 = 84.
        c = double((Level * 0.002L + 0.8L) * (static_cast<long double>(c) - 1) + 1);
        if (total > ExpLimit - 1)
            return ExpLimit;
    }
    return int32_t(std::max<int64_t>(total, INT32_MIN));
}

QString ExpListLine(int Tab, int I, int Base, int Additional, int Correction)
{
    const int32_t exp = ExpForLevel(I, Base, Additional, Correction);
    if (Tab == 0)
        return exp < ExpLimit ? QString::asprintf("L %2d :%7d", I, exp)
                              : QString::asprintf("L %2d : ------", I);
    // The difference of two totals: with base 30, increase 30 and correction 0, level 2 shows 84 -
    // 30 = 54.
    const int32_t next = ExpForLevel(I + 1, Base, Additional, Correction);
    if (next > ExpLimit - 1 || I == PlayerLevels)
        return QString::asprintf("L %2d : ------", I);
    return QString::asprintf("L %2d :%7d", I, next - exp);
}

QColor ExpListColor(int Tab)
{
    return Tab == 0 ? QColor(136, 255, 68) : QColor(204, 204, 255);
}
