/*
 * Draws lines on small surfaces and compares the exact set of painted pixels with a set written
 * out by hand. The line table moves the pen, draws one line and reads back which pixels are not
 * white, where the pen stands and what colour was used. Further tests check what a line leaves
 * besides its pixels: the stored words, the changed rectangle and its notice. The last test covers
 * a control that makes its surface on first use.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <utility>

#include "draw/Surface.h"

namespace {

using draw::Point;
using draw::Rect;
using draw::Surface;
using draw::TColor;

constexpr TColor kWhite = 0xFFFFFF;
// Has to differ from white, because Painted recognises a pixel only by its not being white.
constexpr TColor kInk = draw::RGB(10, 20, 30);

using Pixels = std::set<std::pair<int, int>>;

// Every pixel of the surface that is not white.
Pixels Painted(const Surface& s)
{
    Pixels painted;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.Pixel(x, y) != kWhite)
                painted.insert({x, y});
    return painted;
}

// Both ends are included, unlike the end of a line: a line from column 2 to column 7 is expected
// as Row(y, 2, 6). With from greater than to the set is empty.
Pixels Row(int y, int from, int to)
{
    Pixels p;
    for (int x = from; x <= to; ++x)
        p.insert({x, y});
    return p;
}

Pixels Column(int x, int from, int to)
{
    Pixels p;
    for (int y = from; y <= to; ++y)
        p.insert({x, y});
    return p;
}

struct LineCase {
    std::string name;
    Point from;
    Point to;
    Pixels painted;
};

class LineConvention : public testing::TestWithParam<LineCase> {};

// The start pixel is painted, the end pixel is not, the pen ends on the end point, and pixels
// off the 20 x 10 surface are dropped.
TEST_P(LineConvention, PaintsFromStartUpToButExcludingEnd)
{
    const LineCase& c = GetParam();
    Surface s(20, 10);
    s.SetPenColor(kInk);
    s.MoveTo(c.from.x, c.from.y);
    s.LineTo(c.to.x, c.to.y);
    // Fails on a missing pixel as well as on an extra one. The colour needs the loop below, since
    // Painted accepts any colour but white.
    EXPECT_EQ(Painted(s), c.painted);
    // Holds for clipped lines too: after a line to (30, 0) on this surface 20 wide, the pen
    // reports (30, 0).
    EXPECT_EQ(s.PenPos(), c.to);
    for (const auto& [x, y] : c.painted)
        EXPECT_EQ(s.Pixel(x, y), kInk);
}

// Rightwards from 2 to 7 paints 2..6 and leftwards from 7 to 2 paints 3..7, so the direction
// decides which end is left out. The rows from INT_MIN to INT_MAX span 2^32 - 1, more than an int
// holds. In FarSlantOffSurface y falls about half as fast as x grows, so at column 0 the line is
// near row -2^30 and misses the surface.
INSTANTIATE_TEST_SUITE_P(
    Surface, LineConvention,
    testing::Values(
        LineCase{"Rightwards", {2, 3}, {7, 3}, Row(3, 2, 6)},
        LineCase{"Leftwards", {7, 3}, {2, 3}, Row(3, 3, 7)},
        LineCase{"Downwards", {4, 1}, {4, 6}, Column(4, 1, 5)},
        LineCase{"Upwards", {4, 6}, {4, 1}, Column(4, 2, 6)},
        LineCase{"ZeroLength", {5, 5}, {5, 5}, {}},
        LineCase{"WholeRowToWidth", {0, 9}, {20, 9}, Row(9, 0, 19)},
        LineCase{"ClippedLeftAndRight", {-5, 0}, {30, 0}, Row(0, 0, 19)},
        LineCase{"StartsOffSurface", {25, 2}, {15, 2}, Row(2, 16, 19)},
        LineCase{"ClippedTopAndBottom", {19, -4}, {19, 14}, Column(19, 0, 9)},
        LineCase{"WhollyRight", {21, 4}, {31, 4}, {}},
        LineCase{"WhollyBelow", {3, 10}, {3, 20}, {}},
        LineCase{"FarBeyondIntRange", {INT_MIN, 4}, {INT_MAX, 4}, Row(4, 0, 19)},
        LineCase{"FarVertical", {0, INT_MAX}, {0, INT_MIN}, Column(0, 0, 9)},
        LineCase{"Diagonal", {1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}}},
        // Only the start of this slanting line lies on the surface.
        LineCase{"SlantingOffLeft", {0, 2}, {-10, 8}, {{0, 2}}},
        // Steep, with the minor coordinate exactly halfway after one step: rounds away from the start.
        LineCase{"SteepHalfwayOffLeft", {0, 2}, {-4, 10}, {{0, 2}}},
        LineCase{"SteepHalfwayMirrored", {0, 2}, {4, 10}, {{0, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}, {3, 7}, {3, 8}, {4, 9}}},
        LineCase{"FarDiagonal", {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX},
                 {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}}},
        LineCase{"FarSlantOffSurface", {INT_MIN, 0}, {INT_MAX, INT_MIN}, {}}),
    [](const testing::TestParamInfo<LineCase>& row) { return row.param.name; });

TEST(Surface, ConsecutiveLinesJoinWithoutGapOrOverlap)
{
    Surface s(20, 10);
    s.SetPenColor(kInk);
    s.MoveTo(2, 2);
    s.LineTo(2, 6);
    s.LineTo(8, 6);
    // The corner (2, 6) is left out by the first line and painted as the start of the second, so
    // it is counted with the row; (8, 6) stays white.
    Pixels expected = Column(2, 2, 5);
    const Pixels row = Row(6, 2, 7);
    expected.insert(row.begin(), row.end());
    EXPECT_EQ(Painted(s), expected);
}

TEST(Surface, SlantingLinesPaintOnePixelPerStepOfTheLongerAxis)
{
    Surface s(30, 30);
    s.SetPenColor(kInk);
    s.MoveTo(0, 0);
    s.LineTo(10, 20);
    const Pixels painted = Painted(s);
    EXPECT_EQ(painted.size(), 20U);
    std::set<int> rows;
    for (const auto& [x, y] : painted) {
        rows.insert(y);
        // The ideal x is y / 2, so a difference of at most 1 in 2x - y is at most half a pixel.
        EXPECT_LE(std::abs(2 * x - y), 1) << "pixel (" << x << ", " << y << ") strays from the line";
    }
    EXPECT_EQ(rows.size(), 20U);
    EXPECT_TRUE(painted.contains({0, 0}));
    EXPECT_FALSE(painted.contains({10, 20}));
}

TEST(Surface, PenColourReadsBackExactlyWhatWasSet)
{
    Surface s(4, 4);
    EXPECT_EQ(s.PenColor(), 0U);
    EXPECT_EQ(s.PenWidth(), 1);
    s.SetPenColor(0x02FFABAF); // a high byte is kept, only the low three bytes are painted
    EXPECT_EQ(s.PenColor(), 0x02FFABAFU);
    s.MoveTo(0, 0);
    s.LineTo(1, 0);
    EXPECT_EQ(s.Pixel(0, 0), 0xFFABAFU);
    s.SetPenWidth(3);
    EXPECT_EQ(s.PenWidth(), 3);
}

TEST(Surface, StoresPixelsAsRgbWordsForDisplay)
{
    Surface s(3, 2);
    s.SetPenColor(16755631); // red 175, green 171, blue 255
    s.MoveTo(1, 1);
    s.LineTo(2, 1);
    EXPECT_EQ(s.BytesPerLine(), 12);
    EXPECT_EQ(s.Bits()[0], 0xFFFFFFFFU) << "a fresh surface is white";
    // Word 3 + 1 is pixel (1, 1): one row of 3 words plus column 1. The pen colour 0xFFABAF has
    // red in its low byte, while the stored word has it above green and blue, under a top byte of
    // 0xFF.
    EXPECT_EQ(s.Bits()[3 + 1], 0xFFAFABFFU);
}

TEST(Surface, RemembersTheChangedRectangleUntilTaken)
{
    Surface s(100, 50);
    int notified = 0;
    s.SetChangeListener([&] { ++notified; });

    s.MoveTo(10, 5);
    s.LineTo(10, 20); // column 10, rows 5..19
    s.LineTo(30, 20); // row 20, columns 10..29
    s.MoveTo(200, 5);
    s.LineTo(300, 5); // wholly off the surface: changes nothing
    EXPECT_EQ(notified, 1) << "one notice when the rectangle stops being empty";
    // Right and bottom are exclusive: the lines reach column 29 and row 20, which gives 30 and 21.
    EXPECT_EQ(s.TakeChanged(), (Rect{10, 5, 30, 21}));
    EXPECT_TRUE(s.TakeChanged().Empty());

    s.MoveTo(-5, 49);
    s.LineTo(5, 49);
    // Taking the rectangle emptied it, so the next painted line gives a notice again.
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(s.TakeChanged(), (Rect{0, 49, 5, 50}));
}

TEST(ImageControl, MakesItsSurfaceAtTheFirstDrawingWithItsOwnSize)
{
    draw::ImageControl control(1001, 81);
    int created = 0;
    // Set before the first call of Canvas, which makes the surface and calls the listener; asking
    // HasSurface makes none.
    control.SetSurfaceCreatedListener([&](Surface& s) {
        ++created;
        EXPECT_EQ(s.Width(), 1001);
    });
    EXPECT_FALSE(control.HasSurface());
    Surface& first = control.Canvas();
    EXPECT_TRUE(control.HasSurface());
    EXPECT_EQ(first.Width(), 1001);
    EXPECT_EQ(first.Height(), 81);
    EXPECT_EQ(&control.Canvas(), &first);
    EXPECT_EQ(created, 1);
}

} // namespace
