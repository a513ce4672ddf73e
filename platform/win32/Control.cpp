/*
 * Holds what the Windows controls have in common: the link between a TControl and its window, text
 * conversion, scaling, fonts, placing and focus. WindowOf and HandleOf lead from the control to
 * the window, and ControlOf leads back through a window property that Attach sets. CreateChild
 * makes a control's window and enters it in its form's Children, the list that LayOutControls
 * walks to place the controls and give them their fonts. Bounds are stored in layout units of 96
 * DPI and scaled only on their way to Windows, so they can be laid out again at another DPI.
 */
#include "platform/win32/Win32.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>

#include "platform/Rules.h"

namespace platform::win32 {

// Set by TApplication's constructor, which must run before a class is registered or a window made.
HINSTANCE Instance = nullptr;

Window::~Window()
{
    // Leaving the form's list comes first, so that LayOutControls cannot reach a deleted Window.
    if (Control.Owner() != nullptr) {
        if (Window* parent = WindowOf(dynamic_cast<TControl*>(Control.Owner())))
            std::erase(parent->Children, this);
    }
    if (Handle != nullptr) {
        // The window's own procedure takes its last messages (WM_DESTROY, WM_NCDESTROY), so a
        // system control frees what it holds.
        if (SystemProc != nullptr)
            SetWindowLongPtrW(Handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SystemProc));
        // With the property gone, ControlOf gives null for the messages that DestroyWindow sends,
        // and none of them reaches the control being destroyed.
        RemovePropW(Handle, kControlProperty);
        RemovePropW(Handle, kHandProperty);
        DestroyWindow(Handle);
    }
    if (Tooltip != nullptr)
        DestroyWindow(Tooltip);
    // WM_SETFONT does not pass ownership, so the font is deleted here, once the window that drew
    // with it is gone.
    if (Font != nullptr)
        DeleteObject(Font);
}

Window* WindowOf(const TControl* control)
{
    return control != nullptr ? dynamic_cast<Window*>(control->GetNative()) : nullptr;
}

HWND HandleOf(const TControl* control)
{
    const Window* window = WindowOf(control);
    return window != nullptr ? window->Handle : nullptr;
}

// A property of the back end's own name marks its windows: any other window of the thread (a
// message box's button, a tooltip, an input method's window) has none, whatever its user data.
TControl* ControlOf(HWND window)
{
    return window != nullptr ? static_cast<TControl*>(GetPropW(window, kControlProperty)) : nullptr;
}

void Attach(Window& window)
{
    // The pointer is stored as a TControl*, the very type to which ControlOf casts it back.
    SetPropW(window.Handle, kControlProperty, static_cast<HANDLE>(&window.Control));
}

std::wstring Wide(const String& text)
{
    // MultiByteToWideChar treats a length of 0 as an error, hence the early return.
    if (text.empty())
        return {};
    // The first call only measures. With the length given, no terminating null is counted: "ä", 2
    // bytes in UTF-8, gives a size of 1.
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

String Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    String utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

String WindowText(HWND window)
{
    // One character more than the length, for the terminating null; the text is then cut to the
    // count really copied. For "abc" the buffer has 4 characters and ends with 3.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return Utf8(text);
}

// GetDpiForWindow came with Windows 10 1607; where it is missing, the system's DPI serves.
UINT DpiOf(HWND window)
{
    // A DPI recorded by the form goes first, so that the form and its controls scale alike; 0
    // means none is recorded.
    if (const Window* form = WindowOf(ControlOf(GetAncestor(window, GA_ROOT))); form != nullptr && form->Dpi != 0)
        return form->Dpi;
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    // Looked up at run time, because a direct import would keep the program from starting where
    // user32 lacks the function.
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    UINT dpi = 0;
    if (getDpiForWindow != nullptr && window != nullptr)
        dpi = getDpiForWindow(window);
    if (dpi == 0) {
        HDC screen = GetDC(nullptr);
        dpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSY));
        ReleaseDC(nullptr, screen);
    }
    return dpi != 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

