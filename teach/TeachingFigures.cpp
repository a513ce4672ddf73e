#include "teach/TeachingFigures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "model/Cycle.h"
#include "model/Switching.h"
#include "teach/LoadSentence.h"
#include "teach/SpectrumSentence.h"
#include "draw/TeachingPictures.h"
#include "draw/Trace.h"
#include "teach/WaveSentence.h"

namespace {

constexpr int kHighestHarmonic = 15;
constexpr std::size_t kSidebands = 6; // burst fire's strongest lines beside 50 Hz in the table

bool Near(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}

// A line's height in % of the reference; none without a reference or a line at that frequency.
std::optional<double> Share(const std::vector<Spectrum::Line>& lines, double reference, double hz)
{
    const auto line = std::find_if(lines.begin(), lines.end(), [hz](const auto& l) { return Near(l.Hz, hz); });
    if (reference <= 0.0 || line == lines.end())
        return std::nullopt;
    return 100.0 * line->Amplitude / reference;
}

// The pattern's rotation that compares least (false before true, wave by wave).
std::vector<bool> LeastRotation(const std::vector<bool>& pattern)
{
    const std::size_t n = pattern.size();
    std::size_t best = 0;
    for (std::size_t start = 1; start < n; ++start)
        for (std::size_t i = 0; i < n; ++i) {
            const bool candidate = pattern[(start + i) % n];
            const bool current = pattern[(best + i) % n];
            if (candidate != current) {
                if (!candidate)
                    best = start;
                break;
            }
        }
    std::vector<bool> rotated(n);
    for (std::size_t i = 0; i < n; ++i)
        rotated[i] = pattern[(best + i) % n];
    return rotated;
}

} // namespace

const TeachingSpectra& TeachingSpectra::Of(const Cycle& cycle)
{
    // The cycle starts where the model stands, so one load's pattern comes round rotated by a
    // wave at every tick; a rotation shifts each line's phase and leaves its amplitude as it
    // is. The spectra are worked out for the pattern's least rotation, the same for all of
    // them, and kept until the load gives another pattern.
    static std::vector<bool> pattern;
    static TeachingSpectra s;
    std::vector<bool> least = LeastRotation(cycle.On());
    if (!s.Burst.empty() && least == pattern)
        return s;
    pattern = std::move(least);
    s.Burst = Spectrum::Burst(pattern, TeachingPictures::kSpectrumTopHz);
    s.BurstReference = cycle.Share();
    // No power at all means α = 180°, which the search for α only comes close to.
    s.Degrees = cycle.OnWaves() == 0 ? 180.0 : ::PhaseAngle::ForPower(cycle.Share()).Degrees;
    s.Phase = Spectrum::PhaseAngle(s.Degrees, kHighestHarmonic);
    s.PhaseReference = s.Phase.front().Amplitude;
    s.Thd = 100.0 * Spectrum::PhaseAngleThd(s.Degrees);
    return s;
}

