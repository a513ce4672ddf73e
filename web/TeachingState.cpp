#include "web/TeachingState.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "model/Cycle.h"
#include "model/PhaseAngle.h"
#include "model/Spectrum.h"
#include "model/Spread.h"
#include "model/Switching.h"
#include "trace/FigureWords.h"
#include "trace/LoadSentence.h"
#include "trace/SpectrumSentence.h"
#include "trace/Tasks.h"
#include "trace/TeachingPictures.h"
#include "trace/WaveSentence.h"
#include "web/WebSession.h"

namespace {

constexpr std::size_t kTableWaves = 100;
constexpr int kHighestHarmonic = 15;
constexpr std::size_t kSidebands = 6; // burst fire's strongest lines beside 50 Hz in the table

// Both methods' spectra at the share that the load in effect really gives.
struct Spectra {
    std::vector<Spectrum::Line> burst;
    double burstReference = 0.0; // the 50 Hz line
    double degrees = 0.0;
    std::vector<Spectrum::Line> phase;
    double phaseReference = 0.0;
    double thd = 0.0; // phase-angle control's, in %
};

// The page asks after every tick, and the pattern seldom changes: the latest spectra are kept.
const Spectra& SpectraOf(const Cycle& cycle)
{
    static std::vector<bool> pattern;
    static Spectra s;
    if (!s.burst.empty() && cycle.On() == pattern)
        return s;
    pattern = cycle.On();
    s.burst = Spectrum::Burst(cycle.On(), TeachingPictures::kSpectrumTopHz);
    s.burstReference = cycle.Share();
    // No power at all means α = 180°, which the search for α only comes close to.
    s.degrees = cycle.OnWaves() == 0 ? 180.0 : PhaseAngle::ForPower(cycle.Share()).Degrees;
    s.phase = Spectrum::PhaseAngle(s.degrees, kHighestHarmonic);
    s.phaseReference = s.phase.front().Amplitude;
    s.thd = 100.0 * Spectrum::PhaseAngleThd(s.degrees);
    return s;
}


bool Near(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}

// The page asks for this after every tick, so the text is appended in place.
class Json {
public:
    Json() { text_.reserve(8192); }

    Json& Raw(std::string_view part)
    {
        text_ += part;
        return *this;
    }
    Json& Number(long value)
    {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        text_.append(digits, end);
        return *this;
    }
    Json& Count(std::optional<int> value) { return value ? Number(*value) : Raw("null"); }
    Json& Bool(bool value) { return Raw(value ? "true" : "false"); }
    // A JSON string; the sentences hold no control characters, only quotes and backslashes to
    // escape.
    Json& Quoted(std::string_view value)
    {
        text_ += '"';
        for (char c : value) {
            if (c == '"' || c == '\\')
                text_ += '\\';
            text_ += c;
        }
        text_ += '"';
        return *this;
    }
    // A non-negative value with a fixed number of decimals (printf would add much to the wasm).
    Json& Fixed(double value, int digits)
    {
        long scale = 1;
        for (int i = 0; i < digits; ++i)
            scale *= 10;
        const long scaled = std::lround(value * static_cast<double>(scale));
        Number(scaled / scale).Raw(".");
        for (long place = scale / 10; place > 0; place /= 10)
            text_ += static_cast<char>('0' + scaled / place % 10);
        return *this;
    }
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
};

} // namespace

