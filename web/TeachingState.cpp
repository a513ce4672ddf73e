#include "web/TeachingState.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "model/PhaseAngle.h"
#include "model/Spread.h"
#include "model/Switching.h"
#include "trace/WaveSentence.h"
#include "web/WebSession.h"

namespace {

constexpr std::size_t kTableWaves = 100;

// A JSON string; the sentences hold no control characters, only quotes and backslashes to escape.
std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

std::string Count(std::optional<int> value)
{
    return value ? std::to_string(*value) : "null";
}

// A non-negative value with a fixed number of decimals (printf would add much to the wasm).
std::string Fixed(double value, int digits)
{
    long scale = 1;
    for (int i = 0; i < digits; ++i)
        scale *= 10;
    const long scaled = std::lround(value * static_cast<double>(scale));
    std::string fraction = std::to_string(scaled % scale);
    fraction.insert(0, static_cast<std::size_t>(digits) - fraction.size(), '0');
    return std::to_string(scaled / scale) + "." + fraction;
}

} // namespace

std::string TeachingState(const WebSession& session, int window)
{
    const BurstFire& model = session.Model();
    const long latest = session.Waves();
    const std::vector<WebSession::Wave> table = session.LatestWaves(kTableWaves);

    std::string json = "{\"wave\":" + std::to_string(latest);
    json += ",\"back\":" + std::string(session.CanStepBack() ? "true" : "false");
    json += ",\"load\":" + std::to_string(model.CurrentLoad);
    json += ",\"pending\":" + std::to_string(model.PendingLoad);
    json += ",\"sentence\":" +
            Quoted(table.empty() ? std::string() : WaveSentence::Step(table.back().Number, table.back().Record));

    // Waves before the strip's latest wipe are no longer on it.
    const std::vector<WebSession::Wave> strip = session.StripWaves();
    const long firstOnStrip = strip.empty() ? latest + 1 : strip.front().Number;

    json += ",\"waves\":[";
    for (const WebSession::Wave& wave : table) {
        const WaveRecord& r = wave.Record;
        if (&wave != &table.front())
            json += ',';
        json += "{\"n\":" + std::to_string(wave.Number) + ",\"seg\":" + std::to_string(wave.Number >= firstOnStrip ? wave.Segment : -1) +
                ",\"before\":" + std::to_string(r.SumBefore) + ",\"load\":" + std::to_string(r.Load) +
                ",\"sum\":" + std::to_string(r.Sum) + ",\"after\":" + std::to_string(r.SumAfter) +
                ",\"on\":" + (r.Conducted ? "true" : "false") + ",\"adopted\":" + (r.Adopted ? "true" : "false") +
                ",\"newLoad\":" + std::to_string(r.NewLoad) + ",\"say\":" + Quoted(WaveSentence::Step(wave.Number, r)) +
                ",\"read\":" + Quoted(WaveSentence::Reading(wave.Number, latest, r)) + "}";
    }
    json += ']';

    std::vector<bool> on;
    for (const WebSession::Wave& wave : strip)
        on.push_back(wave.Record.Conducted);
    const std::optional<Spread::Range> windows = Spread::Windows(on, window);
    const Spread::Range ideal = Spread::Ideal(model.CurrentLoad, window);
    const Spread::Range block = Spread::Block(model.CurrentLoad, window);
    json += ",\"spread\":{\"n\":" + std::to_string(window) + ",\"latest\":" + Count(Spread::Latest(on, window)) +
            ",\"min\":" + Count(windows ? std::optional(windows->Min) : std::nullopt) +
            ",\"max\":" + Count(windows ? std::optional(windows->Max) : std::nullopt) +
            ",\"idealMin\":" + std::to_string(ideal.Min) + ",\"idealMax\":" + std::to_string(ideal.Max) +
            ",\"blockMin\":" + std::to_string(block.Min) + ",\"blockMax\":" + std::to_string(block.Max) + "}";

    const PhaseAngle angle = PhaseAngle::ForPower(std::min(100, int{model.CurrentLoad}) / 100.0);
    json += ",\"phase\":{\"degrees\":" + Fixed(angle.Degrees, 1) + ",\"delayMs\":" + Fixed(angle.DelayMs, 2) + "}";
    json += ",\"switching\":{\"burst\":" +
            std::to_string(Switching::BurstPerMinute(model.CurrentLoad, model.WaveAccumulator)) +
            ",\"block\":" + std::to_string(Switching::BlockPerMinute(model.CurrentLoad)) + "}}";
    return json;
}
