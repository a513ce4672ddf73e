#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "model/BurstFire.h"
#include "model/Spread.h"

namespace {

std::vector<bool> Pattern(const std::string& waves)
{
    std::vector<bool> on;
    for (char c : waves)
        on.push_back(c == '#');
    return on;
}

// Small strips where the windows differ from one another.
struct WindowCase {
    std::string name;
    std::string waves; // '#' on, '.' off, oldest first
    int n;
    std::optional<Spread::Range> range;
    std::optional<int> latest;
};

class SpreadWindowsTest : public testing::TestWithParam<WindowCase> {};

TEST_P(SpreadWindowsTest, CountsEveryWindowAndTheLatest)
{
    const WindowCase& c = GetParam();
    const std::vector<bool> on = Pattern(c.waves);
    EXPECT_EQ(Spread::Windows(on, c.n), c.range);
    EXPECT_EQ(Spread::Latest(on, c.n), c.latest);
}

INSTANTIATE_TEST_SUITE_P(Strips, SpreadWindowsTest, testing::Values(
    WindowCase{"BlockThenGap", "###.....", 3, Spread::Range{0, 3}, 0},
    WindowCase{"Alternating", "#.#.#.#", 2, Spread::Range{1, 1}, 1},
    WindowCase{"WholeStripIsOneWindow", "#..#", 4, Spread::Range{2, 2}, 2},
    WindowCase{"LatestAtTheEnd", "....##", 2, Spread::Range{0, 2}, 2},
    WindowCase{"FewerWavesThanWindow", "#.#", 4, std::nullopt, std::nullopt},
    WindowCase{"EmptyStrip", "", 1, std::nullopt, std::nullopt},
    WindowCase{"WindowOfNone", "#.#", 0, std::nullopt, std::nullopt}),
    [](const testing::TestParamInfo<WindowCase>& row) { return row.param.name; });

// Accumulator against block pattern, as worked out by hand.
struct CompareCase {
    int load;
    int n;
    Spread::Range ideal;
    Spread::Range block;
};

class SpreadCompareTest : public testing::TestWithParam<CompareCase> {};

TEST_P(SpreadCompareTest, IdealAndBlock)
{
    const CompareCase& c = GetParam();
    EXPECT_EQ(Spread::Ideal(c.load, c.n), c.ideal);
    EXPECT_EQ(Spread::Block(c.load, c.n), c.block);
}

INSTANTIATE_TEST_SUITE_P(Loads, SpreadCompareTest, testing::Values(
    CompareCase{10, 10, {1, 1}, {0, 10}},
    CompareCase{10, 20, {2, 2}, {0, 10}},
    CompareCase{30, 10, {3, 3}, {0, 10}},
    CompareCase{30, 20, {6, 6}, {0, 20}},
    CompareCase{50, 10, {5, 5}, {0, 10}},
    CompareCase{50, 20, {10, 10}, {0, 20}},
    CompareCase{33, 10, {3, 4}, {0, 10}},
    CompareCase{75, 50, {37, 38}, {25, 50}},
    CompareCase{90, 100, {90, 90}, {90, 90}},
    CompareCase{0, 20, {0, 0}, {0, 0}},
    CompareCase{100, 20, {20, 20}, {20, 20}},
    CompareCase{200, 10, {10, 10}, {10, 10}}),
    [](const testing::TestParamInfo<CompareCase>& row) {
        return "L" + std::to_string(row.param.load) + "n" + std::to_string(row.param.n);
    });

// The promise of the accumulator, for every load, start sum and window length: each window of n
// consecutive waves holds floor(n·L/100) or ceil(n·L/100) on-waves. The waves come from the
// model and are counted here with running sums; for the window lengths the page offers, Spread
// must find the same extremes.
TEST(SpreadProperty, EveryWindowHoldsTheIdealCount)
{
    constexpr int kPeriod = 100;            // a load up to 100 repeats its pattern every 100 waves
    constexpr int kWaves = 2 * kPeriod - 1; // so these hold a window of every length at every phase
    for (int load = 0; load <= 100; ++load) {
        for (int start = 0; start <= 99; ++start) {
            BurstFire model;
            model.InitLoad(load);
            model.WaveAccumulator = static_cast<std::uint8_t>(start);
            std::vector<bool> on;
            std::vector<int> before{0}; // on-waves among the first i
            for (int i = 0; i < kWaves; ++i) {
                model.StepWave();
                on.push_back(!model.TriacOff);
                before.push_back(before.back() + (model.TriacOff ? 0 : 1));
            }
            for (int n = 1; n <= 100; ++n) {
                int low = n;
                int high = 0;
                for (int first = 0; first < kPeriod; ++first) {
                    const int count = before[static_cast<std::size_t>(first + n)] - before[static_cast<std::size_t>(first)];
                    low = std::min(low, count);
                    high = std::max(high, count);
                }
                const Spread::Range ideal = Spread::Ideal(load, n);
                ASSERT_EQ(ideal.Min, n * load / 100);
                ASSERT_EQ(ideal.Max, (n * load + 99) / 100);
                ASSERT_GE(low, ideal.Min) << "load " << load << ", start " << start << ", n " << n;
                ASSERT_LE(high, ideal.Max) << "load " << load << ", start " << start << ", n " << n;
                if (n == 10 || n == 20 || n == 50 || n == 100) {
                    ASSERT_EQ(Spread::Windows(on, n), (Spread::Range{low, high}))
                        << "load " << load << ", start " << start << ", n " << n;
                }
            }
        }
    }
}

} // namespace
