#include "platform/Label.h"

#include "platform/qt/Widgets.h"

#include <algorithm>

#include <QEnterEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace platform {

qt::LabelWidget::LabelWidget(TLabel& label, QWidget* parent) : NativeObject<QLabel>(parent), Label(label)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setIndent(0);
}

TLabel::TLabel(TControl* parent) : TControl(parent)
{
    SetNative(new qt::LabelWidget(*this, qt::Widget(parent)));
}

String TLabel::Caption() const
{
    return qt::Widget(this)->text().toStdString();
}

// A caption that stays as it was costs nothing: no new layout, no repaint.
void TLabel::SetCaption(const String& caption)
{
    qt::LabelWidget& label = *qt::Widget(this);
    const QString text = qt::ToQString(caption);
    if (text == label.text())
        return;
    label.setText(text);
    label.AdjustSize();
}

void TLabel::SetFontStyle(TFontStyles style)
{
    font_.Style = style;
    qt::LabelWidget& label = *qt::Widget(this);
    QFont styled = label.font();
    qt::SetFontStyle(styled, style);
    label.setFont(styled);
}

void TLabel::SetFontColor(TColor color)
{
    qt::LabelWidget& label = *qt::Widget(this);
    QPalette colours = label.palette();
    colours.setColor(QPalette::WindowText, qt::ToQColor(color));
    label.setPalette(colours);
}

void TLabel::SetFocusControl(TControl* control)
{
    qt::Widget(this)->setBuddy(qt::Widget(control));
}

void TLabel::SetWordWrap(bool wrap)
{
    qt::LabelWidget& label = *qt::Widget(this);
    label.Wrap = wrap;
    label.setWordWrap(wrap);
    if (wrap)
        label.resize(Width(), Height());
    else
        label.AdjustSize();
}

void qt::LabelWidget::AdjustSize()
{
    if (Wrap)
        return;
    // The layout's height stays when the font's line is lower (the fallback face's is), so the
    // label reacts to the mouse over all of its laid-out rows.
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(text()), std::max(height(), metrics.height()));
}

void qt::LabelWidget::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        AdjustSize();
}

void qt::LabelWidget::mousePressEvent(QMouseEvent* event)
{
    click_.Press(*event);
    QLabel::mousePressEvent(event);
}

void qt::LabelWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (click_.Release(*this, *event) && Label.OnClick)
        Label.OnClick(&Label);
}

void qt::LabelWidget::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    if (Label.OnMouseEnter)
        Label.OnMouseEnter(&Label);
}

void qt::LabelWidget::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    if (Label.OnMouseLeave)
        Label.OnMouseLeave(&Label);
}

// A link with the focus opens with Return, keypad Enter or Space, once however long the key is
// held; Tab and the other keys go on to the form.
void qt::LabelWidget::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool opens = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    if (!opens || !Label.OnClick || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QLabel::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat())
        Label.OnClick(&Label);
}

// The focus shows as a frame around the text in the text's colour, which stands out from the
// window's colour as the text does.
void qt::LabelWidget::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace platform
