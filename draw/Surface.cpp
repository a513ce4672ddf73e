#include "draw/Surface.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace draw {

namespace {

// Wide enough for products of two coordinate differences of up to 33 bits each.
__extension__ using Wide = __int128;

// A fresh bitmap is white.
constexpr std::uint32_t kFreshPixel = 0xFFFFFFFFU;

constexpr std::uint32_t ToPixelWord(TColor color)
{
    const std::uint32_t red = color & 0xFFU;
    const std::uint32_t green = (color >> 8U) & 0xFFU;
    const std::uint32_t blue = (color >> 16U) & 0xFFU;
    return 0xFF000000U | (red << 16U) | (green << 8U) | blue;
}

constexpr TColor FromPixelWord(std::uint32_t word)
{
    return RGB(static_cast<std::uint8_t>(word >> 16U), static_cast<std::uint8_t>(word >> 8U),
               static_cast<std::uint8_t>(word));
}

} // namespace

Surface::Surface(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), kFreshPixel)
{
}

void Surface::MoveTo(int x, int y)
{
    pen_ = {x, y};
}

TColor Surface::Pixel(int x, int y) const
{
    assert(x >= 0 && x < width_ && y >= 0 && y < height_);
    return FromPixelWord(pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                 static_cast<std::size_t>(x)]);
}

void Surface::Plot(int x, int y, std::uint32_t word)
{
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = word;
}

void Surface::LineTo(int x, int y)
{
    const Point from = pen_;
    pen_ = {x, y};
    const std::uint32_t word = ToPixelWord(penColor_);

    // The line covers the pixels from + i * step for i in [0, n), n being the length along the
    // major axis; the minor coordinate is rounded to the nearest pixel. Working in 64 bits keeps
    // every coordinate exact, and only the steps that can land on the surface are visited.
    const std::int64_t dx = std::int64_t{x} - from.x;
    const std::int64_t dy = std::int64_t{y} - from.y;
    const std::int64_t n = std::max(std::llabs(dx), std::llabs(dy));
    if (n == 0)
        return;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t majorStart = xMajor ? from.x : from.y;
    const std::int64_t majorSign = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const std::int64_t minorStart = xMajor ? from.y : from.x;
    const std::int64_t minorDelta = xMajor ? dy : dx;
    const std::int64_t majorLimit = xMajor ? width_ : height_;
    const std::int64_t minorLimit = xMajor ? height_ : width_;

    // Steps i whose major coordinate majorStart + majorSign * i lies in [0, majorLimit).
    std::int64_t first = 0;
    std::int64_t last = n - 1;
    if (majorSign > 0) {
        first = std::max(first, -majorStart);
        last = std::min(last, majorLimit - 1 - majorStart);
    } else {
        first = std::max(first, majorStart - (majorLimit - 1));
        last = std::min(last, majorStart);
    }

    if (first > last)
        return;

    if (minorDelta == 0) {
        // Horizontal or vertical: a straight run of pixels, the common case by far.
        if (minorStart < 0 || minorStart >= minorLimit)
            return;
        const std::int64_t lo = majorSign > 0 ? majorStart + first : majorStart - last;
        const std::int64_t hi = majorSign > 0 ? majorStart + last : majorStart - first;
        const int minor = static_cast<int>(minorStart);
        if (xMajor) {
            auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(minor) * width_;
            // lo and hi lie within the row here, so they fit in the iterator's difference type.
            std::fill(row + static_cast<std::ptrdiff_t>(lo), row + static_cast<std::ptrdiff_t>(hi) + 1, word);
            MarkChanged({static_cast<int>(lo), minor, static_cast<int>(hi) + 1, minor + 1});
        } else {
            for (std::int64_t row = lo; row <= hi; ++row)
                Plot(minor, static_cast<int>(row), word);
            MarkChanged({minor, static_cast<int>(lo), minor + 1, static_cast<int>(hi) + 1});
        }
        return;
    }

    Rect painted{width_, height_, 0, 0};
    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t major = majorStart + majorSign * i;
        // Halves round away from the start, so that mirrored lines paint mirrored pixels.
        const auto offset = static_cast<std::int64_t>((Wide{2} * i * std::llabs(minorDelta) + n) / (Wide{2} * n));
        const std::int64_t minor = minorStart + (minorDelta > 0 ? offset : -offset);
        if (minor < 0 || minor >= minorLimit)
            continue;
        const int px = static_cast<int>(xMajor ? major : minor);
        const int py = static_cast<int>(xMajor ? minor : major);
        Plot(px, py, word);
        painted.left = std::min(painted.left, px);
        painted.top = std::min(painted.top, py);
        painted.right = std::max(painted.right, px + 1);
        painted.bottom = std::max(painted.bottom, py + 1);
    }
    if (!painted.Empty())
        MarkChanged(painted);
}

void Surface::MarkChanged(const Rect& painted)
{
    if (changed_.Empty()) {
        changed_ = painted;
        if (onChanged_)
            onChanged_();
        return;
    }
    changed_.left = std::min(changed_.left, painted.left);
    changed_.top = std::min(changed_.top, painted.top);
    changed_.right = std::max(changed_.right, painted.right);
    changed_.bottom = std::max(changed_.bottom, painted.bottom);
}

Rect Surface::TakeChanged()
{
    const Rect taken = changed_;
    changed_ = {};
    return taken;
}

Surface& ImageControl::Canvas()
{
    if (!surface_) {
        surface_ = std::make_unique<Surface>(width_, height_);
        if (onCreated_)
            onCreated_(*surface_);
    }
    return *surface_;
}

} // namespace draw
