#include "web/WebSession.h"

#include <cstddef>
#include <exception>

#include "core/ErrorText.h"
#include "core/StrToInt.h"
#include "model/RecentWaves.h"
#include "trace/StripDescription.h"

// Runs one handler's work. An error ends it at once and leaves the text that the error box shows,
// as the desktop's default error display does.
template <class Step>
bool WebSession::Run(Step step)
{
    try {
        step();
        error_.clear();
        return true;
    } catch (...) {
        error_ = platform::ErrorBoxText(platform::ErrorMessage(std::current_exception()));
    }
    return false;
}

bool WebSession::Create(std::string_view startText)
{
    return Run([&] {
        trace_.PrepareTrace(pb_);
        model_.InitLoad(platform::StrToInt(startText));
        startLoad_ = model_.CurrentLoad;
    });
}


namespace {

// The surface keeps 0xFFRRGGBB words; the pen takes 0x00BBGGRR colours.
platform::TColor ColorOfWord(std::uint32_t word)
{
    return platform::RGB(static_cast<std::uint8_t>(word >> 16U), static_cast<std::uint8_t>(word >> 8U),
                         static_cast<std::uint8_t>(word));
}

} // namespace

void WebSession::Tick()
{
    platform::Surface& strip = pb_.Canvas();
    if (shown_.size() != static_cast<std::size_t>(strip.Width()) * static_cast<std::size_t>(strip.Height()))
        shown_.assign(strip.Bits(), strip.Bits() + strip.Width() * strip.Height());
    Undo undo{{}, model_, trace_, strip.PenPos(), strip.PenColor(), strip.PenWidth(), {}};
    const std::int32_t traceX = trace_.TraceX;

    // A load that differs from the one the previous wave left was taken at once by ApplyLoad.
    const std::uint8_t loadBefore = history_.empty() ? startLoad_ : history_.back().wave.Record.NewLoad;

    strip.TakeChanged(); // from here on, the rectangle of what this tick paints
    const WaveRecord record = StepRecorded(model_);
    trace_.DrawWave(pb_, model_.TriacOff);

    // The segment covers columns TraceX - 10 to TraceX - 1; the strip shows it when it lies
    // wholly on the surface.
    const int left = traceX - 10;
    const bool shown = left >= 0 && traceX <= strip.Width() - 1;
    undo.wave = {Waves() + 1, record, shown ? left / 10 : -1, trace_.TraceX == 0, record.Load != loadBefore};

    // Only the pixels that changed are kept: a few dozen for a segment, the old trace for a wipe.
    const platform::Rect painted = strip.TakeChanged();
    const std::uint32_t* now = strip.Bits();
    const auto width = static_cast<std::size_t>(strip.Width());
    for (int y = painted.top; y < painted.bottom; ++y) {
        for (int x = painted.left; x < painted.right; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x);
            if (now[i] != shown_[i]) {
                undo.pixels.emplace_back(static_cast<std::uint32_t>(i), ColorOfWord(shown_[i]));
                shown_[i] = now[i];
            }
        }
    }
    undo.pixels.shrink_to_fit();
    history_.push_back(std::move(undo));
    if (history_.size() > kHistoryDepth + kSweepTicks)
        history_.pop_front();
}

bool WebSession::CanStepBack() const
{
    const bool fromStart = !history_.empty() && history_.front().wave.Number == 1;
    return fromStart || history_.size() > kSweepTicks;
}

std::size_t WebSession::HistoryBytes() const
{
    std::size_t bytes = shown_.capacity() * sizeof(std::uint32_t);
    for (const Undo& undo : history_)
        bytes += sizeof undo + undo.pixels.capacity() * sizeof undo.pixels.front();
    return bytes;
}

bool WebSession::StepBack()
{
    if (!CanStepBack())
        return false;
    Undo& undo = history_.back();
    platform::Surface& strip = pb_.Canvas();
    const auto width = static_cast<std::uint32_t>(strip.Width());
    for (const auto& [index, color] : undo.pixels) {
        const auto x = static_cast<int>(index % width);
        const auto y = static_cast<int>(index / width);
        strip.SetPenColor(color);
        strip.MoveTo(x, y);
        strip.LineTo(x + 1, y);
        shown_[index] = strip.Bits()[index];
    }
    strip.SetPenColor(undo.penColor);
    strip.SetPenWidth(undo.penWidth);
    strip.MoveTo(undo.pen.x, undo.pen.y);
    model_ = undo.model;
    trace_ = undo.trace;
    history_.pop_back();
    return true;
}

std::vector<WebSession::Wave> WebSession::LatestWaves(std::size_t count) const
{
    std::vector<Wave> waves;
    const std::size_t first = history_.size() > count ? history_.size() - count : 0;
    for (std::size_t i = first; i < history_.size(); ++i)
        waves.push_back(history_[i].wave);
    return waves;
}

std::vector<WebSession::Wave> WebSession::StripWaves() const
{
    // Back to the latest wipe: what came before it is no longer on the strip.
    std::size_t first = history_.size();
    while (first > 0 && !history_[first - 1].wave.Wiped)
        --first;
    std::vector<Wave> waves;
    for (std::size_t i = first; i < history_.size(); ++i)
        if (history_[i].wave.Segment >= 0)
            waves.push_back(history_[i].wave);
    return waves;
}

bool WebSession::ApplyLoad(std::string_view text)
{
    return Run([&] { model_.ApplyLoad(platform::StrToInt(text)); });
}

std::string WebSession::Description(bool running) const
{
    RecentWaves recent;
    for (const Wave& wave : LatestWaves(RecentWaves::kSpan))
        recent.Push(wave.Record.Conducted);
    return StripDescription(model_.CurrentLoad, trace_.Started(pb_), model_.TriacOff, recent, running);
}
