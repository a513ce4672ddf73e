#include "teach/WaveSentence.h"

namespace {

std::string Number(long value)
{
    return std::to_string(value);
}

std::string Triac(const WaveRecord& record)
{
    return record.Conducted ? "Triac an" : "Triac aus";
}

std::string LoadChange(const WaveRecord& record, bool atOnce)
{
    std::string text;
    if (atOnce)
        text += ", neue Last " + Number(record.Load) + " % sofort wirksam (alte Last unter 10)";
    if (record.Adopted)
        text += ", neue Last " + Number(record.NewLoad) + " % wirksam ab der nächsten Welle";
    return text;
}

// The words between the numbers of a step, as symbols for the eye or as words for speech.
struct Words {
    const char* plus;
    const char* equals;
    const char* minus;
    const char* atLeast;
    const char* below;
    const char* then;
};
constexpr Words kSymbols{" + ", " = ", " − ", " ≥ ", " < ", " → "};
constexpr Words kSpoken{" plus ", " gleich ", " minus ", ", mindestens ", ", unter ", ": "};

std::string Sum(long wave, const WaveRecord& record, bool atOnce, const Words& words)
{
    std::string text = "Welle " + Number(wave) + ": Summe " + Number(record.SumBefore) + words.plus +
                       Number(record.Load) + words.equals;
    if (record.Wrapped())
        text += Number(record.SumBefore + record.Load) + words.minus + "256" + words.equals;
    text += Number(record.Sum);
    text += (record.Conducted ? words.atLeast : words.below) + Number(BurstFire::kOnThreshold) + words.then;
    text += Triac(record);
    if (record.Conducted)
        text += ", neue Summe " + Number(record.SumAfter);
    return text + LoadChange(record, atOnce);
}

} // namespace

std::string WaveSentence::Step(long wave, const WaveRecord& record, bool atOnce)
{
    return Sum(wave, record, atOnce, kSymbols);
}

std::string WaveSentence::Spoken(long wave, const WaveRecord& record, bool atOnce)
{
    return Sum(wave, record, atOnce, kSpoken);
}

std::string WaveSentence::Reading(long wave, long of, const WaveRecord& record, bool atOnce)
{
    std::string text = "Welle " + Number(wave) + " von " + Number(of) + ": " + Triac(record) +
                       "; Summe vorher " + Number(record.SumBefore) + ", nachher " +
                       Number(record.SumAfter);
    const std::string change = LoadChange(record, atOnce);
    if (!change.empty())
        text += ";" + change.substr(1);
    return text;
}

std::string WaveSentence::Mains(long wave, long of, const WaveRecord& record)
{
    return "Welle " + Number(wave) + " von " + Number(of) + ", Netzspannung: " +
           (record.Conducted ? "ganze Welle durchgelassen, Strom fließt" : "ganze Welle gesperrt, kein Strom");
}
