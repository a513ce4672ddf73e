#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "session/Session.h"
#include "draw/Surface.h"

// What stands behind the web page: the core's session with a strip of the page's own, driven by
// the page's timer and commands. An error of a command is caught here and kept as the text that
// the error box shows, as the desktop's default error display shows it; the page only shows the
// surface and the errors.
class WebSession {
public:
    static constexpr int kStripWidth = Session::kStripWidth;
    static constexpr int kStripHeight = Session::kStripHeight;
    static constexpr std::size_t kHistoryDepth = Session::kHistoryDepth;
    static constexpr std::size_t kSweepTicks = Session::kSweepTicks;
    using Wave = Session::Wave;

    // The window's creation (Session::Create). Returns false when the conversion failed; Error()
    // then holds the text.
    bool Create(std::string_view startText);

    // Takes up the run at wave `waves` with the model as it was then (Session::Resume), after
    // Create.
    void Resume(long waves, const BurstFire& model) { session_.Resume(pb_, waves, model); }

    // One tick of the timer (Session::Tick).
    void Tick() { session_.Tick(pb_); }

    // "Setze Wert" (Session::Apply). Returns false when the conversion failed; the load stays as
    // it was and Error() holds the error box's text.
    bool ApplyLoad(std::string_view text);

    // Takes back the latest tick (Session::StepBack); false when none is left.
    bool StepBack() { return session_.StepBack(pb_); }

    // The strip's description for assistive technology, with whether the animation runs.
    [[nodiscard]] std::string Description();

    // The animation's playback (Session): whether it runs, whether slowly, and the interval that
    // the page's timer takes from it, in ms.
    [[nodiscard]] bool Running() const { return session_.Running(); }
    [[nodiscard]] bool Slow() const { return session_.Slow(); }
    void SetRunning(bool running) { session_.SetRunning(running); }
    void SetSlow(bool slow) { session_.SetSlow(slow); }
    [[nodiscard]] int TickInterval() const { return session_.TickInterval(); }

    // The text of the latest error, as the error box shows it (UTF-8).
    [[nodiscard]] const std::string& Error() const { return error_; }

    // The strip's surface: kStripWidth x kStripHeight pixels, made at the first drawing.
    draw::Surface& Strip() { return pb_.Canvas(); }

    [[nodiscard]] const Session& Core() const { return session_; }
    [[nodiscard]] long Waves() const { return session_.Waves(); }
    [[nodiscard]] bool CanStepBack() const { return session_.CanStepBack(); }
    [[nodiscard]] std::size_t HistoryBytes() const { return session_.HistoryBytes(); }
    [[nodiscard]] const BurstFire& Model() const { return session_.Model(); }
    [[nodiscard]] const Trace& Tracing() const { return session_.Tracing(); }
    [[nodiscard]] std::vector<Wave> LatestWaves(std::size_t count) const { return session_.LatestWaves(count); }
    [[nodiscard]] std::vector<Wave> StripWaves() const { return session_.StripWaves(); }

private:
    template <class Step>
    bool Run(Step step);

    Session session_;
    draw::ImageControl pb_{kStripWidth, kStripHeight};
    std::string error_;
};
