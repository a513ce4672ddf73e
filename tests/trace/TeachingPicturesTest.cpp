#include <gtest/gtest.h>

#include <vector>

#include "draw/TeachingPictures.h"

namespace {

constexpr draw::TColor kWhite = draw::RGB(255, 255, 255);
constexpr draw::TColor kLine = draw::RGB(31, 79, 209);
constexpr draw::TColor kFill = draw::RGB(160, 182, 237);

// The rows of column x that have the colour.
int RowsOf(const draw::Surface& surface, int x, draw::TColor color)
{
    int rows = 0;
    for (int y = 0; y < surface.Height(); ++y)
        rows += surface.Pixel(x, y) == color ? 1 : 0;
    return rows;
}

using namespace TeachingPictures;

// Columns a quarter and three quarters into the wave (the crests of the two half-waves) and an
// eighth into it (45°).
constexpr int kQuarter = 8 + (kPhaseWidth - 16) / 4;
constexpr int kThreeQuarters = 8 + 3 * (kPhaseWidth - 16) / 4;
constexpr int kEighth = 8 + (kPhaseWidth - 16) / 8;

struct PhaseCase {
    const char* name;
    double degrees;
    bool crestsFilled; // 90° and 270° conduct
    bool eighthFilled; // 45° conducts
};

class PhaseDrawing : public testing::TestWithParam<PhaseCase> {};

TEST_P(PhaseDrawing, FillsWhatConducts)
{
    const PhaseCase& c = GetParam();
    draw::Surface surface(kPhaseWidth, kPhaseHeight);
    DrawPhase(surface, c.degrees);
    EXPECT_EQ(RowsOf(surface, kQuarter, kFill) > 20, c.crestsFilled);
    EXPECT_EQ(RowsOf(surface, kThreeQuarters, kFill) > 20, c.crestsFilled);
    EXPECT_EQ(RowsOf(surface, kEighth, kFill) > 10, c.eighthFilled);
}

INSTANTIATE_TEST_SUITE_P(Angles, PhaseDrawing, testing::Values(
    PhaseCase{"FullPowerAt0", 0.0, true, true},
    PhaseCase{"HalfAt90", 89.0, true, false},
    PhaseCase{"NothingAt180", 180.0, false, false}),
    [](const testing::TestParamInfo<PhaseCase>& row) { return std::string(row.param.name); });

TEST(PhaseDrawing, NothingConductingIsDrawnAt180)
{
    draw::Surface surface(kPhaseWidth, kPhaseHeight);
    DrawPhase(surface, 180.0);
    for (int x = 0; x < kPhaseWidth; ++x) {
        ASSERT_EQ(RowsOf(surface, x, kFill), 0) << x;
        ASSERT_EQ(RowsOf(surface, x, kLine), 0) << x;
    }
}

TEST(SpectrumChart, BarsInPercentOfTheReferenceAtTheirFrequency)
{
    draw::Surface surface(kSpectrumWidth, kSpectrumHeight);
    // 2 Hz a pixel: 50 Hz at column 25, 150 Hz at 75, 250 Hz at 125.
    DrawSpectrum(surface, {{50.0, 0.5}, {150.0, 0.0}, {250.0, 0.25}}, 0.5);
    EXPECT_EQ(RowsOf(surface, 25, kLine), 90);
    EXPECT_EQ(RowsOf(surface, 75, kLine), 0);
    EXPECT_EQ(RowsOf(surface, 125, kLine), 45);
    EXPECT_EQ(RowsOf(surface, 100, kLine), 0);
    // No reference, no bars: only the axis and its marks.
    DrawSpectrum(surface, {{50.0, 0.5}}, 0.0);
    for (int x = 0; x < kSpectrumWidth; ++x)
        ASSERT_EQ(RowsOf(surface, x, kLine), 0) << x;
    EXPECT_EQ(surface.Pixel(200, 50), kWhite);
}

} // namespace
