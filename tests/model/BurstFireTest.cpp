/*
 * Checks which waves BurstFire switches on for a given load and when a newly entered load takes
 * effect. The tables drive the model through OnWaves, which steps it wave by wave and collects the
 * numbers of the on-waves, while the remaining tests set and read its fields directly. Expected
 * sets come from small builders or are written out. Together they pin down the distribution of
 * on-waves, the range of the accumulator, the narrowing to 8 bits and the rule for adopting a
 * pending load.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/BurstFire.h"

namespace {

// Runs the model for `waves` waves from the state right after InitLoad(start), entering
// `value` with ApplyLoad between wave `after` and wave `after` + 1 for every (after, value)
// in `applies`. Returns the numbers (from 1) of the waves that were on.
std::set<int> OnWaves(std::int32_t start, int waves, const std::vector<std::pair<int, std::int32_t>>& applies = {})
{
    BurstFire model;
    model.InitLoad(start);
    std::set<int> on;
    for (int wave = 1; wave <= waves; ++wave) {
        model.StepWave();
        // Read after the step, since StepWave decides the state of the wave it has just counted.
        if (!model.TriacOff)
            on.insert(wave);
        // Entered after the wave was recorded, so a value can influence wave `after` + 1 at the
        // earliest. Several values for the same wave are applied in list order.
        for (const auto& [after, value] : applies)
            if (after == wave)
                model.ApplyLoad(value);
    }
    return on;
}

std::set<int> Where(int waves, bool (*isOn)(int))
{
    std::set<int> on;
    for (int wave = 1; wave <= waves; ++wave)
        if (isOn(wave))
            on.insert(wave);
    return on;
}

// The first set is taken by value and serves as the result, so the caller's set stays as it is.
std::set<int> Union(std::set<int> a, const std::set<int>& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

// Both ends are included when the step meets them: Range(4, 100, 3) is 4, 7, ..., 100.
std::set<int> Range(int from, int to, int step)
{
    std::set<int> on;
    for (int wave = from; wave <= to; wave += step)
        on.insert(wave);
    return on;
}

struct OnWaveCase {
    std::string name;
    std::int32_t start;
    std::vector<std::pair<int, std::int32_t>> applies;
    int waves;           // how many waves the expectation covers
    std::set<int> on;    // the on-waves among them
};

class OnWaveTable : public testing::TestWithParam<OnWaveCase> {};

TEST_P(OnWaveTable, OnWavesAreExactlyTheListedOnes)
{
    const OnWaveCase& c = GetParam();
    EXPECT_EQ(OnWaves(c.start, c.waves, c.applies), c.on);
}

const int kWaves = 400;

// The sets fit an 8-bit accumulator that gains the load each wave, switches on at 100 or more and
// then drops by 100. Load 200 runs 200 (on, 100 left), 300 wrapped to 44 (off), 244 (on). A
// pending load takes over after an on-wave: in Apply5Then20AdoptedAtOnce, 5 counts from wave 11
// and reaches 50 at wave 20; 20 then applies at once and gives 70, 90, 110, so wave 23 is on.
INSTANTIATE_TEST_SUITE_P(
    BurstFire, OnWaveTable,
    testing::Values(
        OnWaveCase{"Load10Unchanged", 10, {}, kWaves, Range(10, kWaves, 10)},
        OnWaveCase{"Load25", 25, {}, kWaves, Range(4, kWaves, 4)},
        // 4, 7, ..., 100 (33 waves), then one gap of 4 in every 100 waves.
        OnWaveCase{"Load33", 33, {}, 300,
                   Union(Union(Range(4, 100, 3), Range(104, 200, 3)), Range(204, 300, 3))},
        OnWaveCase{"Load50", 50, {}, kWaves, Range(2, kWaves, 2)},
        OnWaveCase{"Load75", 75, {}, kWaves, Where(kWaves, [](int w) { return w % 4 != 1; })},
        OnWaveCase{"Load99", 99, {}, kWaves, Where(kWaves, [](int w) { return w % 100 != 1; })},
        OnWaveCase{"Load1", 1, {}, kWaves, Range(100, kWaves, 100)},
        OnWaveCase{"Load0", 0, {}, kWaves, {}},
        OnWaveCase{"Load100", 100, {}, kWaves, Range(1, kWaves, 1)},
        OnWaveCase{"Load200", 200, {}, 28, {1, 3, 6, 9, 12, 14, 17, 20, 23, 26, 28}},
        OnWaveCase{"Load255", 255, {}, kWaves, Where(kWaves, [](int w) { return (w - 1) % 56 < 2; })},
        OnWaveCase{"Apply50AfterWave3", 10, {{3, 50}}, kWaves, Union({10}, Range(12, kWaves, 2))},
        OnWaveCase{"Apply50Then10Cancels", 10, {{3, 50}, {5, 10}}, kWaves, Range(10, kWaves, 10)},
        OnWaveCase{"Apply5Then20AdoptedAtOnce", 10, {{3, 5}, {20, 20}}, kWaves,
                   Union({10}, Range(23, kWaves, 5))},
        OnWaveCase{"Apply0Then30AdoptedAtOnce", 10, {{3, 0}, {20, 30}}, 100,
                   {10, 24, 27, 30, 34, 37, 40, 44, 47, 50, 54, 57, 60, 64, 67, 70, 74, 77, 80, 84, 87, 90,
                    94, 97, 100}},
        OnWaveCase{"Apply256IsZero", 10, {{3, 256}}, kWaves, {10}},
        OnWaveCase{"Apply200Then0", 10, {{3, 200}, {11, 0}}, kWaves, {10, 11, 13, 14}}),
    [](const testing::TestParamInfo<OnWaveCase>& row) { return row.param.name; });

// For every load from 0 to 100 and several start values of the accumulator, any 100
// consecutive waves hold exactly as many on-waves as the load says; the first on-wave comes at
// ceil((100 - a) / L), and the accumulator stays below 100.
TEST(BurstFireDistribution, AnyHundredConsecutiveWavesHoldExactlyTheLoad)
{
    constexpr int kSteps = 600;
    for (int load = 0; load <= 100; ++load) {
        for (const int start : {0, 1, 37, 50, 99}) {
            BurstFire model;
            model.InitLoad(load);
            // Set after InitLoad, which leaves the accumulator alone and cannot provide a start
            // value.
            model.WaveAccumulator = static_cast<std::uint8_t>(start);
            // One extra element lets the index be the wave number; element 0 stays unused.
            std::vector<int> on(kSteps + 1, 0);
            for (int step = 1; step <= kSteps; ++step) {
                model.StepWave();
                on[static_cast<std::size_t>(step)] = model.TriacOff ? 0 : 1;
                ASSERT_LT(model.WaveAccumulator, 100) << "load " << load << ", start " << start;
            }
            // A sliding sum: each wave is added and the one 100 waves earlier is taken out, so
            // from wave 100 on `window` covers exactly the latest 100.
            int window = 0;
            for (int step = 1; step <= kSteps; ++step) {
                window += on[static_cast<std::size_t>(step)];
                if (step > 100)
                    window -= on[static_cast<std::size_t>(step - 100)];
                if (step >= 100) {
                    ASSERT_EQ(window, load) << "load " << load << ", start " << start << ", waves up to " << step;
                }
            }
            if (load > 0) {
                int first = 1;
                // Ends without a bounds check because the window test above has already found
                // `load` on-waves among the first 100.
                while (on[static_cast<std::size_t>(first)] == 0)
                    ++first;
                // Integer form of the rounded-up quotient. Load 33 from start 1: (100 - 1 + 32) /
                // 33 = 3, and indeed 1 + 3 * 33 = 100.
                EXPECT_EQ(first, (100 - start + load - 1) / load) << "load " << load << ", start " << start;
            }
            // On-waves take away exactly 100, so only the remainder of the total survives.
            EXPECT_EQ(model.WaveAccumulator, (start + kSteps * load) % 100);
        }
    }
}

// Stored values above 100 follow the same 8-bit steps: the share of on-waves differs from the
// value, and the accumulator never ends a step above 155.
struct ShareCase {
    std::string name;
    std::int32_t load;
    int waves;
    std::size_t onWaves;
};

class ShareAboveHundred : public testing::TestWithParam<ShareCase> {};

TEST_P(ShareAboveHundred, CountsOnWavesFromAccumulatorZero)
{
    const ShareCase& c = GetParam();
    EXPECT_EQ(OnWaves(c.load, c.waves).size(), c.onWaves);
}

// With load 101 each on-wave leaves the accumulator one higher, up to 155 after wave 155. Wave 156
// reaches 256, wraps to 0 and is off, which gives 155 on-waves in a period of 156.
INSTANTIATE_TEST_SUITE_P(BurstFire, ShareAboveHundred,
                         testing::Values(ShareCase{"Load101First100", 101, 100, 100},
                                         ShareCase{"Load101Period", 101, 156, 155},
                                         ShareCase{"Load150First100", 150, 100, 68},
                                         ShareCase{"Load200First100", 200, 100, 36},
                                         ShareCase{"Load200Period", 200, 39, 14},
                                         ShareCase{"Load255Period", 255, 56, 2}),
                         [](const testing::TestParamInfo<ShareCase>& row) { return row.param.name; });

TEST(BurstFireInvariant, AccumulatorEndsEveryStepAtMost155ForEveryLoadAndStart)
{
    // All 65536 pairs of load and start are tried. The bound is 255 - 100: a sum of 100 or more
    // loses 100, a smaller one is already below it.
    for (int load = 0; load <= 255; ++load) {
        for (int start = 0; start <= 255; ++start) {
            BurstFire model;
            model.InitLoad(load);
            model.WaveAccumulator = static_cast<std::uint8_t>(start);
            model.StepWave(); // from any start, one step brings it into range
            for (int step = 0; step < 300; ++step) {
                model.StepWave();
                ASSERT_LE(model.WaveAccumulator, 155) << "load " << load << ", start " << start;
            }
        }
    }
}

// The integer is narrowed to its low 8 bits, with no clamping.
class Narrowing : public testing::TestWithParam<std::pair<std::int32_t, int>> {};

TEST_P(Narrowing, InitAndApplyStoreTheLowByte)
{
    const auto [value, stored] = GetParam();
    BurstFire init;
    init.InitLoad(value);
    EXPECT_EQ(init.CurrentLoad, stored);
    EXPECT_EQ(init.PendingLoad, stored);

    BurstFire apply;
    // Starting at 50 keeps the new value pending; below 10 it would be adopted at once and both
    // fields would change.
    apply.InitLoad(50);
    apply.ApplyLoad(value);
    EXPECT_EQ(apply.PendingLoad, stored);
    EXPECT_EQ(apply.CurrentLoad, 50) << "50 is in effect, so the new value waits";
}

// 300 is 256 + 44 and gives 44; -3 wraps to 253. The lowest integer is written as a difference
// because 2147483648 does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(BurstFire, Narrowing,
                         testing::Values(std::pair{10, 10}, std::pair{7, 7}, std::pair{256, 0}, std::pair{300, 44},
                                         std::pair{356, 100}, std::pair{2147483647, 255}, std::pair{-3, 253},
                                         std::pair{-2147483647 - 1, 0}, std::pair{255, 255}));

TEST(BurstFireInit, SetsBothLoadsAndLeavesAccumulatorAndTriac)
{
    BurstFire model;
    // Values unlike the defaults, so that a reset by InitLoad would be noticed.
    model.WaveAccumulator = 42;
    model.TriacOff = true;
    model.InitLoad(10);
    EXPECT_EQ(model.CurrentLoad, 10);
    EXPECT_EQ(model.PendingLoad, 10);
    EXPECT_EQ(model.WaveAccumulator, 42);
    EXPECT_TRUE(model.TriacOff);

    const BurstFire fresh;
    EXPECT_FALSE(fresh.TriacOff);
    EXPECT_EQ(fresh.WaveAccumulator, 0);
    EXPECT_EQ(fresh.CurrentLoad, 0);
    EXPECT_EQ(fresh.PendingLoad, 0);
}

TEST(BurstFireApply, AdoptedAtOnceOnlyBelowTen)
{
    // 9 and 10 are the two sides of the threshold, which looks at the load in effect and not at
    // the value entered.
    BurstFire nine;
    nine.InitLoad(9);
    nine.ApplyLoad(50);
    EXPECT_EQ(nine.CurrentLoad, 50);
    EXPECT_EQ(nine.PendingLoad, 50);

    BurstFire ten;
    ten.InitLoad(10);
    ten.WaveAccumulator = 33;
    ten.ApplyLoad(50);
    EXPECT_EQ(ten.CurrentLoad, 10);
    EXPECT_EQ(ten.PendingLoad, 50);
    EXPECT_EQ(ten.WaveAccumulator, 33) << "entering a value never touches the accumulator";
    EXPECT_FALSE(ten.TriacOff);
}

TEST(BurstFireApply, OnlyTheLastValueBeforeAdoptionCounts)
{
    BurstFire model;
    model.InitLoad(10);
    model.ApplyLoad(50);
    // Replaces the waiting 50, which therefore never comes into effect; there is one pending
    // value, not a queue.
    model.ApplyLoad(20);
    for (int wave = 1; wave <= 9; ++wave) {
        model.StepWave();
        ASSERT_TRUE(model.TriacOff);
        ASSERT_EQ(model.CurrentLoad, 10) << "an off-wave never adopts";
    }
    model.StepWave(); // wave 10: on, decided by 10, then 20 adopted
    EXPECT_FALSE(model.TriacOff);
    EXPECT_EQ(model.CurrentLoad, 20);
    EXPECT_EQ(model.WaveAccumulator, 0);
}

TEST(BurstFireApply, LoadZeroNeverAdoptsByStepping)
{
    BurstFire model;
    model.InitLoad(0);
    // Written directly because ApplyLoad would adopt the value at once while the load is below 10.
    model.PendingLoad = 40; // as if entered while a load of 10 or more was in effect
    // With load 0 the accumulator stays at 0, no wave is ever on, and adoption while stepping
    // needs an on-wave.
    for (int wave = 0; wave < 1000; ++wave)
        model.StepWave();
    EXPECT_EQ(model.CurrentLoad, 0);
    EXPECT_TRUE(model.TriacOff);
}

} // namespace
