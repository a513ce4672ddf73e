#include "platform/Timer.h"

#include <QTimerEvent>

#include "platform/Exceptions.h"

namespace platform {

namespace {

int StartSystemTimer(QObject& owner, int milliseconds)
{
    return owner.startTimer(milliseconds, Qt::PreciseTimer);
}

TTimer::TimerSource timerSource = StartSystemTimer;

} // namespace

TTimer::TTimer(QObject* owner) : QObject(owner) {}

TTimer::~TTimer()
{
    if (timerId_ != 0)
        killTimer(timerId_);
}

TTimer::TimerSource TTimer::SetTimerSource(TimerSource source)
{
    const TimerSource previous = timerSource;
    timerSource = source != nullptr ? source : StartSystemTimer;
    return previous;
}

void TTimer::SetInterval(int milliseconds)
{
    if (milliseconds == interval_)
        return;
    interval_ = milliseconds;
    UpdateTimer();
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler)
{
    onTimer_ = std::move(handler);
    UpdateTimer();
}

void TTimer::UpdateTimer()
{
    if (timerId_ != 0) {
        killTimer(timerId_);
        timerId_ = 0;
    }
    if (interval_ <= 0 || !enabled_ || !onTimer_)
        return;
    timerId_ = timerSource(*this, interval_);
    if (timerId_ == 0)
        throw EOutOfResources("Nicht genügend Timer verfügbar");
}

void TTimer::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timerId_ || !onTimer_)
        return;
    onTimer_(this);
}

} // namespace platform
