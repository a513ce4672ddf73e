#pragma once

#include <string>

#include "platform/Drawing.h"

namespace platform {

// The style bits of a control's font, as the window layout gives them.
enum class TFontStyle : unsigned {
    fsBold = 0x1,
    fsItalic = 0x2,
    fsUnderline = 0x4,
};

class TFontStyles {
public:
    constexpr TFontStyles() = default;
    constexpr TFontStyles(TFontStyle style) : bits_(static_cast<unsigned>(style)) {} // NOLINT: a set of one
    [[nodiscard]] constexpr bool Contains(TFontStyle style) const { return (bits_ & static_cast<unsigned>(style)) != 0; }
    constexpr TFontStyles operator|(TFontStyles other) const { return Bits(bits_ | other.bits_); }
    friend constexpr bool operator==(TFontStyles, TFontStyles) = default;

private:
    static constexpr TFontStyles Bits(unsigned bits)
    {
        TFontStyles styles;
        styles.bits_ = bits;
        return styles;
    }
    unsigned bits_ = 0;
};
constexpr TFontStyles operator|(TFontStyle a, TFontStyle b)
{
    return TFontStyles(a) | TFontStyles(b);
}

// A font as the layout describes it: a face name (UTF-8), a height and a style. A negative height
// is the character height in pixels (the em size, without internal leading), which is how every
// font of the layout is given. Faces that a system lacks fall back to a face with the same
// metrics, so that texts keep the widths the layout was made for: "MS Sans Serif" becomes
// "Liberation Sans" where there is no Windows font.
struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = -11;
    TFontStyles Style;
};

} // namespace platform
