/*
 * Builds each method's sentence from a common introduction and an ending chosen by the figures,
 * with the limiting cases handled before the general one.
 */
#include "teach/SpectrumSentence.h"

#include "teach/FigureWords.h"

namespace {

std::string Decimal(double value)
{
    return FigureWords::Decimal(value, 1);
}

} // namespace

std::string SpectrumSentence::Burst(const std::string& forLoad, int period, int onWaves)
{
    const Words& words = Words::Current();
    const std::string text = words.Fill(Text::burstIntro, {forLoad});
    // Must come before the period test, or a pattern of period 1 without any on-wave would be
    // described as all waves on.
    if (onWaves == 0)
        return text + words[Text::burstNone];
    if (period == 1)
        return text + words[Text::burstAll];
    // The line spacing is 50 Hz divided by the period, so a period of 2 gives 25.0.
    return text + words.Fill(Text::burstPattern, {std::to_string(period), Decimal(50.0 / period)});
}

std::string SpectrumSentence::PhaseAngle(double degrees, double thirdPercent, double thdPercent)
{
    const Words& words = Words::Current();
    const std::string text = words.Fill(Text::phaseIntro, {Decimal(degrees)});
    if (degrees >= 180.0)
        return text + words[Text::phaseNever];
    return text + words.Fill(Text::phaseHarmonics, {Decimal(thirdPercent), Decimal(thdPercent)});
}
