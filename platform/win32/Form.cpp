#include "platform/Form.h"
#include "platform/win32/Win32.h"

#include <algorithm>
#include <cstdlib>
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
    bool Scrollable = false;
    UINT ScreenDpi = 0; // the DPI of its monitor; a form of fixed size may be laid out for less (Fit)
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

// A scrollable form is never made smaller than this by its frame (layout pixels), nor than its
// client size; a click on a scroll bar's arrow scrolls this far, a notch of the wheel three times.
constexpr int kSmallestWidth = 240;
constexpr int kSmallestHeight = 120;
constexpr int kScrollStep = 20;

// The thickness of the vertical and the horizontal scroll bar at a DPI.
SIZE ScrollBarSize(UINT dpi)
{
    using MetricsFunction = int(WINAPI*)(int, UINT);
    static const auto metricsForDpi = reinterpret_cast<MetricsFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
    if (metricsForDpi != nullptr)
        return {metricsForDpi(SM_CXVSCROLL, dpi), metricsForDpi(SM_CYHSCROLL, dpi)};
    return {GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL)};
}

Rect ToRect(const RECT& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// The work area of the monitor that holds a window (the nearest one).
RECT WorkAreaOf(HWND window)
{
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info) == FALSE)
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0);
    return info.rcWork;
}

// Moves the controls of a scrollable form to a new scrolling, and the pixels already drawn with them.
void ScrollTo(FormWindow& own, POINT scrolled)
{
    const int dx = own.Scrolled.x - scrolled.x;
    const int dy = own.Scrolled.y - scrolled.y;
    if (dx == 0 && dy == 0)
        return;
    own.Scrolled = scrolled;
    ScrollWindowEx(own.Handle, dx, dy, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}

// The scroll bars' ranges: the client size at the form's DPI, and as the page what the window
// shows of it. The system shows a bar only where the page is smaller than the range (and sends
// WM_SIZE again as the client area changes with it). The view is the client area with the bars
// shown now (their style bits) given back, and the bars it needs follow NeededScrollBars, so that
// bars once shown do not keep themselves needed.
void UpdateScrollBars(FormWindow& own, const TForm& form)
{
    if (!own.Scrollable)
        return;
    RECT client;
    GetClientRect(own.Handle, &client);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(own.Handle, GWL_STYLE));
    const SIZE bars = ScrollBarSize(own.Dpi);
    const int viewWidth = client.right + ((style & WS_VSCROLL) != 0 ? bars.cx : 0);
    const int viewHeight = client.bottom + ((style & WS_HSCROLL) != 0 ? bars.cy : 0);
    const int fullWidth = win32::Scaled(form.Width(), own.Dpi);
    const int fullHeight = win32::Scaled(form.Height(), own.Dpi);
    const ScrollBars needed = NeededScrollBars(viewWidth, viewHeight, fullWidth, fullHeight, bars.cx, bars.cy);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMax = fullWidth - 1;
    info.nPage = static_cast<UINT>(std::max(0, viewWidth - (needed.vertical ? static_cast<int>(bars.cx) : 0)));
    SetScrollInfo(own.Handle, SB_HORZ, &info, TRUE);
    info.nMax = fullHeight - 1;
    info.nPage = static_cast<UINT>(std::max(0, viewHeight - (needed.horizontal ? static_cast<int>(bars.cy) : 0)));
    SetScrollInfo(own.Handle, SB_VERT, &info, TRUE);
    ScrollTo(own, {GetScrollPos(own.Handle, SB_HORZ), GetScrollPos(own.Handle, SB_VERT)});
}

// The position a scroll bar's request (WM_HSCROLL, WM_VSCROLL) or a turn of the wheel asks for,
// kept within the bar's range; `step` for an arrow.
int ScrollRequest(HWND window, int bar, WORD request, int step)
{
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    GetScrollInfo(window, bar, &info);
    int position = info.nPos;
    switch (request) {
    case SB_LINEUP: position -= step; break;
    case SB_LINEDOWN: position += step; break;
    case SB_PAGEUP: position -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: position += static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_TOP: position = info.nMin; break;
    case SB_BOTTOM: position = info.nMax; break;
    default: break;
    }
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(window, bar, &info, TRUE);
    return GetScrollPos(window, bar);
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
    case WM_SIZE:
        UpdateScrollBars(own, *form);
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL: {
        if (!own.Scrollable || lParam != 0)
            return DefWindowProcW(window, message, wParam, lParam);
        const bool across = message == WM_HSCROLL;
        const int position = ScrollRequest(window, across ? SB_HORZ : SB_VERT, LOWORD(wParam),
                                           win32::Scaled(kScrollStep, own.Dpi));
        ScrollTo(own, across ? POINT{position, own.Scrolled.y} : POINT{own.Scrolled.x, position});
        return 0;
    }
    case WM_MOUSEWHEEL: {
        if (!own.Scrollable)
            return DefWindowProcW(window, message, wParam, lParam);
        const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
        const int step = win32::Scaled(kScrollStep, own.Dpi);
        for (int i = 0; i < std::abs(notches); ++i)
            for (int line = 0; line < 3; ++line)
                ScrollRequest(window, SB_VERT, notches > 0 ? SB_LINEUP : SB_LINEDOWN, step);
        ScrollTo(own, {own.Scrolled.x, GetScrollPos(window, SB_VERT)});
        return 0;
    }
    case WM_GETMINMAXINFO: {
        if (!own.Scrollable)
            return DefWindowProcW(window, message, wParam, lParam);
        // Up to the client size and room for the scroll bars, which a window cut one way may need.
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        const SIZE full = OuterSize(window, form->Width(), form->Height(), own.Dpi);
        const SIZE bars = ScrollBarSize(own.Dpi);
        const SIZE smallest = OuterSize(window, std::min(form->Width(), kSmallestWidth),
                                        std::min(form->Height(), kSmallestHeight), own.Dpi);
        limits->ptMaxTrackSize = {full.cx + bars.cx, full.cy + bars.cy};
        limits->ptMinTrackSize = {smallest.cx, smallest.cy};
        return 0;
    }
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
        own.ScreenDpi = own.Dpi;
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        if (!own.Scrollable)
            KeepClientSize(window, form->Width(), form->Height(), own.Dpi);
        own.Scrolled = {};
        win32::LayOutControls(*form);
        UpdateScrollBars(own, *form);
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
    window->ScreenDpi = window->Dpi;
    window->Brush = CreateSolidBrush(color_);
}

