#include "platform/Application.h"
#include "platform/win32/Win32.h"

#include <commctrl.h>
#include <objbase.h>

#include "model/ErrorText.h"
#include "platform/Form.h"

namespace platform {

struct TApplication::Native {
    bool comStarted = false;
};

void win32::RegisterClasses()
{
    static const bool registered = [] {
        RegisterFormClass();
        RegisterLabelClass();
        RegisterImageClass();
        return true;
    }();
    (void)registered;
}

TApplication::TApplication(int /*argc*/, char** /*argv*/) : TApplication() {}

TApplication::TApplication() : native_(std::make_unique<Native>())
{
    win32::Instance = GetModuleHandleW(nullptr);
    // The annotation service for assistive technology is a COM object.
    native_->comStarted = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    Attach();
}

TApplication::~TApplication()
{
    forms_.clear();
    if (native_->comStarted)
        CoUninitialize();
    Detach();
}

// The icon comes with the window class (resource 1); the system's dialogs are in the user's
// language already; the hints' timing is set with each hint (Control.cpp).
void TApplication::Initialize()
{
    win32::RegisterClasses();
}

void TApplication::SetTitle(const String& title)
{
    title_ = title;
}

// Groups the program's windows in the task bar under this identity.
void TApplication::SetAppId(const String& id)
{
    using SetIdFunction = HRESULT(WINAPI*)(PCWSTR);
    HMODULE shell = LoadLibraryW(L"shell32.dll");
    const auto setId = shell != nullptr ? reinterpret_cast<SetIdFunction>(reinterpret_cast<void*>(
                                              GetProcAddress(shell, "SetCurrentProcessExplicitAppUserModelID")))
                                        : nullptr;
    if (setId != nullptr)
        setId(win32::Wide(id).c_str());
}

// Tab and Shift+Tab move between the controls of the form that the message is for
// (IsDialogMessage). Return on a focused button clicks it, as on the other systems, once however
// long it is held.
int TApplication::Run()
{
    if (TForm* form = MainForm())
        form->Show();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN &&
            dynamic_cast<TButton*>(win32::ControlOf(message.hwnd)) != nullptr) {
            // Held down, the key repeats its press (bit 30: it was down already): one click.
            if ((message.lParam & (1 << 30)) == 0)
                SendMessageW(message.hwnd, BM_CLICK, 0, 0);
            continue;
        }
        HWND root = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
        if (dynamic_cast<TForm*>(win32::ControlOf(root)) != nullptr && IsDialogMessageW(root, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

// MessageBox runs a loop of its own, which dispatches the timers' ticks as well.
void TApplication::ShowException(const std::string& message)
{
    HWND owner = win32::HandleOf(MainForm());
    if (owner != nullptr && IsWindowVisible(owner) == FALSE)
        owner = nullptr;
    MessageBoxW(owner, win32::Wide(ErrorBoxText(message)).c_str(), win32::Wide(title_).c_str(),
                MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

} // namespace platform