TeachingFigures TeachingFigures::Of(const Moment& now, int window)
{
    const BurstFire& model = now.Model;
    const std::vector<RunWave>& remembered = now.Remembered;
    const std::size_t tableFrom = remembered.size() > TeachingFigures::kTableWaves ? remembered.size() - TeachingFigures::kTableWaves : 0;
    // Waves before the strip's latest wipe are no longer on it.
    const long firstOnStrip = now.FirstOnStrip;
    const Cycle cycle = Cycle::Of(model.CurrentLoad, model.WaveAccumulator);

    TeachingFigures f;
    f.Wave = now.Waves;
    f.CanStepBack = now.CanStepBack;
    f.Load = model.CurrentLoad;
    f.Pending = model.PendingLoad;
    if (model.PendingLoad != model.CurrentLoad)
        f.Waiting = LoadSentence::Waiting(model.PendingLoad);
    f.Effect = LoadSentence::Effect(model.CurrentLoad, cycle);
    f.ForLoad = LoadSentence::ForLoad(model.CurrentLoad, cycle);
    if (!remembered.empty()) {
        const RunWave& latest = remembered.back();
        f.Sentence = WaveSentence::Step(latest.Number, latest.Record, latest.AtOnce);
        f.Spoken = WaveSentence::Spoken(latest.Number, latest.Record, latest.AtOnce);
    }

    f.Rows.reserve(remembered.size() - tableFrom);
    for (std::size_t i = tableFrom; i < remembered.size(); ++i) {
        const RunWave& wave = remembered[i];
        // The first wave with a new load: taken at once, or after waiting for the wave before.
        const Change change = wave.AtOnce ? Change::AtOnce
                              : (i > 0 && remembered[i - 1].Record.Adopted ? Change::Waited : Change::None);
        f.Rows.push_back({wave.Number, wave.Number >= firstOnStrip ? wave.Segment : -1, wave.Record, change});
    }

    // The windows count the remembered waves of the load in effect, back to its latest change.
    std::size_t from = remembered.size();
    while (from > 0 && remembered[from - 1].Record.Load == model.CurrentLoad)
        --from;
    std::vector<bool> on;
    for (std::size_t i = from; i < remembered.size(); ++i)
        on.push_back(remembered[i].Record.Conducted);
    // Above 100 the block is made of the share the load really gives, in whole percent.
    const int percent = cycle.Percent();
    f.Counts = {window, static_cast<int>(on.size()), Spread::Latest(on, window), Spread::Windows(on, window),
                Spread::Ideal(cycle.OnWaves(), cycle.Period(), window), Spread::Block(percent, window),
                percent, 100 - percent};

    f.Phase = cycle.OnWaves() == 0 ? ::PhaseAngle{180.0, 10.0} : ::PhaseAngle::ForPower(cycle.Share());
    f.BurstSwitching = Switching::BurstPerMinute(model.CurrentLoad, model.WaveAccumulator);
    f.BlockSwitching = Switching::BlockPerMinute(percent);
    f.Threshold = BurstFire::kOnThreshold;

    // The spectrum as a table: burst fire's strongest lines below 100 Hz, then 50 Hz and its odd
    // multiples up to the 15th.
    const TeachingSpectra& spectra = TeachingSpectra::Of(cycle);
    std::vector<Spectrum::Line> lines;
    for (const Spectrum::Line& line : spectra.Burst)
        if (line.Hz < 100.0 && !Near(line.Hz, 50.0) && spectra.BurstReference > 0.0 &&
            line.Amplitude / spectra.BurstReference >= 0.0005)
            lines.push_back(line);
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.Amplitude > b.Amplitude; });
    lines.resize(std::min(lines.size(), kSidebands));
    for (const Spectrum::Line& harmonic : spectra.Phase)
        lines.push_back({harmonic.Hz, 0.0});
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.Hz < b.Hz; });
    f.Period = cycle.Period();
    for (const Spectrum::Line& line : lines)
        f.SpectrumRows.push_back({line.Hz, Share(spectra.Burst, spectra.BurstReference, line.Hz),
                                  Share(spectra.Phase, spectra.PhaseReference, line.Hz)});
    if (spectra.PhaseReference > 0.0)
        f.Thd = spectra.Thd;
    const double third = spectra.PhaseReference > 0.0 ? 100.0 * spectra.Phase[1].Amplitude / spectra.PhaseReference : 0.0;
    f.BurstText = SpectrumSentence::Burst(f.ForLoad, cycle.Period(), cycle.OnWaves());
    f.PhaseText = SpectrumSentence::PhaseAngle(spectra.Degrees, third, spectra.Thd);
    return f;
}

std::vector<TeachingPictures::LaneWave> LaneWaves(const Moment& now)
{
    // One wave more than the strip holds, so that the first wave on it knows the one before.
    const std::vector<RunWave>& remembered = now.Remembered;
    const std::size_t from = remembered.size() > std::size_t{kSweepTicks} + 1 ? remembered.size() - (std::size_t{kSweepTicks} + 1) : 0;
    std::vector<TeachingPictures::LaneWave> waves;
    for (std::size_t i = from; i < remembered.size(); ++i) {
        const RunWave& wave = remembered[i];
        if (wave.Number < now.FirstOnStrip || wave.Segment < 0)
            continue;
        // The first wave with a new load: taken at once, or after waiting for the wave before.
        const bool newLoad = wave.AtOnce || (i > from && remembered[i - 1].Record.Adopted);
        waves.push_back({wave.Number, wave.Segment, wave.Record.Sum, wave.Record.Conducted, newLoad});
    }
    return waves;
}

std::string WaveReading(const Moment& now, long wave, bool mains)
{
    const std::vector<RunWave>& all = now.Remembered;
    const std::size_t from = all.size() > TeachingFigures::kTableWaves ? all.size() - TeachingFigures::kTableWaves : 0;
    for (std::size_t i = from; i < all.size(); ++i)
        if (const RunWave& w = all[i]; w.Number == wave)
            return mains ? WaveSentence::Mains(w.Number, now.Waves, w.Record)
                         : WaveSentence::Reading(w.Number, now.Waves, w.Record, w.AtOnce);
    return {};
}
