/*
 * Turns the teaching's numbers into display text in the current language. The small helpers here
 * format whole numbers and join pieces, and the public functions build on each other, so that a
 * count of waves or a pace reads the same wherever it appears. Word order and terms come from the
 * catalogue that is current at the call, so a returned string keeps its language if that changes
 * later.
 */
#include "teach/FigureWords.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string_view>

namespace {

// A whole number's digits, to join into a text.
class Digits {
public:
    // The conversion cannot run out of room: a 64-bit long needs at most 20 characters, sign
    // included, and the buffer has 24.
    explicit Digits(long value) : end_(std::to_chars(digits_, digits_ + sizeof digits_, value).ptr) {}
    // The view points into this object and no terminating zero is written. A temporary passed to
    // Join or Fill lives until that call's full expression ends, which is long enough.
    operator std::string_view() const { return {digits_, static_cast<std::size_t>(end_ - digits_)}; }

private:
    char digits_[24];
    char* end_;
};

// The parts one after another (one function for all the texts keeps the WebAssembly small).
std::string Join(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (std::string_view part : parts)
        text += part;
    return text;
}

} // namespace

const char* FigureWords::Term(Text text)
{
    return Words::Current()[text];
}

// Works on a rounded whole number instead of the double's own digits. For (5.03, 2) the scale is
// 100 and scaled is 503, which gives whole 5 and fraction "103", then ",03", so "5,03".
std::string FigureWords::Decimal(double value, int digits)
{
    long scale = 1;
    for (int i = 0; i < digits; ++i)
        scale *= 10;
    const long scaled = std::lround(value * static_cast<double>(scale));
    const long whole = std::labs(scaled) / scale;
    // Adding the scale puts a 1 in front, which keeps the fraction's leading zeros; the separator
    // then overwrites that 1. With no digits the string is just that character and is left out
    // below.
    std::string fraction(Digits(scale + std::labs(scaled) % scale));
    fraction[0] = Words::Current().DecimalSeparator();
    // The sign comes from the rounded value, so -0.04 with one digit rounds to 0 and loses its
    // minus.
    return Join({scaled < 0 ? "-" : "", Digits(whole), digits > 0 ? std::string_view(fraction) : ""});
}

std::string FigureWords::Waves(long count)
{
    return Join({Digits(count), " ", Term(count == 1 ? Text::wave : Text::waves)});
}

std::string FigureWords::LatestWaves(long count)
{
    return Words::Current().Fill(Text::latestWaves, {Waves(count)});
}

std::string FigureWords::PerWave(int waveMs)
{
    // Only whole seconds are shown as seconds: 2000 becomes "2 s", while 1500 stays "1500 ms".
    const bool seconds = waveMs % 1000 == 0;
    return Words::Current().Fill(Text::perWave,
                                 {Join({Digits(seconds ? waveMs / 1000 : waveMs), seconds ? " s" : " ms"})});
}

std::string FigureWords::SlowPace(int slowMs)
{
    return Join({Term(Text::slow), " (", PerWave(slowMs), ")"});
}

std::string FigureWords::LatestWindow(std::optional<int> latest, int window, const std::string& forLoad)
{
    if (!latest)
        return Words::Current().Fill(Text::windowNotYet, {Waves(window), forLoad});
    return Words::Current().Fill(Text::windowOnWaves, {Digits(*latest), Waves(window)});
}

std::string FigureWords::AllWindows(std::optional<int> min, std::optional<int> max, int count)
{
    if (!min || !max)
        return "–";
    return Join({OnRange(*min, *max), " (", Waves(count), ")"});
}

std::string FigureWords::OnRange(int min, int max)
{
    return Words::Current().Fill(Text::onRange, {Digits(min), Digits(max)});
}

std::string FigureWords::BlockPattern(int on, int off)
{
    return Words::Current().Fill(Text::blockPattern, {Digits(on), Digits(off)});
}

std::string FigureWords::Angle(double degrees, double delayMs)
{
    return Words::Current().Fill(Text::angle, {Decimal(degrees, 1), Decimal(delayMs, 2)});
}

std::string FigureWords::SwitchingCounts(long burst, long block)
{
    return Words::Current().Fill(Text::switchingCounts, {Digits(burst), Digits(block)});
}

std::string FigureWords::Hz(double hz)
{
    return Join({Decimal(hz, 1), " Hz"});
}

std::string FigureWords::Share(std::optional<double> percent)
{
    return percent ? Join({Decimal(*percent, 1), " %"}) : "–";
}

const char* FigureWords::OnOff(bool on)
{
    return Term(on ? Text::on : Text::off);
}

std::string FigureWords::Change(int change, int load)
{
    // No change gives an empty text; a value other than 0 and 2 reads as a change after waiting.
    if (change == 0)
        return {};
    return Words::Current().Fill(change == 2 ? Text::changeAtOnce : Text::changeWaited, {Digits(load)});
}

std::string FigureWords::MainsNote(int waveMs)
{
    // A real wave lasts 20 ms at 50 Hz.
    return Words::Current().Fill(Text::mainsNote, {Digits(waveMs / 20), PerWave(waveMs)});
}
