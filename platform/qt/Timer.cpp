#include "platform/Timer.h"

#include <QTimerEvent>

#include "platform/Backend.h"
#include "platform/qt/Widgets.h"

namespace platform {

void qt::TimerObject::timerEvent(QTimerEvent* event)
{
    Timer.Tick(event->timerId());
}

// The timer's Qt object is a child of its owner's, where the owner has one.
Native* backend::NewTimer(TTimer& timer)
{
    return new qt::TimerObject(timer, timer.Owner() != nullptr ? qt::Object(*timer.Owner()) : nullptr);
}

// Ticks use Qt::PreciseTimer: Qt's default coarse timers drift by up to 5 %.
int backend::StartTimer(TTimer& timer, int milliseconds)
{
    return qt::Object(timer)->startTimer(milliseconds, Qt::PreciseTimer);
}

void backend::StopTimer(TTimer& timer, int id)
{
    qt::Object(timer)->killTimer(id);
}

} // namespace platform
