#include "platform/Events.h"

#include <cstdio>
#include <string>

#include "core/ErrorText.h"
#include "platform/Application.h"

namespace platform {

void HandleException(std::exception_ptr error) noexcept
{
    try {
        const std::string message = ErrorMessage(error);
        if (Application != nullptr)
            Application->ShowException(message);
        else
            std::fprintf(stderr, "%s\n", ErrorDisplayText(message).c_str());
    } catch (...) {
        // The display itself failed, most likely for want of memory: nothing more can be shown.
    }
}

} // namespace platform
