/*
 * Converts strings, fonts, colours and alignments to Qt's and passes TControl's settings on to the
 * Qt widget behind the control. The control keeps its bounds and font unscaled; the form's scale
 * is applied only on the way to the widget, so FormWidget::SetScale can work them out afresh.
 * MakeFont serves single controls as well as the whole form.
 */
#include "platform/Graphics.h"

#include <algorithm>

#include <QStringList>

#include "platform/Rules.h"
#include "platform/qt/Accessible.h"
#include "platform/qt/Widgets.h"

namespace platform::qt {

QString ToQString(const String& text)
{
    return QString::fromStdString(text);
}

QFont MakeFont(const TFont& layout, double scale)
{
    QFont font;
    QStringList families;
    for (const String& family : FontFamilies(layout.Name))
        families.append(ToQString(family));
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    // Qt refuses a pixel size of 0 or less, so a tiny scale still gives 1.
    font.setPixelSize(std::max(1, ScaledLength(CharacterHeight(layout), scale)));
    SetFontStyle(font, layout.Style);
    return font;
}

void SetFontStyle(QFont& font, TFontStyles style)
{
    font.setBold(style.Contains(TFontStyle::fsBold));
    font.setItalic(style.Contains(TFontStyle::fsItalic));
    font.setUnderline(style.Contains(TFontStyle::fsUnderline));
}

QColor ToQColor(TColor color)
{
    // Red is in the lowest byte: 0xA56E25 becomes QColor(37, 110, 165).
    return QColor(static_cast<int>(color & 0xFFU), static_cast<int>((color >> 8U) & 0xFFU),
                  static_cast<int>((color >> 16U) & 0xFFU));
}

Qt::Alignment ToQtAlignment(TAlignment alignment)
{
    // The same bits as Qt's.
    return Qt::Alignment(static_cast<int>(alignment));
}

} // namespace platform::qt

namespace platform {

void TControl::SetBounds(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    QWidget* widget = qt::Widget(this);
    // Directly on a form, Placed applies the scale and the scroll offset; under another parent the
    // bounds go in as they are.
    if (auto* form = dynamic_cast<qt::FormWidget*>(widget->parentWidget()))
        widget->setGeometry(form->Placed(*this));
    else
        widget->setGeometry(left, top, width, height);
}

void TControl::SetFont(const TFont& font)
{
    font_ = font;
    QWidget* widget = qt::Widget(this);
    widget->setFont(qt::MakeFont(font, qt::ScaleOf(*widget)));
}

void TControl::SetHint(const String& hint)
{
    qt::Widget(this)->setToolTip(qt::ToQString(hint));
}

void TControl::SetCursor(TCursor cursor)
{
    qt::Widget(this)->setCursor(cursor == TCursor::HandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TControl::SetAccessibleName(const String& name)
{
    qt::Widget(this)->setAccessibleName(qt::ToQString(name));
}

void TControl::SetAccessibleDescription(const String& description)
{
    QWidget* widget = qt::Widget(this);
    const QString text = qt::ToQString(description);
    // The same text again must not be announced.
    if (text == widget->accessibleDescription())
        return;
    widget->setAccessibleDescription(text);
    qt::AnnounceNewDescription(widget);
}

void TControl::SetVisible(bool visible)
{
    qt::Widget(this)->setVisible(visible);
}

void TControl::SetEnabled(bool enabled)
{
    // Kept apart from the widget's own state, which also turns false when a parent is disabled.
    enabled_ = enabled;
    qt::Widget(this)->setEnabled(enabled);
}

bool TControl::Focused() const
{
    QWidget* widget = qt::Widget(this);
    // focusWidget() still names this widget while its window is inactive, when hasFocus() would be
    // false.
    return widget->window()->focusWidget() == widget;
}

void TControl::Focus()
{
    qt::Widget(this)->setFocus(Qt::OtherFocusReason);
}

} // namespace platform
