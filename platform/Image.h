#pragma once

#include <optional>

#include <QImage>
#include <QWidget>

#include "platform/Surface.h"

class QPaintEvent;

namespace platform {

// An image control: shows either a fixed picture or the drawing surface of its ImageControl,
// unscaled at its top left corner; where neither reaches, the parent shows through.
//
// Drawing on the surface does not paint at once: the first change after a repaint posts an
// event, so the control repaints only after the running handler has returned to the message
// loop, and then only the rectangle that changed.
class TImage final : public QWidget {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent);

    // The image control that the drawing code works on, sized as this control the first time it
    // is asked for. Its surface is made at the first drawing.
    ImageControl& Image();

    // A fixed picture, shown unstretched. A null image shows nothing.
    void SetPicture(const QImage& picture);
    [[nodiscard]] const QImage& Picture() const { return picture_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void AttachSurface(Surface& surface);

    std::optional<ImageControl> control_;
    Surface* surface_ = nullptr;
    QImage surfaceView_; // the surface's pixels, not copied
    QImage picture_;
};

} // namespace platform
