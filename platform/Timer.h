#pragma once

#include "platform/Component.h"
#include "platform/Events.h"

namespace platform {

// A timer with an Interval (in ms) and Enabled, whose ticks come through the message loop to
// OnTimer. Enabling (or changing the interval of an enabled timer) asks the system for a fresh
// timer, so the first tick comes one full interval later. When the system grants none, the
// change raises EOutOfResources("Nicht genügend Timer verfügbar") and Enabled stays true without
// ticks; switching it off and on again asks once more.
class TTimer final : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    [[nodiscard]] int Interval() const { return interval_; }
    void SetInterval(int milliseconds);
    [[nodiscard]] bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    [[nodiscard]] const TNotifyEvent& OnTimer() const { return onTimer_; }
    void SetOnTimer(TNotifyEvent handler);

    // Whether a system timer is running for it.
    [[nodiscard]] bool HasSystemTimer() const { return timerId_ != 0; }

    // How a system timer is asked for: returns the id of the new timer, whose ticks reach
    // Tick(id), or 0 when the system grants none. Tests put in a source that refuses or ticks by
    // hand; returns the one it replaces (null: the system's own).
    using TimerSource = int (*)(TTimer& timer, int milliseconds);
    static TimerSource SetTimerSource(TimerSource source);

    // A tick of the system timer with the given id; ticks of a timer it no longer has are ignored.
    void Tick(int id);

private:
    void UpdateTimer();
    void StopSystemTimer();

    int interval_ = 1000;
    bool enabled_ = true;
    TNotifyEvent onTimer_;
    int timerId_ = 0;
};

} // namespace platform
