#include "platform/Locale.h"

// Not asked yet on Windows: the teaching stays German there, as it was. (The user's language would
// be GetUserDefaultUILanguage; Wine answers it from its own locale, which the Windows tests do not
// set yet.)
std::string platform::UserLanguage()
{
    return {};
}
