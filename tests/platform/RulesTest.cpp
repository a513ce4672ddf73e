// The rules that every back end follows, on plain numbers: where a centred window goes, how large
// and where a picture is drawn on a scaled screen, and which faces stand in for a layout's font.

#include "platform/Rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::DeviceArea;
using draw::Point;
using draw::Rect;
using platform::TAlignment;

// A Rect holds its four edges, left, top, right and bottom, not a size: the monitor on the left is
// -1280, 0, 0, 1024.
struct CentringCase {
    const char* name;
    Rect area;
    int outerWidth;
    int outerHeight;
    Point position;
};

// Half of the spare room goes before the window, added to the area's own left and top edge. Under
// the task bar that is 40 + (1040 - 228) / 2 = 446. An odd remainder drops its half, (1280 - 1011)
// / 2 = 134, and negative room counts as none, so the title bar's left end stays within reach.
TEST(PlatformRules, CentredPosition)
{
    const CentringCase cases[] = {
        {"even room", {0, 0, 1280, 1024}, 1004, 202, {138, 411}},
        {"odd room drops the half", {0, 0, 1280, 1024}, 1011, 231, {134, 396}},
        {"wider than the area stays at its left edge", {0, 0, 800, 600}, 1010, 228, {0, 186}},
        {"higher than the area stays at its top", {0, 0, 1280, 200}, 1004, 228, {138, 0}},
        {"second monitor to the left", {-1280, 0, 0, 1024}, 1004, 202, {-1142, 411}},
        {"work area under a task bar at the top", {0, 40, 1920, 1080}, 1010, 228, {455, 446}},
        {"monitor below another", {0, 1024, 1280, 2048}, 1004, 202, {138, 1435}},
    };
    // The loop goes on after a failed case, so the name is what tells which row was wrong.
    for (const CentringCase& c : cases)
        EXPECT_EQ(platform::CentredPosition(c.area, c.outerWidth, c.outerHeight), c.position) << c.name;
}