std::string TeachingState(const WebSession& session, int window)
{
    const BurstFire& model = session.Model();
    const std::vector<WebSession::Wave> remembered = session.LatestWaves(WebSession::kHistoryDepth);
    const std::size_t tableFrom = remembered.size() > kTableWaves ? remembered.size() - kTableWaves : 0;
    // Waves before the strip's latest wipe are no longer on it.
    const std::vector<WebSession::Wave> strip = session.StripWaves();
    const long firstOnStrip = strip.empty() ? session.Waves() + 1 : strip.front().Number;
    const Cycle cycle = Cycle::Of(model.CurrentLoad, model.WaveAccumulator);

    Json json;
    json.Raw("{\"wave\":").Number(session.Waves());
    json.Raw(",\"back\":").Bool(session.CanStepBack());
    json.Raw(",\"load\":").Number(model.CurrentLoad);
    json.Raw(",\"pending\":").Number(model.PendingLoad);
    json.Raw(",\"waiting\":").Quoted(model.PendingLoad != model.CurrentLoad ? LoadSentence::Waiting(model.PendingLoad) : std::string());
    json.Raw(",\"effect\":").Quoted(LoadSentence::Effect(model.CurrentLoad, cycle));
    json.Raw(",\"forLoad\":").Quoted(LoadSentence::ForLoad(model.CurrentLoad, cycle));
    if (remembered.empty()) {
        json.Raw(",\"sentence\":\"\",\"spoken\":\"\"");
    } else {
        const WebSession::Wave& latest = remembered.back();
        json.Raw(",\"sentence\":").Quoted(WaveSentence::Step(latest.Number, latest.Record, latest.AtOnce));
        json.Raw(",\"spoken\":").Quoted(WaveSentence::Spoken(latest.Number, latest.Record, latest.AtOnce));
    }

    json.Raw(",\"waves\":[");
    for (std::size_t i = tableFrom; i < remembered.size(); ++i) {
        const WebSession::Wave& wave = remembered[i];
        const WaveRecord& r = wave.Record;
        // The first wave with a new load: taken at once, or after waiting for the wave before.
        const int change = wave.AtOnce ? 2 : (i > 0 && remembered[i - 1].Record.Adopted ? 1 : 0);
        json.Raw(i == tableFrom ? "[" : ",[").Number(wave.Number);
        json.Raw(",").Number(wave.Number >= firstOnStrip ? wave.Segment : -1);
        json.Raw(",").Number(r.SumBefore).Raw(",").Number(r.Load).Raw(",").Number(r.Sum);
        json.Raw(",").Number(r.SumAfter).Raw(r.Conducted ? ",1" : ",0").Raw(r.Adopted ? ",1," : ",0,");
        json.Number(r.NewLoad).Raw(",").Number(change).Raw(",").Quoted(FigureWords::Change(change, r.Load)).Raw("]");
    }
    json.Raw("]");

    // The windows count the remembered waves of the load in effect, back to its latest change.
    std::size_t from = remembered.size();
    while (from > 0 && remembered[from - 1].Record.Load == model.CurrentLoad)
        --from;
    std::vector<bool> on;
    for (std::size_t i = from; i < remembered.size(); ++i)
        on.push_back(remembered[i].Record.Conducted);
    const std::optional<Spread::Range> windows = Spread::Windows(on, window);
    const Spread::Range ideal = Spread::Ideal(cycle.OnWaves(), cycle.Period(), window);
    // Above 100 the block is made of the share the load really gives, in whole percent.
    const int percent = cycle.Percent();
    const Spread::Range block = Spread::Block(percent, window);
    json.Raw(",\"spread\":{\"n\":").Number(window).Raw(",\"count\":").Number(static_cast<long>(on.size()));
    json.Raw(",\"latest\":").Count(Spread::Latest(on, window));
    json.Raw(",\"min\":").Count(windows ? std::optional(windows->Min) : std::nullopt);
    json.Raw(",\"max\":").Count(windows ? std::optional(windows->Max) : std::nullopt);
    json.Raw(",\"idealMin\":").Number(ideal.Min).Raw(",\"idealMax\":").Number(ideal.Max);
    json.Raw(",\"blockMin\":").Number(block.Min).Raw(",\"blockMax\":").Number(block.Max);
    json.Raw(",\"blockOn\":").Number(percent).Raw(",\"blockOff\":").Number(100 - percent).Raw("}");
    const std::string forLoad = LoadSentence::ForLoad(model.CurrentLoad, cycle);
    json.Raw(",\"figures\":{\"latest\":").Quoted(FigureWords::LatestWindow(Spread::Latest(on, window), window, forLoad));
    json.Raw(",\"windows\":").Quoted(FigureWords::AllWindows(windows ? std::optional(windows->Min) : std::nullopt,
                                                              windows ? std::optional(windows->Max) : std::nullopt,
                                                              static_cast<int>(on.size())));
    json.Raw(",\"ideal\":").Quoted(FigureWords::OnRange(ideal.Min, ideal.Max));
    json.Raw(",\"blockPattern\":").Quoted(FigureWords::BlockPattern(percent, 100 - percent));
    json.Raw(",\"block\":").Quoted(FigureWords::OnRange(block.Min, block.Max));

    const PhaseAngle angle = cycle.OnWaves() == 0 ? PhaseAngle{180.0, 10.0} : PhaseAngle::ForPower(cycle.Share());
    const long burstSwitching = Switching::BurstPerMinute(model.CurrentLoad, model.WaveAccumulator);
    const long blockSwitching = Switching::BlockPerMinute(percent);
    json.Raw(",\"angle\":").Quoted(FigureWords::Angle(angle.Degrees, angle.DelayMs));
    json.Raw(",\"switching\":").Quoted(FigureWords::SwitchingCounts(burstSwitching, blockSwitching)).Raw("}");
    json.Raw(",\"phase\":{\"degrees\":").Fixed(angle.Degrees, 1).Raw(",\"delayMs\":").Fixed(angle.DelayMs, 2).Raw("}");
    json.Raw(",\"switching\":{\"burst\":").Number(burstSwitching);
    json.Raw(",\"block\":").Number(blockSwitching).Raw("}");
    json.Raw(",\"threshold\":").Number(BurstFire::kOnThreshold);

    // The spectrum as a table: burst fire's strongest lines below 100 Hz, then 50 Hz and its odd
    // multiples up to the 15th, each in % of the method's own 50 Hz line (null where a method
    // has no fundamental, or no line at that frequency).
    const Spectra& spectra = SpectraOf(cycle);
    std::vector<Spectrum::Line> rows;
    for (const Spectrum::Line& line : spectra.burst)
        if (line.Hz < 100.0 && !Near(line.Hz, 50.0) && spectra.burstReference > 0.0 &&
            line.Amplitude / spectra.burstReference >= 0.0005)
            rows.push_back(line);
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.Amplitude > b.Amplitude; });
    rows.resize(std::min(rows.size(), kSidebands));
    for (const Spectrum::Line& harmonic : spectra.phase)
        rows.push_back({harmonic.Hz, 0.0});
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.Hz < b.Hz; });
    const auto shareOf = [](const std::vector<Spectrum::Line>& lines, double reference, double hz) {
        const auto line = std::find_if(lines.begin(), lines.end(), [hz](const auto& l) { return Near(l.Hz, hz); });
        return reference <= 0.0 || line == lines.end() ? std::nullopt
                                                        : std::optional(100.0 * line->Amplitude / reference);
    };
    // Each row in words, as the table shows it.
    json.Raw(",\"spectrum\":{\"period\":").Number(cycle.Period()).Raw(",\"rows\":[");
    for (const Spectrum::Line& row : rows) {
        json.Raw(&row == &rows.front() ? "[" : ",[").Quoted(FigureWords::Hz(row.Hz)).Raw(",");
        json.Quoted(FigureWords::Share(shareOf(spectra.burst, spectra.burstReference, row.Hz))).Raw(",");
        json.Quoted(FigureWords::Share(shareOf(spectra.phase, spectra.phaseReference, row.Hz))).Raw("]");
    }
    const double thd = spectra.thd;
    json.Raw("],\"thd\":").Quoted(FigureWords::Share(spectra.phaseReference > 0.0 ? std::optional(thd) : std::nullopt));
    const double third = spectra.phaseReference > 0.0 ? 100.0 * spectra.phase[1].Amplitude / spectra.phaseReference : 0.0;
    json.Raw(",\"burstText\":").Quoted(SpectrumSentence::Burst(LoadSentence::ForLoad(model.CurrentLoad, cycle),
                                                                 cycle.Period(), cycle.OnWaves()));
    json.Raw(",\"phaseText\":").Quoted(SpectrumSentence::PhaseAngle(spectra.degrees, third, thd));
    json.Raw("}}");
    return json.Take();
}

