/*
 * Checks the texts that WaveSentence makes from a wave's number and its record: the worked sum,
 * the short reading, the spoken form and the mains view. One table feeds a parameterised test that
 * compares three of these forms for the same record, so a change to one wording shows up beside
 * the others. The texts follow the current language, and the German expectations need German to be
 * set when they run. The English test switches the language and puts it back.
 */
#include <gtest/gtest.h>

#include <string>

#include "teach/Language.h"
#include "teach/WaveSentence.h"

namespace {

struct SentenceCase {
    std::string name;
    long wave;
    // Written by hand, so a new row must be consistent in itself: Sum is SumBefore + Load, less
    // 256 if that passes 255, and SumAfter is Sum − 100 when the wave conducted, otherwise Sum.
    WaveRecord record; // SumBefore, Load, Sum, SumAfter, Conducted, Adopted, NewLoad
    std::string step;
    std::string reading; // read as the latest of 100 waves
    // The sentence of step with its signs in words: + is "plus", = is "gleich", − is "minus", ≥ is
    // "mindestens", < is "unter". The percent sign stays.
    std::string spoken;
    // Passed separately because the record does not tell: Adopted is false in the TakenAtOnce row.
    bool atOnce = false; // the wave's load was taken at once before it
};

class WaveSentenceTest : public testing::TestWithParam<SentenceCase> {};

TEST_P(WaveSentenceTest, StepAndReading)
{
    const SentenceCase& c = GetParam();
    // EXPECT rather than ASSERT, so one run reports all three forms of a row even if the first
    // differs.
    EXPECT_EQ(WaveSentence::Step(c.wave, c.record, c.atOnce), c.step);
    EXPECT_EQ(WaveSentence::Reading(c.wave, 100, c.record, c.atOnce), c.reading);
    EXPECT_EQ(WaveSentence::Spoken(c.wave, c.record, c.atOnce), c.spoken);
}

TEST(WaveSentence, TheMainsViewSaysWhatTheMainsDid)
{
    // The records of the rows On and Off below; this view names no sums, only whether the wave was
    // let through.
    EXPECT_EQ(WaveSentence::Mains(37, 100, {94, 10, 104, 4, true, false, 10}),
              "Welle 37 von 100, Netzspannung: ganze Welle durchgelassen, Strom fließt");
    EXPECT_EQ(WaveSentence::Mains(38, 100, {4, 10, 14, 14, false, false, 10}),
              "Welle 38 von 100, Netzspannung: ganze Welle gesperrt, kein Strom");
}

// The rows cover both sides of 100, 100 itself, and the wrap at 256. In WrapOn, 155 + 201 = 356,
// less 256 is 100, which just reaches the threshold and leaves 0. In NoWrapAbove100, 200 stays
// below 256, so no subtraction is written, and 100 is left over. The row names become test names,
// so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(Waves, WaveSentenceTest, testing::Values(
    SentenceCase{"On", 37, {94, 10, 104, 4, true, false, 10},
                 "Welle 37: Summe 94 + 10 = 104 ≥ 100 → Triac an, neue Summe 4",
                 "Welle 37 von 100: Triac an; Summe vorher 94, nachher 4",
                 "Welle 37: Summe 94 plus 10 gleich 104, mindestens 100: Triac an, neue Summe 4"},
    SentenceCase{"Off", 38, {4, 10, 14, 14, false, false, 10},
                 "Welle 38: Summe 4 + 10 = 14 < 100 → Triac aus",
                 "Welle 38 von 100: Triac aus; Summe vorher 4, nachher 14",
                 "Welle 38: Summe 4 plus 10 gleich 14, unter 100: Triac aus"},
    SentenceCase{"OnAtExactly100", 10, {90, 10, 100, 0, true, false, 10},
                 "Welle 10: Summe 90 + 10 = 100 ≥ 100 → Triac an, neue Summe 0",
                 "Welle 10 von 100: Triac an; Summe vorher 90, nachher 0",
                 "Welle 10: Summe 90 plus 10 gleich 100, mindestens 100: Triac an, neue Summe 0"},
    SentenceCase{"Adopted", 10, {90, 10, 100, 0, true, true, 50},
                 "Welle 10: Summe 90 + 10 = 100 ≥ 100 → Triac an, neue Summe 0, neue Last 50 % wirksam ab der nächsten Welle",
                 "Welle 10 von 100: Triac an; Summe vorher 90, nachher 0; neue Last 50 % wirksam ab der nächsten Welle",
                 "Welle 10: Summe 90 plus 10 gleich 100, mindestens 100: Triac an, neue Summe 0, neue Last 50 % wirksam ab "
                 "der nächsten Welle"},
    SentenceCase{"TakenAtOnce", 6, {0, 30, 30, 30, false, false, 30},
                 "Welle 6: Summe 0 + 30 = 30 < 100 → Triac aus, neue Last 30 % sofort wirksam (alte Last unter 10)",
                 "Welle 6 von 100: Triac aus; Summe vorher 0, nachher 30; neue Last 30 % sofort wirksam (alte Last unter 10)",
                 "Welle 6: Summe 0 plus 30 gleich 30, unter 100: Triac aus, neue Last 30 % sofort wirksam (alte Last unter 10)",
                 true},
    SentenceCase{"WrapOff", 5, {90, 200, 34, 34, false, false, 200},
                 "Welle 5: Summe 90 + 200 = 290 − 256 = 34 < 100 → Triac aus",
                 "Welle 5 von 100: Triac aus; Summe vorher 90, nachher 34",
                 "Welle 5: Summe 90 plus 200 gleich 290 minus 256 gleich 34, unter 100: Triac aus"},
    SentenceCase{"WrapOn", 12, {155, 201, 100, 0, true, false, 201},
                 "Welle 12: Summe 155 + 201 = 356 − 256 = 100 ≥ 100 → Triac an, neue Summe 0",
                 "Welle 12 von 100: Triac an; Summe vorher 155, nachher 0",
                 "Welle 12: Summe 155 plus 201 gleich 356 minus 256 gleich 100, mindestens 100: Triac an, neue Summe 0"},
    SentenceCase{"NoWrapAbove100", 1, {0, 200, 200, 100, true, false, 200},
                 "Welle 1: Summe 0 + 200 = 200 ≥ 100 → Triac an, neue Summe 100",
                 "Welle 1 von 100: Triac an; Summe vorher 0, nachher 100",
                 "Welle 1: Summe 0 plus 200 gleich 200, mindestens 100: Triac an, neue Summe 100"}),
    [](const testing::TestParamInfo<SentenceCase>& row) { return row.param.name; });