int Scaled(int length, UINT dpi)
{
    // MulDiv rounds to the nearest whole number: 15 at 120 DPI is 18.75 and becomes 19.
    return MulDiv(length, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

// A negative height asks for the character height (the em size).
void ApplyFont(Window& window)
{
    const TFont& font = window.Control.Font();
    const UINT dpi = DpiOf(window.Handle);
    const std::wstring face = Wide(WindowsFace(font.Name));
    LOGFONTW logFont{};
    logFont.lfHeight = -Scaled(CharacterHeight(font), dpi);
    logFont.lfWeight = font.Style.Contains(TFontStyle::fsBold) ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = font.Style.Contains(TFontStyle::fsItalic) ? TRUE : FALSE;
    logFont.lfUnderline = font.Style.Contains(TFontStyle::fsUnderline) ? TRUE : FALSE;
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfQuality = DEFAULT_QUALITY;
    // Copies at most 31 characters; the zeroed structure supplies the terminating null.
    face.copy(logFont.lfFaceName, LF_FACESIZE - 1);
    HFONT made = CreateFontIndirectW(&logFont);
    if (made == nullptr)
        return;
    // The window gets the new font before the old one is deleted, so it never holds a deleted
    // handle. Where creation failed above, the old font stays in use.
    SendMessageW(window.Handle, WM_SETFONT, reinterpret_cast<WPARAM>(made), TRUE);
    if (window.Font != nullptr)
        DeleteObject(window.Font);
    window.Font = made;
}

// The caller sets the control's native part first: SetFont below finds the window through it and
// would otherwise only store the font. The window starts with no size and gets its place from
// SetBounds or LayOutControls.
HWND CreateChild(Window& window, TControl* parent, const wchar_t* className, const wchar_t* text, DWORD style,
                 DWORD exStyle)
{
    RegisterClasses();
    Window* form = WindowOf(parent);
    window.Handle = CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                                    form != nullptr ? form->Handle : nullptr, nullptr, Instance, nullptr);
    // Messages sent during CreateWindowExW come before this mark, so ControlOf gives null for
    // them.
    Attach(window);
    if (form != nullptr) {
        form->Children.push_back(&window);
        // A control takes its form's font until the layout gives it its own.
        window.Control.SetFont(form->Control.Font());
    }
    return window.Handle;
}

void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, bool withIcon)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = Instance;
    if (withIcon) {
        windowClass.hIcon = LoadIconW(Instance, MAKEINTRESOURCEW(1));
        // The small icon is loaded at its own size, as LoadIconW gives the large one.
        windowClass.hIconSm = static_cast<HICON>(LoadImageW(Instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                            GetSystemMetrics(SM_CXSMICON),
                                                            GetSystemMetrics(SM_CYSMICON), 0));
    }
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

// Call it once for a window: a second call would store the first replacement as SystemProc, and
// the destructor would then restore that instead of the system's procedure.
void Subclass(Window& window, WNDPROC procedure)
{
    window.SystemProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window.Handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

bool ClickCompleted(HWND window, LPARAM lParam, bool& pressed)
{
    RECT client;
    GetClientRect(window, &client);
    // The coordinates are signed: a release just left of the window arrives as 0xFFFF, which must
    // be read as -1 and not as 65535.
    const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    const bool completed = pressed && PtInRect(&client, at) != FALSE;
    // A release ends the press wherever it happens, so the next click needs a new press.
    pressed = false;
    return completed;
}

TColor ParentColour(const TControl& control)
{
    const auto* form = dynamic_cast<const TForm*>(control.Owner());
    // White where the owner is not a form.
    return form != nullptr ? form->Color() : TColor{0xFFFFFF};
}

RECT PlacedBounds(const TControl& control, UINT dpi)
{
    const Window* form = WindowOf(dynamic_cast<const TControl*>(control.Owner()));
    const POINT scrolled = form != nullptr ? form->Scrolled : POINT{};
    // The scrolling is in device pixels already and is taken off after scaling. Width and height
    // are scaled apart from the position, so equal controls stay equally large: left 10 and width
    // 15 at 120 DPI give 13 and 19, a right edge of 32, where scaling 25 directly would give 31.
    const int left = Scaled(control.Left(), dpi) - scrolled.x;
    const int top = Scaled(control.Top(), dpi) - scrolled.y;
    return {left, top, left + Scaled(control.Width(), dpi), top + Scaled(control.Height(), dpi)};
}

void LayOutControls(TForm& form)
{
    Window* formWindow = WindowOf(&form);
    if (formWindow == nullptr)
        return;
    const UINT dpi = DpiOf(formWindow->Handle);
    for (Window* child : formWindow->Children) {
        const RECT bounds = PlacedBounds(child->Control, dpi);
        MoveWindow(child->Handle, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                   TRUE);
        ApplyFont(*child);
        // Labels are measured last, when they have the font for this DPI.
        if (auto* label = dynamic_cast<TLabel*>(&child->Control))
            MeasureLabel(*label);
    }
}

} // namespace platform::win32

