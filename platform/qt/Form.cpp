#include "platform/Form.h"

#include "platform/qt/Widgets.h"

#include <algorithm>
#include <cstdint>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QPainter>
#include <QPalette>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include "platform/Application.h"
#include "platform/Rules.h"

namespace platform {

using qt::FormWidget;
using qt::ToQString;
using qt::Widget;
using qt::ToQColor;
using qt::CentredPosition;

namespace {

const QColor kHighlight(37, 110, 165);

// X11 task bars and pagers name a window's entry by its icon name. Qt writes the UTF-8 one,
// _NET_WM_ICON_NAME, from the widget's icon text, but not the older Latin-1 WM_ICON_NAME, which
// window managers without EWMH read: that one is set here. Elsewhere than on X11 only the icon
// text is kept.
void SetIconName(QWidget& window, const QString& name)
{
    window.setWindowIconText(name);
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr || name.isEmpty())
        return; // the offscreen platform offers the interface without a connection
    const QByteArray latin1 = name.toLatin1();
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                        XCB_ATOM_WM_ICON_NAME, XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(latin1.size()),
                        latin1.constData());
    xcb_flush(x11->connection());
}

} // namespace

FormWidget::FormWidget(TForm& form)
    : NativeObject<QWidget>(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowCloseButtonHint),
      Form(form)
{
    // The style draws the focus frame of buttons and entries in a darker shade of the highlight
    // colour. Qt's own highlight, (48, 140, 198), gives a frame of 2.6:1 against the window's
    // colour; this one gives 3.6:1, and selected text stands out more from its background too.
    QPalette colours = palette();
    colours.setColor(QPalette::Highlight, kHighlight);
    setPalette(colours);
}

TForm::TForm(TComponent* owner) : TControl(owner)
{
    auto* window = new FormWidget(*this);
    SetNative(window);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), window);
    help->setContext(Qt::WindowShortcut);
    QObject::connect(help, &QShortcut::activated, window, [this] {
        if (OnHelp)
            OnHelp(this);
    });
}

void TForm::SetCloseOnEscape(bool close)
{
    FormWidget* window = Widget(this);
    auto* escape = window->findChild<QShortcut*>(QStringLiteral("closeOnEscape"), Qt::FindDirectChildrenOnly);
    if (escape == nullptr && close) {
        escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
        escape->setObjectName(QStringLiteral("closeOnEscape"));
        escape->setContext(Qt::WindowShortcut);
        QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
    }
    if (escape != nullptr)
        escape->setEnabled(close);
}

// The window manager owns the window's menu on Linux: nothing to add to it.
void TForm::AddSystemMenuItem(const String& /*caption*/, TNotifyEvent /*onClick*/) {}

void TForm::ShowBeside(const TForm& owner)
{
    FormWidget& window = *Widget(this);
    if (!window.Shown)
        window.Owner = Widget(&owner);
    Show();
}

bool TForm::Visible() const
{
    return Widget(this)->isVisible();
}

String TForm::Caption() const
{
    return Widget(this)->windowTitle().toStdString();
}

void TForm::SetCaption(const String& caption)
{
    Widget(this)->setWindowTitle(ToQString(caption));
}

void TForm::SetColor(TColor color)
{
    color_ = color;
    Widget(this)->update();
}

void TForm::SetClientSize(int width, int height)
{
    width_ = width;
    height_ = height;
    Widget(this)->setFixedSize(width, height);
}

QPoint qt::CentredPosition(const QRect& area, const QSize& outerSize)
{
    const Point position = platform::CentredPosition(
        {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()}, outerSize.width(),
        outerSize.height());
    return {position.x, position.y};
}

// Beside the owner, on its screen's work area. Else centred: the first time, the screen is the one
// under the pointer (else the window's own); its area is kept, so that a later centring by the
// frame stays on that screen wherever the pointer went.
void FormWidget::Place()
{
    if (Owner != nullptr && Owner->isVisible() && Owner->screen() != nullptr) {
        const QRect area = Owner->screen()->availableGeometry();
        const QRect owner = Owner->frameGeometry();
        const Point position = platform::BesidePosition(
            {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()},
            {owner.left(), owner.top(), owner.left() + owner.width(), owner.top() + owner.height()},
            frameGeometry().width(), frameGeometry().height());
        move(position.x, position.y);
        return;
    }
    if (!centreArea_.isValid()) {
        const QScreen* chosen = QGuiApplication::screenAt(QCursor::pos());
        if (chosen == nullptr)
            chosen = screen();
        if (chosen == nullptr)
            return;
        // The whole screen, not its work area: under fluxbox the work area leaves out the
        // toolbar, and a window centred on that did not get fluxbox's full-screen key (Alt+F11).
        centreArea_ = chosen->geometry();
    }
    move(CentredPosition(centreArea_, frameGeometry().size()));
}

