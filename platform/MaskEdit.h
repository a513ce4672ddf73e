#pragma once

#include "platform/Component.h"
#include "platform/Events.h"

namespace platform {

// A single-line edit with no edit mask and no length limit. Every typed character passes
// OnKeyPress first, which may replace it or set it to 0 to drop it; control characters count as
// typed (Backspace 8, Return 13, Escape 27, Ctrl+letter 1 to 26); keys that type no character
// (Delete, the arrows, Home, End) act as usual, and pasted text passes unfiltered. OnClick runs
// on every completed left click (pressed and released over the field), after the field has
// handled it. The whole text is selected whenever the field receives the focus other than by the
// mouse or by its own window coming back; the first time its window becomes active counts as
// receiving it.
class TMaskEdit final : public TControl {
public:
    explicit TMaskEdit(TControl* parent);

    // The text, exactly as shown.
    [[nodiscard]] String Text() const;
    void SetText(const String& text);
    void SelectAll();

    TNotifyEvent OnClick;
    TKeyPressEvent OnKeyPress;
};

} // namespace platform
