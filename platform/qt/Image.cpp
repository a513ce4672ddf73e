/*
 * Draws a picture resource or a live Surface in a control, enlarged by a whole number of device
 * pixels, and runs the control's popup menu. A change to the surface posts an event; its handler
 * turns the changed image part into a widget rectangle and asks for a repaint, and paintEvent goes
 * the other way, from the dirty rectangle to the image part to draw. Both rely on Placed for scale
 * and origin, so they agree on where an image pixel lies.
 */
#include "platform/Image.h"

#include "platform/qt/Widgets.h"

#include <cmath>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>

#include "platform/Backend.h"
#include "platform/Rules.h"

namespace platform {

namespace {

const QEvent::Type kSurfaceChanged = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

int qt::PictureScale(qreal devicePixelRatio)
{
    return platform::PictureScale(devicePixelRatio);
}

QRect qt::PicturePlace(const QRectF& control, const QSize& size, int scale, Qt::Alignment alignment)
{
    // The alignment is cast straight back to TAlignment, which works only while its bits equal
    // Qt's (see ToQtAlignment).
    const Rect place = platform::PicturePlace({control.left(), control.top(), control.width(), control.height()},
                                              size.width(), size.height(), scale,
                                              static_cast<TAlignment>(alignment.toInt()));
    return {place.left, place.top, place.Width(), place.Height()};
}

qt::ImageWidget::ImageWidget(TImage& image, QWidget* parent) : NativeObject<QWidget>(parent), Image(image)
{
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { OpenPopupMenu(at); });
}

void TImage::SetPopupMenu(std::vector<TMenuItem> items)
{
    popupMenu_ = std::move(items);
    // Qt sends customContextMenuRequested only under the custom policy, so without items
    // OpenPopupMenu is not reached.
    qt::Widget(this)->setContextMenuPolicy(popupMenu_.empty() ? Qt::DefaultContextMenu : Qt::CustomContextMenu);
}

void qt::ImageWidget::OpenPopupMenu(const QPoint& at)
{
    QMenu menu(this);
    for (const TMenuItem& item : Image.PopupMenu())
        menu.addAction(ToQString(item.Caption));
    // exec runs its own event loop until the menu closes and returns null if nothing was chosen.
    // The items may have been replaced meanwhile, so the index is checked against the present
    // list.
    QAction* chosen = menu.exec(mapToGlobal(at));
    const qsizetype index = menu.actions().indexOf(chosen);
    if (chosen == nullptr || index < 0 || index >= static_cast<qsizetype>(Image.PopupMenu().size()))
        return;
    // A copy, so that a handler that calls SetPopupMenu does not destroy the function it is
    // running in.
    const TMenuItem item = Image.PopupMenu()[static_cast<std::size_t>(index)];
    if (item.OnClick)
        Guarded([&] { item.OnClick(&Image); });
}

TImage::TImage(TControl* parent) : TControl(parent)
{
    SetNative(new qt::ImageWidget(*this, qt::Widget(parent)));
}

void backend::AttachSurface(TImage& image, Surface& surface)
{
    qt::Widget(&image)->AttachSurface(surface);
}

void qt::ImageWidget::AttachSurface(Surface& surface)
{
    surface_ = &surface;
    // The QImage wraps the surface's memory without copying it: the surface and its buffer must
    // stay valid as long as this view is used.
    surfaceView_ = QImage(reinterpret_cast<const uchar*>(surface.Bits()), surface.Width(), surface.Height(),
                          surface.BytesPerLine(), QImage::Format_RGB32);
    // postEvent may be called from any thread and returns at once; the repaint is worked out
    // later, in the widget's own event loop.
    surface.SetChangeListener(
        [this] { QCoreApplication::postEvent(this, new QEvent(kSurfaceChanged)); });
    UpdateOpaque();
    update();
}

void TImage::SetPictureResource(const String& name)
{
    // Both markers take the name: "logo" gives ":/logo/logo.bmp". If loading fails the QImage is
    // null, which paintEvent skips.
    const QString path = QStringLiteral(":/%1/%1.bmp").arg(qt::ToQString(name));
    qt::Widget(this)->SetPicture(QImage(path));
}

void qt::ImageWidget::SetPicture(const QImage& picture)
{
    picture_ = picture;
    UpdateOpaque();
    update();
}

void TImage::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    qt::Widget(this)->update();
}

