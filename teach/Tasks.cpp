#include "teach/Tasks.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <cmath>
#include <cstdint>
#include <optional>

#include "model/BurstFire.h"
#include "model/Cycle.h"
#include "model/PhaseAngle.h"
#include "model/Spread.h"
#include "model/Switching.h"
#include "teach/FigureWords.h"
#include "teach/Words.h"

namespace {

constexpr double kWaveMs = 20.0; // one wave at 50 Hz

// The model's answers, worked out from the model itself.

int OnWavesInTen(int load)
{
    return Spread::Ideal(load, 10).Min;
}

int SumAfter(int load, int sum)
{
    BurstFire model;
    model.InitLoad(load);
    model.WaveAccumulator = static_cast<std::uint8_t>(sum);
    model.StepWave();
    return model.WaveAccumulator;
}

// The longest run of off-waves in the load's cycle, in ms.
double OffTimeMs(int load)
{
    const Cycle cycle = Cycle::Of(static_cast<std::uint8_t>(load), 0);
    int longest = 0;
    int run = 0;
    for (int i = 0; i < 2 * cycle.Period(); ++i) {
        run = cycle.On()[static_cast<std::size_t>(i % cycle.Period())] ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest * kWaveMs;
}

// From the sum `sum` at load `from`, `to` entered before the next wave: the number of the first
// wave (counted from 1) that runs with the new load.
int FirstWaveWithNewLoad(int from, int sum, int to)
{
    BurstFire model;
    model.InitLoad(from);
    model.WaveAccumulator = static_cast<std::uint8_t>(sum);
    model.ApplyLoad(to);
    for (int wave = 1;; ++wave) {
        if (model.CurrentLoad == to)
            return wave;
        model.StepWave();
    }
}

// A task's answer: one or two values, the distance still accepted, the words or signs allowed
// beside the numbers (lower case, separated by blanks), why it is so (each "#" replaced by the
// next figure) and a hint that does not give the answer away.
struct Expected {
    double values[2] = {0.0, 0.0};
    int count = 1;
    double tolerance = 0.0;
    double figures[4] = {0.0, 0.0, 0.0, 0.0}; // for the "#" in the right answer's words, shown with one decimal when not whole
};

// Each task's texts in the catalogue (teach/Words.h): the question, its unit, the words allowed in
// an answer, why the answer is right and the hint.
struct TaskTexts {
    Text question, unit, units, right, hint;
};
constexpr TaskTexts kTaskTexts[] = {
    {Text::task1, Text::task1Unit, Text::task1Words, Text::task1Right, Text::task1Hint},
    {Text::task2, Text::task2Unit, Text::task2Words, Text::task2Right, Text::task2Hint},
    {Text::task3, Text::task3Unit, Text::task3Words, Text::task3Right, Text::task3Hint},
    {Text::task4, Text::task4Unit, Text::task4Words, Text::task4Right, Text::task4Hint},
    {Text::task5, Text::task5Unit, Text::task5Words, Text::task5Right, Text::task5Hint},
    {Text::task6, Text::task6Unit, Text::task6Words, Text::task6Right, Text::task6Hint},
    {Text::task7, Text::task7Unit, Text::task7Words, Text::task7Right, Text::task7Hint},
};

std::string Fill(const char* pattern, const double* figures)
{
    std::string text;
    for (const char* c = pattern; *c != '\0'; ++c) {
        if (*c != '#') {
            text += *c;
            continue;
        }
        const double value = *figures++;
        text += std::abs(value - std::round(value)) < 1e-9 ? std::to_string(std::lround(value))
                                                           : FigureWords::Decimal(value, 1);
    }
    return text;
}

bool Allowed(const char* units, std::string_view word)
{
    std::string_view list(units);
    while (!list.empty()) {
        const std::size_t blank = list.find(' ');
        if (list.substr(0, blank) == word)
            return true;
        list = blank == std::string_view::npos ? std::string_view() : list.substr(blank + 1);
    }
    return false;
}

const std::vector<Expected>& Answers()
{
    static const std::vector<Expected> answers = [] {
        const Spread::Range at120 = Cycle::Of(120, 0).Windows(100);
        const double inTen = OnWavesInTen(30);
        const double after = SumAfter(30, 80);
        const double offMs = OffTimeMs(10);
        const double first = FirstWaveWithNewLoad(10, 30, 50);
        const double degrees = PhaseAngle::ForPower(0.25).Degrees;
        const double burst = Switching::BurstPerMinute(25, 0);
        const double block = Switching::BlockPerMinute(25);
        return std::vector<Expected>{
            {{inTen}, 1, 0.0, {inTen}},
            {{after}, 1, 0.0, {after}},
            {{offMs}, 1, 0.0, {offMs / kWaveMs, offMs / kWaveMs, offMs}},
            {{first}, 1, 0.0, {first - 1, first}},
            {{degrees}, 1, 0.5, {std::round(degrees * 10.0) / 10.0}},
            {{burst, block}, 2, 0.0, {burst, block}},
            {{double(at120.Min), double(at120.Max)}, 2, 0.0, {double(at120.Min), double(at120.Max)}},
        };
    }();
    return answers;
}

// The answer's numbers (a decimal comma or point inside a number) and whether everything else
// in it is an allowed unit or separator; letters are compared in lower case. A number after
// the language's "von" ("of") names the whole ("3 von 10") and is not part of the answer.
struct Reading {
    std::vector<double> numbers;
    bool clean = true;
};

Reading Read(std::string_view answer, const char* units)
{
    const std::string_view of = Words::Current()[Text::numberOf];
    Reading reading;
    std::string lastWord;
    std::size_t i = 0;
    const auto isDigit = [&](std::size_t at) {
        return at < answer.size() && std::isdigit(static_cast<unsigned char>(answer[at])) != 0;
    };
    while (i < answer.size()) {
        const char c = answer[i];
        if (c == ' ' || c == '\t' || c == ',') {
            ++i;
            continue;
        }
        if (isDigit(i)) {
            double value = 0.0;
            while (isDigit(i))
                value = value * 10.0 + (answer[i++] - '0');
            if ((i < answer.size() && (answer[i] == ',' || answer[i] == '.')) && isDigit(i + 1)) {
                ++i;
                double place = 0.1;
                while (isDigit(i)) {
                    value += (answer[i++] - '0') * place;
                    place /= 10.0;
                }
            }
            if (lastWord != of)
                reading.numbers.push_back(value);
            lastWord.clear();
            continue;
        }
        // A word or sign up to the next blank or digit must be one of the units.
        std::size_t end = i;
        while (end < answer.size() && answer[end] != ' ' && answer[end] != ',' && !isDigit(end))
            ++end;
        std::string word(answer.substr(i, end - i));
        for (char& ch : word)
            if (ch >= 'A' && ch <= 'Z')
                ch = static_cast<char>(ch - 'A' + 'a');
        if (word != of && !Allowed(units, word))
            reading.clean = false;
        lastWord = word;
        i = end;
    }
    return reading;
}

} // namespace

std::vector<Tasks::Task> Tasks::All()
{
    const Words& words = Words::Current();
    std::vector<Task> tasks;
    for (const TaskTexts& texts : kTaskTexts)
        tasks.push_back({words[texts.question], words[texts.unit]});
    return tasks;
}

Tasks::Result Tasks::Check(int index, std::string_view answer)
{
    const Words& words = Words::Current();
    if (index < 0 || index >= static_cast<int>(Answers().size()))
        return {Verdict::Malformed, words[Text::taskMissing]};
    const Expected& expected = Answers()[static_cast<std::size_t>(index)];
    const TaskTexts& texts = kTaskTexts[index];
    const Reading reading = Read(answer, words[texts.units]);
    const auto count = static_cast<std::size_t>(expected.count);
    if (!reading.clean || reading.numbers.size() != count)
        return {Verdict::Malformed, words[count == 1 ? Text::oneNumber : Text::twoNumbers]};
    for (std::size_t i = 0; i < count; ++i)
        if (std::abs(reading.numbers[i] - expected.values[i]) > expected.tolerance + 1e-9)
            return {Verdict::Wrong, std::string(words[Text::notYet]) + words[texts.hint]};
    return {Verdict::Right, Fill(words[texts.right], expected.figures)};
}
