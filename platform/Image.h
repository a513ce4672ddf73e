#pragma once

#include <functional>
#include <optional>

#include <QAccessible>
#include <QImage>
#include <QWidget>

#include "platform/Surface.h"

class QPaintEvent;

namespace platform {

// How many device pixels wide and high one pixel of a picture is drawn on a screen with the given
// device pixel ratio: the ratio's whole part, at least 1. A whole number keeps every line of a
// pixel-exact picture equally wide; a fractional ratio would make a 1-pixel line 1 or 2 device
// pixels wide depending on where it falls.
int PictureScale(qreal devicePixelRatio);

// Where a picture goes, in device pixels, inside a control that covers `control` (device pixels,
// possibly fractional, as a fractional ratio places it): `size` picture pixels times `scale`,
// placed by `alignment` within the whole device pixels of the control, with half of any spare
// room on either side for a centred picture (the remainder dropped).
QRect PicturePlace(const QRectF& control, const QSize& size, int scale, Qt::Alignment alignment);

// An image control: shows either a fixed picture or the drawing surface of its ImageControl,
// placed by its alignment (top left unless set otherwise), each picture pixel PictureScale device
// pixels; where neither reaches, the parent shows through. At 96 dots per inch and at whole
// device pixel ratios the picture fills the control as laid out.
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

    void SetAlignment(Qt::Alignment alignment);

    // What the control is to assistive technology, and its description, made when a reader asks
    // for it (nothing is announced as the picture changes). Without Describe, the accessible
    // description serves.
    QAccessible::Role AccessibleRole = QAccessible::Graphic;
    std::function<QString()> Describe;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void AttachSurface(Surface& surface);
    [[nodiscard]] const QImage& Shown() const { return picture_.isNull() ? surfaceView_ : picture_; }
    // Where the shown image lies on the screen's device pixels, worked out from the control's
    // place in its window, the device pixel ratio and the alignment.
    struct Placement {
        qreal ratio = 1;      // device pixels per widget coordinate
        int scale = 1;        // device pixels per image pixel (PictureScale)
        QPointF origin;       // the image's top left corner, in device pixels from the control's
        bool covers = false;  // whether the image covers the whole control
    };
    [[nodiscard]] Placement Placed() const;
    // The part of the widget, in its own coordinates, that shows the given part of the image.
    [[nodiscard]] QRect WidgetRect(const QRect& imagePart) const;
    void UpdateOpaque();

    std::optional<ImageControl> control_;
    Surface* surface_ = nullptr;
    QImage surfaceView_; // the surface's pixels, not copied
    QImage picture_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignTop;
};

} // namespace platform
