#pragma once

#include "platform/Component.h"

namespace platform {

// Asks the desktop to open a web address with its handler for such addresses (the user's
// browser). Returns at once; where no browser opens it, a box says so and shows the address.
void ShellOpen(const String& address);

} // namespace platform
