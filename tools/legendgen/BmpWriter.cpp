/*
 * Serialises an indexed picture into the bytes of a bitmap file held in memory. The input check
 * and the size arithmetic come first, because the headers state sizes and an offset that must
 * agree with the palette and rows appended after them. Every field is appended in file order and
 * nothing is patched later, so moving an append shifts all that follows.
 */
#include "BmpWriter.h"

#include <cstdint>
#include <stdexcept>

#include "IndexedPicture.h"

namespace legendgen {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPaletteEntries = 256;
constexpr std::int32_t kPixelsPerMetre = 3780; // 96 dots per inch

// Bitmap fields are little-endian.
void Put16(QByteArray& out, std::uint16_t value)
{
    out.append(static_cast<char>(value & 0xFFU));
    out.append(static_cast<char>(value >> 8U));
}

void Put32(QByteArray& out, std::uint32_t value)
{
    // Lowest byte first: 1078 (0x436) is written as 36 04 00 00.
    for (unsigned shift = 0; shift < 32; shift += 8)
        out.append(static_cast<char>((value >> shift) & 0xFFU));
}

} // namespace

QByteArray EncodeBmp(const IndexedPicture& picture)
{
    // The index count must match exactly, since the row loop at the end reads width * height
    // indices without further checks.
    if (picture.width <= 0 || picture.height <= 0 || picture.palette.size() > kPaletteEntries ||
        picture.indices.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
        throw std::invalid_argument("picture cannot be stored as an 8-bit bitmap");

    const auto width = static_cast<std::uint32_t>(picture.width);
    const auto height = static_cast<std::uint32_t>(picture.height);
    // Rounds up to a multiple of 4: a width of 998 gives 1001 & ~3 = 1000, so two padding bytes
    // per row.
    const std::uint32_t stride = (width + 3U) & ~3U;
    const std::uint32_t imageSize = stride * height;
    // 14 + 40 + 1024 = 1078, whatever the number of colours, because the palette is always written
    // in full.
    const std::uint32_t pixelOffset = kFileHeaderSize + kInfoHeaderSize + 4U * kPaletteEntries;

    QByteArray out;
    out.reserve(static_cast<qsizetype>(pixelOffset + imageSize));

    // BITMAPFILEHEADER
    out.append("BM", 2);
    Put32(out, pixelOffset + imageSize);
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, pixelOffset);

    // BITMAPINFOHEADER; a positive height means the rows are stored bottom-up.
    Put32(out, kInfoHeaderSize);
    Put32(out, width);
    Put32(out, height);
    Put16(out, 1);  // planes
    Put16(out, 8);  // bits per pixel
    Put32(out, 0);  // BI_RGB: no compression
    Put32(out, imageSize);
    Put32(out, static_cast<std::uint32_t>(kPixelsPerMetre));
    Put32(out, static_cast<std::uint32_t>(kPixelsPerMetre));
    Put32(out, kPaletteEntries); // colours used
    Put32(out, 0);               // all colours important

    // Palette: blue, green, red, reserved.
    for (std::uint32_t i = 0; i < kPaletteEntries; ++i) {
        const QRgb colour = i < picture.palette.size() ? picture.palette[i] : 0U;
        out.append(static_cast<char>(qBlue(colour)));
        out.append(static_cast<char>(qGreen(colour)));
        out.append(static_cast<char>(qRed(colour)));
        out.append('\0');
    }

    // The test compares before it decrements, so the body sees height - 1 down to 0 and the
    // unsigned counter ends the loop before wrapping.
    for (std::uint32_t row = height; row-- > 0;) {
        const auto* line = picture.indices.data() + static_cast<std::size_t>(row) * width;
        out.append(reinterpret_cast<const char*>(line), static_cast<qsizetype>(width));
        out.append(static_cast<qsizetype>(stride - width), '\0');
    }
    return out;
}

} // namespace legendgen
