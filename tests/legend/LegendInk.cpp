/*
 * Works out which ink covers each pixel of the legend and how strongly. LegendInk::At pairs a
 * pixel with the last-row pixel of its column and hands both to Classify; CoverageOf and Bounds
 * build on that result. Nothing is cached, so each query classifies afresh.
 */
#include "LegendInk.h"

#include <algorithm>
#include <cmath>

std::string ToString(Ink ink)
{
    switch (ink) {
    case Ink::None: return "none";
    case Ink::Red: return "red";
    case Ink::Yellow: return "yellow";
    case Ink::Black: return "black";
    case Ink::Stray: return "stray";
    }
    return "?";
}

std::string ToString(const Box& box)
{
    return "columns " + std::to_string(box.left) + ".." + std::to_string(box.right) + ", rows " +
           std::to_string(box.top) + ".." + std::to_string(box.bottom);
}

InkSample Classify(Rgb pixel, Rgb background)
{
    if (pixel == background)
        return {Ink::None, 0.0};
    // A blue of 51 over 255 gives 204 / 255 = 0.8. The background's blue must not be 0.
    const double coverage = (background.blue - pixel.blue) / static_cast<double>(background.blue);
    const struct {
        Ink ink;
        Rgb colour;
    } inks[] = {{Ink::Red, kRed}, {Ink::Yellow, kYellow}, {Ink::Black, kBlack}};
    InkSample best{Ink::Stray, coverage};
    // The starting error is also the tolerance: an ink must come within 3 levels in red and green
    // to replace Stray. Blue needs no check, as the coverage was derived from it.
    double bestError = 3.0;
    for (const auto& candidate : inks) {
        const auto error = [&](int over, int colour, int actual) {
            return std::abs(over + (colour - over) * coverage - actual);
        };
        const double worst = std::max(error(background.red, candidate.colour.red, pixel.red),
                                      error(background.green, candidate.colour.green, pixel.green));
        if (worst <= bestError) {
            bestError = worst;
            best.ink = candidate.ink;
        }
    }
    // A pixel a level or two off the background in red or green, but with full blue, would pass as
    // an ink of coverage 0; it is stray.
    if (coverage <= 0.0)
        best.ink = Ink::Stray;
    return best;
}

InkSample LegendInk::At(int column, int row) const
{
    // The last row is compared with itself and so always yields None. The index needs a positive
    // height.
    return Classify(bmp_.At(column, row), bmp_.At(column, bmp_.height - 1));
}

double LegendInk::CoverageOf(Ink ink, int column, int row) const
{
    const InkSample sample = At(column, row);
    return sample.ink == ink ? sample.coverage : 0.0;
}

Box LegendInk::Bounds(Ink ink, const Box& area, bool& found) const
{
    found = false;
    Box bounds;
    for (int row = std::max(area.top, 0); row <= std::min(area.bottom, bmp_.height - 1); ++row) {
        for (int column = std::max(area.left, 0); column <= std::min(area.right, bmp_.width - 1); ++column) {
            if (At(column, row).ink != ink)
                continue;
            // The first hit seeds the box; starting from the default box would pull the bounds to
            // column 0, row 0.
            if (!found)
                bounds = {column, row, column, row};
            bounds = {std::min(bounds.left, column), std::min(bounds.top, row), std::max(bounds.right, column),
                      std::max(bounds.bottom, row)};
            found = true;
        }
    }
    return bounds;
}
