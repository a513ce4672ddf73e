#include "platform/Graphics.h"

#include <QStringList>

namespace platform {

namespace {

// The family list for a face name: the face itself first, then its stand-in with the same widths.
QStringList FontFamilies(const QString& name)
{
    if (name == QLatin1String("MS Sans Serif"))
        return {name, QStringLiteral("Liberation Sans")};
    return {name};
}

} // namespace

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