qt::ImageWidget::Placement qt::ImageWidget::Placed() const
{
    const qreal ratio = devicePixelRatioF();
    // Measured from the window's corner, because at a fractional ratio a control can start inside
    // a device pixel. At ratio 1.5 a control at x = 3 starts at 4.5; an image placed at 5 then has
    // the origin 0.5.
    const QRect inWindow(mapTo(window(), QPoint(0, 0)), size());
    const QRectF device(inWindow.x() * ratio, inWindow.y() * ratio, inWindow.width() * ratio,
                        inWindow.height() * ratio);
    const int scale = PictureScale(ratio * ScaleOf(*this));
    const QRect place = PicturePlace(device, Shown().size(), scale, ToQtAlignment(Image.Alignment()));
    return {ratio, scale, QPointF(place.topLeft()) - device.topLeft(), place.contains(device.toAlignedRect())};
}

QRect qt::ImageWidget::WidgetRect(const QRect& imagePart) const
{
    const Placement placed = Placed();
    const qreal ratio = placed.ratio;
    const int scale = placed.scale;
    // Rounded outwards, so partly touched pixels are repainted too. With ratio 1.5, scale 2 and
    // origin 0, image columns 5 to 7 span 6.67 to 10.67, which becomes x = 6, width 5.
    const QRectF part((placed.origin.x() + imagePart.x() * scale) / ratio,
                      (placed.origin.y() + imagePart.y() * scale) / ratio, imagePart.width() * scale / ratio,
                      imagePart.height() * scale / ratio);
    return part.toAlignedRect();
}

// The parent need not paint under the control where the image covers it all.
void qt::ImageWidget::UpdateOpaque()
{
    setAttribute(Qt::WA_OpaquePaintEvent, !Shown().isNull() && Placed().covers);
}

bool qt::ImageWidget::event(QEvent* event)
{
    // A new size or pixel ratio can uncover the control's edges; with the opaque flag still set,
    // nothing would paint them.
    if (event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::Resize)
        UpdateOpaque();
    if (event->type() != kSurfaceChanged)
        return QWidget::event(event);
    if (surface_ != nullptr) {
        const Rect changed = surface_->TakeChanged();
        if (!changed.Empty())
            update(WidgetRect(QRect(changed.left, changed.top, changed.Width(), changed.Height())));
    }
    return true;
}

// The image is drawn in device pixels: the painter's scale is undone, and each image pixel becomes
// a block of PictureScale x PictureScale device pixels at whole device coordinates.
void qt::ImageWidget::paintEvent(QPaintEvent* event)
{
    const QImage& shown = Shown();
    if (shown.isNull())
        return;
    const Placement placed = Placed();
    const qreal ratio = placed.ratio;
    const int scale = placed.scale;
    // The part of the image under the dirty rectangle, a pixel more on each side for rounding.
    const QRect& rect = event->rect();
    const QRectF dirty(rect.x() * ratio - placed.origin.x(), rect.y() * ratio - placed.origin.y(),
                       rect.width() * ratio, rect.height() * ratio);
    // With ratio 1.5, scale 2 and origin 0, a dirty rectangle at x = 10, 20 wide, covers image
    // columns 7.5 to 22.5; this takes 6 to 23. floor also rounds down left of the image, where a
    // plain cast would round towards zero.
    const QRect part = QRect(static_cast<int>(std::floor(dirty.left() / scale)) - 1,
                             static_cast<int>(std::floor(dirty.top() / scale)) - 1,
                             static_cast<int>(std::ceil(dirty.width() / scale)) + 3,
                             static_cast<int>(std::ceil(dirty.height() / scale)) + 3) &
                       shown.rect();
    if (part.isEmpty())
        return;
    QPainter painter(this);
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    // Built from the whole columns and rows of part, not from the dirty rectangle, so the
    // enlargement is exactly scale and partial repaints line up with earlier ones.
    const QRectF target(placed.origin.x() + part.x() * scale, placed.origin.y() + part.y() * scale,
                        part.width() * scale, part.height() * scale);
    painter.drawImage(target, shown, part);
}

} // namespace platform
