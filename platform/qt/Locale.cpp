#include "platform/Locale.h"

#include <cstdlib>

std::string platform::UserLanguage()
{
    // The order in which the C library takes the language of messages.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return {};
}