// A wave in English: the same sums between English words.
TEST(WaveSentence, InEnglish)
{
    SetCurrentLanguage(Language::English);
    // Wraps and adopts a new load in one record, so both optional parts appear in one sentence.
    const WaveRecord wrapped{155, 201, 100, 0, true, true, 50};
    EXPECT_EQ(WaveSentence::Step(12, wrapped),
              "Wave 12: sum 155 + 201 = 356 − 256 = 100 ≥ 100 → triac on, new sum 0, new load 50 % in effect from the "
              "next wave");
    EXPECT_EQ(WaveSentence::Spoken(12, wrapped),
              "Wave 12: sum 155 plus 201 equals 356 minus 256 equals 100, at least 100: triac on, new sum 0, new load "
              "50 % in effect from the next wave");
    EXPECT_EQ(WaveSentence::Reading(3, 100, {0, 30, 30, 30, false, false, 30}, true),
              "Wave 3 of 100: triac off; sum before 0, after 30; new load 30 % in effect at once (old load below 10)");
    EXPECT_EQ(WaveSentence::Mains(38, 100, {4, 10, 14, 14, false, false, 10}),
              "Wave 38 of 100, mains voltage: whole wave blocked, no current");
    // Later tests in the same process expect German. A failing EXPECT does not leave the test, so
    // this line is still reached; a failing ASSERT above would skip it.
    SetCurrentLanguage(Language::German);
}

} // namespace
