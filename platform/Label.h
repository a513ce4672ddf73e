#pragma once

#include <QLabel>

#include "platform/ClickTracker.h"
#include "platform/Events.h"
#include "platform/Graphics.h"

class QEnterEvent;
class QMouseEvent;

namespace platform {

// A text label drawn on its parent's background. It takes the size of its text in its font: the
// text's advance width, and the font's line height or the height the layout gave it, whichever is
// larger. OnClick runs on a completed left click, OnMouseEnter and OnMouseLeave when the pointer
// moves onto and off it.
class TLabel final : public QLabel {
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent);

    [[nodiscard]] QString Caption() const { return text(); }
    void SetCaption(const QString& caption);
    void SetFontStyle(TFontStyles style);
    void SetFontColor(TColor color);

    TNotifyEvent OnClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void AdjustSize();

    ClickTracker click_;
};

} // namespace platform
