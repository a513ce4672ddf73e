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
#include "model/Spread.h"
#include "model/Switching.h"
#include "trace/LoadSentence.h"
#include "trace/WaveSentence.h"
#include "web/WebSession.h"

namespace {

constexpr std::size_t kTableWaves = 100;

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
        json.Number(r.NewLoad).Raw(",").Number(change).Raw("]");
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

    const PhaseAngle angle = PhaseAngle::ForPower(cycle.Share());
    json.Raw(",\"phase\":{\"degrees\":").Fixed(angle.Degrees, 1).Raw(",\"delayMs\":").Fixed(angle.DelayMs, 2).Raw("}");
    json.Raw(",\"switching\":{\"burst\":").Number(Switching::BurstPerMinute(model.CurrentLoad, model.WaveAccumulator));
    json.Raw(",\"block\":").Number(Switching::BlockPerMinute(percent)).Raw("}");
    json.Raw(",\"threshold\":").Number(BurstFire::kOnThreshold).Raw("}");
    return json.Take();
}

std::string WaveReading(const WebSession& session, long wave)
{
    for (const WebSession::Wave& w : session.LatestWaves(kTableWaves))
        if (w.Number == wave)
            return WaveSentence::Reading(w.Number, session.Waves(), w.Record, w.AtOnce);
    return {};
}
