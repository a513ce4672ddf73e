/*
 * Paints two small diagrams with the surface's pen: a sine wave with its conducting parts filled,
 * and a bar chart of spectral lines. Both pick a colour set, wipe the surface to white and paint
 * in layers, so later strokes cover earlier ones. LineTo leaves its end pixel unpainted, so runs
 * that include their last pixel are drawn to one past it.
 */
#include "draw/TeachingPictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using TeachingPictures::Contrast;

constexpr draw::TColor kWhite = draw::RGB(255, 255, 255);

struct Colours {
    draw::TColor axis;
    draw::TColor faint;
    draw::TColor fill;
    draw::TColor line;
    draw::TColor harmonicMark;
};
constexpr Colours kNormal{draw::RGB(160, 160, 160), draw::RGB(190, 190, 190), draw::RGB(160, 182, 237),
                          draw::RGB(31, 79, 209), draw::RGB(208, 0, 0)};
constexpr Colours kHigh{draw::RGB(80, 80, 80), draw::RGB(118, 118, 118), draw::RGB(128, 156, 232),
                        draw::RGB(0, 32, 150), draw::RGB(170, 0, 0)};
const Colours& ColoursOf(Contrast contrast)
{
    return contrast == Contrast::High ? kHigh : kNormal;
}

void Fill(draw::Surface& surface, draw::TColor color)
{
    surface.SetPenColor(color);
    for (int y = 0; y < surface.Height(); ++y) {
        surface.MoveTo(0, y);
        surface.LineTo(surface.Width(), y);
    }
}

// A vertical run of pixels from row `from` to row `to`, both painted.
void Column(draw::Surface& surface, int x, int from, int to)
{
    // Sorting the ends lets callers pass them in either order, as a half-wave may lie above or
    // below the axis; equal ends still paint one pixel.
    surface.MoveTo(x, std::min(from, to));
    surface.LineTo(x, std::max(from, to) + 1);
}

} // namespace

void TeachingPictures::DrawPhase(draw::Surface& surface, double degrees, Contrast contrast)
{
    const Colours& c = ColoursOf(contrast);
    constexpr int kLeft = 8;
    constexpr int kSpan = kPhaseWidth - 16;
    constexpr int kMiddle = kPhaseHeight / 2;
    constexpr double kAmplitude = 34.0;
    Fill(surface, kWhite);
    const auto angleAt = [](int x) { return 360.0 * (x - kLeft) / kSpan; };
    // Rows grow downwards, so the sine is subtracted: 90° gives row 45 - 34 = 11 and 270° gives
    // row 79.
    const auto rowAt = [](double angle) {
        return kMiddle - static_cast<int>(std::lround(kAmplitude * std::sin(angle * std::numbers::pi / 180.0)));
    };
    const auto conducts = [degrees](double angle) {
        // Folding by 180° applies one firing angle to both half-waves: with degrees at 90, angle
        // 270 folds to 90 and conducts, while 200 folds to 20 and does not.
        const double inHalf = std::fmod(angle, 180.0);
        return degrees < 180.0 && inHalf >= degrees;
    };

    // The conducting area, column by column, under the faint whole wave.
    surface.SetPenColor(c.fill);
    for (int x = kLeft; x <= kLeft + kSpan; ++x)
        if (conducts(angleAt(x)))
            Column(surface, x, kMiddle, rowAt(angleAt(x)));
    surface.SetPenColor(c.axis);
    surface.MoveTo(kLeft, kMiddle);
    surface.LineTo(kLeft + kSpan + 1, kMiddle);
    for (int x = kLeft; x < kLeft + kSpan; ++x) {
        // A piece is dark only when both its ends conduct, so the step across the firing angle
        // stays faint.
        surface.SetPenColor(conducts(angleAt(x)) && conducts(angleAt(x + 1)) ? c.line : c.faint);
        surface.MoveTo(x, rowAt(angleAt(x)));
        surface.LineTo(x + 1, rowAt(angleAt(x + 1)));
    }
    // The steep edge where the triac fires, in each half-wave.
    surface.SetPenColor(c.line);
    if (degrees > 0.0 && degrees < 180.0) {
        for (double half : {0.0, 180.0}) {
            const int x = kLeft + static_cast<int>(std::lround((half + degrees) / 360.0 * kSpan));
            Column(surface, x, kMiddle, rowAt(half + degrees));
        }
    }
}

void TeachingPictures::DrawSpectrum(draw::Surface& surface, const std::vector<Spectrum::Line>& lines,
                                    double reference, Contrast contrast)
{
    const Colours& c = ColoursOf(contrast);
    constexpr int kAxisRow = 100;
    constexpr int kFullBar = 90; // rows for 100 %
    constexpr double kHzPerPixel = kSpectrumTopHz / (kSpectrumWidth - 1);
    Fill(surface, kWhite);
    // Marks every 50 Hz under the axis; red at the odd multiples, where phase-angle control has
    // its harmonics.
    for (int hz = 0; hz <= static_cast<int>(kSpectrumTopHz); hz += 50) {
        const int x = static_cast<int>(std::lround(hz / kHzPerPixel));
        surface.SetPenColor(hz % 100 == 50 ? c.harmonicMark : c.axis);
        Column(surface, x, kAxisRow + 1, kAxisRow + (hz % 100 == 50 ? 8 : 4));
    }
    surface.SetPenColor(c.axis);
    surface.MoveTo(0, kAxisRow);
    surface.LineTo(kSpectrumWidth, kAxisRow);
    // Leaves the axis and its marks standing, and keeps a zero reference out of the division
    // below.
    if (reference <= 0.0)
        return;
    // Bars three pixels wide where the lines are far apart, one pixel where they crowd.
    const double spacing = lines.size() > 1 ? (lines[1].Hz - lines[0].Hz) / kHzPerPixel : kSpectrumWidth;
    // Judged by the first two lines alone: 50 Hz apart is 25 pixels and gives wide bars, 10 Hz
    // apart is 5 pixels and gives narrow ones.
    const int half = spacing >= 6.0 ? 1 : 0;
    surface.SetPenColor(c.line);
    for (const Spectrum::Line& line : lines) {
        const int height = static_cast<int>(std::lround(std::min(1.0, line.Amplitude / reference) * kFullBar));
        // A height of 0 has to be skipped, since Column would sort rows 99 and 100 and paint both,
        // the second one on the axis.
        if (line.Hz > kSpectrumTopHz || height == 0)
            continue;
        const int x = static_cast<int>(std::lround(line.Hz / kHzPerPixel));
        for (int dx = -half; dx <= half; ++dx)
            Column(surface, x + dx, kAxisRow - 1, kAxisRow - height);
    }
}
