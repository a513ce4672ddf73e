#include "platform/Label.h"

#include "platform/qt/Widgets.h"

#include <algorithm>

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>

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

void TLabel::SetCaption(const String& caption)
{
    qt::LabelWidget& label = *qt::Widget(this);
    label.setText(qt::ToQString(caption));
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

void qt::LabelWidget::AdjustSize()
{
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

} // namespace platform
