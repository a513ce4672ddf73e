#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Surface.h"
#include "model/BurstFire.h"
#include "model/WaveRecord.h"
#include "trace/Trace.h"

// What stands behind the web page: the burst-fire model and the strip chart of the desktop
// window, with the strip's surface, driven by the page's timer and commands. Each call does what
// the window's handler of the same event does; the page only shows the surface and the errors.
class WebSession {
public:
    // The strip's size in pixels, as in the window's layout.
    static constexpr int kStripWidth = 1001;
    static constexpr int kStripHeight = 81;

    // The window's creation: prepares the trace, then converts the entry's start text and takes it
    // as the start load. Returns false when the conversion failed; Error() then holds the text.
    bool Create(std::string_view startText);

    // One tick of the timer: one wave stepped, then drawn. The tick is remembered, so that
    // StepBack can take it back.
    void Tick();

    // "Setze Wert": converts the entry's text and applies it as the new load. Returns false when
    // the conversion failed; the load stays as it was and Error() holds the error box's text.
    bool ApplyLoad(std::string_view text);

    // The strip's description for assistive technology, as the desktop window gives it: the load
    // in effect, the latest wave, and whether the animation runs (which the page's timer knows).
    [[nodiscard]] std::string Description(bool running) const;

    // The text of the latest error, as the error box shows it (UTF-8).
    [[nodiscard]] const std::string& Error() const { return error_; }

    // The strip's surface: kStripWidth x kStripHeight pixels, made at the first drawing.
    platform::Surface& Strip() { return pb_.Canvas(); }

    // --- For the teaching view ---

    // How many ticks back StepBack reaches at most (all of them while fewer have come).
    static constexpr std::size_t kHistoryDepth = 1000;
    // A sweep's ticks: the waves that a strip can hold, kept beyond the reach of StepBack so that
    // the strip's waves are known even at the furthest step back.
    static constexpr std::size_t kSweepTicks = 102;

    // One remembered tick: its wave's number (from 1), what the model did, and the strip's
    // segment it drew (0 to 99 from the left), or -1 for a wave the strip does not show.
    struct Wave {
        long Number = 0;
        WaveRecord Record;
        int Segment = -1;
        bool Wiped = false; // the tick wiped the strip and started a new sweep
        bool AtOnce = false; // the wave's load was entered before it and taken at once (old load below 10)
    };

    // Takes back the latest tick: the model, the trace and every pixel of the strip are as they
    // were before it. False when no tick is left to take back.
    bool StepBack();

    // The number of ticks that have come, less those taken back.
    [[nodiscard]] long Waves() const { return history_.empty() ? 0 : history_.back().wave.Number; }
    [[nodiscard]] bool CanStepBack() const;
    // What the remembered ticks take in memory, in bytes (roughly: without allocator overhead).
    [[nodiscard]] std::size_t HistoryBytes() const;
    [[nodiscard]] const BurstFire& Model() const { return model_; }
    [[nodiscard]] const Trace& Tracing() const { return trace_; }

    // The remembered ticks, oldest first; the last is the latest wave.
    [[nodiscard]] std::vector<Wave> LatestWaves(std::size_t count) const;
    // The waves the strip shows now, from the left.
    [[nodiscard]] std::vector<Wave> StripWaves() const;

private:
    template <class Step>
    bool Run(Step step);

    // What a tick changed, to be undone: the state before it and the strip's pixels that it
    // painted over, as (index, colour) pairs.
    struct Undo {
        Wave wave;
        BurstFire model;
        Trace trace;
        platform::Point pen;
        platform::TColor penColor = 0;
        int penWidth = 1;
        std::vector<std::pair<std::uint32_t, platform::TColor>> pixels;
    };

    BurstFire model_;
    Trace trace_;
    platform::ImageControl pb_{kStripWidth, kStripHeight};
    std::string error_;
    std::deque<Undo> history_;
    std::uint8_t startLoad_ = 0; // the load in effect when the page opened, before any tick
    std::vector<std::uint32_t> shown_; // the strip's pixels as of the end of the latest tick
};
