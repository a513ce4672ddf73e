#include "teach/FigureWords.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string_view>

namespace {

// A whole number's digits, to join into a text.
class Digits {
public:
    explicit Digits(long value) : end_(std::to_chars(digits_, digits_ + sizeof digits_, value).ptr) {}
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

std::string FigureWords::Decimal(double value, int digits)
{
    long scale = 1;
    for (int i = 0; i < digits; ++i)
        scale *= 10;
    const long scaled = std::lround(value * static_cast<double>(scale));
    const long whole = std::labs(scaled) / scale;
    std::string fraction(Digits(scale + std::labs(scaled) % scale));
    fraction[0] = ',';
    return Join({scaled < 0 ? "-" : "", Digits(whole), digits > 0 ? std::string_view(fraction) : ""});
}

std::string FigureWords::Waves(long count)
{
    return Join({Digits(count), " ", count == 1 ? "Welle" : kWaves});
}

std::string FigureWords::LatestWaves(long count)
{
    return Join({"Die letzten ", Waves(count)});
}

std::string FigureWords::PerWave(int waveMs)
{
    const bool seconds = waveMs % 1000 == 0;
    return Join({Digits(seconds ? waveMs / 1000 : waveMs), seconds ? " s" : " ms", " je Welle"});
}

std::string FigureWords::SlowPace(int slowMs)
{
    return Join({kSlow, " (", PerWave(slowMs), ")"});
}

std::string FigureWords::LatestWindow(std::optional<int> latest, int window, const std::string& forLoad)
{
    if (!latest)
        return Join({"noch keine ", Waves(window), " ", forLoad});
    return Join({Digits(*latest), " von ", Waves(window), " an"});
}

std::string FigureWords::AllWindows(std::optional<int> min, std::optional<int> max, int count)
{
    if (!min || !max)
        return "–";
    return Join({OnRange(*min, *max), " (", Waves(count), ")"});
}

std::string FigureWords::OnRange(int min, int max)
{
    return Join({Digits(min), " bis ", Digits(max), " an"});
}

std::string FigureWords::BlockPattern(int on, int off)
{
    return Join({" (", Digits(on), " an, dann ", Digits(off), " aus)"});
}

std::string FigureWords::Angle(double degrees, double delayMs)
{
    return Join({"α = ", Decimal(degrees, 1), "°, ", Decimal(delayMs, 2), " ms nach dem Nulldurchgang"});
}

std::string FigureWords::SwitchingCounts(long burst, long block)
{
    return Join({"Schwingungspaket ", Digits(burst), ", Block ", Digits(block)});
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
    return on ? "an" : "aus";
}

std::string FigureWords::Change(int change, int load)
{
    if (change == 0)
        return {};
    return Join({Digits(load), change == 2 ? " sofort" : " nach Warten"});
}

std::string FigureWords::MainsNote(int waveMs)
{
    // A real wave lasts 20 ms at 50 Hz.
    return Join({"Darunter die Netzspannung, Welle für Welle: durchgelassene voll, gesperrte blass. Eine echte Welle "
                 "dauert bei 50 Hz 20 ms; das Bild zeigt sie ",
                 Digits(waveMs / 20), "-mal langsamer (", PerWave(waveMs), ")."});
}
