#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/Drawing.h"
#include "platform/Component.h"
#include "platform/Events.h"

namespace platform {

// An entry of a control's context menu: its text, and what a choice of it runs.
struct TMenuItem {
    String Caption;
    TNotifyEvent OnClick;
};

// What an image control is to assistive technology.
enum class TAccessibleRole { Graphic, Chart };

// An image control: shows either a fixed picture or the drawing surface of its ImageControl,
// placed by its alignment (top left unless set otherwise), each picture pixel drawn as a square of
// whole device pixels (as many as the screen's scale holds whole, at least 1); where neither
// reaches, the parent shows through. At 96 dots per inch the picture fills the control as laid
// out.
//
// Drawing on the surface does not paint at once: the control repaints only after the running
// handler has returned to the message loop, and then only the rectangle that changed.
class TImage final : public TControl {
public:
    explicit TImage(TControl* parent);

    // The image control that the drawing code works on, sized as this control the first time it
    // is asked for. Its surface is made at the first drawing.
    ImageControl& Image();

    // A fixed picture from the program's resources, by its name (such as "legend"), shown
    // unstretched. A name the program lacks shows nothing.
    void SetPictureResource(const String& name);

    void SetAlignment(TAlignment alignment);
    [[nodiscard]] TAlignment Alignment() const { return alignment_; }

    // What the control is to assistive technology, and its description, made when a reader asks
    // for it (nothing is announced as the picture changes). Without Describe, the accessible
    // description serves.
    TAccessibleRole AccessibleRole = TAccessibleRole::Graphic;
    std::function<String()> Describe;
    // What Describe makes, for a back end to hand to a reader. The reader's question comes through
    // the system's dispatch, which nothing may throw into: what Describe throws goes to the error
    // display, and the description is then empty.
    [[nodiscard]] String Description() const noexcept;

    // The menu that a right click on the control (or the menu key) opens; none while empty.
    void SetPopupMenu(std::vector<TMenuItem> items);
    [[nodiscard]] const std::vector<TMenuItem>& PopupMenu() const { return popupMenu_; }

private:
    std::optional<ImageControl> control_;
    std::vector<TMenuItem> popupMenu_;
    TAlignment alignment_ = TAlignment::Left | TAlignment::Top;
};

} // namespace platform
