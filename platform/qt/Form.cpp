#include "platform/Form.h"

#include "platform/qt/Widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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
#include <QScrollBar>
#include <QStyle>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>
#include <QWheelEvent>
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

// A scrollable form is never made smaller than this by its frame (pixels), nor than its client size.
constexpr int kSmallestWidth = 240;
constexpr int kSmallestHeight = 120;
// A click on a scroll bar's arrow or a notch of the wheel scrolls this far (pixels).
constexpr int kScrollStep = 20;

Rect ToRect(const QRect& rect)
{
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// A screen's work area in logical pixels, kept within its device pixels: at a fractional device
// pixel ratio Qt rounds the area's size, which can reach up to a device pixel beyond its edge;
// the last logical pixel each way is then left out.
QRect WorkArea(const QScreen& screen)
{
    const QRect area = screen.availableGeometry();
    const qreal ratio = screen.devicePixelRatio();
    if (ratio == std::floor(ratio))
        return area;
    return area.adjusted(0, 0, -1, -1);
}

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
    FormWidget& window = *Widget(this);
    window.ApplySizeLimits();
    window.resize(ScaledLength(width, window.Scale), ScaledLength(height, window.Scale));
}

void TForm::SetScrollable(bool scrollable)
{
    FormWidget& window = *Widget(this);
    window.Scrollable = scrollable;
    window.SetScale(1);
    window.ApplySizeLimits();
    window.resize(width_, height_);
}

void FormWidget::ApplySizeLimits()
{
    const QSize full(ScaledLength(Form.Width(), Scale), ScaledLength(Form.Height(), Scale));
    if (!Scrollable) {
        setFixedSize(full);
        return;
    }
    // Room for the scroll bars that a window cut one way may need (ScrollableExtent).
    const int bar = ScrollBarExtent();
    setMinimumSize(std::min(full.width(), kSmallestWidth), std::min(full.height(), kSmallestHeight));
    setMaximumSize(full + QSize(bar, bar));
}

int FormWidget::ScrollBarExtent() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

QRect FormWidget::Placed(const TControl& control) const
{
    const int left = ScaledLength(control.Left(), Scale);
    const int top = ScaledLength(control.Top(), Scale);
    const int right = ScaledLength(control.Left() + control.Width(), Scale);
    const int bottom = ScaledLength(control.Top() + control.Height(), Scale);
    return {left - Scrolled.x(), top - Scrolled.y(), right - left, bottom - top};
}

// The window, its font and every control take the scale: their bounds and fonts at it. A
// control that has a font of its own keeps its face and style at the new size; the others take
// the form's.
void FormWidget::SetScale(double scale)
{
    if (scale == Scale)
        return;
    Scale = scale;
    setFont(MakeFont(Form.Font(), scale));
    ApplySizeLimits();
    for (QObject* child : children()) {
        TControl* control = ControlOf(child);
        if (control == nullptr)
            continue;
        auto* widget = static_cast<QWidget*>(child);
        widget->setGeometry(Placed(*control));
        if (widget->testAttribute(Qt::WA_SetFont)) {
            QFont font = widget->font();
            font.setPixelSize(std::max(1, ScaledLength(CharacterHeight(control->Font()), scale)));
            widget->setFont(font);
        }
        if (auto* label = dynamic_cast<LabelWidget*>(widget))
            label->AdjustSize();
    }
}

void FormWidget::Fit(const QRect& area)
{
    if (Scrollable)
        return;
    const QSize frame = frameGeometry().size() - size();
    SetScale(FittingScale(ToRect(area), Form.Width(), Form.Height(), frame.width(), frame.height(), 1.0));
}

void FormWidget::MakeScrollBars()
{
    if (horizontal_ != nullptr)
        return;
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        auto* bar = new QScrollBar(orientation, this);
        bar->setObjectName(orientation == Qt::Horizontal ? QStringLiteral("horizontalScrollBar")
                                                         : QStringLiteral("verticalScrollBar"));
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setSingleStep(kScrollStep);
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            ScrollTo({horizontal_->isVisible() ? horizontal_->value() : 0,
                      vertical_->isVisible() ? vertical_->value() : 0});
        });
        (orientation == Qt::Horizontal ? horizontal_ : vertical_) = bar;
    }
}

