#include "platform/Form.h"
#include "platform/win32/Win32.h"

#include <algorithm>

#include "platform/Application.h"

namespace platform {

namespace {

// A thin frame with a title and only a close button: not resizable, no minimise or maximise button.
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;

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
    bool Shown = false;
};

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

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* form = dynamic_cast<TForm*>(win32::ControlOf(window));
    if (form == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, FormWindowOf(form)->Brush);
        return 1;
    }
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
            if (auto* button = dynamic_cast<TButton*>(win32::ControlOf(reinterpret_cast<HWND>(lParam))))
                win32::ButtonCommand(*button);
        }
        return 0;
    case WM_CLOSE:
        ShowWindow(window, SW_HIDE);
        if (Application != nullptr && Application->MainForm() == form)
            PostQuitMessage(0);
        return 0;
    case WM_DPICHANGED: {
        // Moves to the size that the system suggests for the new DPI, and lays out the controls
        // at that DPI; the pictures take whole device pixels there (Image.cpp).
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        win32::LayOutControls(*form);
        InvalidateRect(window, nullptr, TRUE);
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
    SetWindowLongPtrW(window->Handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<TControl*>(this)));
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

// Centred on the desktop (all screens): half the free room, remainders dropped, at least 0 from
// the desktop's edge.
void TForm::Show()
{
    FormWindow& window = *FormWindowOf(this);
    if (!window.Shown) {
        window.Shown = true;
        RECT outer;
        GetWindowRect(window.Handle, &outer);
        const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
        const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
        const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
        const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
        const int x = left + std::max(0L, (width - (outer.right - outer.left)) / 2);
        const int y = top + std::max(0L, (height - (outer.bottom - outer.top)) / 2);
        SetWindowPos(window.Handle, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(window.Handle, SW_SHOW);
        SetForegroundWindow(window.Handle);
        if (window.FirstControl != nullptr)
            SetFocus(window.FirstControl);
        return;
    }
    ShowWindow(window.Handle, SW_SHOW);
}

} // namespace platform
