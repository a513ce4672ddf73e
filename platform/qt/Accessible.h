#pragma once

namespace platform::qt {

// Makes the program's own controls known to assistive technology (screen readers) with the roles
// and actions a user of one expects: a form is a frame, a label that reacts to clicks is a link
// whose action does what the click does, and an image control is an image (or what its layout
// says it is) that describes itself when asked. Called once, before the first form is shown.
void InstallAccessibility();

} // namespace platform::qt
