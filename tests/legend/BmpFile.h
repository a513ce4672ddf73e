#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A plain reading of an 8-bit Windows bitmap file, independent of Qt and of the generator: the
// header fields as stored, the palette and the pixels' palette indices, rows top to bottom.
// Throws std::runtime_error when the file is not an uncompressed 8-bit bitmap or is cut short.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct BmpFile {
    // BITMAPFILEHEADER
    std::uint16_t type = 0;
    std::uint32_t fileSize = 0;
    std::uint32_t pixelOffset = 0;
    // BITMAPINFOHEADER
    std::uint32_t infoSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0; // positive: rows stored bottom-up
    std::uint16_t planes = 0;
    std::uint16_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
    std::int32_t xPixelsPerMetre = 0;
    std::int32_t yPixelsPerMetre = 0;
    std::uint32_t coloursUsed = 0;
    std::uint32_t coloursImportant = 0;

    std::vector<Rgb> palette;
    std::vector<std::uint8_t> indices; // width * |height|, top row first
    std::size_t bytesRead = 0;

    [[nodiscard]] Rgb At(int column, int row) const;
};

std::vector<std::uint8_t> ReadBytes(const std::string& path);
BmpFile ParseBmp(const std::vector<std::uint8_t>& bytes);
