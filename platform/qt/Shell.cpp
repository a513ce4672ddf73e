#include "platform/Shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

void ShellOpen(const String& address)
{
    // Qt starts the desktop's opener (xdg-open) detached and without a shell.
    QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

} // namespace platform
