#include "platform/Label.h"

#include <algorithm>

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>

namespace platform {

TLabel::TLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setIndent(0);
}

void TLabel::SetCaption(const QString& caption)
{
    setText(caption);
    AdjustSize();
}

void TLabel::SetFontStyle(TFontStyles style)
{
    QFont styled = font();
    platform::SetFontStyle(styled, style);
    setFont(styled);
}

void TLabel::SetFontColor(TColor color)
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, ToQColor(color));
    setPalette(colours);
}

void TLabel::AdjustSize()
{
    // The layout's height stays when the font's line is lower (the fallback face's is), so the
    // label reacts to the mouse over all of its laid-out rows.
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(text()), std::max(height(), metrics.height()));
}

void TLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        AdjustSize();
}

void TLabel::mousePressEvent(QMouseEvent* event)
{
    click_.Press(*event);
    QLabel::mousePressEvent(event);
}

void TLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (click_.Release(*this, *event) && OnClick)
        OnClick(this);
}

void TLabel::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TLabel::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    if (OnMouseLeave)
        OnMouseLeave(this);
}

} // namespace platform
