#pragma once

#include <QObject>

#include "platform/Events.h"

class QTimerEvent;

namespace platform {

// A timer with an Interval (in ms) and Enabled, whose ticks come through the message loop to
// OnTimer. Enabling (or changing the interval of an enabled timer)
// asks the system for a fresh timer, so the first tick comes one full interval later. When the
// system grants none, the change raises EOutOfResources("Nicht genügend Timer verfügbar") and
// Enabled stays true without ticks; switching it off and on again asks once more.
//
// Ticks use Qt::PreciseTimer: Qt's default coarse timers drift by up to 5 %.
class TTimer final : public QObject {
    Q_OBJECT

public:
    explicit TTimer(QObject* owner);
    ~TTimer() override;

    [[nodiscard]] int Interval() const { return interval_; }
    void SetInterval(int milliseconds);
    [[nodiscard]] bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    [[nodiscard]] const TNotifyEvent& OnTimer() const { return onTimer_; }
    void SetOnTimer(TNotifyEvent handler);

    // Whether a system timer is running for it.
    [[nodiscard]] bool HasSystemTimer() const { return timerId_ != 0; }

    // How a timer is asked for: returns the id of the new timer, or 0 when the system grants
    // none. Tests put in a source that refuses; returns the one it replaces.
    using TimerSource = int (*)(QObject& owner, int milliseconds);
    static TimerSource SetTimerSource(TimerSource source);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void UpdateTimer();

    int interval_ = 1000;
    bool enabled_ = true;
    TNotifyEvent onTimer_;
    int timerId_ = 0;
};

} // namespace platform
