#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace draw {

// A colour as the window layout and the drawing code give it: red in the low byte,
// then green, then blue (0x00BBGGRR). 16755631 is red 175, green 171, blue 255.
using TColor = std::uint32_t;

constexpr TColor RGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return TColor{red} | (TColor{green} << 8U) | (TColor{blue} << 16U);
}

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Half-open pixel rectangle: columns left to right - 1, rows top to bottom - 1.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    [[nodiscard]] bool Empty() const { return left >= right || top >= bottom; }
    [[nodiscard]] int Width() const { return right - left; }
    [[nodiscard]] int Height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A bitmap with a drawing pen, drawn on with MoveTo/LineTo.
//
// Lines follow the usual raster convention: the start pixel is painted, the end pixel is not, and the pen is left on the end point, so consecutive LineTo
// calls join without painting a pixel twice. Coordinates may lie anywhere; pixels off the bitmap
// are dropped. Lines are one pixel wide; the pen width is kept for whoever reads it back.
//
// Pixels are stored as 0xFFRRGGBB words, row after row, so that a display can show the buffer as
// it is. The surface remembers the rectangle that drawing changed since TakeChanged() was last
// called, and calls the change listener when that rectangle stops being empty.
class Surface {
public:
    Surface(int width, int height);

    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }

    [[nodiscard]] TColor PenColor() const { return penColor_; }
    void SetPenColor(TColor color) { penColor_ = color; }
    [[nodiscard]] int PenWidth() const { return penWidth_; }
    void SetPenWidth(int width) { penWidth_ = width; }
    [[nodiscard]] Point PenPos() const { return pen_; }

    void MoveTo(int x, int y);
    void LineTo(int x, int y);

    // The colour of pixel (x, y), which must lie on the surface.
    [[nodiscard]] TColor Pixel(int x, int y) const;

    [[nodiscard]] const std::uint32_t* Bits() const { return pixels_.data(); }
    [[nodiscard]] int BytesPerLine() const { return width_ * static_cast<int>(sizeof(std::uint32_t)); }

    // Returns the rectangle changed since the last call and starts a new, empty one.
    Rect TakeChanged();
    void SetChangeListener(std::function<void()> listener) { onChanged_ = std::move(listener); }

private:
    void Plot(int x, int y, std::uint32_t word);
    void MarkChanged(const Rect& painted);

    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    TColor penColor_ = 0;
    int penWidth_ = 1;
    Point pen_;
    Rect changed_;
    std::function<void()> onChanged_;
};

// The model of an image control: a fixed size, and a surface of that size made at the first
// drawing (the first call of Canvas()).
class ImageControl {
public:
    ImageControl(int width, int height) : width_(width), height_(height) {}

    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }

    [[nodiscard]] bool HasSurface() const { return surface_ != nullptr; }
    Surface& Canvas();
    // Called with the new surface when it is made, so that a display can attach to it.
    void SetSurfaceCreatedListener(std::function<void(Surface&)> listener) { onCreated_ = std::move(listener); }

private:
    int width_;
    int height_;
    std::unique_ptr<Surface> surface_;
    std::function<void(Surface&)> onCreated_;
};

} // namespace draw
