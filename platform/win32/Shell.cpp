#include "platform/Shell.h"
#include "platform/win32/Win32.h"

#include <shellapi.h>

#include "platform/Application.h"
#include "platform/Form.h"

namespace platform {

// The shell opens the address with the user's browser, on its own; the main form owns what the
// shell shows on the way (a choice of program, an error). Where the shell cannot open it (no
// browser, a policy), a box says so and shows the address, to be typed or copied (Ctrl+C) by hand.
void ShellOpen(const String& address)
{
    HWND owner = Application != nullptr ? win32::HandleOf(Application->MainForm()) : nullptr;
    const std::wstring wide = win32::Wide(address);
    const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(owner, L"open", wide.c_str(), nullptr, nullptr,
                                                                SW_SHOWNORMAL));
    if (result > 32)
        return;
    const std::wstring text = L"Die Seite lässt sich nicht im Web-Browser öffnen. Ihre Adresse lautet:\n\n" + wide;
    const std::wstring caption = win32::Wide(Application != nullptr ? Application->Title() : String());
    MessageBoxW(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONWARNING);
}

} // namespace platform
