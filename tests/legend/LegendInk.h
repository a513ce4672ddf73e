#pragma once

#include <string>

#include "BmpFile.h"

// What the legend's pixels are made of, read back from the stored picture: the background is a
// gradient whose colour depends only on the column, and every element is one of three ink
// colours laid over it with some coverage. All three inks have blue 0 and the background blue
// 255, so a pixel's blue gives its coverage.
enum class Ink { None, Red, Yellow, Black, Stray };

struct InkSample {
    Ink ink = Ink::None;
    double coverage = 0.0; // 0 .. 1
};

inline constexpr Rgb kRed{254, 0, 0};
inline constexpr Rgb kYellow{255, 216, 0};
inline constexpr Rgb kBlack{0, 0, 0};

// Inclusive pixel box.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    [[nodiscard]] bool Contains(int column, int row) const
    {
        return column >= left && column <= right && row >= top && row <= bottom;
    }
    [[nodiscard]] Box Grown(int by) const { return {left - by, top - by, right + by, bottom + by}; }
    friend bool operator==(const Box&, const Box&) = default;
};

std::string ToString(Ink ink);
std::string ToString(const Box& box);

// The pixel split into ink and coverage over `background`; Stray when it is neither the
// background nor one of the inks blended over it (within 3 levels per channel).
InkSample Classify(Rgb pixel, Rgb background);

// Reads the picture's pixels as ink, taking the last row as the background of each column.
class LegendInk {
public:
    explicit LegendInk(const BmpFile& bmp) : bmp_(bmp) {}

    [[nodiscard]] InkSample At(int column, int row) const;
    // Coverage of `ink` at the pixel; 0 where another ink or none is there.
    [[nodiscard]] double CoverageOf(Ink ink, int column, int row) const;
    // The smallest box holding every pixel of `ink` inside `area`; found = false when there is none.
    [[nodiscard]] Box Bounds(Ink ink, const Box& area, bool& found) const;

private:
    const BmpFile& bmp_;
};
