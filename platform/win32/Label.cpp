#include "platform/win32/Win32.h"

#include <algorithm>

#include <oleacc.h>

namespace platform {

namespace {

class LabelWindow final : public win32::Window {
public:
    using Window::Window;
    TColor TextColour = 0;
    bool Hovered = false;
    bool Pressed = false;
    bool RoleSet = false;
    bool Wrap = false; // keeps its laid-out bounds and breaks the text in them
};

LabelWindow* LabelWindowOf(const TLabel* label)
{
    return dynamic_cast<LabelWindow*>(label->GetNative());
}

// The label's messages: painted text on the form's colour; the pointer's coming and going
// (TrackMouseEvent) for OnMouseEnter and OnMouseLeave; a left click pressed and released over it
// for OnClick.
LRESULT CALLBACK LabelProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* label = dynamic_cast<TLabel*>(win32::ControlOf(handle));
    if (label == nullptr)
        return DefWindowProcW(handle, message, wParam, lParam);
    LabelWindow& window = *LabelWindowOf(label);
    switch (message) {
    case WM_PAINT: {
        if (!window.RoleSet) {
            // By the first paint the layout has bound the events: a label that reacts to clicks
            // is a link, any other one text (the system takes a window of our own class for a
            // bare client area otherwise).
            window.RoleSet = true;
            win32::SetRole(window, label->OnClick ? ROLE_SYSTEM_LINK : ROLE_SYSTEM_STATICTEXT);
        }
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(handle, &paint);
        RECT client;
        GetClientRect(handle, &client);
        HBRUSH background = CreateSolidBrush(win32::ParentColour(*label));
        FillRect(dc, &client, background);
        DeleteObject(background);
        const HGDIOBJ previous = SelectObject(dc, window.Font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, window.TextColour);
        const std::wstring text = win32::Wide(label->Caption());
        const UINT lines = window.Wrap ? DT_WORDBREAK : DT_SINGLELINE;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &client, DT_LEFT | DT_TOP | lines | DT_NOPREFIX);
        SelectObject(dc, previous);
        if (GetFocus() == handle) {
            // Around the text, in its colour.
            HBRUSH frame = CreateSolidBrush(window.TextColour);
            FrameRect(dc, &client, frame);
            DeleteObject(frame);
        }
        EndPaint(handle, &paint);
        return 0;
    }
    case WM_SETCURSOR:
        if (GetPropW(handle, win32::kHandProperty) != nullptr) {
            SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND)));
            return TRUE;
        }
        break;
    case WM_MOUSEMOVE:
        if (!window.Hovered) {
            window.Hovered = true;
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, handle, 0};
            TrackMouseEvent(&track);
            if (label->OnMouseEnter)
                label->OnMouseEnter(label);
        }
        return 0;
    case WM_MOUSELEAVE:
        window.Hovered = false;
        if (label->OnMouseLeave)
            label->OnMouseLeave(label);
        return 0;
    case WM_LBUTTONDOWN:
        window.Pressed = true;
        SetCapture(handle);
        return 0;
    case WM_LBUTTONUP: {
        ReleaseCapture();
        if (win32::ClickCompleted(handle, lParam, window.Pressed) && label->OnClick)
            label->OnClick(label);
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(handle, nullptr, TRUE);
        return 0;
    case WM_KEYDOWN:
        // A link that has the focus (by Tab) opens with Return, keypad Enter or Space, once
        // however long the key is held.
        if ((wParam == VK_RETURN || wParam == VK_SPACE) && (lParam & (1 << 30)) == 0 && label->OnClick) {
            label->OnClick(label);
            return 0;
        }
        break;
    case WM_GETDLGCODE: {
        // Return comes to the link instead of the dialog's keyboard handling; Tab stays with it.
        const auto* keyMessage = reinterpret_cast<const MSG*>(lParam);
        if (keyMessage != nullptr && keyMessage->message == WM_KEYDOWN && keyMessage->wParam == VK_RETURN)
            return DLGC_WANTMESSAGE;
        return DLGC_STATIC;
    }
    default:
        break;
    }
    return DefWindowProcW(handle, message, wParam, lParam);
}

} // namespace

void win32::MeasureLabel(TLabel& label)
{
    LabelWindow& window = *LabelWindowOf(&label);
    if (window.Wrap)
        return;
    const std::wstring text = win32::Wide(label.Caption());
    HDC dc = GetDC(window.Handle);
    const HGDIOBJ previous = SelectObject(dc, window.Font);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    // A negative C width: the glyph reaches past its advance (TrueType faces only).
    ABC last{};
    if (!text.empty() && GetCharABCWidthsW(dc, text.back(), text.back(), &last) != FALSE && last.abcC < 0)
        extent.cx -= last.abcC;
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(window.Handle, dc);
    const UINT dpi = win32::DpiOf(window.Handle);
    const int height = std::max(win32::Scaled(label.Height(), dpi), static_cast<int>(metrics.tmHeight));
    SetWindowPos(window.Handle, nullptr, 0, 0, extent.cx, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void win32::RegisterLabelClass()
{
    RegisterWindowClass(kLabelClass, LabelProc);
}

TLabel::TLabel(TControl* parent) : TControl(parent)
{
    auto* window = new LabelWindow(*this);
    SetNative(window);
    win32::CreateChild(*window, parent, win32::kLabelClass, L"", 0);
}

String TLabel::Caption() const
{
    return win32::WindowText(win32::HandleOf(this));
}

// A caption that stays as it was costs nothing: no new measuring, no repaint.
void TLabel::SetCaption(const String& caption)
{
    if (caption == Caption())
        return;
    SetWindowTextW(win32::HandleOf(this), win32::Wide(caption).c_str());
    win32::MeasureLabel(*this);
    InvalidateRect(win32::HandleOf(this), nullptr, TRUE);
}

void TLabel::SetFontStyle(TFontStyles style)
{
    font_.Style = style;
    win32::ApplyFont(*LabelWindowOf(this));
    win32::MeasureLabel(*this);
    InvalidateRect(win32::HandleOf(this), nullptr, TRUE);
}

void TLabel::SetFontColor(TColor color)
{
    LabelWindowOf(this)->TextColour = color;
    InvalidateRect(win32::HandleOf(this), nullptr, TRUE);
}

void TLabel::SetWordWrap(bool wrap)
{
    LabelWindowOf(this)->Wrap = wrap;
    SetBounds(Left(), Top(), Width(), Height());
    win32::MeasureLabel(*this);
    InvalidateRect(win32::HandleOf(this), nullptr, TRUE);
}

// The label names the control for assistive technology.
void TLabel::SetFocusControl(TControl* control)
{
    if (win32::Window* window = win32::WindowOf(control))
        win32::SetAccessibleName(*window, Caption());
}

} // namespace platform
