#pragma once

#include "platform/Component.h"
#include "platform/Events.h"

namespace platform {

// A text label drawn on its parent's background. It takes the size of its text in its font: the
// text's advance width, and the font's line height or the height the layout gave it, whichever is
// larger. OnClick runs on a completed left click, OnMouseEnter and OnMouseLeave when the pointer
// moves onto and off it. A label with a click handler is a link to assistive technology.
class TLabel final : public TControl {
public:
    explicit TLabel(TControl* parent);

    [[nodiscard]] String Caption() const;
    void SetCaption(const String& caption);
    void SetFontStyle(TFontStyles style);
    void SetFontColor(TColor color);
    // The control that the label names for assistive technology.
    void SetFocusControl(TControl* control);
    // Keeps the laid-out bounds and breaks the text at blanks to fit their width, and at line
    // ends ("\n"), instead of taking the size of the text.
    void SetWordWrap(bool wrap);

    TNotifyEvent OnClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
};

} // namespace platform