namespace platform {

using win32::WindowOf;

void TControl::SetBounds(int left, int top, int width, int height)
{
    // The layout values are kept unscaled, even without a window, so that rounding does not add up
    // over repeated layouts.
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (win32::Window* window = WindowOf(this)) {
        const RECT bounds = win32::PlacedBounds(*this, win32::DpiOf(window->Handle));
        MoveWindow(window->Handle, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                   TRUE);
    }
}

void TControl::SetFont(const TFont& font)
{
    font_ = font;
    if (win32::Window* window = WindowOf(this))
        win32::ApplyFont(*window);
}

// The hint: a tooltip that shows after the pointer rested kHintPause and stays kHintShowTime.
void TControl::SetHint(const String& hint)
{
    win32::Window* window = WindowOf(this);
    if (window == nullptr || window->Handle == nullptr)
        return;
    // The tooltip window is made with the first hint and reused; the Window's destructor destroys
    // it.
    if (window->Tooltip == nullptr) {
        window->Tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                          GetParent(window->Handle), nullptr, win32::Instance, nullptr);
        SendMessageW(window->Tooltip, TTM_SETDELAYTIME, TTDT_INITIAL, kHintPause);
        SendMessageW(window->Tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, kHintShowTime);
    }
    std::wstring text = win32::Wide(hint);
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // TTF_IDISHWND says that uId is a window handle; TTF_SUBCLASS lets the tooltip watch that
    // window's mouse messages by itself.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(window->Handle);
    tool.uId = reinterpret_cast<UINT_PTR>(window->Handle);
    tool.lpszText = text.data();
    // Removing the tool before adding it replaces an earlier hint; on the first call there is
    // nothing to remove. Both messages identify the tool by hwnd and uId.
    SendMessageW(window->Tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(window->Tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TControl::SetCursor(TCursor cursor)
{
    // The back end's own controls (labels) read it back when the pointer is over them.
    win32::Window* window = WindowOf(this);
    if (window == nullptr)
        return;
    // The property's presence is the whole signal; the 1 merely makes it differ from null.
    if (cursor == TCursor::HandPoint)
        SetPropW(window->Handle, win32::kHandProperty, reinterpret_cast<HANDLE>(1));
    else
        RemovePropW(window->Handle, win32::kHandProperty);
}

// Assistive technology reads a window's name from its text; the controls whose text is not their
// name (pictures) carry the name as their text.
void TControl::SetAccessibleName(const String& name)
{
    win32::Window* window = WindowOf(this);
    if (window == nullptr)
        return;
    // An entry's window text is what it holds, so its name goes to assistive technology alone;
    // other controls are named by their window text, as MSAA reads it.
    wchar_t className[16] = {};
    GetClassNameW(window->Handle, className, static_cast<int>(std::size(className)));
    // Class names ignore case in Windows, so this comparison does too (the TRUE).
    if (CompareStringOrdinal(className, -1, L"Edit", -1, TRUE) == CSTR_EQUAL)
        win32::SetAccessibleName(*window, name);
    else
        SetWindowTextW(window->Handle, win32::Wide(name).c_str());
}

void TControl::SetAccessibleDescription(const String& description)
{
    if (win32::Window* window = WindowOf(this))
        win32::Describe(*window, description);
}

// Windows leaves a window without any focus when the control that had it is disabled or hidden,
// and Tab then reaches nothing: the focus moves on to the next control in tab order first.
static void HandOnFocus(HWND control)
{
    // Only a control that has the focus itself hands it on; otherwise the user's place in the form
    // stays untouched.
    if (GetFocus() != control)
        return;
    HWND next = GetNextDlgTabItem(GetAncestor(control, GA_ROOT), control, FALSE);
    // Where no other control can take the focus, the search ends at null or at the control itself,
    // and the focus is left alone.
    if (next != nullptr && next != control)
        SetFocus(next);
}

void TControl::SetVisible(bool visible)
{
    win32::Window* window = WindowOf(this);
    if (window == nullptr)
        return;
    // Must precede the hiding: afterwards the control may have lost the focus already, and
    // HandOnFocus would do nothing.
    if (!visible)
        HandOnFocus(window->Handle);
    // SW_SHOWNA shows the control without activating it.
    ShowWindow(window->Handle, visible ? SW_SHOWNA : SW_HIDE);
}

void TControl::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    win32::Window* window = WindowOf(this);
    if (window == nullptr)
        return;
    // As with hiding, the focus moves while the control still has it.
    if (!enabled)
        HandOnFocus(window->Handle);
    EnableWindow(window->Handle, enabled ? TRUE : FALSE);
}

bool TControl::Focused() const
{
    const win32::Window* window = WindowOf(this);
    // Without the check of the handle, a control with no window would count as focused whenever
    // GetFocus returns null, as it does while another program has the keyboard.
    return window != nullptr && window->Handle != nullptr && GetFocus() == window->Handle;
}

void TControl::Focus()
{
    if (win32::Window* window = WindowOf(this))
        ::SetFocus(window->Handle);
}

} // namespace platform
