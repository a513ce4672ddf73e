#pragma once

class QObject;

namespace platform::qt {

// Makes the program's own controls known to assistive technology (screen readers) with the roles
// and actions a user of one expects: a form is a frame, a label that reacts to clicks is a link
// whose action does what the click does, an image control is an image (or what its layout
// says it is) that describes itself when asked, and the entry is an editable text that reads
// whole. Called once, before the first form is shown.
void InstallAccessibility();

// Tells assistive technology on the desktop's accessibility bus (AT-SPI) the new name of a
// control whose caption has just changed, such as a button that turns from "Stop" into "Start".
// Qt's own notice of the change carries the control instead of its name, which a screen reader
// cannot read out; this one carries the name. Does nothing when no assistive technology listens.
void AnnounceNewName(QObject* control);

// The same for a control's new description, which a screen reader reads out when the control has
// the focus: what the control's last use brought about, such as the wave that a step drew.
void AnnounceNewDescription(QObject* control);

} // namespace platform::qt
