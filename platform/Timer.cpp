/*
 * Gives a component a periodic callback through at most one current system timer. The setters
 * store their value and leave it to UpdateTimer to replace that timer. Tick passes a tick on to
 * the handler only if its id is the current one.
 */
#include "platform/Timer.h"

#include "model/Exceptions.h"
#include "platform/Backend.h"

namespace platform {

namespace {

TTimer::TimerSource timerSource = nullptr;

} // namespace

TTimer::TTimer(TComponent* owner) : TComponent(owner)
{
    SetNative(backend::NewTimer(*this));
}

TTimer::~TTimer()
{
    StopSystemTimer();
}

TTimer::TimerSource TTimer::SetTimerSource(TimerSource source)
{
    const TimerSource previous = timerSource;
    timerSource = source;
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
    // With no check for an unchanged handler, setting one on a running timer starts its interval
    // afresh.
    UpdateTimer();
}

void TTimer::StopSystemTimer()
{
    if (timerId_ != 0)
        backend::StopTimer(*this, timerId_);
    // With the id at 0, a second stop does nothing and Tick drops late ticks.
    timerId_ = 0;
}

void TTimer::UpdateTimer()
{
    StopSystemTimer();
    if (interval_ <= 0 || !enabled_ || !onTimer_)
        return;
    timerId_ = timerSource != nullptr ? timerSource(*this, interval_) : backend::StartTimer(*this, interval_);
    if (timerId_ == 0)
        throw EOutOfResources("Nicht genügend Timer verfügbar");
}

void TTimer::Tick(int id)
{
    if (id == 0 || id != timerId_ || !onTimer_)
        return;
    onTimer_(this);
}

} // namespace platform