std::string WaveReading(const WebSession& session, long wave, bool mains)
{
    for (const WebSession::Wave& w : session.LatestWaves(kTableWaves))
        if (w.Number == wave)
            return mains ? WaveSentence::Mains(w.Number, session.Waves(), w.Record)
                         : WaveSentence::Reading(w.Number, session.Waves(), w.Record, w.AtOnce);
    return {};
}

const platform::Surface& TeachingPicture(const WebSession& session, int which, TeachingPictures::Contrast contrast)
{
    static platform::Surface phase(TeachingPictures::kPhaseWidth, TeachingPictures::kPhaseHeight);
    static platform::Surface burst(TeachingPictures::kSpectrumWidth, TeachingPictures::kSpectrumHeight);
    static platform::Surface harmonics(TeachingPictures::kSpectrumWidth, TeachingPictures::kSpectrumHeight);
    const BurstFire& model = session.Model();
    const Spectra& spectra = SpectraOf(Cycle::Of(model.CurrentLoad, model.WaveAccumulator));
    switch (which) {
    case 1:
        TeachingPictures::DrawSpectrum(burst, spectra.burst, spectra.burstReference, contrast);
        return burst;
    case 2:
        TeachingPictures::DrawSpectrum(harmonics, spectra.phase, spectra.phaseReference, contrast);
        return harmonics;
    default:
        TeachingPictures::DrawPhase(phase, spectra.degrees, contrast);
        return phase;
    }
}

std::string TasksJson()
{
    Json json;
    json.Raw("[");
    for (const Tasks::Task& task : Tasks::All()) {
        json.Raw(&task == &Tasks::All().front() ? "{\"question\":" : ",{\"question\":").Quoted(task.question);
        json.Raw(",\"unit\":").Quoted(task.unit).Raw("}");
    }
    json.Raw("]");
    return json.Take();
}

std::string TaskCheckJson(int index, std::string_view answer)
{
    const Tasks::Result result = Tasks::Check(index, answer);
    const char* verdict = result.verdict == Tasks::Verdict::Right ? "right"
                          : result.verdict == Tasks::Verdict::Wrong ? "wrong" : "malformed";
    Json json;
    json.Raw("{\"verdict\":\"").Raw(verdict).Raw("\",\"text\":").Quoted(result.text).Raw("}");
    return json.Take();
}
