#include "platform/Timer.h"
#include "platform/win32/Win32.h"

#include <map>

#include "platform/Backend.h"

namespace platform {

namespace {

// The timers by the id the system gave them; the system calls TimerProc with that id from the
// message loop (also from a message box's).
std::map<UINT_PTR, TTimer*>& Running()
{
    static std::map<UINT_PTR, TTimer*> running;
    return running;
}

void CALLBACK TimerProc(HWND /*window*/, UINT /*message*/, UINT_PTR id, DWORD /*time*/)
{
    const auto found = Running().find(id);
    if (found != Running().end())
        found->second->Tick(static_cast<int>(id));
}

} // namespace

Native* backend::NewTimer(TTimer& /*timer*/)
{
    return nullptr;
}

int backend::StartTimer(TTimer& timer, int milliseconds)
{
    const UINT_PTR id = SetTimer(nullptr, 0, static_cast<UINT>(milliseconds), TimerProc);
    if (id == 0)
        return 0;
    Running()[id] = &timer;
    return static_cast<int>(id);
}

void backend::StopTimer(TTimer& /*timer*/, int id)
{
    KillTimer(nullptr, static_cast<UINT_PTR>(id));
    Running().erase(static_cast<UINT_PTR>(id));
}

} // namespace platform
