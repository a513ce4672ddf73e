#include "platform/Application.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include <QApplication>
#include <QByteArrayList>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QIcon>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QProxyStyle>
#include <QScreen>
#include <QToolTip>
#include <QTranslator>
#include <QWidget>

#include "model/ErrorText.h"
#include "platform/Form.h"
#include "platform/Rules.h"
#include "platform/qt/Accessible.h"
#include "platform/qt/Widgets.h"

namespace platform {

namespace {

char kProgramName[] = "zarnock";     // for a process started without even its name
constexpr int kLeastColourBits = 15; // bits a pixel of the display must have

// Whether Qt will look for a window system (X11 or Wayland) rather than draw off-screen.
bool WantsWindowSystem()
{
    const QByteArray platformName = qgetenv("QT_QPA_PLATFORM");
    return platformName.isEmpty() || platformName.startsWith("xcb") || platformName.startsWith("wayland");
}

void PrintNoDisplay(const std::string& reason)
{
    std::fprintf(stderr, "zarnock: keine grafische Anzeige: %s\n", reason.c_str());
    std::fflush(stderr);
}

// While the Qt application is being created, Qt's messages are held back: when no display can be
// used, Qt reports a fatal error (several lines, then an abort), which we replace by one line
// that says why, and exit status 1. When creation succeeds, the held messages go out as usual.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage>* heldMessages = nullptr;

// Why no display could be used, from what Qt said while it tried each window system: a display
// that no server answers, or Qt's module for a window system missing.
std::string NoDisplayReason(const std::vector<HeldMessage>& messages)
{
    const QString x11 = qEnvironmentVariable("DISPLAY");
    QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (wayland.isEmpty())
        wayland = QStringLiteral("wayland-0");
    QStringList reasons;
    const auto add = [&reasons](const QString& reason) {
        if (!reasons.contains(reason))
            reasons.append(reason);
    };
    for (const HeldMessage& message : messages) {
        const QString& text = message.text;
        const bool pluginMissing = text.contains(QLatin1String("Could not find the Qt platform plugin"));
        if (pluginMissing && text.contains(QLatin1String("\"wayland\"")))
            add(QStringLiteral("WAYLAND_DISPLAY ist gesetzt (\"%1\"), aber Qts Wayland-Modul fehlt (Paket qt6-wayland)")
                    .arg(wayland));
        else if (pluginMissing && text.contains(QLatin1String("\"xcb\"")))
            add(QStringLiteral("Qts X11-Modul fehlt (Paket qt6-qpa-plugins)"));
        else if (message.category == "qt.qpa.xcb" && text.contains(QLatin1String("could not connect")))
            add(QStringLiteral("die X11-Anzeige \"%1\" ist nicht erreichbar").arg(x11));
        else if (text.contains(QLatin1String("wl_display")))
            add(QStringLiteral("die Wayland-Anzeige \"%1\" ist nicht erreichbar").arg(wayland));
    }
    if (reasons.isEmpty())
        add(QStringLiteral("Qt kann keine Anzeige öffnen"));
    return reasons.join(QStringLiteral("; ")).toStdString();
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        PrintNoDisplay(heldMessages ? NoDisplayReason(*heldMessages) : std::string("Qt startet nicht"));
        std::_Exit(1);
    }
    if (heldMessages)
        heldMessages->push_back({type, QByteArray(context.category), text});
}

// The window systems Qt is asked for, in this order, unless QT_QPA_PLATFORM names its own: X11,
// also on a Wayland desktop that runs Xwayland, then Wayland. The window is meant to open centred
// on the desktop with a frame that holds only a close button, and only X11 lets a program place
// its window and ask for such a frame. Wayland leaves the placement to the compositor, and where
// the compositor draws no frames (GNOME, Weston) Qt draws its own, with minimise and maximise
// buttons. Wayland serves where no X server can be reached. Only the systems whose display
// variable is set are tried.
QByteArray PreferredPlatforms()
{
    QByteArrayList platforms;
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        platforms.append("xcb");
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        platforms.append("wayland");
    return platforms.join(';');
}

// Qt's drawing needs at least 15 bits of colour (5 for each of red, green and blue): on a display
// of 8 bits, with a palette, it paints nothing and then crashes. Why the display cannot be used,
// or empty when it can.
std::string TooFewColours()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || screen->depth() >= kLeastColourBits)
        return {};
    QString display = QStringLiteral("die Anzeige");
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        display = QStringLiteral("die X11-Anzeige \"%1\"").arg(qEnvironmentVariable("DISPLAY"));
    else if (QGuiApplication::platformName() == QLatin1String("wayland"))
        display = QStringLiteral("die Wayland-Anzeige \"%1\"").arg(qEnvironmentVariable("WAYLAND_DISPLAY"));
    return QStringLiteral("%1 hat %2 Bit Farbtiefe, nötig sind mindestens %3")
        .arg(display)
        .arg(screen->depth())
        .arg(kLeastColourBits)
        .toStdString();
}

