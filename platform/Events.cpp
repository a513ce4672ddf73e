#include "platform/Events.h"

#include <cstdio>
#include <string>

#include "model/ErrorText.h"

namespace platform {

namespace {

ErrorDisplay errorDisplay = nullptr;

} // namespace

void SetErrorDisplay(ErrorDisplay display) noexcept
{
    errorDisplay = display;
}

void HandleException(std::exception_ptr error) noexcept
{
    try {
        const std::string message = ErrorMessage(error);
        if (errorDisplay != nullptr)
            errorDisplay(message);
        else
            std::fprintf(stderr, "%s\n", ErrorDisplayText(message).c_str());
    } catch (...) {
        // The display itself failed, most likely for want of memory: nothing more can be shown.
    }
}

} // namespace platform
