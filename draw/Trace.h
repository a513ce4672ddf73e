#pragma once

#include <cstdint>

#include "draw/Surface.h"

// Colours shared by the window and the strip chart.
inline constexpr draw::TColor kBackgroundColor = 16755631; // red 175, green 171, blue 255
inline constexpr draw::TColor kBlack = 0;
inline constexpr draw::TColor kRed = 255;

// The strip chart's size in pixels, as in the window's layout, and a sweep's ticks: the waves a
// strip can hold (100) and the two ticks that wipe it and come back to its left edge.
inline constexpr int kStripWidth = 1001;
inline constexpr int kStripHeight = 81;
inline constexpr int kSweepTicks = 102;

// The legend picture under the strip (draw/legend/legend.bmp): its size in pixels.
inline constexpr int kLegendWidth = kStripWidth;
inline constexpr int kLegendHeight = 79;

// The strip chart: one 10-pixel segment per wave, at row 10 when the wave is on and row 30 when
// it is off, joined by vertical edges and drawn from left to right on the image control's
// surface. When a sweep has passed the right edge the surface is wiped, a scale is drawn under
// the trace (a mark every 10 columns, a long red one every 100) and the next sweep starts at the
// left. A sweep takes 102 ticks and shows 100 waves.
//
// All drawing goes through the surface's pen, and the pen keeps its place between ticks: each
// segment starts where the previous one left it. The image control is passed in; the trace keeps
// only its own position.
struct Trace {
    std::int32_t TraceX = 0; // the x just right of the segment that the next tick draws
    std::int32_t TraceY = 0; // the row of the current segment: 10 (on) or 30 (off)

    // Fills the surface with the background and parks the pen one segment right of the surface,
    // so that the first tick wipes and draws the scale.
    void PrepareTrace(draw::ImageControl& Pb);

    // Draws the wave that the model has just decided, then advances or starts a new sweep.
    void DrawWave(draw::ImageControl& Pb, bool TriacOff);

    // Whether a wave has been drawn since PrepareTrace: until then the pen stays parked one
    // segment right of the surface, a place where no tick leaves it.
    [[nodiscard]] bool Started(const draw::ImageControl& Pb) const;

    // Fills the surface with the background, keeping the pen colour.
    static void WipeTrace(draw::ImageControl& Pb);

    // Draws the origin mark and a mark every 10 columns; every tenth mark is long and red.
    static void DrawScale(draw::ImageControl& Pb);
};
