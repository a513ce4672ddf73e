#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "draw/Surface.h"

// What the trace strip (1001 x 81 pixels) shows after a number of ticks from the start, built from
// the drawing rules rather than from the trace code, for the trace tests and the window tests:
// ticks 1, 103, 205, ... wipe to the background and draw the scale (a mark every 10 columns from
// row 40, long and red at every multiple of 100, rows 40 to 69; short and black elsewhere, rows 40
// to 49); the tick after a wipe paints only (0, 10); each of the next 100 ticks draws a segment of
// 10 columns on row 10 (wave on) or row 30 (wave off), with an edge in the segment's first column
// where the level changes (rows 11 to 30 going up, rows 10 to 29 going down). Colours are
// draw::TColor values.
namespace expected {

constexpr int kWidth = 1001;
constexpr int kHeight = 81;
constexpr draw::TColor kBackground = draw::RGB(175, 171, 255);
constexpr draw::TColor kBlack = draw::RGB(0, 0, 0);
constexpr draw::TColor kRed = draw::RGB(255, 0, 0);

class Strip {
public:
    Strip() : pixels_(static_cast<std::size_t>(kWidth * kHeight), kBackground) {}

    void Set(int x, int y, draw::TColor c) { pixels_[static_cast<std::size_t>(y * kWidth + x)] = c; }
    void Row(int y, int fromX, int toX, draw::TColor c = kBlack)
    {
        for (int x = fromX; x <= toX; ++x)
            Set(x, y, c);
    }
    void Column(int x, int fromY, int toY, draw::TColor c = kBlack)
    {
        for (int y = fromY; y <= toY; ++y)
            Set(x, y, c);
    }
    void Scale()
    {
        for (int x = 0; x <= 1000; x += 10) {
            if (x % 100 == 0)
                Column(x, 40, 69, kRed);
            else
                Column(x, 40, 49, kBlack);
        }
    }
    [[nodiscard]] draw::TColor At(int x, int y) const
    {
        return pixels_[static_cast<std::size_t>(y * kWidth + x)];
    }

private:
    std::vector<draw::TColor> pixels_;
};

using Level = std::function<bool(int tick)>; // true when the wave of that tick is on

// The strip after `ticks` ticks (at least 1) whose waves `on` gives.
inline Strip After(int ticks, const Level& on)
{
    int wipe = 1;
    while (wipe + 102 <= ticks)
        wipe += 102;
    Strip strip;
    strip.Scale();
    if (ticks > wipe)
        strip.Set(0, 10, kBlack);
    for (int tick = wipe + 2; tick <= ticks; ++tick) {
        const int left = (tick - wipe - 2) * 10;
        const bool now = on(tick);
        const bool before = on(tick - 1);
        if (now != before)
            strip.Column(left, now ? 11 : 10, now ? 30 : 29);
        strip.Row(now ? 10 : 30, left, left + 9);
    }
    return strip;
}

// The waves of load 10 from the start: on at ticks 10, 20, 30, ...
inline bool Load10(int tick)
{
    return tick % 10 == 0;
}

} // namespace expected
