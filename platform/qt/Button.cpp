/*
 * Connects TButton to a Qt push button, whose clicks, by mouse or Enter, run OnClick.
 */
#include "platform/Button.h"

#include <QKeyEvent>

#include "platform/qt/Accessible.h"
#include "platform/qt/Widgets.h"

namespace platform {

qt::ButtonWidget::ButtonWidget(TButton& button, QWidget* parent) : NativeObject<QPushButton>(parent), Button(button)
{
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        // Looked up at each click, so the handler may be set or changed after construction.
        if (Button.OnClick)
            Button.OnClick(&Button);
    });
}

void qt::ButtonWidget::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter arrives with KeypadModifier, which is masked out; Ctrl+Enter, for one,
    // goes to Qt.
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    // Holding Enter down clicks once; the repeats are accepted but dropped.
    if (!event->isAutoRepeat())
        click();
}

TButton::TButton(TControl* parent) : TControl(parent)
{
    SetNative(new qt::ButtonWidget(*this, qt::Widget(parent)));
}

String TButton::Caption() const
{
    return qt::Widget(this)->text().toStdString();
}

void TButton::SetCaption(const String& caption)
{
    const QString text = qt::ToQString(caption);
    // An unchanged caption is not announced again.
    if (text == qt::Widget(this)->text())
        return;
    qt::Widget(this)->setText(text);
    qt::AnnounceNewName(qt::Widget(this));
}

} // namespace platform
