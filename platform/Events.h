#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace platform {
class TObject;
}

namespace platform {

// Events of the controls, as the window layout binds them to the form's handlers. Sender is the
// control that raised the event. A key-press handler may replace the typed character, or set it
// to 0 to drop the keystroke.
using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char16_t& Key)>;

// Shows an error that escaped a handler in the error display, or on the standard error output
// while there is none. The application object is the error display while it exists.
void HandleException(std::exception_ptr error) noexcept;

// Where HandleException shows an error's message (UTF-8); null for the standard error output.
using ErrorDisplay = void (*)(const std::string& message);
void SetErrorDisplay(ErrorDisplay display) noexcept;

// Runs `action`; whatever it throws ends it and goes to the error display, so that no exception
// ever unwinds into the system's event dispatch, which does not support that. Returns false when
// `action` threw.
template <class Action>
bool Guarded(Action&& action) noexcept
{
    try {
        std::forward<Action>(action)();
        return true;
    } catch (...) {
        HandleException(std::current_exception());
        return false;
    }
}

// Binds an event to a handler of `form`, the way the layout binds events to handlers by name.
// Every binding goes through Guarded.
template <class Form, class... Args>
std::function<void(Args...)> Bind(Form* form, void (Form::*handler)(Args...))
{
    return [form, handler](Args... args) {
        Guarded([&] { (form->*handler)(std::forward<Args>(args)...); });
    };
}

} // namespace platform