// A frame that can be resized, and the scroll bars, which the system shows only where needed.
void TForm::SetScrollable(bool scrollable)
{
    FormWindow& window = *FormWindowOf(this);
    window.Scrollable = scrollable;
    constexpr DWORD kScrolling = WS_THICKFRAME | WS_HSCROLL | WS_VSCROLL;
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window.Handle, GWL_STYLE));
    SetWindowLongPtrW(window.Handle, GWL_STYLE, static_cast<LONG_PTR>(scrollable ? style | kScrolling : style & ~kScrolling));
    const SIZE outer = OuterSize(window.Handle, width_, height_, window.Dpi);
    SetWindowPos(window.Handle, nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    UpdateScrollBars(window, *this);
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
void TForm::SetTabOrder(const std::vector<TControl*>& controls)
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

// A form of fixed size is laid out for the largest DPI, up to its monitor's, at which it fits the
// work area with its frame (FittingScale).
static void Fit(FormWindow& window, TForm& form, const RECT& area)
{
    if (window.Scrollable)
        return;
    const SIZE outer = OuterSize(window.Handle, form.Width(), form.Height(), window.ScreenDpi);
    const int frameWidth = outer.cx - win32::Scaled(form.Width(), window.ScreenDpi);
    const int frameHeight = outer.cy - win32::Scaled(form.Height(), window.ScreenDpi);
    const double scale = FittingScale(ToRect(area), form.Width(), form.Height(), frameWidth, frameHeight,
                                      window.ScreenDpi / 96.0);
    const UINT dpi = std::min(window.ScreenDpi, static_cast<UINT>(std::max(1, ScaleDpi(scale))));
    if (dpi == window.Dpi)
        return;
    window.Dpi = dpi;
    const SIZE fitted = OuterSize(window.Handle, form.Width(), form.Height(), dpi);
    SetWindowPos(window.Handle, nullptr, 0, 0, fitted.cx, fitted.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    KeepClientSize(window.Handle, form.Width(), form.Height(), dpi);
    win32::LayOutControls(form);
}

// Centred on the work area of one monitor (StartingWorkArea), or beside the owner on its
// monitor's work area; a form of fixed size at the scale that fits it, a scrollable one cut to it.
static void ShowForm(FormWindow& window, HWND owner)
{
    if (!window.Shown) {
        window.Shown = true;
        auto& form = dynamic_cast<TForm&>(window.Control);
        const bool beside = owner != nullptr && IsWindowVisible(owner) != FALSE;
        const RECT area = beside ? WorkAreaOf(owner) : StartingWorkArea();
        Fit(window, form, area);
        RECT outer;
        GetWindowRect(window.Handle, &outer);
        const SIZE bars = ScrollBarSize(window.Dpi);
        Rect placed;
        if (beside) {
            RECT ownerFrame;
            GetWindowRect(owner, &ownerFrame);
            if (window.Scrollable) {
                const SIZE full = OuterSize(window.Handle, form.Width(), form.Height(), window.Dpi);
                placed = BesideFrame(ToRect(area), ToRect(ownerFrame), full.cx, full.cy, bars.cx, bars.cy);
            } else {
                const Point position = BesidePosition(ToRect(area), ToRect(ownerFrame), outer.right - outer.left,
                                                      outer.bottom - outer.top);
                placed = {position.x, position.y, position.x + outer.right - outer.left,
                          position.y + outer.bottom - outer.top};
            }
        } else {
            Extent extent{outer.right - outer.left, outer.bottom - outer.top};
            if (window.Scrollable)
                extent = ScrollableExtent(ToRect(area), extent.width, extent.height, bars.cx, bars.cy);
            const Point position = KeptInside(ToRect(area), CentredPosition(ToRect(area), extent.width, extent.height),
                                              extent.width, extent.height);
            placed = {position.x, position.y, position.x + extent.width, position.y + extent.height};
        }
        SetWindowPos(window.Handle, nullptr, placed.left, placed.top, placed.Width(), placed.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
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
