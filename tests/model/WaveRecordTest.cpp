/*
 * Checks that StepRecorded advances a BurstFire model exactly as StepWave does and returns what
 * happened in that wave. Each case puts a model into a state, copies it, steps one copy each way
 * and compares the four state fields afterwards. The cases sit on the edges of the rule: a sum of
 * exactly 100, the wrap of the eight-bit sum at 256, and the moment a waiting load takes effect.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "model/WaveRecord.h"

namespace {

// The model put into a state (load in effect, accumulator, then a value entered while it stands
// there), and the record of the next step.
struct RecordCase {
    std::string name;
    std::int32_t load;
    std::uint8_t sumBefore;
    // A waiting value equal to the load counts as none waiting: OnAtExactly100 conducts, yet
    // expects Adopted false.
    std::int32_t waiting; // entered with ApplyLoad before the step; the load itself when none waits
    WaveRecord expected;
};

class WaveRecordTest : public testing::TestWithParam<RecordCase> {};

TEST_P(WaveRecordTest, RecordsTheStepAndLeavesTheModelAsStepWaveDoes)
{
    const RecordCase& c = GetParam();
    BurstFire recorded;
    recorded.InitLoad(c.load);
    recorded.WaveAccumulator = c.sumBefore;
    recorded.ApplyLoad(c.waiting);
    // The copy must be taken before StepRecorded changes the model, so that both steps start from
    // the same state.
    BurstFire plain = recorded;

    EXPECT_EQ(StepRecorded(recorded), c.expected);
    plain.StepWave();
    EXPECT_EQ(recorded.WaveAccumulator, plain.WaveAccumulator);
    EXPECT_EQ(recorded.TriacOff, plain.TriacOff);
    EXPECT_EQ(recorded.CurrentLoad, plain.CurrentLoad);
    EXPECT_EQ(recorded.PendingLoad, plain.PendingLoad);
}

// Fields: SumBefore, Load, Sum, SumAfter, Conducted, Adopted, NewLoad.
INSTANTIATE_TEST_SUITE_P(Steps, WaveRecordTest, testing::Values(
    RecordCase{"OnAtExactly100", 1, 99, 1, {99, 1, 100, 0, true, false, 1}},
    RecordCase{"OffJustBelow100", 1, 98, 1, {98, 1, 99, 99, false, false, 1}},
    RecordCase{"TypicalOnWave", 10, 94, 10, {94, 10, 104, 4, true, false, 10}},
    RecordCase{"TypicalOffWave", 10, 4, 10, {4, 10, 14, 14, false, false, 10}},
    RecordCase{"LoadZeroNeverOn", 0, 99, 0, {99, 0, 99, 99, false, false, 0}},
    RecordCase{"Load100AlwaysOnSumKept", 100, 37, 100, {37, 100, 137, 37, true, false, 100}},
    RecordCase{"WaitingLoadAdoptedOnOnWave", 10, 94, 50, {94, 10, 104, 4, true, true, 50}},
    RecordCase{"WaitingLoadWaitsOnOffWave", 10, 4, 50, {4, 10, 14, 14, false, false, 10}},
    RecordCase{"LoadBelow10TakesWaitingAtOnce", 5, 20, 50, {20, 50, 70, 70, false, false, 50}},
    RecordCase{"Load9TakesWaitingAtOnceAndConducts", 9, 60, 40, {60, 40, 100, 0, true, false, 40}},
    RecordCase{"LoadAbove100Wraps", 200, 90, 200, {90, 200, 34, 34, false, false, 200}},
    RecordCase{"LoadAbove100OnWithoutWrap", 200, 0, 200, {0, 200, 200, 100, true, false, 200}},
    RecordCase{"SumStill100AfterSubtracting", 150, 50, 150, {50, 150, 200, 100, true, false, 150}},
    RecordCase{"WrapToZeroAdoptsNothing", 156, 100, 10, {100, 156, 0, 0, false, false, 156}}),
    [](const testing::TestParamInfo<RecordCase>& row) { return row.param.name; });

// 55 + 200 = 255 still fits into eight bits, while 56 + 200 = 256 leaves 0. A conducting wave also
// lowers the sum, from 199 to 99 in the first record, and that must not count as a wrap.
TEST(WaveRecord, WrappedOnlyWhenTheSumPassed255)
{
    EXPECT_FALSE((WaveRecord{99, 100, 199, 99, true, false, 100}.Wrapped()));
    EXPECT_FALSE((WaveRecord{55, 200, 255, 155, true, false, 200}.Wrapped()));
    EXPECT_TRUE((WaveRecord{56, 200, 0, 0, false, false, 200}.Wrapped()));
}

} // namespace