// The scroll bars come when first needed: a window at its full size has none.
void FormWidget::UpdateScrollBars()
{
    if (!Scrollable)
        return;
    const int bar = ScrollBarExtent();
    const QSize full(Form.Width(), Form.Height());
    const ScrollBars needed = NeededScrollBars(width(), height(), full.width(), full.height(), bar, bar);
    if (horizontal_ == nullptr) {
        if (!needed.horizontal && !needed.vertical)
            return;
        MakeScrollBars();
    }
    const QSize view(width() - (needed.vertical ? bar : 0), height() - (needed.horizontal ? bar : 0));
    horizontal_->setGeometry(0, height() - bar, view.width(), bar);
    horizontal_->setRange(0, needed.horizontal ? full.width() - view.width() : 0);
    horizontal_->setPageStep(view.width());
    horizontal_->setVisible(needed.horizontal);
    vertical_->setGeometry(width() - bar, 0, bar, view.height());
    vertical_->setRange(0, needed.vertical ? full.height() - view.height() : 0);
    vertical_->setPageStep(view.height());
    vertical_->setVisible(needed.vertical);
    horizontal_->raise();
    vertical_->raise();
    ScrollTo({horizontal_->value(), vertical_->value()});
}

void FormWidget::ScrollTo(const QPoint& scrolled)
{
    if (scrolled == Scrolled)
        return;
    Scrolled = scrolled;
    for (QObject* child : children()) {
        if (const TControl* control = ControlOf(child))
            static_cast<QWidget*>(child)->move(Placed(*control).topLeft());
    }
}

// The wheel over the form or over a control that does not take it scrolls a scrollable form.
void FormWidget::wheelEvent(QWheelEvent* event)
{
    const bool across = std::abs(event->angleDelta().x()) > std::abs(event->angleDelta().y());
    QScrollBar* bar = across ? horizontal_ : vertical_;
    if (bar == nullptr || !bar->isVisible()) {
        QWidget::wheelEvent(event);
        return;
    }
    QCoreApplication::sendEvent(bar, event);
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
    const QSize frame = frameGeometry().size() - size();
    if (Owner != nullptr && Owner->isVisible() && Owner->screen() != nullptr) {
        const QRect area = WorkArea(*Owner->screen());
        const Rect owner = ToRect(Owner->frameGeometry());
        if (Scrollable) {
            const Rect placed = BesideFrame(ToRect(area), owner, Form.Width() + frame.width(),
                                            Form.Height() + frame.height(), ScrollBarExtent(), ScrollBarExtent());
            resize(placed.Width() - frame.width(), placed.Height() - frame.height());
            move(placed.left, placed.top);
            return;
        }
        Fit(area);
        const Point position = BesidePosition(ToRect(area), owner, frameGeometry().width(), frameGeometry().height());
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
        // It is then kept to the work area.
        centreArea_ = chosen->geometry();
        workArea_ = WorkArea(*chosen);
    }
    if (Scrollable) {
        const Extent extent = ScrollableExtent(ToRect(workArea_), Form.Width() + frame.width(),
                                               Form.Height() + frame.height(), ScrollBarExtent(), ScrollBarExtent());
        resize(extent.width - frame.width(), extent.height - frame.height());
    } else
        Fit(workArea_);
    const QSize outer = frameGeometry().size();
    const QPoint centred = CentredPosition(centreArea_, outer);
    const Point kept = KeptInside(ToRect(workArea_), {centred.x(), centred.y()}, outer.width(), outer.height());
    move(kept.x, kept.y);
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

void TForm::SetTabOrder(const std::vector<TControl*>& controls)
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
    UpdateScrollBars();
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