void TForm::Show()
{
    FormWidget& window = *Widget(this);
    const bool first = !window.Shown;
    if (first) {
        window.Place();
        if (Application != nullptr)
            SetIconName(window, ToQString(Application->Title()));
    }
    window.show();
    if (first) {
        window.WatchWindowState();
        window.activateWindow();
        window.FocusFirstControl();
    } else {
        window.raise();
        window.activateWindow();
    }
}

void TForm::SetTabOrder(std::initializer_list<TControl*> controls)
{
    QWidget* previous = nullptr;
    for (TControl* control : controls) {
        QWidget* widget = qt::Widget(control);
        // A label (a link) takes the focus by Tab alone; a click opens it without moving the focus.
        if (widget->focusPolicy() == Qt::NoFocus)
            widget->setFocusPolicy(Qt::TabFocus);
        if (previous != nullptr)
            QWidget::setTabOrder(previous, widget);
        else
            qt::Widget(this)->FirstControl = widget;
        previous = widget;
    }
}

void FormWidget::FocusFirstControl()
{
    QWidget* first = FirstControl;
    if (first == nullptr || !first->isEnabled() || !first->isVisible())
        return;
    first->setFocus(Qt::TabFocusReason);
}

void FormWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (Shown || event->spontaneous())
        return;
    Shown = true;
    // A window manager frames the window only once it is mapped, so the first centring went by
    // the client size. When the frame turns up (the window moves into it), centre once more by
    // the outer size, however late it comes: a window manager may start after the program.
    centredSize_ = frameGeometry().size();
}

void FormWidget::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (!centredSize_.isValid() || frameGeometry().size() == centredSize_)
        return;
    centredSize_ = QSize();
    Place();
}

// The window's state is always normal. On X11 the window manager is told that the window can be
// neither resized nor maximised. On Wayland, where the compositor does not draw frames (Weston,
// GNOME), Qt draws one itself, with a maximise button that ignores the fixed size; a compositor
// insists on its maximised size and drops the connection of a window that stays smaller. So as
// soon as the frame asks for the maximised or full-screen state, the size limit is lifted, the
// compositor's size is taken, and once that state has arrived the window returns to normal at its
// own size and gets its limit back (changeEvent).
void FormWidget::WatchWindowState()
{
    QWindow* window = windowHandle();
    if (window == nullptr || QGuiApplication::platformName() != QLatin1String("wayland"))
        return;
    connect(window, &QWindow::windowStateChanged, this, [this, window](Qt::WindowState state) {
        if (state != Qt::WindowMaximized && state != Qt::WindowFullScreen)
            return;
        sizeLifted_ = true;
        window->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    });
}

void FormWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    if ((windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0) {
        QTimer::singleShot(0, this, [this] { KeepNormalState(); });
    } else if (sizeLifted_ && windowHandle() != nullptr) {
        sizeLifted_ = false;
        windowHandle()->setMaximumSize(maximumSize());
    }
}

void FormWidget::KeepNormalState()
{
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
}

// fluxbox deletes _NET_WM_STATE when the state becomes empty. Qt 6.4 on X11 ignores the deletion
// and still takes the window for full screen, so that the window manager's next full-screen
// request changes nothing in Qt's eyes: no state change comes, and the window stays at the
// screen's size. A size other than the fixed one in what Qt holds for the normal state is such a
// missed request: the window asks for full screen, which it has, and changeEvent then returns
// it to normal. Once per episode, so that a window manager that insists on another size (a
// tiling one) is not asked again and again.
void FormWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (size() == minimumSize()) {
        stateAsked_ = false;
        return;
    }
    if (!stateAsked_ && minimumSize() == maximumSize() && QGuiApplication::platformName() == QLatin1String("xcb"))
        QTimer::singleShot(0, this, [this] { LeaveMissedState(); });
}

void FormWidget::LeaveMissedState()
{
    if (stateAsked_ || !isVisible() || windowState() != Qt::WindowNoState || size() == minimumSize())
        return;
    stateAsked_ = true;
    setWindowState(Qt::WindowFullScreen);
}

void FormWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), ToQColor(Form.Color()));
}

void FormWidget::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (Application != nullptr && Application->MainForm() == &Form)
        QCoreApplication::quit();
}

} // namespace platform
