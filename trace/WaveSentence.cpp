/*
 * Words a wave record either as a worked sum or as a short reading, with shared helpers so that
 * both name the triac state and an adopted load alike. Nothing is decided here: the flags and sums
 * come from the record.
 */
#include "trace/WaveSentence.h"

namespace {

std::string Number(long value)
{
    return std::to_string(value);
}

std::string Triac(const WaveRecord& record)
{
    return record.Conducted ? "Triac an" : "Triac aus";
}

std::string NewLoad(const WaveRecord& record)
{
    return "neue Last " + Number(record.NewLoad) + " % wirksam";
}

} // namespace

std::string WaveSentence::Step(long wave, const WaveRecord& record)
{
    std::string text = "Welle " + Number(wave) + ": Summe " + Number(record.SumBefore) + " + " +
                       Number(record.Load) + " = ";
    if (record.Wrapped())
        text += Number(record.SumBefore + record.Load) + " − 256 = ";
    text += Number(record.Sum);
    // The sign follows Conducted, not a new comparison. The parentheses are needed because ?:
    // binds more loosely than +.
    text += (record.Conducted ? " ≥ " : " < ") + Number(BurstFire::kOnThreshold) + " → ";
    text += Triac(record);
    // Step gives the sum afterwards only for a conducting wave; Reading gives it for both kinds.
    if (record.Conducted)
        text += ", neue Summe " + Number(record.SumAfter);
    if (record.Adopted)
        text += ", " + NewLoad(record);
    return text;
}

std::string WaveSentence::Reading(long wave, long of, const WaveRecord& record)
{
    std::string text = "Welle " + Number(wave) + " von " + Number(of) + ": " + Triac(record) +
                       "; Summe vorher " + Number(record.SumBefore) + ", nachher " +
                       Number(record.SumAfter);
    if (record.Adopted)
        text += "; " + NewLoad(record);
    return text;
}
