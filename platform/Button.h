#pragma once

#include <QPushButton>

#include "platform/Events.h"

class QKeyEvent;

namespace platform {

// A push button whose OnClick runs when it is clicked: by mouse, by the space key, or by Return
// (or the keypad's Enter) while it has the focus; holding Return clicks once. It is never a
// default button: Return in another control does not press it.
class TButton final : public QPushButton {
    Q_OBJECT

public:
    explicit TButton(QWidget* parent);

    [[nodiscard]] QString Caption() const { return text(); }
    // Sets the caption; assistive technology hears the new one.
    void SetCaption(const QString& caption);

    TNotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace platform
