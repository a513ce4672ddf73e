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
    const char* units = "";
    const char* right = "";
    const char* hint = "";
    double figures[4] = {0.0, 0.0, 0.0, 0.0}; // for the "#" in `right`, shown with one decimal when not whole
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
            {{inTen}, 1, 0.0, "wellen welle",
             "Richtig: Bei 30 % hält jedes Fenster von 10 Wellen genau # durchgelassene.",
             "Hinweis: Last 30 eingeben, anhalten und im Feld „Letztes Fenster“ bei Fenster 10 nachsehen.", {inTen}},
            {{after}, 1, 0.0, "",
             "Richtig: 80 + 30 = 110 erreicht 100, der Triac leitet, und 110 − 100 = # bleibt.",
             "Hinweis: Erst die Last addieren, dann mit 100 vergleichen; leitet die Welle, wird 100 abgezogen.", {after}},
            {{offMs}, 1, 0.0, "ms millisekunden",
             "Richtig: Bei 10 % folgen auf jede durchgelassene Welle # gesperrte, # × 20 ms = # ms.",
             "Hinweis: Wie viele Wellen liegen zwischen zwei durchgelassenen, und wie lange dauert eine Welle bei 50 Hz?",
             {offMs / kWaveMs, offMs / kWaveMs, offMs}},
            {{first}, 1, 0.0, "welle wellen . die",
             "Richtig: Die #. Welle erreicht 100 und leitet; an ihrem Ende wird 50 % wirksam, also ab der #.",
             "Hinweis: Die neue Last wartet bis zum Ende der nächsten durchgelassenen Welle. Zählen Sie die Summe in "
             "Schritten von 10 hoch.",
             {first - 1, first}},
            {{degrees}, 1, 0.5, "° grad",
             "Richtig: Zündet der Triac erst bei α = #°, bleibt ein Viertel der Leistung.",
             "Hinweis: Last 25 eingeben und unter „Dieselbe Leistung anders“ den Zündwinkel ablesen.",
             {std::round(degrees * 10.0) / 10.0}},
            {{burst, block}, 2, 0.0, "und / ; je minute min pro",
             "Richtig: Das Schwingungspaket schaltet bei 25 % #-mal in der Minute, der Block nur #-mal.",
             "Hinweis: Zwei Zahlen, erst Schwingungspaket, dann Block; sie stehen bei „Schaltwechsel je Minute“.",
             {burst, block}},
            {{double(at120.Min), double(at120.Max)}, 2, 0.0, "bis - – und wellen",
             "Richtig: Die 8-Bit-Summe läuft bei 256 über, so wirkt 120 wie # bis # von 100 Wellen.",
             "Hinweis: Last 120 eingeben; die Zeile unter dem Satz sagt, was der Triac daraus macht. Zwei Zahlen: "
             "von … bis …",
             {double(at120.Min), double(at120.Max)}},
        };
    }();
    return answers;
}

// The answer's numbers (a decimal comma or point inside a number) and whether everything else
// in it is an allowed unit or separator; letters are compared in lower case. A number after
// "von" names the whole ("3 von 10") and is not part of the answer.
struct Reading {
    std::vector<double> numbers;
    bool clean = true;
};

Reading Read(std::string_view answer, const char* units)
{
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
            if (lastWord != "von")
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
        if (word != "von" && !Allowed(units, word))
            reading.clean = false;
        lastWord = word;
        i = end;
    }
    return reading;
}

} // namespace

const std::vector<Tasks::Task>& Tasks::All()
{
    static const std::vector<Task> tasks{
        {"Bei 30 % Last: Wie viele von 10 aufeinanderfolgenden Wellen lässt der Triac durch?", "Wellen"},
        {"Die Last ist 30 %, die Summe vor einer Welle 80. Wie groß ist die Summe nach dieser Welle?", ""},
        {"Bei 10 % Last: Wie lange ist der Triac zwischen zwei durchgelassenen Wellen aus?", "ms"},
        {"Die Last ist 10 %, die Summe 30. Jetzt wird 50 eingegeben. Die wievielte Welle ab jetzt läuft als erste "
         "mit 50 %?", "Welle"},
        {"Welchen Zündwinkel α braucht der Phasenanschnitt für 25 % der Leistung (auf ein halbes Grad)?", "°"},
        {"Wie viele Schaltwechsel je Minute hat die Schwingungspaketsteuerung bei 25 %, und wie viele ein Block "
         "derselben Last? (zwei Zahlen)", "je Minute"},
        {"Die Last wird auf 120 gesetzt. Wie viele von 100 aufeinanderfolgenden Wellen lässt der Triac dann "
         "durch, von wie vielen bis wie vielen? (zwei Zahlen)", "Wellen"},
    };
    return tasks;
}

Tasks::Result Tasks::Check(int index, std::string_view answer)
{
    if (index < 0 || index >= static_cast<int>(Answers().size()))
        return {Verdict::Malformed, "Diese Aufgabe gibt es nicht."};
    const Expected& expected = Answers()[static_cast<std::size_t>(index)];
    const Reading reading = Read(answer, expected.units);
    const auto count = static_cast<std::size_t>(expected.count);
    if (!reading.clean || reading.numbers.size() != count) {
        return {Verdict::Malformed, count == 1 ? "Bitte eine Zahl eingeben, etwa 3 oder 113,8."
                                               : "Bitte zwei Zahlen eingeben, etwa 87 und 88."};
    }
    for (std::size_t i = 0; i < count; ++i)
        if (std::abs(reading.numbers[i] - expected.values[i]) > expected.tolerance + 1e-9)
            return {Verdict::Wrong, std::string("Noch nicht richtig. ") + expected.hint};
    return {Verdict::Right, Fill(expected.right, expected.figures)};
}
