#include <gtest/gtest.h>

#include <string>

#include "trace/WaveSentence.h"

namespace {

struct SentenceCase {
    std::string name;
    long wave;
    WaveRecord record; // SumBefore, Load, Sum, SumAfter, Conducted, Adopted, NewLoad
    std::string step;
    std::string reading; // read as the latest of 100 waves
};

class WaveSentenceTest : public testing::TestWithParam<SentenceCase> {};

TEST_P(WaveSentenceTest, StepAndReading)
{
    const SentenceCase& c = GetParam();
    EXPECT_EQ(WaveSentence::Step(c.wave, c.record), c.step);
    EXPECT_EQ(WaveSentence::Reading(c.wave, 100, c.record), c.reading);
}

INSTANTIATE_TEST_SUITE_P(Waves, WaveSentenceTest, testing::Values(
    SentenceCase{"On", 37, {94, 10, 104, 4, true, false, 10},
                 "Welle 37: Summe 94 + 10 = 104 ≥ 100 → Triac an, neue Summe 4",
                 "Welle 37 von 100: Triac an; Summe vorher 94, nachher 4"},
    SentenceCase{"Off", 38, {4, 10, 14, 14, false, false, 10},
                 "Welle 38: Summe 4 + 10 = 14 < 100 → Triac aus",
                 "Welle 38 von 100: Triac aus; Summe vorher 4, nachher 14"},
    SentenceCase{"OnAtExactly100", 10, {90, 10, 100, 0, true, false, 10},
                 "Welle 10: Summe 90 + 10 = 100 ≥ 100 → Triac an, neue Summe 0",
                 "Welle 10 von 100: Triac an; Summe vorher 90, nachher 0"},
    SentenceCase{"Adopted", 10, {90, 10, 100, 0, true, true, 50},
                 "Welle 10: Summe 90 + 10 = 100 ≥ 100 → Triac an, neue Summe 0, neue Last 50 % wirksam",
                 "Welle 10 von 100: Triac an; Summe vorher 90, nachher 0; neue Last 50 % wirksam"},
    SentenceCase{"WrapOff", 5, {90, 200, 34, 34, false, false, 200},
                 "Welle 5: Summe 90 + 200 = 290 − 256 = 34 < 100 → Triac aus",
                 "Welle 5 von 100: Triac aus; Summe vorher 90, nachher 34"},
    SentenceCase{"WrapOn", 12, {155, 201, 100, 0, true, false, 201},
                 "Welle 12: Summe 155 + 201 = 356 − 256 = 100 ≥ 100 → Triac an, neue Summe 0",
                 "Welle 12 von 100: Triac an; Summe vorher 155, nachher 0"},
    SentenceCase{"NoWrapAbove100", 1, {0, 200, 200, 100, true, false, 200},
                 "Welle 1: Summe 0 + 200 = 200 ≥ 100 → Triac an, neue Summe 100",
                 "Welle 1 von 100: Triac an; Summe vorher 0, nachher 100"}),
    [](const testing::TestParamInfo<SentenceCase>& row) { return row.param.name; });

} // namespace
