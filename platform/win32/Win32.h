#pragma once

// The Win32 back end's own header: <windows.h> and what the back end's sources share. Included
// by the back end's sources only.
//
// <windows.h> defines RGB as a macro; the core's RGB (draw/Surface.h) is a function with
// the same meaning (0x00BBGGRR, a COLORREF). The macro goes, so that both headers can be included
// in any order; the back end uses platform::RGB.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#undef RGB

#include <functional>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MaskEdit.h"
#include "platform/Timer.h"

namespace platform::win32 {

// A window that is a control's native part. The back end's window procedures find the control
// through the window's GWLP_USERDATA.
class Window : public Native {
public:
    explicit Window(TControl& control) : Control(control) {}
    ~Window() override;

    TControl& Control;
    HWND Handle = nullptr;
    HFONT Font = nullptr;           // made by the back end for the control's font at the window's DPI
    WNDPROC SystemProc = nullptr;   // for a subclassed system control: its own procedure
    HWND Tooltip = nullptr;
    UINT Dpi = 0;                   // for a form: the DPI it is laid out for (0 until it is made)
    POINT Scrolled{};               // for a form: how far its controls are scrolled, in device pixels
    std::vector<Window*> Children;  // for a form: its controls' windows, in creation order
};

// The native part of a control (null while it has none).
Window* WindowOf(const TControl* control);
HWND HandleOf(const TControl* control);

std::wstring Wide(const String& text);
String Utf8(const std::wstring& text);
String WindowText(HWND window);

// The DPI of a window (of its form, as the form was last told), and a length of the layout (96 dots per inch) in its device pixels.
UINT DpiOf(HWND window);
int Scaled(int length, UINT dpi);

// Makes (again) a control's font for its window's DPI and hands it to the window.
void ApplyFont(Window& window);

// Creates a control's child window in its parent form, at the layout's bounds scaled to the DPI.
HWND CreateChild(Window& window, TControl* parent, const wchar_t* className, const wchar_t* text, DWORD style,
                 DWORD exStyle = 0);
// Puts a system control's window procedure behind `procedure`.
void Subclass(Window& window, WNDPROC procedure);

// Whether the left button's release at `lParam` (of WM_LBUTTONUP) completes a click: it was
// `pressed` over `window` and is released over it. The press is forgotten either way.
bool ClickCompleted(HWND window, LPARAM lParam, bool& pressed);

// The control whose window this is (null for other windows): set by Attach, which CreateChild
// calls, and removed when the control's window goes.
TControl* ControlOf(HWND window);
void Attach(Window& window);

// A button's click, as its form's procedure hears of it (WM_COMMAND).
void ButtonCommand(TButton& button);

// Where a control's window goes in its form: its bounds at the form's DPI, moved by how far the
// form is scrolled.
RECT PlacedBounds(const TControl& control, UINT dpi);
// Moves every control of a form to its bounds at the form's DPI and gives it its font there; labels
// are measured again in that font.
void LayOutControls(TForm& form);
// Sizes a label to its text in its font: the advance width and what the last character reaches
// beyond it (an italic's overhang), at least the laid-out height.
void MeasureLabel(TLabel& label);

// What assistive technology (MSAA) reads of a window beyond its text: its description and, where
// the system's default is not right, its role (ROLE_SYSTEM_*). Ignored where the system offers no
// annotation service.
void Describe(Window& window, const String& description);
// A description made by `describe` each time assistive technology asks for it, until forgotten.
void DescribeOnRequest(Window& window, std::function<String()> describe);
void ForgetDescription(Window& window);
void SetRole(Window& window, long role);
void SetAccessibleName(Window& window, const String& name);

// The colour a control's parent form is filled with, for controls that let it show through.
TColor ParentColour(const TControl& control);

// Registers the back end's window classes, once; each with the arrow cursor, and with the
// program's icon when asked.
void RegisterClasses();
void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, bool withIcon = false);
void RegisterFormClass();
void RegisterLabelClass();
void RegisterImageClass();

extern HINSTANCE Instance;

constexpr const wchar_t* kFormClass = L"ZarnockForm";
constexpr const wchar_t* kLabelClass = L"ZarnockLabel";
constexpr const wchar_t* kImageClass = L"ZarnockImage";
// The window properties of the back end: the control of a window, and the hand as its cursor.
constexpr const wchar_t* kControlProperty = L"ZarnockControl";
constexpr const wchar_t* kHandProperty = L"ZarnockHand";

} // namespace platform::win32
