/*
 * Checks how often a minute the load is switched on or off, once for the accumulator's pattern
 * started from a given sum and once for the block pattern, at 50 waves a second.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "model/Switching.h"

namespace {

struct SwitchCase {
    int load;
    int sum; // the accumulator the model starts from
    int burst;
    int block;
};

class SwitchingTest : public testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchingTest, ChangesPerMinuteAt50Hz)
{
    const SwitchCase& c = GetParam();
    EXPECT_EQ(Switching::BurstPerMinute(static_cast<std::uint8_t>(c.load), static_cast<std::uint8_t>(c.sum)), c.burst);
    EXPECT_EQ(Switching::BlockPerMinute(c.load), c.block);
}

// 3000 waves pass in a minute. Load 33 has 33 separate on-waves in 100, so 66 changes and 66 x 30
// = 1980; one block in 100 waves makes 2 changes, so 60. For 255, 2 x 3000 / 56 = 107.1 is
// expected as 107.
INSTANTIATE_TEST_SUITE_P(Loads, SwitchingTest, testing::Values(
    SwitchCase{1, 0, 60, 60},
    SwitchCase{10, 0, 600, 60},
    SwitchCase{25, 0, 1500, 60},
    SwitchCase{50, 0, 3000, 60},
    SwitchCase{50, 37, 3000, 60},
    SwitchCase{75, 0, 1500, 60},
    SwitchCase{90, 0, 600, 60},
    SwitchCase{33, 12, 1980, 60},
    SwitchCase{0, 50, 0, 0},
    SwitchCase{100, 0, 0, 0},
    // 255 from 0: on, on, then 54 off, in a cycle of 56 waves: 2 changes per 56 waves.
    SwitchCase{255, 0, 107, 0}),
    [](const testing::TestParamInfo<SwitchCase>& row) {
        return "L" + std::to_string(row.param.load) + "from" + std::to_string(row.param.sum);
    });

} // namespace
