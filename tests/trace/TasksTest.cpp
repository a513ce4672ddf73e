/*
 * Feeds typed answers to the task checker and compares the verdict and the wording it returns. In
 * the German table the verdict decides how the text must open; in the English one each row brings
 * its own opening. The checker words its texts in the current language, which is shared state, so
 * the tests that switch to English put German back. Further tests compare whole explanations and
 * walk through the task list, whose index is the number passed to the checker.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "teach/Language.h"
#include "teach/Tasks.h"

namespace {

using Verdict = Tasks::Verdict;

struct AnswerCase {
    const char* name;
    int task;
    const char* answer;
    Verdict verdict;
};

class TaskChecker : public testing::TestWithParam<AnswerCase> {};

// Words and units beside a number are tolerated, as in "die 8. Welle", but units are not
// converted: "0,18 s" is malformed although it equals 180 ms. The comma in "113,8" is a decimal
// comma, while in "1500, 60" it parts two numbers; the dash in "87-88" parts them too, yet "-10"
// is malformed. The count of numbers matters: "113 114" is refused for the angle and "1500" alone
// for the switching.
TEST_P(TaskChecker, ReadsTheAnswerAsAStudentWritesIt)
{
    const AnswerCase& c = GetParam();
    const Tasks::Result result = Tasks::Check(c.task, c.answer);
    EXPECT_EQ(result.verdict, c.verdict) << result.text;
    switch (c.verdict) {
    case Verdict::Right:
        // With position 0, rfind can match only at the very start, so this asks whether the text
        // begins with these words.
        EXPECT_EQ(result.text.rfind("Richtig: ", 0), 0U) << result.text;
        break;
    case Verdict::Wrong:
        EXPECT_EQ(result.text.rfind("Noch nicht richtig. Hinweis: ", 0), 0U) << result.text;
        break;
    case Verdict::Malformed:
        // Two texts are possible: a request to enter something readable, or the reply to a task
        // number that does not exist, such as 7.
        EXPECT_EQ(result.text.rfind("Bitte ", 0) == 0 || result.text == "Diese Aufgabe gibt es nicht.", true) << result.text;
        break;
    }
}

// The answers worked out by hand: 3 of 10 at 30 %; 80 + 30 = 110, less 100 leaves 10; at 10 %
// nine off-waves of 20 ms; from sum 30 at 10 % the 7th wave reaches 100, so 50 runs from the
// 8th; α = 113.8° for 25 %; 1500 and 60 changes a minute at 25 %; 120 gives 87 to 88 of 100.
INSTANTIATE_TEST_SUITE_P(Answers, TaskChecker, testing::Values(
    AnswerCase{"OnWavesRight", 0, "3", Verdict::Right},
    AnswerCase{"OnWavesWithUnitAndSpaces", 0, "  3 Wellen ", Verdict::Right},
    AnswerCase{"OnWavesOfTen", 0, "3 von 10", Verdict::Right},
    AnswerCase{"OnWavesWrong", 0, "4", Verdict::Wrong},
    AnswerCase{"OnWavesAsWord", 0, "drei", Verdict::Malformed},
    AnswerCase{"OnWavesEmpty", 0, "", Verdict::Malformed},
    AnswerCase{"SumRight", 1, "10", Verdict::Right},
    AnswerCase{"SumNotTakenOff", 1, "110", Verdict::Wrong},
    AnswerCase{"SumNegative", 1, "-10", Verdict::Malformed},
    AnswerCase{"OffTimeRight", 2, "180 ms", Verdict::Right},
    AnswerCase{"OffTimeNoBlank", 2, "180ms", Verdict::Right},
    AnswerCase{"OffTimeDecimalComma", 2, "180,0 ms", Verdict::Right},
    AnswerCase{"OffTimeOneWaveTooMany", 2, "200", Verdict::Wrong},
    AnswerCase{"OffTimeInSeconds", 2, "0,18 s", Verdict::Malformed},
    AnswerCase{"AdoptionRight", 3, "8", Verdict::Right},
    AnswerCase{"AdoptionOrdinal", 3, "die 8. Welle", Verdict::Right},
    AnswerCase{"AdoptionTheOnWaveItself", 3, "7", Verdict::Wrong},
    AnswerCase{"AngleDecimalComma", 4, "113,8°", Verdict::Right},
    AnswerCase{"AngleDecimalPoint", 4, "113.8 Grad", Verdict::Right},
    AnswerCase{"AngleWithinHalfADegree", 4, "114", Verdict::Right},
    AnswerCase{"AngleHalfPower", 4, "90", Verdict::Wrong},
    AnswerCase{"AngleTwoNumbers", 4, "113 114", Verdict::Malformed},
    AnswerCase{"SwitchingRight", 5, "1500 und 60", Verdict::Right},
    AnswerCase{"SwitchingListed", 5, "1500, 60 je Minute", Verdict::Right},
    AnswerCase{"SwitchingSwapped", 5, "60 und 1500", Verdict::Wrong},
    AnswerCase{"SwitchingOneNumber", 5, "1500", Verdict::Malformed},
    AnswerCase{"OverflowRight", 6, "87 bis 88", Verdict::Right},
    AnswerCase{"OverflowDash", 6, "87-88 von 100 Wellen", Verdict::Right},
    AnswerCase{"OverflowAsIfClamped", 6, "100 bis 100", Verdict::Wrong},
    AnswerCase{"NoSuchTask", 7, "1", Verdict::Malformed}),
    [](const testing::TestParamInfo<AnswerCase>& row) { return std::string(row.param.name); });

// The reasons carry the core's figures.
TEST(Tasks, TheReasonsCarryTheFigures)
{
    // Whole texts are compared here, where the table above looks only at the opening, so a changed
    // figure or word shows up.
    EXPECT_EQ(Tasks::Check(2, "180").text, "Richtig: Bei 10 % folgen auf jede durchgelassene Welle 9 gesperrte, 9 × 20 ms = 180 ms.");
    EXPECT_EQ(Tasks::Check(3, "8").text,
              "Richtig: Die 7. Welle erreicht 100 und leitet; an ihrem Ende wird 50 % wirksam, also ab der 8.");
    EXPECT_EQ(Tasks::Check(4, "113,8").text, "Richtig: Zündet der Triac erst bei α = 113,8°, bleibt ein Viertel der Leistung.");
    EXPECT_EQ(Tasks::Check(6, "87 bis 88").text,
              "Richtig: Die 8-Bit-Summe läuft bei 256 über, so wirkt 120 wie 87 bis 88 von 100 Wellen.");
}

TEST(Tasks, EveryTaskHasAQuestionAndAChecker)
{
    // Ends the test at once, since the loop below would pass without checking anything if the list
    // were empty.
    ASSERT_GE(Tasks::All().size(), 6U);
    for (std::size_t i = 0; i < Tasks::All().size(); ++i) {
        EXPECT_FALSE(Tasks::All()[i].question.empty());
        // 99999 is the right answer to none of the tasks. Wrong and malformed both pass, because a
        // task that wants two numbers refuses a single one.
        EXPECT_NE(Tasks::Check(static_cast<int>(i), "99999").verdict, Verdict::Right) << i;
    }
}


// The same checker in English: English words and units beside the numbers, a decimal point or
// comma alike, and the verdicts in English with the figures in English format.
struct EnglishCase {
    const char* name;
    int task;
    const char* answer;
    Verdict verdict;
    const char* text; // the verdict's text, or its start
};

class EnglishTasks : public testing::TestWithParam<EnglishCase> {
protected:
    void SetUp() override { SetCurrentLanguage(Language::English); }
    // Runs after a failed test as well, so the tests that follow find German again.
    void TearDown() override { SetCurrentLanguage(Language::German); }
};

TEST_P(EnglishTasks, ReadsTheAnswerAndAnswersInEnglish)
{
    const EnglishCase& c = GetParam();
    const Tasks::Result result = Tasks::Check(c.task, c.answer);
    EXPECT_EQ(result.verdict, c.verdict) << result.text;
    // Compares only as many characters as the row gives; a result shorter than that is taken whole
    // and fails.
    EXPECT_EQ(result.text.substr(0, std::string(c.text).size()), c.text);
}

// "3 von 10" is malformed here though right in German, so the words allowed beside the numbers
// depend on the language. The decimal sign does not: "113,8°" and "113.8 degrees" are both right.
// "87" alone is refused, since that task wants both ends of the range.
INSTANTIATE_TEST_SUITE_P(Answers, EnglishTasks, testing::Values(
    EnglishCase{"OnWavesOfTen", 0, "3 of 10 waves", Verdict::Right, "Right: at 30 %, every window of 10 waves holds exactly 3 "},
    EnglishCase{"OnWavesGermanWord", 0, "3 von 10", Verdict::Malformed, "Please enter a number"},
    EnglishCase{"OnWavesAsWord", 0, "three", Verdict::Malformed, "Please enter a number, such as 3 or 113.8."},
    EnglishCase{"OffTimeWrong", 2, "200 milliseconds", Verdict::Wrong, "Not right yet. Hint: "},
    EnglishCase{"AdoptionOrdinal", 3, "the 8th wave", Verdict::Right,
                "Right: wave 7 reaches 100 and conducts; at its end 50 % takes effect, so from wave 8 on."},
    EnglishCase{"AngleDecimalPoint", 4, "113.8 degrees", Verdict::Right,
                "Right: if the triac fires only at α = 113.8°, a quarter of the power remains."},
    EnglishCase{"AngleDecimalComma", 4, "113,8°", Verdict::Right, "Right: "},
    EnglishCase{"SwitchingPerMinute", 5, "1500 and 60 per minute", Verdict::Right,
                "Right: at 25 %, burst fire switches 1500 times a minute, the block only 60 times."},
    EnglishCase{"OverflowRange", 6, "87 to 88 waves", Verdict::Right, "Right: the 8-bit sum overflows at 256, so 120 acts like 87 to 88 "},
    EnglishCase{"OverflowOneNumber", 6, "87", Verdict::Malformed, "Please enter two numbers, such as 87 and 88."},
    EnglishCase{"NoSuchTask", 7, "1", Verdict::Malformed, "There is no such task."}),
    [](const testing::TestParamInfo<EnglishCase>& row) { return std::string(row.param.name); });

TEST(Tasks, TheQuestionsInEachLanguage)
{
    SetCurrentLanguage(Language::English);
    // The list is fetched anew after each switch, because the questions and units come in the
    // language in force at the call.
    const std::vector<Tasks::Task> english = Tasks::All();
    SetCurrentLanguage(Language::German);
    const std::vector<Tasks::Task> german = Tasks::All();
    // German is already back at this point, so leaving the test here on unequal sizes does not
    // affect the others.
    ASSERT_EQ(english.size(), german.size());
    EXPECT_EQ(english[0].question, "At 30 % load: how many of 10 consecutive waves does the triac let through?");
    EXPECT_EQ(english[0].unit, "waves");
    EXPECT_EQ(german[0].unit, "Wellen");
}

} // namespace
