#include "platform/Image.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>

namespace platform {

namespace {

const QEvent::Type kSurfaceChanged = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

TImage::TImage(QWidget* parent) : QWidget(parent) {}

ImageControl& TImage::Image()
{
    if (!control_) {
        control_.emplace(width(), height());
        control_->SetSurfaceCreatedListener([this](Surface& surface) { AttachSurface(surface); });
    }
    return *control_;
}

void TImage::AttachSurface(Surface& surface)
{
    surface_ = &surface;
    surfaceView_ = QImage(reinterpret_cast<const uchar*>(surface.Bits()), surface.Width(), surface.Height(),
                          surface.BytesPerLine(), QImage::Format_RGB32);
    surface.SetChangeListener(
        [this] { QCoreApplication::postEvent(this, new QEvent(kSurfaceChanged)); });
    if (surface.Width() >= width() && surface.Height() >= height())
        setAttribute(Qt::WA_OpaquePaintEvent);
    update();
}

void TImage::SetPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

bool TImage::event(QEvent* event)
{
    if (event->type() != kSurfaceChanged)
        return QWidget::event(event);
    if (surface_ != nullptr) {
        const Rect changed = surface_->TakeChanged();
        if (!changed.Empty())
            update(changed.left, changed.top, changed.Width(), changed.Height());
    }
    return true;
}

void TImage::paintEvent(QPaintEvent* event)
{
    const QImage& shown = picture_.isNull() ? surfaceView_ : picture_;
    if (shown.isNull())
        return;
    const QRect area = event->rect() & shown.rect();
    if (area.isEmpty())
        return;
    QPainter painter(this);
    painter.drawImage(area.topLeft(), shown, area);
}

} // namespace platform
