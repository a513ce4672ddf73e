#include "platform/Graphics.h"

#include <QStringList>

namespace platform {

QStringList FontFamilies(const QString& name)
{
    if (name == QLatin1String("MS Sans Serif"))
        return {name, QStringLiteral("Liberation Sans")};
    return {name};
}

QFont MakeFont(const QString& name, int height, TFontStyles style)
{
    QFont font;
    font.setFamilies(FontFamilies(name));
    font.setStyleHint(QFont::SansSerif);
    // A positive height would include the internal leading; the layout never uses one, and the
    // em size is the closest we can offer for it.
    font.setPixelSize(height < 0 ? -height : height);
    SetFontStyle(font, style);
    return font;
}

TFontStyles FontStyleOf(const QFont& font)
{
    TFontStyles style;
    style.setFlag(TFontStyle::fsBold, font.bold());
    style.setFlag(TFontStyle::fsItalic, font.italic());
    style.setFlag(TFontStyle::fsUnderline, font.underline());
    return style;
}

void SetFontStyle(QFont& font, TFontStyles style)
{
    font.setBold(style.testFlag(TFontStyle::fsBold));
    font.setItalic(style.testFlag(TFontStyle::fsItalic));
    font.setUnderline(style.testFlag(TFontStyle::fsUnderline));
}

QColor ToQColor(TColor color)
{
    return QColor(static_cast<int>(color & 0xFFU), static_cast<int>((color >> 8U) & 0xFFU),
                  static_cast<int>((color >> 16U) & 0xFFU));
}

} // namespace platform
