#include "web/WebSession.h"

#include <exception>

#include "model/ErrorText.h"

// Runs one handler's work. An error ends it at once and leaves the text that the error box shows,
// as the desktop's default error display does.
template <class Step>
bool WebSession::Run(Step step)
{
    try {
        step();
        error_.clear();
        return true;
    } catch (...) {
        error_ = ErrorBoxText(ErrorMessage(std::current_exception()));
    }
    return false;
}

bool WebSession::Create(std::string_view startText)
{
    return Run([&] { session_.Create(pb_, startText); });
}

bool WebSession::ApplyLoad(std::string_view text)
{
    return Run([&] { session_.Apply(text); });
}

std::string WebSession::Description()
{
    return session_.Description(pb_);
}
