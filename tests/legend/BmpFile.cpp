/*
 * Turns the bytes of an 8-bit Windows bitmap into header fields, a palette and top-down pixel
 * indices. ParseBmp takes what ReadBytes loaded and fetches header, palette and pixels through
 * Reader, whose bounds check turns a short file into an exception. The header has to be decoded
 * first, since it gives the place and size of the palette and the pixels. BmpFile::At then
 * resolves a pixel through both tables.
 */
#include "BmpFile.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// Little-endian access to the bytes at absolute offsets. The wider reads are built from Byte, so
// its bounds check covers them too. Only a reference is kept, so the vector must outlive the
// reader.
class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    std::uint32_t U32(std::size_t at) const { return U16(at) | (std::uint32_t{U16(at + 2)} << 16U); }
    std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
    std::uint16_t U16(std::size_t at) const
    {
        return static_cast<std::uint16_t>(Byte(at) | (Byte(at + 1) << 8U));
    }
    unsigned Byte(std::size_t at) const
    {
        if (at >= bytes_.size())
            throw std::runtime_error("bitmap cut short at byte " + std::to_string(at));
        return bytes_[at];
    }

private:
    const std::vector<std::uint8_t>& bytes_;
};

} // namespace

Rgb BmpFile::At(int column, int row) const
{
    const auto index = indices.at(static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                                  static_cast<std::size_t>(column));
    return palette.at(index);
}

std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    // Stream buffer iterators copy raw bytes; formatted extraction would skip those that look like
    // white space.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

BmpFile ParseBmp(const std::vector<std::uint8_t>& bytes)
{
    const Reader in(bytes);
    BmpFile bmp;
    bmp.type = in.U16(0);
    bmp.fileSize = in.U32(2);
    bmp.pixelOffset = in.U32(10);
    bmp.infoSize = in.U32(14);
    bmp.width = in.I32(18);
    bmp.height = in.I32(22);
    bmp.planes = in.U16(26);
    bmp.bitsPerPixel = in.U16(28);
    bmp.compression = in.U32(30);
    bmp.imageSize = in.U32(34);
    bmp.xPixelsPerMetre = in.I32(38);
    bmp.yPixelsPerMetre = in.I32(42);
    bmp.coloursUsed = in.U32(46);
    bmp.coloursImportant = in.U32(50);
    if (bmp.bitsPerPixel != 8 || bmp.compression != 0 || bmp.width <= 0 || bmp.height == 0)
        throw std::runtime_error("not an uncompressed 8-bit bitmap");

    const std::size_t paletteAt = 14U + bmp.infoSize;
    // A stored count of 0 stands for the full 256 entries of an 8-bit bitmap.
    const std::uint32_t entries = bmp.coloursUsed == 0 ? 256U : bmp.coloursUsed;
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::size_t at = paletteAt + 4U * i;
        // Entries are stored as blue, green, red and a fourth byte that is not read, hence the
        // reversed offsets.
        bmp.palette.push_back({static_cast<int>(in.Byte(at + 2)), static_cast<int>(in.Byte(at + 1)),
                               static_cast<int>(in.Byte(at))});
    }

    const auto width = static_cast<std::size_t>(bmp.width);
    const auto rows = static_cast<std::size_t>(std::abs(bmp.height));
    // Rounds the row length up to a multiple of four: 1001 becomes 1004.
    const std::size_t stride = (width + 3U) & ~std::size_t{3};
    bmp.indices.resize(width * rows);
    for (std::size_t row = 0; row < rows; ++row) {
        // A positive height means the bottom row comes first: with 79 rows, row 0 is read from
        // stored row 78.
        const std::size_t stored = bmp.height > 0 ? rows - 1 - row : row;
        for (std::size_t column = 0; column < width; ++column) {
            const unsigned index = in.Byte(bmp.pixelOffset + stored * stride + column);
            // Checked here so that a later palette lookup in At cannot fail for a stored index.
            if (index >= bmp.palette.size())
                throw std::runtime_error("pixel index outside the palette");
            bmp.indices[row * width + column] = static_cast<std::uint8_t>(index);
        }
    }
    // The computed end of the pixel data, padding of the last row included, although padding bytes
    // are never fetched.
    bmp.bytesRead = bmp.pixelOffset + stride * rows;
    return bmp;
}
