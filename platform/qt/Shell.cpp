#include "platform/Shell.h"

#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/qt/Widgets.h"

namespace platform {

namespace {

// Where the address could not be handed to a browser: a box says so and shows the address, to
// be typed or copied by hand, in the words of the Windows edition.
void ShowNotOpened(const QString& address)
{
    QWidget* window = Application != nullptr ? qt::Widget(Application->MainForm()) : nullptr;
    const QString caption = Application != nullptr ? QString::fromStdString(Application->Title()) : QString();
    QMessageBox box(QMessageBox::Warning, caption,
                    QStringLiteral("Die Seite lässt sich nicht im Web-Browser öffnen. Ihre Adresse lautet:\n\n") + address,
                    QMessageBox::Ok, window != nullptr && window->isVisible() ? window : nullptr);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

// The desktop's opener, xdg-open, where Qt itself would start it (X11 and Wayland, outside a
// sandbox, which has its portal instead); empty elsewhere.
QString DesktopOpener()
{
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland")))
        return {};
    if (QFile::exists(QStringLiteral("/.flatpak-info")) || qEnvironmentVariableIsSet("SNAP"))
        return {};
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}

} // namespace

// The desktop's opener (xdg-open) opens the address with the user's browser, as Qt would start
// it, but the program hears how it ends: an opener that finds no browser (xdg-open ends with a
// status other than 0, say 3 when no program handles web addresses) or that cannot be started
// leads to a box with the address, as on Windows. It runs on its own: the window goes on
// meanwhile, and its output goes where the program's goes. Elsewhere (another platform, a
// sandbox, no xdg-open) Qt hands the address on, to a handler set for its scheme too, and a
// refusal leads to the same box.
void ShellOpen(const String& address)
{
    const QString text = QString::fromStdString(address);
    const QUrl url(text);
    const QString opener = DesktopOpener();
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(url))
            ShowNotOpened(text);
        return;
    }
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({QString::fromLatin1(url.toEncoded())});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, [process, text](int status, QProcess::ExitStatus how) {
        process->deleteLater();
        if (how != QProcess::NormalExit || status != 0)
            ShowNotOpened(text);
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, text](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        ShowNotOpened(text);
    });
    // An opener still running when the program ends (some wait for the browser they started) is
    // left to run, unheard.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, process, [process] { process->disconnect(); });
    process->start();
}

} // namespace platform
