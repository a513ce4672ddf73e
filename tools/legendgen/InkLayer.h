#pragma once

#include <QImage>
#include <QRgb>

namespace legendgen {

// Everything the legend draws in one colour, as a transparent image of the picture's size whose
// alpha channel is the coverage of each pixel (0 = untouched, 255 = fully inked).
struct InkLayer {
    QRgb colour = 0;
    QImage coverage; // QImage::Format_ARGB32_Premultiplied
};

// Coverage is stored in the picture in this many steps above zero: a pixel's level is its
// coverage rounded to the nearest step, and level 0 leaves the background untouched.
inline constexpr int kCoverageLevels = 10;

constexpr int CoverageLevel(int alpha)
{
    return (alpha * kCoverageLevels + 127) / 255;
}

} // namespace legendgen
