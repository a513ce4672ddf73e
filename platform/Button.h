#pragma once

#include "platform/Component.h"
#include "platform/Events.h"

namespace platform {

// A push button whose OnClick runs when it is clicked: by mouse, by the space key, or by Return
// (or the keypad's Enter) while it has the focus; holding Return clicks once. It is never a
// default button: Return in another control does not press it. Assistive technology hears a new
// caption.
class TButton final : public TControl {
public:
    explicit TButton(TControl* parent);

    [[nodiscard]] String Caption() const;
    void SetCaption(const String& caption);

    TNotifyEvent OnClick;
};

} // namespace platform
