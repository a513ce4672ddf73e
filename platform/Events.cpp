#include "platform/Events.h"

#include <cstdio>
#include <string>

#include "platform/Application.h"
#include "platform/ErrorText.h"
#include "platform/Exceptions.h"

namespace platform {

void HandleException(std::exception_ptr error) noexcept
{
    try {
        std::string message;
        try {
            std::rethrow_exception(error);
        } catch (const Exception& e) {
            message = e.Message();
        } catch (const std::exception& e) {
            message = e.what();
        } catch (...) {
            message = "Unbekannter Fehler";
        }
        if (Application != nullptr)
            Application->ShowException(message);
        else
            std::fprintf(stderr, "%s\n", ErrorDisplayText(message).c_str());
    } catch (...) {
        // The display itself failed, most likely for want of memory: nothing more can be shown.
    }
}

} // namespace platform
