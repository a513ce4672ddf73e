#include "platform/win32/Win32.h"

#include <climits>
#include <string>
#include <string_view>

#include "model/LoadEntry.h"

namespace platform {

namespace {

class EditWindow final : public win32::Window {
public:
    using Window::Window;
    bool Pressed = false;
    bool MouseFocus = false; // the focus is coming by a click
    bool HadFocus = false;
};

EditWindow* EditWindowOf(HWND handle)
{
    auto* edit = dynamic_cast<TMaskEdit*>(win32::ControlOf(handle));
    return edit != nullptr ? dynamic_cast<EditWindow*>(edit->GetNative()) : nullptr;
}

// The system's procedure of edit controls, for messages that come when the window is no longer
// (or not yet) the control's.
WNDPROC EditClassProc()
{
    static const WNDPROC procedure = [] {
        WNDCLASSEXW info{};
        info.cbSize = sizeof(info);
        return GetClassInfoExW(nullptr, L"EDIT", &info) != FALSE ? info.lpfnWndProc : nullptr;
    }();
    return procedure;
}

// Pastes the clipboard's text as a single-line entry keeps it: its first line, up to the first
// line feed or carriage return, in place of the selection (one step that Undo takes back). The
// system's edit control would keep what follows a lone carriage return, and the conversion would
// refuse the text.
void PasteFirstLine(HWND handle)
{
    if ((GetWindowLongW(handle, GWL_STYLE) & ES_READONLY) != 0 || OpenClipboard(handle) == FALSE)
        return;
    std::wstring line;
    bool found = false;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT); data != nullptr) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data)); text != nullptr) {
            line = LoadEntry::PastedLine(std::wstring_view(text));
            found = true;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    if (found)
        SendMessageW(handle, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line.c_str()));
}

// The edit control's messages: each typed character (WM_CHAR: printable characters and the
// control characters of Backspace, Return, Escape and Ctrl+letter) passes OnKeyPress first; a
// character set to 0 never reaches the control. The control acts on Ctrl+C, Ctrl+V, Ctrl+X and
// Ctrl+Z through their control characters, so a filter that drops those drops these keys, as on
// the other systems. Shift+Insert and the context menu paste without typing: unfiltered, but only
// the first line of the text (the system's control pastes Shift+Insert itself, without WM_PASTE).
// A completed left click runs OnClick.
LRESULT CALLBACK EditProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    EditWindow* window = EditWindowOf(handle);
    if (window == nullptr) {
        const WNDPROC system = EditClassProc();
        return system != nullptr ? CallWindowProcW(system, handle, message, wParam, lParam)
                                 : DefWindowProcW(handle, message, wParam, lParam);
    }
    auto& edit = static_cast<TMaskEdit&>(window->Control);
    const WNDPROC system = window->SystemProc;
    switch (message) {
    case WM_CHAR: {
        auto key = static_cast<char16_t>(wParam);
        if (edit.OnKeyPress)
            edit.OnKeyPress(&edit, key);
        if (key == 0)
            return 0;
        return CallWindowProcW(system, handle, message, static_cast<WPARAM>(key), lParam);
    }
    case WM_PASTE:
        PasteFirstLine(handle);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_INSERT && (GetKeyState(VK_SHIFT) & 0x8000) != 0 && (GetKeyState(VK_CONTROL) & 0x8000) == 0 &&
            (GetKeyState(VK_MENU) & 0x8000) == 0) {
            PasteFirstLine(handle);
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
        window->Pressed = true;
        window->MouseFocus = GetFocus() != handle;
        break;
    case WM_LBUTTONUP: {
        const LRESULT result = CallWindowProcW(system, handle, message, wParam, lParam);
        if (win32::ClickCompleted(handle, lParam, window->Pressed) && edit.OnClick)
            edit.OnClick(&edit);
        return result;
    }
    case WM_SETFOCUS: {
        // The whole text is selected when the focus comes other than by the mouse or by the
        // window coming back.
        const LRESULT result = CallWindowProcW(system, handle, message, wParam, lParam);
        const bool mouse = window->MouseFocus || (GetKeyState(VK_LBUTTON) & 0x8000) != 0;
        const bool comingBack = window->HadFocus && wParam == 0;
        window->HadFocus = true;
        window->MouseFocus = false;
        if (!mouse && !comingBack)
            SendMessageW(handle, EM_SETSEL, 0, -1);
        return result;
    }
    default:
        break;
    }
    return CallWindowProcW(system, handle, message, wParam, lParam);
}

} // namespace

// No length limit: the edit control's default would cut pasted text at 32767 characters.
TMaskEdit::TMaskEdit(TControl* parent) : TControl(parent)
{
    auto* window = new EditWindow(*this);
    SetNative(window);
    win32::CreateChild(*window, parent, L"EDIT", L"", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
    SendMessageW(window->Handle, EM_SETLIMITTEXT, static_cast<WPARAM>(INT_MAX - 1), 0);
    win32::Subclass(*window, EditProc);
}

String TMaskEdit::Text() const
{
    return win32::WindowText(win32::HandleOf(this));
}

void TMaskEdit::SetText(const String& text)
{
    SetWindowTextW(win32::HandleOf(this), win32::Wide(text).c_str());
}

void TMaskEdit::SelectAll()
{
    SendMessageW(win32::HandleOf(this), EM_SETSEL, 0, -1);
}

} // namespace platform
