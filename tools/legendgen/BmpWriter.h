#pragma once

#include <QByteArray>

namespace legendgen {

struct IndexedPicture;

// Encodes a picture as an uncompressed Windows bitmap with 8 bits per pixel: BITMAPFILEHEADER,
// BITMAPINFOHEADER, a palette of 256 entries (missing entries black), then the rows bottom-up,
// each padded with zeros to a multiple of 4 bytes. The resolution is 96 dots per inch
// (3780 pixels per metre).
QByteArray EncodeBmp(const IndexedPicture& picture);

} // namespace legendgen
