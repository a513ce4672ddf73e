#pragma once

#include <string>

#include <QLineEdit>

#include "platform/ClickTracker.h"
#include "platform/Events.h"

class QFocusEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;

namespace platform {

// The characters that a key event types, as a key-press handler receives them: printable text,
// and the control characters of Backspace (8), Enter (13), Escape (27) and Ctrl+letter (1 to 26, so Ctrl+C is 3 and Ctrl+V is 22). Keys that act without typing a
// character give an empty text: Delete (an X server reports it as the text "\x7f"), the arrows,
// Home, End, Insert, and the function keys. Qt's test events carry a letter with Ctrl held
// where a real X server sends the control character; both map to the control character.
QString TypedCharacters(int key, Qt::KeyboardModifiers modifiers, const QString& text);

// A single-line edit with no edit mask and no length limit. Every typed character passes
// OnKeyPress first, which may replace it or set it to 0 to drop it; keys that type no character
// act as usual. OnClick runs on every completed left click (pressed and released over the field),
// after the field has handled it. The whole text is selected whenever the field receives the
// focus other than by the mouse or by its own window or menu coming back; the first time its
// window becomes active counts as receiving it.
class TMaskEdit final : public QLineEdit {
    Q_OBJECT

public:
    explicit TMaskEdit(QWidget* parent);

    // The text, UTF-8, exactly as shown.
    [[nodiscard]] std::string Text() const;

    TNotifyEvent OnClick;
    TKeyPressEvent OnKeyPress;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // Passes each character through OnKeyPress; returns the characters that stay.
    QString FilterTyped(const QString& typed);

    bool hadFocus_ = false;
    ClickTracker click_;
};

} // namespace platform
