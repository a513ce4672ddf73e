/*
 * Words a single wave's record in four ways. Step and Spoken share one builder, Sum, and differ in
 * the set of joining words they hand it, so the two cannot drift apart in content. Reading and
 * Mains fill a catalogue pattern of their own. The numbers and the on or off state come from the
 * record; besides the load, the sum shown before a wrap is the one thing calculated here.
 */
#include "teach/WaveSentence.h"

#include "teach/Words.h"

namespace {

std::string Number(long value)
{
    return std::to_string(value);
}

const char* Triac(const WaveRecord& record)
{
    return Words::Current()[record.Conducted ? Text::triacOn : Text::triacOff];
}

// Both parts can appear for one wave: Load, taken at once for this wave, comes before NewLoad,
// which follows it. The result is empty when neither applies.
std::string LoadChange(const WaveRecord& record, bool atOnce)
{
    const Words& words = Words::Current();
    std::string text;
    if (atOnce)
        text += words.Fill(Text::newLoadAtOnce, {Number(record.Load)});
    if (record.Adopted)
        text += words.Fill(Text::newLoadNext, {Number(record.NewLoad)});
    return text;
}

// The words between the numbers of a step, as symbols for the eye or as words for speech.
struct Between {
    // These views own nothing, so the catalogue text behind them must outlive the Between.
    std::string_view plus;
    std::string_view equals;
    std::string_view minus;
    std::string_view atLeast;
    std::string_view below;
    std::string_view then;
};

Between Symbols()
{
    return {" + ", " = ", " − ", " ≥ ", " < ", " → "};
}

Between Spoken()
{
    const Words& words = Words::Current();
    return {words[Text::spokenPlus],    words[Text::spokenEquals], words[Text::spokenMinus],
            words[Text::spokenAtLeast], words[Text::spokenBelow],  words[Text::spokenThen]};
}

std::string Sum(long wave, const WaveRecord& record, bool atOnce, const Between& words)
{
    std::string text = Words::Current().Fill(Text::waveSum, {Number(wave), Number(record.SumBefore)});
    text += words.plus;
    text += Number(record.Load);
    text += words.equals;
    // With 170 before and a load of 130, the sentence shows 170 + 130 = 300 − 256 = 44 < 100.
    // Without this step it would claim that 170 + 130 equals 44.
    if (record.Wrapped()) {
        text += Number(record.SumBefore + record.Load);
        text += words.minus;
        text += "256";
        text += words.equals;
    }
    text += Number(record.Sum);
    // The sign follows the recorded Conducted flag rather than a fresh comparison, so it agrees
    // with the Triac state named after it.
    text += record.Conducted ? words.atLeast : words.below;
    text += Number(BurstFire::kOnThreshold);
    text += words.then;
    text += Triac(record);
    if (record.Conducted)
        text += Words::Current().Fill(Text::newSum, {Number(record.SumAfter)});
    return text + LoadChange(record, atOnce);
}

} // namespace

std::string WaveSentence::Step(long wave, const WaveRecord& record, bool atOnce)
{
    return Sum(wave, record, atOnce, Symbols());
}

std::string WaveSentence::Spoken(long wave, const WaveRecord& record, bool atOnce)
{
    // The leading :: is needed, since inside this member the plain name finds WaveSentence::Spoken
    // and not the helper above.
    return Sum(wave, record, atOnce, ::Spoken());
}

std::string WaveSentence::Reading(long wave, long of, const WaveRecord& record, bool atOnce)
{
    std::string text = Words::Current().Fill(Text::waveReading, {Number(wave), Number(of), Triac(record),
                                                                 Number(record.SumBefore), Number(record.SumAfter)});
    const std::string change = LoadChange(record, atOnce);
    // The change text begins with a comma, written to continue a sum; here a semicolon replaces
    // that first character, so catalogue patterns must keep a one-byte separator in front.
    if (!change.empty())
        text += ";" + change.substr(1);
    return text;
}

std::string WaveSentence::Mains(long wave, long of, const WaveRecord& record)
{
    const Words& words = Words::Current();
    return words.Fill(Text::waveMains,
                      {Number(wave), Number(of), words[record.Conducted ? Text::mainsPassed : Text::mainsBlocked]});
}
