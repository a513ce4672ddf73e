#include "platform/Form.h"
#include "platform/win32/Win32.h"

#include <utility>
#include <vector>

#include "platform/Application.h"
#include "platform/Rules.h"

namespace platform {

namespace {

// A thin frame with a title and only a close button: not resizable, no minimise or maximise button.
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;

// The ids of the program's own entries in a system menu: steps of 16, since the system keeps the
// low four bits of WM_SYSCOMMAND's id for itself, from well below the system's commands (0xF000
// on) up to them.
constexpr UINT kFirstSystemMenuId = 0x0100;
constexpr UINT kSystemMenuIdStep = 0x10;

class FormWindow final : public win32::Window {
public:
    explicit FormWindow(TForm& form) : Window(form) {}
    ~FormWindow() override
    {
        if (Brush != nullptr)
            DeleteObject(Brush);
    }
    HBRUSH Brush = nullptr;
    HWND FirstControl = nullptr;
    HWND LastFocus = nullptr; // the control that had the focus when the form was last deactivated
    bool Shown = false;
    bool CloseOnEscape = false;
    std::vector<TNotifyEvent> SystemMenuItems; // what the program's entries in the system menu run, by id
};

// Whether `lParam` of WM_CONTEXTMENU says that the keyboard asked for the menu (Shift+F10, the
// menu key), not the mouse.
bool FromKeyboard(LPARAM lParam)
{
    return static_cast<short>(LOWORD(lParam)) == -1 && static_cast<short>(HIWORD(lParam)) == -1;
}

FormWindow* FormWindowOf(const TForm* form)
{
    return dynamic_cast<FormWindow*>(form->GetNative());
}

// The outer size of a form whose client area is `width` x `height` layout pixels, at `dpi`.
SIZE OuterSize(HWND window, int width, int height, UINT dpi)
{
    RECT frame{0, 0, win32::Scaled(width, dpi), win32::Scaled(height, dpi)};
    using AdjustFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = reinterpret_cast<AdjustFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    if (adjustForDpi != nullptr)
        adjustForDpi(&frame, style, FALSE, exStyle, dpi);
    else
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// Where the frame that the window has differs from the one the system reckons with for its DPI
// (Wine draws it at the system's DPI throughout), the outer size is corrected by the difference,
// so that the client area has its size.
void KeepClientSize(HWND window, int width, int height, UINT dpi)
{
    RECT client;
    RECT outer;
    GetClientRect(window, &client);
    GetWindowRect(window, &outer);
    const int missingWidth = win32::Scaled(width, dpi) - client.right;
    const int missingHeight = win32::Scaled(height, dpi) - client.bottom;
    if (missingWidth == 0 && missingHeight == 0)
        return;
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + missingWidth, outer.bottom - outer.top + missingHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* form = dynamic_cast<TForm*>(win32::ControlOf(window));
    if (form == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    FormWindow& own = *FormWindowOf(form);
    switch (message) {
    case WM_ACTIVATE:
        // The focus goes back to the control that had it when the form was deactivated (by
        // another window, or by the error box, which disables its owner), not to the form itself.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus != nullptr && IsChild(window, focus) != FALSE)
                own.LastFocus = focus;
        } else if (HIWORD(wParam) == 0) { // not minimised
            HWND target = own.LastFocus != nullptr && IsChild(window, own.LastFocus) != FALSE ? own.LastFocus
                                                                                              : own.FirstControl;
            if (target != nullptr && IsWindowEnabled(target) != FALSE && IsWindowVisible(target) != FALSE)
                SetFocus(target);
        }
        return 0;
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, FormWindowOf(form)->Brush);
        return 1;
    }
    case WM_COMMAND:
        // Escape, which the message loop's dialog handling turns into Cancel.
        if (LOWORD(wParam) == IDCANCEL && lParam == 0) {
            if (FormWindowOf(form)->CloseOnEscape)
                SendMessageW(window, WM_CLOSE, 0, 0);
            return 0;
        }
        if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
            if (auto* button = dynamic_cast<TButton*>(win32::ControlOf(reinterpret_cast<HWND>(lParam))))
                win32::ButtonCommand(*button);
        }
        return 0;
    case WM_SYSCOMMAND: {
        const auto id = static_cast<UINT>(wParam & 0xFFF0);
        if (id < kFirstSystemMenuId || id >= kFirstSystemMenuId + kSystemMenuIdStep * own.SystemMenuItems.size())
            return DefWindowProcW(window, message, wParam, lParam);
        const TNotifyEvent run = own.SystemMenuItems[(id - kFirstSystemMenuId) / kSystemMenuIdStep];
        if (run)
            Guarded([&] { run(form); });
        return 0;
    }
    case WM_CONTEXTMENU:
        // Asked for from the keyboard in a control without a menu of its own (a button, a
        // link), which hands it on to the form: the menu of the form's picture that has one,
        // so that a user of the keyboard reaches it too.
        if (FromKeyboard(lParam)) {
            for (const win32::Window* child : own.Children) {
                const auto* image = dynamic_cast<const TImage*>(&child->Control);
                if (image != nullptr && !image->PopupMenu().empty() && IsWindowVisible(child->Handle) != FALSE) {
                    SendMessageW(child->Handle, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(child->Handle), lParam);
                    return 0;
                }
            }
        }
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_HELP:
        // F1 in the form or in one of its controls.
        if (form->OnHelp)
            form->OnHelp(form);
        return TRUE;
    case WM_CLOSE:
        ShowWindow(window, SW_HIDE);
        if (Application != nullptr && Application->MainForm() == form)
            PostQuitMessage(0);
        return 0;
    case WM_GETDPISCALEDSIZE: {
        // The outer size at the new DPI is the frame around the client area scaled exactly, not
        // the old outer size scaled, which can miss by a pixel or two.
        const SIZE outer = OuterSize(window, form->Width(), form->Height(), static_cast<UINT>(wParam));
        *reinterpret_cast<SIZE*>(lParam) = outer;
        return TRUE;
    }
    case WM_DPICHANGED: {
        // Moves to the size that the system suggests for the new DPI (as answered above), and lays
        // out the controls at that DPI, the labels measured in their new fonts; the pictures take
        // whole device pixels there (Image.cpp).
        own.Dpi = LOWORD(wParam);
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        KeepClientSize(window, form->Width(), form->Height(), own.Dpi);
        win32::LayOutControls(*form);
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        return 0;
    }
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

void win32::RegisterFormClass()
{
    RegisterWindowClass(kFormClass, FormProc, true);
}

TForm::TForm(TComponent* owner) : TControl(owner)
{
    win32::RegisterClasses();
    auto* window = new FormWindow(*this);
    SetNative(window);
    window->Handle = CreateWindowExW(kFormExStyle, win32::kFormClass, L"", kFormStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                     0, 0, nullptr, nullptr, win32::Instance, nullptr);
    win32::Attach(*window);
    window->Dpi = win32::DpiOf(window->Handle);
    window->Brush = CreateSolidBrush(color_);
}

String TForm::Caption() const
{
    return win32::WindowText(win32::HandleOf(this));
}

void TForm::SetCaption(const String& caption)
{
    SetWindowTextW(win32::HandleOf(this), win32::Wide(caption).c_str());
}

void TForm::SetColor(TColor color)
{
    color_ = color;
    FormWindow& window = *FormWindowOf(this);
    if (window.Brush != nullptr)
        DeleteObject(window.Brush);
    window.Brush = CreateSolidBrush(color);
    InvalidateRect(window.Handle, nullptr, TRUE);
}

void TForm::SetClientSize(int width, int height)
{
    width_ = width;
    height_ = height;
    HWND window = win32::HandleOf(this);
    const SIZE outer = OuterSize(window, width, height, win32::DpiOf(window));
    SetWindowPos(window, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::AddSystemMenuItem(const String& caption, TNotifyEvent onClick)
{
    FormWindow& window = *FormWindowOf(this);
    const UINT id = kFirstSystemMenuId + kSystemMenuIdStep * static_cast<UINT>(window.SystemMenuItems.size());
    HMENU menu = GetSystemMenu(window.Handle, FALSE);
    if (menu == nullptr || id >= SC_SIZE)
        return;
    if (window.SystemMenuItems.empty())
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    if (AppendMenuW(menu, MF_STRING, id, win32::Wide(caption).c_str()) != FALSE)
        window.SystemMenuItems.push_back(std::move(onClick));
}

// Tab goes through the controls with WS_TABSTOP in the order of their windows; the listed ones are
// put first, in the given order.
void TForm::SetTabOrder(std::initializer_list<TControl*> controls)
{
    HWND previous = HWND_TOP;
    for (TControl* control : controls) {
        HWND handle = win32::HandleOf(control);
        SetWindowLongPtrW(handle, GWL_STYLE, GetWindowLongPtrW(handle, GWL_STYLE) | WS_TABSTOP);
        SetWindowPos(handle, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (previous == HWND_TOP)
            FormWindowOf(this)->FirstControl = handle;
        previous = handle;
    }
}

// The work area (without the task bar) of the monitor that holds the pointer, else of the one
// that holds the foreground window, else of the primary monitor.
static RECT StartingWorkArea()
{
    POINT pointer{};
    HMONITOR monitor = GetCursorPos(&pointer) != FALSE ? MonitorFromPoint(pointer, MONITOR_DEFAULTTONULL) : nullptr;
    if (monitor == nullptr)
        monitor = MonitorFromWindow(GetForegroundWindow(), MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (monitor == nullptr || GetMonitorInfoW(monitor, &info) == FALSE)
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0);
    return info.rcWork;
}

// Centred on the work area of one monitor (StartingWorkArea), or beside the owner on its
// monitor's work area.
static void ShowForm(FormWindow& window, HWND owner)
{
    if (!window.Shown) {
        window.Shown = true;
        RECT outer;
        GetWindowRect(window.Handle, &outer);
        Point position;
        if (owner != nullptr && IsWindowVisible(owner) != FALSE) {
            MONITORINFO info{};
            info.cbSize = sizeof(info);
            if (GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &info) == FALSE)
                SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0);
            RECT beside;
            GetWindowRect(owner, &beside);
            const RECT& area = info.rcWork;
            position = BesidePosition({area.left, area.top, area.right, area.bottom},
                                      {beside.left, beside.top, beside.right, beside.bottom},
                                      outer.right - outer.left, outer.bottom - outer.top);
        } else {
            const RECT area = StartingWorkArea();
            position = CentredPosition({area.left, area.top, area.right, area.bottom}, outer.right - outer.left,
                                       outer.bottom - outer.top);
        }
        SetWindowPos(window.Handle, nullptr, position.x, position.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(window.Handle, SW_SHOW);
        SetForegroundWindow(window.Handle);
        if (window.FirstControl != nullptr)
            SetFocus(window.FirstControl);
        return;
    }
    ShowWindow(window.Handle, SW_SHOW);
    SetWindowPos(window.Handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(window.Handle);
}

void TForm::SetCloseOnEscape(bool close)
{
    FormWindowOf(this)->CloseOnEscape = close;
}

void TForm::Show()
{
    ShowForm(*FormWindowOf(this), nullptr);
}

void TForm::ShowBeside(const TForm& owner)
{
    ShowForm(*FormWindowOf(this), FormWindowOf(&owner)->Handle);
}

bool TForm::Visible() const
{
    return IsWindowVisible(FormWindowOf(this)->Handle) != FALSE;
}

} // namespace platform