std::unique_ptr<QApplication> CreateQtApplication(int& argc, char** argv)
{
    if (WantsWindowSystem() && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        PrintNoDisplay("weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt");
        std::exit(1);
    }
    // Our own choice of window system is not handed on to the programs we start (the browser).
    const bool choosePlatform = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (choosePlatform)
        qputenv("QT_QPA_PLATFORM", PreferredPlatforms());
    std::vector<HeldMessage> held;
    heldMessages = &held;
    const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    heldMessages = nullptr;
    if (choosePlatform)
        qunsetenv("QT_QPA_PLATFORM");
    if (const std::string reason = TooFewColours(); !reason.empty()) {
        PrintNoDisplay(reason);
        app.reset();
        std::exit(1);
    }
    const bool fellBack = choosePlatform && QGuiApplication::platformName() != QLatin1String("xcb");
    for (const HeldMessage& message : held) {
        // Having tried X11 first and found no X server is how Wayland gets its turn, no fault.
        if (fellBack && (message.category == "qt.qpa.xcb" || message.category == "qt.qpa.plugin"))
            continue;
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        previous(message.type, context, message.text);
    }
    return app;
}

// Qt's own style with two changes: a hint shows once the pointer has rested 500 ms, and dialog
// buttons carry only their text.
class PlatformStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return kHintPause;
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Shows a widget's hint for kHintShowTime instead of Qt's length-dependent time.
class HintFilter final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->toolTip().isEmpty())
            return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), widget->toolTip(), widget, QRect(), kHintShowTime);
        return true;
    }
};

// The program's icon: its one 32 x 32 picture. The larger sizes serve the desktop's menu and are
// installed beside the program, so start-up does not spend time decoding them. Without the
// picture the windows keep the system's icon.
QIcon ProgramIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/zarnock.png"), QSize(32, 32));
    return icon;
}

} // namespace

// The Qt application, made by the program or already there (in tests), and what the application
// object installed in it.
struct TApplication::Native {
    // What Qt is handed as its command line; it must outlive the Qt application.
    int qtArgc = 1;
    char* qtArgv[2] = {};
    std::unique_ptr<QApplication> ownApp;
    std::unique_ptr<QTranslator> translator;
    std::unique_ptr<QObject> hintFilter;
};

TApplication::TApplication(int argc, char** argv) : native_(std::make_unique<Native>())
{
    native_->qtArgv[0] = argc > 0 && argv[0] != nullptr ? argv[0] : kProgramName;
    native_->ownApp = CreateQtApplication(native_->qtArgc, native_->qtArgv);
    Attach();
}

TApplication::TApplication() : native_(std::make_unique<Native>())
{
    Attach();
}

TApplication::~TApplication()
{
    forms_.clear();
    if (native_->hintFilter && qApp)
        qApp->removeEventFilter(native_->hintFilter.get());
    if (native_->translator && qApp)
        QCoreApplication::removeTranslator(native_->translator.get());
    Detach();
}

void TApplication::Initialize()
{
    native_->translator = std::make_unique<QTranslator>();
    if (native_->translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(native_->translator.get());
    QApplication::setStyle(new PlatformStyle); // the application takes ownership
    QApplication::setWindowIcon(ProgramIcon());
    qt::InstallAccessibility();
    native_->hintFilter = std::make_unique<HintFilter>();
    qApp->installEventFilter(native_->hintFilter.get());
}

void TApplication::SetTitle(const String& title)
{
    title_ = title;
    // Names the task-bar entry (the class part of WM_CLASS); unlike the display name it adds
    // nothing to the windows' titles.
    QCoreApplication::setApplicationName(QString::fromStdString(title));
}

// Lets a desktop match the window with its menu entry (the desktop file of that name) and icon.
void TApplication::SetAppId(const String& id)
{
    QGuiApplication::setDesktopFileName(QString::fromStdString(id));
}

int TApplication::Run()
{
    if (TForm* form = MainForm())
        form->Show();
    const int status = QApplication::exec();
    // On Wayland, Qt 6.4 takes its connection down with a wait for its own event thread, which
    // now and then waits for the main thread in turn, and the process never ends (seen about
    // once in five closes under Weston). Nothing is left to save or free that the system does not
    // take back, so the process ends here.
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

void TApplication::ShowException(const std::string& message)
{
    TForm* owner = MainForm();
    QWidget* window = qt::Widget(owner);
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(title_), QString::fromStdString(ErrorBoxText(message)),
                    QMessageBox::Ok, window != nullptr && window->isVisible() ? window : nullptr);
    // The message holds what was typed or pasted: shown as it is, never read as markup (a link to
    // follow, a picture to load, a table to lay out).
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace platform
