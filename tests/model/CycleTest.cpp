#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "model/BurstFire.h"
#include "model/Cycle.h"
#include "teach/LoadSentence.h"

namespace {

// The model run wave by wave, from sum 0 at a fixed load: which waves conduct.
std::vector<bool> RunAt(int load, int sum, int waves)
{
    BurstFire model;
    model.InitLoad(load);
    model.WaveAccumulator = static_cast<std::uint8_t>(sum);
    std::vector<bool> on;
    for (int i = 0; i < waves; ++i) {
        model.StepWave();
        on.push_back(!model.TriacOff);
    }
    return on;
}

// Every load above 100, from a few sums: the cycle's share and its windows of 100 against the
// on-waves counted in a long run after the first 256 waves (by then the model is in its cycle).
TEST(Cycle, LoadsAbove100AgainstCountingWaves)
{
    for (int load = 101; load <= 255; ++load) {
        for (int sum : {0, 37, 99}) {
            const Cycle cycle = Cycle::Of(static_cast<std::uint8_t>(load), static_cast<std::uint8_t>(sum));
            const std::vector<bool> on = RunAt(load, sum, 256 + 4 * 256);
            const std::vector<bool> settled(on.begin() + 256, on.end());
            // Over a whole number of periods the run holds the cycle's share exactly.
            const auto periods = static_cast<long>(settled.size()) / cycle.Period();
            const long counted = std::count(settled.begin(), settled.begin() + periods * cycle.Period(), true);
            ASSERT_EQ(counted, periods * cycle.OnWaves()) << "load " << load << " from " << sum;
            int fewest = 100;
            int most = 0;
            for (std::size_t start = 0; start + 100 <= settled.size(); ++start) {
                const auto count = static_cast<int>(std::count(settled.begin() + static_cast<long>(start),
                                                               settled.begin() + static_cast<long>(start) + 100, true));
                fewest = std::min(fewest, count);
                most = std::max(most, count);
            }
            const Spread::Range windows = cycle.Windows(100);
            ASSERT_EQ(windows.Min, fewest) << "load " << load << " from " << sum;
            ASSERT_EQ(windows.Max, most) << "load " << load << " from " << sum;
        }
    }
}

// Up to 100 the cycle gives the load itself.
TEST(Cycle, LoadsUpTo100GiveTheirPercentage)
{
    for (int load = 0; load <= 100; ++load) {
        const Cycle cycle = Cycle::Of(static_cast<std::uint8_t>(load), 0);
        EXPECT_EQ(cycle.Percent(), load);
        EXPECT_EQ(cycle.Windows(100), (Spread::Range{load, load}));
    }
}

struct EffectCase {
    int load;
    std::string effect;
    std::string forLoad;
};

class LoadSentenceTest : public testing::TestWithParam<EffectCase> {};

TEST_P(LoadSentenceTest, WhatTheLoadReallyDoes)
{
    const EffectCase& c = GetParam();
    const Cycle cycle = Cycle::Of(static_cast<std::uint8_t>(c.load), 0);
    EXPECT_EQ(LoadSentence::Effect(c.load, cycle), c.effect);
    EXPECT_EQ(LoadSentence::ForLoad(c.load, cycle), c.forLoad);
}

INSTANTIATE_TEST_SUITE_P(Loads, LoadSentenceTest, testing::Values(
    EffectCase{50, "", "bei 50 %"},
    EffectCase{100, "", "bei 100 %"},
    EffectCase{101, "101 wirkt wie 99 bis 100 von 100 Wellen: die Summe läuft bei 256 über", "bei 101 % (wirkt wie 99 %)"},
    EffectCase{120, "120 wirkt wie 87 bis 88 von 100 Wellen: die Summe läuft bei 256 über", "bei 120 % (wirkt wie 87 %)"},
    EffectCase{139, "139 wirkt wie 75 von 100 Wellen: die Summe läuft bei 256 über", "bei 139 % (wirkt wie 75 %)"},
    EffectCase{255, "255 wirkt wie 2 bis 4 von 100 Wellen: die Summe läuft bei 256 über", "bei 255 % (wirkt wie 4 %)"}),
    [](const testing::TestParamInfo<EffectCase>& row) { return "L" + std::to_string(row.param.load); });

TEST(LoadSentence, AWaitingLoad)
{
    EXPECT_EQ(LoadSentence::Waiting(50), "Neue Last 50 % wartet: wirksam mit der nächsten durchgelassenen Welle");
}

} // namespace
