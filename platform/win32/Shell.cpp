#include "platform/Shell.h"
#include "platform/win32/Win32.h"

#include <shellapi.h>

namespace platform {

// The shell opens the address with the user's browser, on its own.
void ShellOpen(const String& address)
{
    ShellExecuteW(nullptr, L"open", win32::Wide(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

} // namespace platform
