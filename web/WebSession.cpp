#include "web/WebSession.h"

#include <exception>

#include "platform/ErrorText.h"
#include "platform/StrToInt.h"
#include "trace/StripDescription.h"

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
        error_ = platform::ErrorBoxText(platform::ErrorMessage(std::current_exception()));
    }
    return false;
}

bool WebSession::Create(std::string_view startText)
{
    return Run([&] {
        trace_.PrepareTrace(pb_);
        model_.InitLoad(platform::StrToInt(startText));
    });
}

void WebSession::Tick()
{
    model_.StepWave();
    trace_.DrawWave(pb_, model_.TriacOff);
}

bool WebSession::ApplyLoad(std::string_view text)
{
    return Run([&] { model_.ApplyLoad(platform::StrToInt(text)); });
}

std::string WebSession::Description(bool running) const
{
    return StripDescription(model_.CurrentLoad, trace_.Started(pb_), model_.TriacOff, running);
}
