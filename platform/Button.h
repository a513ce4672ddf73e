#pragma once

#include <QPushButton>

#include "platform/Events.h"

namespace platform {

// A push button whose OnClick runs when it is clicked, by mouse or by the space key. It is never
// a default button: Enter in another control does not press it.
class TButton final : public QPushButton {
    Q_OBJECT

public:
    explicit TButton(QWidget* parent);

    [[nodiscard]] QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }

    TNotifyEvent OnClick;
};

} // namespace platform
