// The hero curve computations: experience formula and table, curve generation, presets and
// the interpolation of drawn strokes.
#include "ED_PlayerCurves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

TParameterCurve Filled(uint16_t value)
{
    TParameterCurve curve;
    curve.fill(value);
    return curve;
}

} // namespace

TEST(ExpForLevel, FormulaByHand)
{
    struct Case {
        int level, base, additional, correction;
        int32_t expected;
    };
    // Level 2 adds the base; level 3 adds Trunc(30 x 1.8) = 54; level 4 adds Trunc(54 x c) with
    // c = 0.808 x 0.8 + 1 = 1.6464, so 88.9056 truncated; the correction joins every step.
    const Case cases[] = {
        {1, 30, 30, 0, 0},   {0, 30, 30, 0, 0},  {2, 30, 30, 0, 30},  {3, 30, 30, 0, 84},
        {4, 30, 30, 0, 172}, {3, 30, 30, 5, 94}, {2, 10, 10, 40, 50}, {1, 50, 50, 40, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpForLevel(c.level, c.base, c.additional, c.correction), c.expected)
            << c.level << " " << c.base << " " << c.additional << " " << c.correction;
}

TEST(ExpForLevel, TotalsGrowAndStopAtTheLimit)
{
    // The steepest curve passes 999999 before level 50 and stays at 1000000 from there on.
    int firstBeyond = 0;
    for (int level = 2; level <= 51; ++level) {
        const int32_t exp = ExpForLevel(level, 50, 50, 40);
        if (firstBeyond == 0 && exp == ExpLimit)
            firstBeyond = level;
        if (firstBeyond == 0) {
            EXPECT_GT(exp, ExpForLevel(level - 1, 50, 50, 40)) << level;
        } else {
            EXPECT_EQ(exp, ExpLimit) << level;
        }
    }
    EXPECT_GT(firstBeyond, 2);
    EXPECT_LE(firstBeyond, 50);
    // The flattest curve never reaches it.
    EXPECT_LT(ExpForLevel(51, 10, 10, 0), ExpLimit);
}

TEST(ExpForLevel, FieldsFarOutsideTheRangesGiveTheLimitWithoutOverflow)
{
    // Values read from a damaged file: the sum must not wrap around to a small or negative total.
    EXPECT_EQ(ExpForLevel(2, INT_MAX, 30, INT_MAX), ExpLimit);
    EXPECT_EQ(ExpForLevel(50, INT_MAX, INT_MAX, 0), ExpLimit);
    EXPECT_EQ(ExpForLevel(3, 30, INT_MAX, 0), ExpLimit);
    EXPECT_EQ(ExpForLevel(51, 0, 0, 0), 0);
    EXPECT_EQ(ExpForLevel(2, -30, 30, 0), -30);
    EXPECT_EQ(ExpForLevel(51, 0, 0, INT_MIN), INT_MIN);
}

TEST(ExpListLine, TotalAndNextLevelTexts)
{
    EXPECT_EQ(ExpListLine(0, 1, 30, 30, 0), "L  1 :      0");
    EXPECT_EQ(ExpListLine(0, 2, 30, 30, 0), "L  2 :     30");
    EXPECT_EQ(ExpListLine(0, 4, 30, 30, 0), "L  4 :    172");
    EXPECT_EQ(ExpListLine(1, 1, 30, 30, 0), "L  1 :     30");
    EXPECT_EQ(ExpListLine(1, 2, 30, 30, 0), "L  2 :     54");
    EXPECT_EQ(ExpListLine(1, 50, 30, 30, 0), "L 50 : ------");
    EXPECT_EQ(ExpListLine(0, 50, 50, 50, 40), "L 50 : ------");
    EXPECT_EQ(ExpListLine(1, 49, 50, 50, 40), "L 49 : ------");
    EXPECT_EQ(ExpListColor(0), QColor(136, 255, 68));
    EXPECT_EQ(ExpListColor(1), QColor(204, 204, 255));
}

TEST(GenerateCurve, ControlPointsOfTheGrowthTypes)
{
    struct Case {
        int first, last, growth;
        TPoint p1, p2;
    };
    const Case cases[] = {
        // Early: levels 12 and 28 with 40 % and 72 % of the rise; late: 32 and 48 with 0 % and 32 %.
        {0, 1000, -2, {12, 400}, {28, 720}},
        {0, 1000, 8, {32, 0}, {48, 320}},
        {0, 1000, 3, {22, 200}, {38, 520}},
        // Falling curves truncate toward zero: 999 - 399.6 and 999 - 719.28.
        {999, 0, -2, {12, 600}, {28, 280}},
        {40, 600, 3, {22, 152}, {38, 331}},
    };
    for (const Case& c : cases) {
        const auto points = CurveControlPoints(c.first, c.last, c.growth);
        EXPECT_EQ(points[0], (TPoint{1, c.first}));
        EXPECT_EQ(points[1], c.p1) << c.growth << ": " << points[1].X << "," << points[1].Y;
        EXPECT_EQ(points[2], c.p2) << c.growth << ": " << points[2].X << "," << points[2].Y;
        EXPECT_EQ(points[3], (TPoint{50, c.last}));
    }
}

TEST(GenerateCurve, EveryInnerLevelLiesOnTheCurveForAllGrowthTypes)
{
    const std::pair<uint16_t, uint16_t> ends[] = {{0, 999}, {999, 0}, {1, 1}, {40, 600}, {999, 999}};
    for (auto [first, last] : ends)
        for (int growth = -2; growth <= 8; ++growth) {
            TParameterCurve curve = Filled(65535);
            curve[0] = first;
            curve[49] = last;
            GenerateCurve(curve, growth);
            EXPECT_EQ(curve[0], first);
            EXPECT_EQ(curve[49], last);
            for (int level = 2; level <= 50; ++level) {
                const int step = int(curve[size_t(level - 1)]) - curve[size_t(level - 2)];
                // Between the end values, and moving only towards the end value.
                EXPECT_GE(curve[size_t(level - 1)], std::min(first, last)) << growth << " L" << level;
                EXPECT_LE(curve[size_t(level - 1)], std::max(first, last)) << growth << " L" << level;
                EXPECT_TRUE(first <= last ? step >= 0 : step <= 0) << growth << " L" << level;
            }
        }
}

TEST(GenerateCurve, EarlyGrowthRisesBeforeLateGrowth)
{
    TParameterCurve early = Filled(0), standard = Filled(0), late = Filled(0);
    for (TParameterCurve* c : {&early, &standard, &late})
        (*c)[49] = 999;
    GenerateCurve(early, -2);
    GenerateCurve(standard, 3);
    GenerateCurve(late, 8);
    for (int level : {10, 25, 40}) {
        EXPECT_GT(early[size_t(level - 1)], standard[size_t(level - 1)]) << level;
        EXPECT_GT(standard[size_t(level - 1)], late[size_t(level - 1)]) << level;
    }
    // The late curve's first control point holds 0 % of the rise at level 32: it stays low long.
    EXPECT_LT(late[19], 50);
    // The early curve's control points hold 40 % at level 12 and 72 % at level 28.
    EXPECT_GT(early[27], 500);
}

TEST(GenerateCurve, ColumnsWithoutAPixelKeepTheirValues)
{
    // End values beyond the raster (from a file) and growth types beyond the generator's range.
    TParameterCurve curve = Filled(7);
    curve[0] = 1500;
    curve[49] = 2000;
    GenerateCurve(curve, 3);
    EXPECT_EQ(curve[0], 1500);
    EXPECT_EQ(curve[25], 7);
    EXPECT_EQ(curve[49], 2000);

    TParameterCurve wild = Filled(7);
    wild[0] = 10;
    wild[49] = 900;
    // The control points lie far outside: the curve is clipped to the raster, the ends stay.
    GenerateCurve(wild, 40);
    EXPECT_EQ(wild[0], 10);
    EXPECT_EQ(wild[49], 900);
    for (uint16_t v : wild)
        EXPECT_LE(v, 999);
}

TEST(ApplyCurvePreset, ValuesFromTheRandomSource)
{
    struct Case {
        int kind, a, b, pick; // pick: the random source answers n - 1 (1) or 0 (0)
        uint16_t first, last;
        std::vector<int> requests;
    };
    const Case cases[] = {
        // HP genius at the top: 10 + 50 = 60 and (80 + 19) x 10 + 9 = 999.
        {0, 5, 80, 1, 60, 999, {2, 11, 20, 10, 3}},
        // HP poor at the bottom: 0 + 20 and 20 x 10.
        {0, 2, 20, 0, 20, 200, {2, 10, 20, 10, 3}},
        // Attack: Trunc(2 + 12.5) + 5 and Trunc(99 x 2.5 + 1).
        {2, 5, 80, 1, 19, 248, {2, 3, 20, 2, 3}},
        // Defence at the bottom: Trunc(0 + 5) + 5 and Trunc(20 x 2.5).
        {3, 2, 20, 0, 10, 50, {2, 2, 20, 2, 3}},
        // Mind standard: 5 + 15 and 59 x 5 + 4.
        {4, 3, 40, 1, 20, 299, {2, 6, 20, 5, 3}},
    };
    for (const Case& c : cases) {
        std::vector<int> requests;
        const auto random = [&](int n) {
            requests.push_back(n);
            return c.pick ? n - 1 : 0;
        };
        TParameterCurve curve = Filled(1);
        ApplyCurvePreset(curve, c.kind, c.a, c.b, random);
        EXPECT_EQ(curve[0], c.first) << c.kind;
        EXPECT_EQ(curve[49], c.last) << c.kind;
        EXPECT_EQ(requests, c.requests) << c.kind;
        TParameterCurve expected = Filled(1);
        expected[0] = c.first;
        expected[49] = c.last;
        GenerateCurve(expected, c.pick ? 4 : 2);
        EXPECT_EQ(curve, expected) << c.kind;
    }
}

TEST(InterpolateCurve, FillsTheLevelsBetweenTwoSamples)
{
    TParameterCurve curve = Filled(5);
    InterpolateCurve(curve, 3, 100, 7, 500, 1, 999);
    EXPECT_EQ(std::vector<int>(curve.begin() + 1, curve.begin() + 8),
              (std::vector<int>{5, 100, 200, 300, 400, 500, 5}));

    // Backwards, with the division truncating toward zero.
    curve = Filled(5);
    InterpolateCurve(curve, 4, 10, 1, 0, 0, 999);
    EXPECT_EQ(std::vector<int>(curve.begin(), curve.begin() + 5), (std::vector<int>{0, 3, 6, 10, 5}));

    // Clamped to the edit's range; levels outside 1 to 50 are skipped.
    curve = Filled(5);
    InterpolateCurve(curve, 48, 100, 53, 600, 1, 250);
    EXPECT_EQ(curve[46], 5);
    EXPECT_EQ(curve[47], 100);
    EXPECT_EQ(curve[48], 200);
    EXPECT_EQ(curve[49], 250);
    curve = Filled(5);
    InterpolateCurve(curve, -2, -100, 2, 300, 0, 999);
    EXPECT_EQ(curve[0], 200);
    EXPECT_EQ(curve[1], 300);
    EXPECT_EQ(curve[2], 5);

    // Equal levels change nothing.
    curve = Filled(5);
    InterpolateCurve(curve, 9, 100, 9, 900, 1, 999);
    EXPECT_EQ(curve, Filled(5));
}

TEST(PlayerParameters, ScalesAndColours)
{
    EXPECT_EQ((std::vector<int>{PlayerParameterScale(0), PlayerParameterScale(1), PlayerParameterScale(2),
                                PlayerParameterScale(3), PlayerParameterScale(4), PlayerParameterScale(5)}),
              (std::vector<int>{4, 4, 1, 1, 2, 2}));
    EXPECT_EQ(PlayerParameterColor(0), QColor(255, 85, 51));
    EXPECT_EQ(PlayerParameterColor(5), QColor(17, 221, 255));
}
