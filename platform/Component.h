#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/Graphics.h"

namespace platform {

// Texts as the window and its controls take and give them: UTF-8.
using String = std::string;

// The root of the program's objects, as a handler's Sender.
class TObject {
public:
    TObject() = default;
    virtual ~TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
};

// What a back end keeps for a component: its window, control or timer on that system. Each back
// end derives its own kinds from it.
class Native {
public:
    virtual ~Native() = default;
    // The component's name, for the system's own tools (a debugger, an accessibility inspector).
    virtual void SetName(const String& /*name*/) {}
};

// A component owns the components created with it as their owner and destroys them, newest
// first, before itself. Its native part goes last.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    [[nodiscard]] TComponent* Owner() const { return owner_; }
    [[nodiscard]] const String& Name() const { return name_; }
    void SetName(const String& name);

    // The back end's part; null until the back end has made it.
    [[nodiscard]] Native* GetNative() const { return native_; }

protected:
    // Takes over the back end's part.
    void SetNative(Native* native);
    void DestroyComponents();

private:
    TComponent* owner_;
    std::vector<TComponent*> components_;
    String name_;
    Native* native_ = nullptr;
};

// How a control's content sits in its bounds; one horizontal and one vertical choice, or-ed.
enum class TAlignment : unsigned {
    Left = 0x1,
    Right = 0x2,
    HCenter = 0x4,
    Top = 0x20,
    Bottom = 0x40,
    VCenter = 0x80,
};
constexpr TAlignment operator|(TAlignment a, TAlignment b)
{
    return static_cast<TAlignment>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool Has(TAlignment set, TAlignment bit)
{
    return (static_cast<unsigned>(set) & static_cast<unsigned>(bit)) != 0;
}

// The pointer's shape over a control.
enum class TCursor { Default, HandPoint };

// A control on a form: a rectangle in its parent's client area (pixels at 96 dots per inch), a
// font, a hint shown when the pointer rests on it, and what assistive technology calls it.
class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner) : TComponent(owner) {}

    void SetBounds(int left, int top, int width, int height);
    [[nodiscard]] int Left() const { return left_; }
    [[nodiscard]] int Top() const { return top_; }
    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    void SetFont(const TFont& font);
    [[nodiscard]] const TFont& Font() const { return font_; }
    void SetHint(const String& hint);
    void SetCursor(TCursor cursor);
    void SetAccessibleName(const String& name);
    void SetAccessibleDescription(const String& description);
    // A hidden control is not drawn, and neither the keyboard nor assistive technology reaches it.
    void SetVisible(bool visible);
    // A disabled control takes neither the focus nor clicks, and shows so.
    void SetEnabled(bool enabled);
    [[nodiscard]] bool Enabled() const { return enabled_; }
    // Whether the control is its form's focus control: the one that has the keyboard focus while
    // the form is the active window.
    [[nodiscard]] bool Focused() const;
    // Makes the control its form's focus control.
    void Focus();

protected:
    TFont font_;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool enabled_ = true;
};

} // namespace platform
