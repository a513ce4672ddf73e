#pragma once

#include "platform/Component.h"
#include "platform/Events.h"

namespace platform {

// A push button whose OnClick runs when it is clicked, by mouse, by the space key or by Return
// while it has the focus. It is never a default button: Return in another control does not press it.
class TButton final : public TControl {
public:
    explicit TButton(TControl* parent);

    [[nodiscard]] String Caption() const;
    void SetCaption(const String& caption);

    TNotifyEvent OnClick;
};

} // namespace platform
