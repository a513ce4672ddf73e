#pragma once

#include <vector>

#include <QImage>
#include <QPainter>

// What the trace strip shows after the ticks of one sweep, built from the drawing rules rather
// than from the trace code: the first tick of a sweep wipes to the background and draws the
// scale (a mark every 10 columns from row 40, short and black or, every tenth and at column 0,
// long and red); the second tick paints only (0, 10); each later tick k draws the segment at
// columns 10 * (k - 3) to 10 * (k - 3) + 9 on row 10 (wave on) or row 30 (wave off), with a
// vertical edge in its first column where the level changes.
//
// on[k] says whether wave k of the sweep is on (on[0] unused). Where the sweep's second wave is
// off, its slanting edge may or may not touch (0, 11); the result takes it as untouched, and
// MaskSlantPixel makes a picture comparable.
class ExpectedStrip {
public:
    static constexpr int kWidth = 1001;
    static constexpr int kHeight = 81;

    static QImage After(const std::vector<bool>& on)
    {
        QImage strip(kWidth, kHeight, QImage::Format_RGB32);
        strip.fill(qRgb(175, 171, 255));
        const QRgb black = qRgb(0, 0, 0);
        const QRgb red = qRgb(255, 0, 0);
        for (int x = 0; x < kWidth; x += 10) {
            const bool longMark = x % 100 == 0;
            for (int y = 40; y < (longMark ? 70 : 50); ++y)
                strip.setPixel(x, y, longMark ? red : black);
        }
        const int ticks = static_cast<int>(on.size()) - 1;
        if (ticks >= 2)
            strip.setPixel(0, 10, black);
        for (int k = 3; k <= ticks && k <= 102; ++k) {
            const int x0 = 10 * (k - 3);
            const int row = on[static_cast<std::size_t>(k)] ? 10 : 30;
            const int previous = on[static_cast<std::size_t>(k) - 1] ? 10 : 30;
            if (row == 30 && previous == 10)
                for (int y = 10; y < 30; ++y)
                    strip.setPixel(x0, y, black);
            if (row == 10 && previous == 30)
                for (int y = 30; y > 10; --y)
                    strip.setPixel(x0, y, black);
            for (int x = x0; x < x0 + 10; ++x)
                strip.setPixel(x, row, black);
        }
        return strip;
    }

    // The waves of load 10 from program start: on at ticks 10, 20, 30, ...
    static std::vector<bool> Load10(int ticks)
    {
        std::vector<bool> on(static_cast<std::size_t>(ticks) + 1, false);
        for (int k = 10; k <= ticks; k += 10)
            on[static_cast<std::size_t>(k)] = true;
        return on;
    }

    static void MaskSlantPixel(QImage& actual, const QImage& expected)
    {
        actual.setPixel(0, 11, expected.pixel(0, 11));
    }
};
