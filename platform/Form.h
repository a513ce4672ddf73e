#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Events.h"

namespace platform {

// A top-level window as the layout describes it: a fixed client size, a thin frame with only a
// close button (not resizable, no minimise or maximise button, a task-bar entry), centred on
// one screen when first shown (the one under the pointer), filled with its colour. Where the
// client size at the screen's scale would leave the work area, the window and its controls are
// drawn at the largest scale that fits (FittingScale); a scrollable form (SetScrollable) scrolls
// instead. A derived form builds its controls and then calls DoCreate, which runs OnCreate.
// Closing the application's main form ends the message loop.
class TForm : public TControl {
public:
    explicit TForm(TComponent* owner = nullptr);

    [[nodiscard]] String Caption() const;
    void SetCaption(const String& caption);
    [[nodiscard]] TColor Color() const { return color_; }
    void SetColor(TColor color);
    // The size of the client area in pixels; the frame comes on top. The window keeps it.
    void SetClientSize(int width, int height);
    // A scrollable form opens at its client size cut to the work area, can be made smaller and
    // again larger up to that size by its frame, and scrolls its controls where it is smaller.
    // It is always drawn at the screen's scale.
    void SetScrollable(bool scrollable);

    TNotifyEvent OnCreate;
    // F1 anywhere in the form.
    TNotifyEvent OnHelp;
    // Escape anywhere in the form closes it, as Cancel closes a dialog (off until set).
    void SetCloseOnEscape(bool close);

    // An entry of the window's system menu (on Windows: the menu of the frame's icon and of
    // Alt+Space), below a separator that comes before the first such entry. Choosing it runs
    // `onClick`. Where the window manager owns the window's menu, as on Linux, it is ignored.
    void AddSystemMenuItem(const String& caption, TNotifyEvent onClick);

    // The controls that take the focus by Tab, in order; the first gets the focus when the form
    // is first shown. A label listed here is a link that takes the focus by Tab alone (not by a
    // click) and runs its OnClick on Return, Enter or Space.
    void SetTabOrder(const std::vector<TControl*>& controls);

    // Shows the form. The first time, it is centred on the screen that holds the pointer (on
    // Windows: on that monitor's work area, else on the one that holds the foreground window),
    // and the keyboard focus goes to the first control in tab order. A form shown before comes
    // back where it was and to the front.
    void Show();
    // Shows the form as Show does, but the first time beside `owner`, a form on the screen, on
    // the work area of the owner's monitor (BesidePosition), so that the owner stays in view as
    // far as the screen allows.
    void ShowBeside(const TForm& owner);
    // Whether the form is on the screen: shown, and not closed since.
    [[nodiscard]] bool Visible() const;

protected:
    void DoCreate()
    {
        if (OnCreate)
            OnCreate(this);
    }

private:
    TColor color_ = 0;
};

} // namespace platform
