#include "platform/win32/Win32.h"

namespace platform {

namespace {

class ButtonWindow final : public win32::Window {
public:
    using Window::Window;
};

} // namespace

// Never a default button (BS_PUSHBUTTON): Return in another control does not press it.
TButton::TButton(TControl* parent) : TControl(parent)
{
    auto* window = new ButtonWindow(*this);
    SetNative(window);
    win32::CreateChild(*window, parent, L"BUTTON", L"", BS_PUSHBUTTON);
}

String TButton::Caption() const
{
    return win32::WindowText(win32::HandleOf(this));
}

void TButton::SetCaption(const String& caption)
{
    SetWindowTextW(win32::HandleOf(this), win32::Wide(caption).c_str());
}

void win32::ButtonCommand(TButton& button)
{
    if (button.OnClick)
        button.OnClick(&button);
}

} // namespace platform
