#pragma once

#include <string>

namespace platform {

// The language of the user's interface as the system names it ("de_DE.UTF-8", "en-GB"); empty
// where the system names none. On Linux the first of LC_ALL, LC_MESSAGES and LANG that is set.
std::string UserLanguage();

} // namespace platform
