#pragma once

#include <QMouseEvent>
#include <QWidget>

namespace platform {

// Tells a completed left click on a control (the button pressed and released over it) from
// other releases, as the controls' OnClick events need.
class ClickTracker {
public:
    void Press(const QMouseEvent& event)
    {
        if (event.button() == Qt::LeftButton)
            pressed_ = true;
    }

    // True when this release completes a left click on `control`.
    bool Release(const QWidget& control, const QMouseEvent& event)
    {
        if (event.button() != Qt::LeftButton)
            return false;
        const bool completed = pressed_ && control.rect().contains(event.position().toPoint());
        pressed_ = false;
        return completed;
    }

private:
    bool pressed_ = false;
};

} // namespace platform
