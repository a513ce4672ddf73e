#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/BurstFire.h"
#include "model/WaveRecord.h"
#include "draw/Surface.h"
#include "draw/Trace.h"
#include "teach/Moment.h"

// One run of the illustration, as every edition drives it: the burst-fire model, the strip
// chart's trace, whether the animation runs and how fast, and the ticks that came, remembered so
// that a step back can take one back exactly. The desktop window's handlers and the web page's
// binding call the same functions, so both show the same waves and the same strip.
//
// The strip's image control is passed in, as to the trace: the window's control on the desktop,
// a control of the page's own on the web. A session draws on one control for its whole run.
class Session {
public:
    // The strip's size in pixels, as in the window's layout.
    static constexpr int kStripWidth = ::kStripWidth;
    static constexpr int kStripHeight = ::kStripHeight;
    // The animation's interval: one simulated full wave, in ms; and the slow one for a lesson.
    static constexpr int kTickMs = 500;
    static constexpr int kSlowTickMs = 2000;

    // How many ticks back StepBack reaches at most (all of them while fewer have come).
    static constexpr std::size_t kHistoryDepth = 1000;
    // A sweep's ticks: the waves that a strip can hold, kept beyond the reach of StepBack so that
    // the strip's waves are known even at the furthest step back.
    static constexpr std::size_t kSweepTicks = ::kSweepTicks;

    // One remembered tick.
    using Wave = RunWave;

    // The start: prepares the trace on the strip, then converts the entry's start text and takes
    // it as the start load. A text that is no integer throws the conversion's error
    // (EConvertError), after the trace was prepared and before the load is taken.
    void Create(draw::ImageControl& strip, std::string_view startText);

    // Takes up a run after Create at wave `waves` (from 1), with the model as that wave left it:
    // the trace stands where a run from the start leaves it, on a strip that shows nothing of the
    // waves before, which are not remembered either. From the first wipe, at most kSweepTicks
    // ticks later, the strip and the remembered ticks are those of the run from the start.
    void Resume(draw::ImageControl& strip, long waves, const BurstFire& model);

    // One tick of the timer: one wave stepped, then drawn, and remembered.
    void Tick(draw::ImageControl& strip);

    // "Setze Wert": converts the entry's text and applies it as the new load. A text that is no
    // integer throws the conversion's error and leaves the load as it was.
    void Apply(std::string_view text);

    // Takes back the latest tick: the model, the trace and every pixel of the strip are as they
    // were before it. False when no tick is left to take back.
    bool StepBack(draw::ImageControl& strip);

    // Goes to wave `wave` while the animation stands: ticks forward one by one, exactly as the
    // timer would, or steps back as far as the remembered ticks reach. A jump forward goes at
    // most kMaxForward waves. The wave it reached.
    static constexpr long kMaxForward = 10000;
    long GoTo(draw::ImageControl& strip, long wave);

    // Whether the animation runs, and whether slowly; the interval the timer takes, in ms.
    [[nodiscard]] bool Running() const { return running_; }
    void SetRunning(bool running) { running_ = running; }
    [[nodiscard]] bool Slow() const { return slow_; }
    void SetSlow(bool slow) { slow_ = slow; }
    [[nodiscard]] int TickInterval() const { return slow_ ? kSlowTickMs : kTickMs; }

    // The strip's description for assistive technology: the load in effect, the latest wave and
    // the latest waves' pattern, and whether the animation runs.
    [[nodiscard]] std::string Description(const draw::ImageControl& strip) const;

    // The number of ticks that have come, less those taken back.
    [[nodiscard]] long Waves() const { return history_.empty() ? firstWave_ : history_.back().wave.Number; }
    [[nodiscard]] bool CanStepBack() const;
    // What the remembered ticks take in memory, in bytes (roughly: without allocator overhead).
    [[nodiscard]] std::size_t HistoryBytes() const;

    [[nodiscard]] const BurstFire& Model() const { return model_; }
    [[nodiscard]] const Trace& Tracing() const { return trace_; }
    // The model and the trace to change by hand: the window's tests set a state through them.
    BurstFire& Model() { return model_; }
    Trace& Tracing() { return trace_; }

    // The remembered ticks, oldest first; the last is the latest wave.
    [[nodiscard]] std::vector<Wave> LatestWaves(std::size_t count) const;
    // The waves the strip shows now, from the left.
    [[nodiscard]] std::vector<Wave> StripWaves() const;
    // The run as the teaching reads it, with up to `depth` remembered ticks.
    [[nodiscard]] Moment Now(std::size_t depth = kHistoryDepth) const;

private:
    // What a tick changed, to be undone: the state before it and the strip's pixels that it
    // painted over, as (index, colour) pairs: the latest `pixels` of the ring below the ticks after it.
    struct Undo {
        Wave wave;
        BurstFire model;
        Trace trace;
        draw::Point pen;
        draw::TColor penColor = 0;
        int penWidth = 1;
        std::size_t pixels = 0;
    };
    using Pixel = std::pair<std::uint32_t, draw::TColor>;

    // The ticks' painted-over pixels, oldest first, in one ring of a fixed size, taken at the
    // first tick: how many pixels a tick paints over depends on the waves drawn, and memory that
    // followed the pattern on the strip would come and go with it. Three strips' worth is room
    // for every remembered tick; should it ever be full, the oldest ticks are forgotten early.
    static constexpr std::size_t kRingStrips = 3;
    void Remember(const Pixel& pixel);
    void ForgetOldest();
    [[nodiscard]] std::size_t RingIndex(std::size_t offset) const { return (ringBegin_ + offset) % ring_.size(); }

    BurstFire model_;
    Trace trace_;
    bool running_ = false;
    bool slow_ = false;
    std::deque<Undo> history_;
    std::vector<Pixel> ring_;
    std::size_t ringBegin_ = 0; // the oldest tick's first pixel
    std::size_t ringUsed_ = 0;
    std::uint8_t startLoad_ = 0; // the load in effect at the start, before any tick
    long firstWave_ = 0;         // the waves before the start: 0, or where Resume took the run up
    std::vector<std::uint32_t> shown_; // the strip's pixels as of the end of the latest tick
};
