#include "session/Session.h"

#include <algorithm>

#include "model/RecentWaves.h"
#include "model/StrToInt.h"
#include "teach/StripDescription.h"

namespace {

// The surface keeps 0xFFRRGGBB words; the pen takes 0x00BBGGRR colours.
draw::TColor ColorOfWord(std::uint32_t word)
{
    return draw::RGB(static_cast<std::uint8_t>(word >> 16U), static_cast<std::uint8_t>(word >> 8U),
                         static_cast<std::uint8_t>(word));
}

} // namespace

void Session::Create(draw::ImageControl& strip, std::string_view startText)
{
    history_.clear();
    ringBegin_ = ringUsed_ = 0;
    shown_.clear();
    trace_.PrepareTrace(strip);
    firstWave_ = 0;
    model_.InitLoad(StrToInt(startText));
    startLoad_ = model_.CurrentLoad;
}

void Session::Resume(draw::ImageControl& strip, long waves, const BurstFire& model)
{
    history_.clear();
    ringBegin_ = ringUsed_ = 0;
    // A sweep's first tick wipes; the trace is drawn on to the place of wave `waves` in its sweep.
    const long inSweep = (waves - 1) % static_cast<long>(kSweepTicks) + 1;
    for (long tick = 0; tick < inSweep; ++tick)
        trace_.DrawWave(strip, true);
    shown_.clear();
    model_ = model;
    startLoad_ = model_.CurrentLoad;
    firstWave_ = waves;
}

void Session::Tick(draw::ImageControl& control)
{
    draw::Surface& strip = control.Canvas();
    const std::size_t area = static_cast<std::size_t>(strip.Width()) * static_cast<std::size_t>(strip.Height());
    if (shown_.size() != area)
        shown_.assign(strip.Bits(), strip.Bits() + area);
    if (ring_.size() != kRingStrips * area) {
        ring_.assign(kRingStrips * area, Pixel{});
        history_.clear();
        ringBegin_ = ringUsed_ = 0;
    }
    Undo undo{{}, model_, trace_, strip.PenPos(), strip.PenColor(), strip.PenWidth(), 0};
    const std::int32_t traceX = trace_.TraceX;

    // A load that differs from the one the previous wave left was taken at once by Apply.
    const std::uint8_t loadBefore = history_.empty() ? startLoad_ : history_.back().wave.Record.NewLoad;

    const WaveRecord record = StepRecorded(model_);
    trace_.DrawWave(control, model_.TriacOff);

    // The segment covers columns TraceX - 10 to TraceX - 1; the strip shows it when it lies
    // wholly on the surface.
    const int left = traceX - 10;
    const bool shown = left >= 0 && traceX <= strip.Width() - 1;
    undo.wave = {Waves() + 1, record, shown ? left / 10 : -1, trace_.TraceX == 0, record.Load != loadBefore};

    // Only the pixels that changed are kept: a few dozen for a segment, the old trace for a wipe.
    // A segment paints from the pen's place to the segment's right end, all on its columns; a
    // wipe paints everything. (The surface's own changed rectangle belongs to the display, which
    // repaints by it.)
    draw::Rect painted{0, 0, strip.Width(), strip.Height()};
    if (!undo.wave.Wiped) {
        painted.left = std::clamp(std::min(undo.pen.x, left), 0, strip.Width());
        painted.right = std::clamp(std::max(undo.pen.x, traceX) + 1, 0, strip.Width());
    }
    const std::uint32_t* now = strip.Bits();
    const auto width = static_cast<std::size_t>(strip.Width());
    for (int y = painted.top; y < painted.bottom; ++y) {
        for (int x = painted.left; x < painted.right; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x);
            if (now[i] != shown_[i]) {
                // Full (never seen with the window's strip): the oldest ticks go until one
                // that painted over something has gone. One tick paints over at most one strip,
                // so older ticks fill the rest of the ring.
                while (ringUsed_ == ring_.size())
                    ForgetOldest();
                Remember({static_cast<std::uint32_t>(i), ColorOfWord(shown_[i])});
                ++undo.pixels;
                shown_[i] = now[i];
            }
        }
    }
    history_.push_back(undo);
    if (history_.size() > kHistoryDepth + kSweepTicks)
        ForgetOldest();
}

void Session::Remember(const Pixel& pixel)
{
    ring_[RingIndex(ringUsed_)] = pixel;
    ++ringUsed_;
}

void Session::ForgetOldest()
{
    ringBegin_ = RingIndex(history_.front().pixels);
    ringUsed_ -= history_.front().pixels;
    history_.pop_front();
}

void Session::Apply(std::string_view text)
{
    model_.ApplyLoad(StrToInt(text));
}

long Session::GoTo(draw::ImageControl& strip, long wave)
{
    const long target = std::min(wave, Waves() + kMaxForward);
    while (Waves() < target)
        Tick(strip);
    while (Waves() > target && StepBack(strip)) {
    }
    return Waves();
}

bool Session::CanStepBack() const
{
    const bool fromStart = !history_.empty() && history_.front().wave.Number == 1;
    return fromStart || history_.size() > kSweepTicks;
}

std::size_t Session::HistoryBytes() const
{
    return shown_.capacity() * sizeof(std::uint32_t) + ring_.capacity() * sizeof(Pixel) + history_.size() * sizeof(Undo);
}

bool Session::StepBack(draw::ImageControl& control)
{
    if (!CanStepBack())
        return false;
    Undo& undo = history_.back();
    draw::Surface& strip = control.Canvas();
    const auto width = static_cast<std::uint32_t>(strip.Width());
    for (std::size_t k = ringUsed_ - undo.pixels; k < ringUsed_; ++k) {
        const auto [index, color] = ring_[RingIndex(k)];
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
    ringUsed_ -= undo.pixels;
    history_.pop_back();
    return true;
}

std::vector<Session::Wave> Session::LatestWaves(std::size_t count) const
{
    std::vector<Wave> waves;
    const std::size_t first = history_.size() > count ? history_.size() - count : 0;
    for (std::size_t i = first; i < history_.size(); ++i)
        waves.push_back(history_[i].wave);
    return waves;
}

std::vector<Session::Wave> Session::StripWaves() const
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

Moment Session::Now(std::size_t depth) const
{
    const std::vector<Wave> strip = StripWaves();
    return {Waves(), CanStepBack(), model_, LatestWaves(depth), strip.empty() ? Waves() + 1 : strip.front().Number,
            running_, slow_};
}

std::string Session::Description(const draw::ImageControl& strip) const
{
    RecentWaves recent;
    for (const Wave& wave : LatestWaves(RecentWaves::kSpan))
        recent.Push(wave.Record.Conducted);
    return StripDescription(model_.CurrentLoad, trace_.Started(strip), model_.TriacOff, recent, running_);
}
