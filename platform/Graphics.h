#pragma once

#include <QColor>
#include <QFlags>
#include <QFont>
#include <QString>

#include "platform/Surface.h"

namespace platform {

// The style bits of a control's font, as the window layout gives them.
enum class TFontStyle : unsigned {
    fsBold = 0x1,
    fsItalic = 0x2,
    fsUnderline = 0x4,
};
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)

// A font as the layout describes it: a face name, a height and a style. A negative height is the
// character height in pixels (the em size, without internal leading), which is how every font of
// the layout is given. Faces that this system lacks fall back to a free face with the same
// metrics, so that texts keep the widths the layout was made for: "MS Sans Serif" becomes
// "Liberation Sans", whose widths are those of the common Windows sans-serif.
QFont MakeFont(const QString& name, int height, TFontStyles style = {});

// Sets a font's style bits.
void SetFontStyle(QFont& font, TFontStyles style);

// A layout colour (red in the low byte) as a QColor.
QColor ToQColor(TColor color);

} // namespace platform
