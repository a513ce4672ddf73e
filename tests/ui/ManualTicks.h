#pragma once

#include <map>

#include <QCoreApplication>
#include <QTimerEvent>

#include "platform/Timer.h"
#include "platform/qt/Widgets.h"

// Ticks by hand, through the timer's own seam: while a ManualTicks lives, every timer asked for is
// granted as a system timer that never comes due within a test, and a timer ticks only when the
// test calls Tick. Tick delivers the event of the timer last granted, as the message loop would:
// a timer switched off since then ignores it, as it ignores a late event of its old timer.
class ManualTicks {
public:
    ManualTicks() : previous_(platform::TTimer::SetTimerSource(&Grant)) {}
    ~ManualTicks() { platform::TTimer::SetTimerSource(previous_); }
    ManualTicks(const ManualTicks&) = delete;
    ManualTicks& operator=(const ManualTicks&) = delete;

    // A timer source for tests that put in their own: grants a timer that never comes due.
    static int Grant(platform::TTimer& timer, int milliseconds)
    {
        constexpr int kDay = 24 * 60 * 60 * 1000;
        const int id = platform::qt::Object(timer)->startTimer(kDay);
        Granted()[&timer] = {id, milliseconds};
        ++grants_;
        return id;
    }

    static void Tick(platform::TTimer& timer)
    {
        const auto granted = Granted().find(&timer);
        if (granted == Granted().end())
            return;
        QTimerEvent event(granted->second.id);
        QCoreApplication::sendEvent(platform::qt::Object(timer), &event);
    }

    // How many timers were granted, and the interval asked for last, in ms.
    static int Grants() { return grants_; }
    static int LastInterval(const platform::TTimer& timer)
    {
        const auto granted = Granted().find(&timer);
        return granted == Granted().end() ? 0 : granted->second.milliseconds;
    }

private:
    struct Record {
        int id = 0;
        int milliseconds = 0;
    };
    static std::map<const platform::TTimer*, Record>& Granted()
    {
        static std::map<const platform::TTimer*, Record> granted;
        return granted;
    }

    platform::TTimer::TimerSource previous_;
    static inline int grants_ = 0;
};
