#pragma once

#include "platform/Component.h"

namespace platform {

// Asks the desktop to open a web address with its handler for such addresses (the user's
// browser). Returns at once; the outcome is not reported.
void ShellOpen(const String& address);

} // namespace platform