// The teaching window (1012 x 692 outside) beside the main window (1010 x 228 outside, centred).
TEST(PlatformRules, BesidePosition)
{
    // Where no side has room, the window is pushed back into the area and the position that covers
    // least of the owner is taken. On 1920 x 1040 the right one starts at 1920 - 1012 = 908 and
    // covers 1465 - 908 = 557 columns; the left one starts at 0 and covers 1012 - 455 = 557 too,
    // over the same rows. The tie goes to the right.
    const struct {
        const char* name;
        Rect area;
        // The main window's outer edges; a window beside it shares one of them and moves along it
        // only as far as the area demands, as from 606 up to 1000 - 692 = 308.
        Rect owner;
        int outerWidth;
        int outerHeight;
        Point position;
    } cases[] = {
        {"right of it on a wide screen", {0, 0, 2560, 1440}, {200, 606, 1210, 834}, 1012, 692, {1210, 606}},
        {"right of it, moved up into the area", {0, 0, 2560, 1000}, {200, 606, 1210, 834}, 1012, 692, {1210, 308}},
        {"below it when the right is too narrow", {0, 0, 1920, 1200}, {455, 200, 1465, 428}, 1012, 692,
         {455, 428}},
        {"left of it", {0, 0, 2200, 1000}, {1100, 100, 2110, 328}, 1012, 692, {88, 100}},
        {"above it", {0, 0, 1200, 1000}, {95, 770, 1105, 998}, 1012, 692, {95, 78}},
        {"below it on a second monitor to the left", {-1920, 0, 0, 1040}, {-1465, 0, -455, 228}, 1012, 692,
         {-1465, 228}},
        {"nowhere beside it on 1920 x 1040: right and left cover least, right first", {0, 0, 1920, 1040},
         {455, 406, 1465, 634}, 1012, 692, {908, 348}},
        {"nowhere beside it on 1366 x 728 either", {0, 0, 1366, 728}, {178, 250, 1188, 478}, 1012, 692, {354, 36}},
        {"larger than the area: its top left corner", {0, 0, 800, 600}, {0, 186, 800, 414}, 1012, 692, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::BesidePosition(c.area, c.owner, c.outerWidth, c.outerHeight), c.position) << c.name;
}

// The main window (client area 1004 x 202) on a 1366 x 768 screen and others: the scale it is
// drawn at, and that at that scale it lies wholly in the work area, on Windows (device pixels,
// the scale as whole dots per inch) and under Qt (logical pixels of the screen, scale 1 wanted).
TEST(PlatformRules, FittingScale)
{
    const struct {
        const char* name;
        Rect area;
        // Both sides of the frame together, in the same pixels as the area. The frame is not
        // scaled, so it is taken off the area before dividing: (1366 - 16) / 1004.
        int frameWidth;
        int frameHeight;
        double wanted;
        // The smallest of the wanted scale and the two that fill the area's width and height, but
        // at least kSmallestScale.
        double scale;
        // 96 times the scale, rounded down. With openbox's frame 86.8 becomes 86; 87 would draw
        // the width as 910, and 910 + 2 no longer fits into 910.
        int dpi;
    } cases[] = {
        {"100 % fits", {0, 0, 1366, 728}, 16, 39, 1.0, 1.0, 96},
        {"125 % fits", {0, 0, 1366, 728}, 16, 39, 1.25, 1.25, 120},
        {"150 % is too wide: the width of the work area", {0, 0, 1366, 728}, 16, 39, 1.5, 1350.0 / 1004, 129},
        {"150 % on a monitor left of the primary one", {-1366, 0, 0, 768}, 16, 39, 1.5, 1350.0 / 1004, 129},
        {"200 % on 1920 x 1040", {0, 0, 1920, 1040}, 16, 39, 2.0, 1904.0 / 1004, 182},
        {"too low: the height of the work area", {0, 0, 2560, 300}, 16, 39, 1.5, 261.0 / 202, 124},
        {"Qt at factor 1.5: 910 x 512 logical pixels, no frame yet", {0, 0, 910, 512}, 0, 0, 1.0, 910.0 / 1004, 87},
        {"Qt at factor 1.5 with openbox's frame", {0, 0, 910, 512}, 2, 24, 1.0, 908.0 / 1004, 86},
        {"a tiny monitor: never below a quarter", {0, 0, 200, 100}, 16, 39, 1.0, platform::kSmallestScale, 24},
    };
    for (const auto& c : cases) {
        const double scale = platform::FittingScale(c.area, 1004, 202, c.frameWidth, c.frameHeight, c.wanted);
        EXPECT_DOUBLE_EQ(scale, c.scale) << c.name;
        const int dpi = platform::ScaleDpi(scale);
        EXPECT_EQ(dpi, c.dpi) << c.name;
        // At the lower limit the window may be larger than the area: a quarter of 1004 is 251,
        // already more than the tiny monitor's 200. The checks for fitting do not apply there.
        if (scale == platform::kSmallestScale)
            continue;
        // Both the exact scale and the one recomputed from whole dots per inch must fit, since the
        // back ends draw with one or the other.
        for (const double drawn : {scale, dpi / 96.0}) {
            EXPECT_LE(platform::ScaledLength(1004, drawn) + c.frameWidth, c.area.Width()) << c.name << " at " << drawn;
            EXPECT_LE(platform::ScaledLength(202, drawn) + c.frameHeight, c.area.Height()) << c.name << " at " << drawn;
        }
    }
}

// Lengths are rounded to the nearest pixel with halves going up: 13 x 1.5 = 19.5 gives 20, and 13
// x 0.9 = 11.7 gives 12.
TEST(PlatformRules, ScaledLength)
{
    const struct {
        int length;
        double scale;
        int scaled;
    } cases[] = {
        {1004, 1.0, 1004}, {1004, 1.25, 1255}, {1004, 1.5, 1506}, {13, 1.5, 20}, {13, 0.9, 12}, {1, 0.9, 1},
        {1004, 1350.0 / 1004, 1350}, {202, 1350.0 / 1004, 272}, {0, 1.5, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::ScaledLength(c.length, c.scale), c.scaled) << c.length << " at " << c.scale;
}

// The teaching window (full outer size 1012 x 692 at 100 %, 1265 x 855 at 125 %, 1516 x 1029 at
// 150 %, scroll bars 17 pixels thick) beside the main window: cut to the work area, wider by the
// vertical bar where only its height is cut, placed beside the main window as far as it goes.
TEST(PlatformRules, BesideFrame)
{
    // The size is settled first, as in the ScrollableExtent cases, and the position then follows
    // the BesidePosition rule for that size. At 125 % the height 855 is cut to 728, the bar widens
    // 1265 to 1282, and the right position starts at 1366 - 1282 = 84. It covers 1315 - 84 = 1231
    // columns of the main window, one fewer than the left position would.
    const struct {
        const char* name;
        Rect area;
        Rect owner;
        int outerWidth;
        int outerHeight;
        Rect frame;
    } cases[] = {
        {"fits below it at 100 % on 1920 x 1200: its full size", {0, 0, 1920, 1200}, {455, 200, 1465, 428}, 1012,
         692, {455, 428, 1467, 1120}},
        {"125 % on 1366 x 728: the area's height, wider by the bar, over the right of the main window",
         {0, 0, 1366, 728}, {50, 222, 1315, 505}, 1265, 855, {84, 0, 1366, 728}},
        {"150 % on 1366 x 728: the whole work area", {0, 0, 1366, 728}, {0, 228, 1366, 500}, 1516, 1029,
         {0, 0, 1366, 728}},
        {"150 % on a second monitor to the right", {1366, 0, 2732, 768}, {1366, 248, 2732, 520}, 1516, 1029,
         {1366, 0, 2732, 768}},
        {"higher than the area: right of it, at the top, wider by the bar", {0, 0, 2560, 700},
         {200, 100, 1210, 328}, 1012, 900, {1210, 0, 2239, 700}},
        {"wider than the area only: higher by the bar", {0, 0, 900, 1000}, {0, 0, 900, 228}, 1012, 692,
         {0, 228, 900, 937}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::BesideFrame(c.area, c.owner, c.outerWidth, c.outerHeight, 17, 17), c.frame) << c.name;
}

TEST(PlatformRules, ScrollableExtent)
{
    using platform::Extent;
    // A bar takes room from the other direction, so one cut can cause a second. In 900 x 700 the
    // width is cut, the horizontal bar raises the wanted height to 692 + 17 = 709, and that is
    // more than 700. The height is then cut as well, and the extra width for the vertical bar
    // finds no room.
    const struct {
        const char* name;
        Rect area;
        Extent extent;
    } cases[] = {
        {"room for all of it", {0, 0, 1920, 1040}, {1012, 692}},
        {"cut in height: wider by the bar", {0, 0, 1366, 600}, {1029, 600}},
        {"cut in height, the bar's width cut too", {0, 0, 1020, 600}, {1020, 600}},
        {"cut in width: higher by the bar", {0, 0, 900, 1040}, {900, 709}},
        {"cut in width, and the bar then cuts the height: wider too, cut", {0, 0, 900, 700}, {900, 700}},
        {"cut both ways", {0, 0, 800, 600}, {800, 600}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::ScrollableExtent(c.area, 1012, 692, 17, 17), c.extent) << c.name;
}

TEST(PlatformRules, NeededScrollBars)
{
    using platform::ScrollBars;
    // The teaching window's content, 1004 x 660, with bars 17 pixels thick.
    const struct {
        const char* name;
        int viewWidth;
        int viewHeight;
        // The horizontal bar comes first, then the vertical one; swapping them would turn the
        // one-bar cases round.
        ScrollBars bars;
    } cases[] = {
        {"its full size: none", 1004, 660, {false, false}},
        {"larger: none", 1200, 800, {false, false}},
        {"lower and wide enough for the vertical bar", 1021, 600, {false, true}},
        {"lower: the vertical bar narrows it, so both", 1004, 600, {true, true}},
        {"narrower, high enough for the horizontal bar", 900, 677, {true, false}},
        {"narrower: the horizontal bar lowers it, so both", 900, 670, {true, true}},
    };
    // The view sizes include the room the bars will take. At 900 x 670 the content is too wide,
    // and the horizontal bar leaves 670 - 17 = 653 rows for 660, so the vertical bar is needed
    // too; at 677 exactly 660 rows remain.
    for (const auto& c : cases)
        EXPECT_EQ(platform::NeededScrollBars(c.viewWidth, c.viewHeight, 1004, 660, 17, 17), c.bars) << c.name;
}

// Pictures are enlarged by whole factors, rounded down and at least 1. A ratio a hair below a
// whole number, such as 1.9999999999, still counts as that number, while 191 / 96, about 1.99,
// stays at 1.
TEST(PlatformRules, PictureScale)
{
    const struct {
        double ratio;
        int scale;
    } cases[] = {
        {1.0, 1}, {1.25, 1}, {1.5, 1}, {1.75, 1}, {2.0, 2}, {1.9999999999, 2}, {2.5, 2}, {3.0, 3}, {0.75, 1},
        {120.0 / 96, 1}, {144.0 / 96, 1}, {191.0 / 96, 1}, {192.0 / 96, 2}, {288.0 / 96, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::PictureScale(c.ratio), c.scale) << "ratio " << c.ratio;
}

struct PlaceCase {
    const char* name;
    // Unlike a Rect, this is left, top, width and height, and it may hold fractions of a device
    // pixel.
    DeviceArea control;
    // The picture's own size before enlarging; it covers width x scale by height x scale device
    // pixels.
    int width;
    int height;
    int scale;
    TAlignment alignment;
    // Whole device pixels, given as edges: a strip 1001 wide at scale 2 that starts at 2 ends at
    // 2004.
    Rect place;
};

TEST(PlatformRules, PicturePlace)
{
    // The strip's control at 1, 40, 1001 x 81 and the legend's at 1, 121, 1001 x 80 (layout
    // pixels), in device pixels at each ratio; the strip sits at the bottom of its control, the
    // legend at the top of its own, both centred across. A Windows client area starts at 0, 0.
    const TAlignment strip = TAlignment::HCenter | TAlignment::Bottom;
    const TAlignment legend = TAlignment::HCenter | TAlignment::Top;
    // At 1.25 the strip ends at 50 + 101.25 = 151.25, so at 151, and the legend starts at 151.25,
    // also 151: the two pictures meet without a gap or an overlap. At 2.5 the strip's top is 100 +
    // 202.5 - 162 = 140.5, expected as 141, whereas centring in an odd room of 1502 - 1001 = 501
    // pixels drops the half and gives 250.
    const PlaceCase cases[] = {
        {"96 dpi strip fills its control", {1, 40, 1001, 81}, 1001, 81, 1, strip, {1, 40, 1002, 121}},
        {"96 dpi legend at the top, its last row free", {1, 121, 1001, 80}, 1001, 79, 1, legend, {1, 121, 1002, 200}},
        {"1.25 strip centred, on the legend", {1.25, 50, 1251.25, 101.25}, 1001, 81, 1, strip, {126, 70, 1127, 151}},
        {"1.25 legend centred, under the strip", {1.25, 151.25, 1251.25, 100}, 1001, 79, 1, legend,
         {126, 151, 1127, 230}},
        {"2 strip fills its control", {2, 80, 2002, 162}, 1001, 81, 2, strip, {2, 80, 2004, 242}},
        {"2.5 strip at twice, centred", {2.5, 100, 2502.5, 202.5}, 1001, 81, 2, strip, {253, 141, 2255, 303}},
        {"top left", {1.25, 50, 1251.25, 101.25}, 1001, 81, 1, TAlignment::Left | TAlignment::Top,
         {1, 50, 1002, 131}},
        {"right and centred down", {0, 0, 100, 50}, 20, 10, 1, TAlignment::Right | TAlignment::VCenter,
         {80, 20, 100, 30}},
        {"larger than its control stays at its top left", {10, 10, 100, 50}, 120, 60, 1, strip, {10, 10, 130, 70}},
        {"Windows client area at 192 dpi", {0, 0, 2002, 162}, 1001, 81, 2, strip, {0, 0, 2002, 162}},
        {"Windows client area at 144 dpi, odd room", {0, 0, 1502, 122}, 1001, 81, 1, strip, {250, 41, 1251, 122}},
    };
    for (const PlaceCase& c : cases)
        EXPECT_EQ(platform::PicturePlace(c.control, c.width, c.height, c.scale, c.alignment), c.place) << c.name;
}

TEST(PlatformRules, FontStandIns)
{
    const struct {
        const char* face;
        std::vector<std::string> families;
        std::string windows;
    } cases[] = {
        {"MS Sans Serif", {"MS Sans Serif", "Liberation Sans"}, "Microsoft Sans Serif"},
        {"Arial", {"Arial"}, "Arial"},
        {"", {""}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::FontFamilies(c.face), c.families) << c.face;
        EXPECT_EQ(platform::WindowsFace(c.face), c.windows) << c.face;
    }
}

// The sign of the height makes no difference here: -11 and 11 both give 11 pixels.
TEST(PlatformRules, CharacterHeight)
{
    const struct {
        int height;
        int pixels;
    } cases[] = {{-11, 11}, {-13, 13}, {11, 11}, {0, 0}};
    for (const auto& c : cases) {
        platform::TFont font;
        font.Height = c.height;
        EXPECT_EQ(platform::CharacterHeight(font), c.pixels) << "height " << c.height;
    }
}

} // namespace
