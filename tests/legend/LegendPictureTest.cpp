// Checks the stored legend picture against the layout it has to follow: its file format, the
// gradient behind everything, and where each element's ink lies. The file is read with a plain
// parser of our own; the expectations are the layout's numbers, written out here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "BmpFile.h"
#include "LegendInk.h"

namespace {

constexpr int kWidth = 1001;
constexpr int kHeight = 79;
// The stepped gradient may differ from the exact one by this many levels of red and green.
constexpr double kGradientTolerance = 2.0;

// Read once, on the first call, so a missing file throws inside the test that asks for it and not
// during start-up.
const std::vector<std::uint8_t>& LegendBytes()
{
    static const std::vector<std::uint8_t> bytes = ReadBytes(LEGEND_BMP);
    return bytes;
}

const BmpFile& Legend()
{
    static const BmpFile bmp = ParseBmp(LegendBytes());
    return bmp;
}

// LegendInk keeps a reference to the bitmap. Legend() finishes constructing its static before this
// one, so the bitmap is also destroyed later.
const LegendInk& Inked()
{
    static const LegendInk ink(Legend());
    return ink;
}

// The exact gradient: red and green rise evenly from 153, 147 at column 0 to 199, 196 at 1000.
// Names the cases of a table after their first field, in test names and in failure messages.
template <typename Case>
std::string NameOf(const testing::TestParamInfo<Case>& param)
{
    // Used unchanged as the test name, so the names in the tables must be plain letters, digits or
    // underscores and unique within a table.
    return param.param.name;
}

template <typename Case>
void PrintCase(const Case& tableCase, std::ostream* out)
{
    *out << tableCase.name;
}

// Column 485 gives 153 + 22.31 = 175.31, which the table below states as 175.
double ExactRed(int column)
{
    return 153.0 + 46.0 * column / 1000.0;
}

// Column 485 gives 147 + 23.765 = 170.765, stated as 171 below.
double ExactGreen(int column)
{
    return 147.0 + 49.0 * column / 1000.0;
}

TEST(LegendFile, IsAnUncompressed8BitBitmapWithA256ColourPaletteAt96Dpi)
{
    const BmpFile& bmp = Legend();
    EXPECT_EQ(bmp.type, 0x4D42); // "BM"
    EXPECT_EQ(bmp.infoSize, 40U);
    EXPECT_EQ(bmp.width, kWidth);
    EXPECT_EQ(bmp.height, kHeight);
    EXPECT_EQ(bmp.planes, 1);
    EXPECT_EQ(bmp.bitsPerPixel, 8);
    EXPECT_EQ(bmp.compression, 0U);
    // 96 dots per inch are 96 / 0.0254 = 3779.5 pixels per metre, stored rounded to 3780.
    EXPECT_EQ(bmp.xPixelsPerMetre, 3780);
    EXPECT_EQ(bmp.yPixelsPerMetre, 3780);
    // Both ways of stating a full palette are accepted; ParseBmp reads 256 entries for either.
    EXPECT_TRUE(bmp.coloursUsed == 0 || bmp.coloursUsed == 256) << bmp.coloursUsed;
    EXPECT_EQ(bmp.palette.size(), 256U);
    // The pixels must follow the palette without a gap: 14 + 40 + 1024 = 1078.
    EXPECT_EQ(bmp.pixelOffset, 14U + 40U + 256U * 4U);
}

TEST(LegendFile, SizesAgreeWithRowsPaddedToFourBytes)
{
    const BmpFile& bmp = Legend();
    // A row of 1001 one-byte pixels is padded to 1004, so 79 rows take 79316 bytes.
    constexpr std::uint32_t stride = 1004;
    // An uncompressed bitmap may leave its image size at 0.
    EXPECT_TRUE(bmp.imageSize == 0 || bmp.imageSize == stride * kHeight) << bmp.imageSize;
    EXPECT_EQ(bmp.fileSize, LegendBytes().size());
    // The computed end of the pixels, 1078 + 79316 = 80394, has to be the end of the file, so
    // there are no trailing bytes.
    EXPECT_EQ(bmp.bytesRead, LegendBytes().size());
}

struct GradientPoint {
    const char* name;
    int column;
    Rgb colour;
};

// GoogleTest looks for a function named PrintTo next to the parameter's type, so each table type
// has its own small overload that passes on to PrintCase.
void PrintTo(const GradientPoint& tableCase, std::ostream* out)
{
    PrintCase(tableCase, out);
}

class GradientAt : public testing::TestWithParam<GradientPoint> {};

TEST_P(GradientAt, HasTheStatedColourOnTheRowsBelowTheTexts)
{
    const GradientPoint& point = GetParam();
    for (int row = 73; row < kHeight; ++row) {
        const Rgb pixel = Legend().At(point.column, row);
        EXPECT_NEAR(pixel.red, point.colour.red, kGradientTolerance) << "row " << row;
        EXPECT_NEAR(pixel.green, point.colour.green, kGradientTolerance) << "row " << row;
        EXPECT_EQ(pixel.blue, 255) << "row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(Legend, GradientAt,
                         testing::Values(GradientPoint{"LeftEdge", 0, {153, 147, 255}},
                                         GradientPoint{"WindowBackground", 485, {175, 171, 255}},
                                         GradientPoint{"RightEdge", 1000, {199, 196, 255}}),
                         NameOf<GradientPoint>);

TEST(LegendBackground, RisesEvenlyAndStepwiseFromLeftToRight)
{
    const int row = kHeight - 1;
    // Starting from column 0 itself keeps the first comparison from counting as a step.
    Rgb previous = Legend().At(0, row);
    // Red rises by 46 levels and green by 49 over the width. A gradient that took every level
    // would change colour at least 49 times, so the limit of 30 below tells steps from a smooth
    // rise.
    int steps = 0;
    for (int column = 0; column < kWidth; ++column) {
        const Rgb pixel = Legend().At(column, row);
        // Fatal checks, so that one wrong column ends the loop and does not bring up to a thousand
        // messages.
        ASSERT_NEAR(pixel.red, ExactRed(column), kGradientTolerance) << "column " << column;
        ASSERT_NEAR(pixel.green, ExactGreen(column), kGradientTolerance) << "column " << column;
        ASSERT_EQ(pixel.blue, 255) << "column " << column;
        ASSERT_GE(pixel.red, previous.red) << "column " << column;
        ASSERT_GE(pixel.green, previous.green) << "column " << column;
        if (!(pixel == previous))
            ++steps;
        previous = pixel;
    }
    // Stepped, not smooth: a step of a few levels at a time.
    EXPECT_LE(steps, 30);
}

TEST(LegendBackground, RowsBelowTheTextsHoldOnlyTheBackground)
{
    // The last row is left out because it is the reference for the others.
    for (int row = 73; row < kHeight - 1; ++row) {
        for (int column = 0; column < kWidth; ++column)
            ASSERT_EQ(Legend().At(column, row), Legend().At(column, kHeight - 1))
                << "column " << column << ", row " << row;
    }
}

// Bounds and CoverageOf pass over stray pixels in silence, so a smudge in a foreign colour would
// not show up in the element tests. This test is what catches it.
TEST(LegendBackground, EveryPixelIsTheBackgroundOrOneInkOverIt)
{
    for (int row = 0; row < kHeight; ++row) {
        for (int column = 0; column < kWidth; ++column) {
            const Rgb pixel = Legend().At(column, row);
            ASSERT_NE(Inked().At(column, row).ink, Ink::Stray)
                << "column " << column << ", row " << row << ": " << pixel.red << ", " << pixel.green << ", "
                << pixel.blue;
        }
    }
}

// Every element, with the box its ink must fill, and a search area around it that holds no
// other element of the same colour.
struct Element {
    const char* name;
    Ink ink;
    Box stated;
    // Zero does not mean an exact match on all sides; it selects the separate rule for arrows in
    // FillsTheStatedBox.
    int tolerance; // pixels, each side
    Box area;
};

// Search areas of the same colour do not overlap: the red ones meet between rows 25 and 26, the
// yellow ones between 30 and 31, and the black pulse ends at column 697 where the triac areas
// begin at 698. An area that reached into its neighbour would let Bounds merge two elements into
// one box.
const Element kElements[] = {
    {"ShortArrow", Ink::Red, {102, 2, 198, 17}, 0, {90, 0, 215, 25}},
    {"TenWaves", Ink::Red, {99, 30, 204, 41}, 2, {90, 26, 215, 50}},
    {"LongArrow", Ink::Yellow, {2, 12, 996, 29}, 0, {0, 0, 1000, 30}},
    {"HundredWaves", Ink::Yellow, {431, 32, 545, 43}, 2, {420, 31, 560, 55}},
    {"Pulse", Ink::Black, {592, 45, 690, 70}, 1, {580, 35, 697, 78}},
    {"TriacOn", Ink::Black, {706, 41, 762, 52}, 2, {698, 35, 785, 56}},
    {"TriacOff", Ink::Black, {704, 61, 768, 72}, 2, {698, 57, 785, 78}},
};

void PrintTo(const Element& tableCase, std::ostream* out)
{
    PrintCase(tableCase, out);
}

class ElementInk : public testing::TestWithParam<Element> {};

TEST_P(ElementInk, FillsTheStatedBox)
{
    const Element& element = GetParam();
    bool found = false;
    const Box ink = Inked().Bounds(element.ink, element.area, found);
    // Fatal, because without a hit Bounds returns the default box and the comparisons below would
    // mean nothing.
    ASSERT_TRUE(found) << "no " << ToString(element.ink) << " ink in " << ToString(element.area);
    if (element.tolerance == 0) {
        // The arrows lie within their rows; they must reach close to both ends of them.
        EXPECT_EQ(ink.left, element.stated.left);
        // Left and right are exact, while top and bottom may lie up to 2 rows inside the stated
        // box. For LongArrow, rows 12 to 29, the ink may start at 12 to 14 and end at 27 to 29.
        EXPECT_EQ(ink.right, element.stated.right);
        EXPECT_GE(ink.top, element.stated.top) << ToString(ink);
        EXPECT_LE(ink.top, element.stated.top + 2) << ToString(ink);
        EXPECT_LE(ink.bottom, element.stated.bottom) << ToString(ink);
        EXPECT_GE(ink.bottom, element.stated.bottom - 2) << ToString(ink);
    } else {
        EXPECT_NEAR(ink.left, element.stated.left, element.tolerance) << ToString(ink);
        EXPECT_NEAR(ink.right, element.stated.right, element.tolerance) << ToString(ink);
        EXPECT_NEAR(ink.top, element.stated.top, element.tolerance) << ToString(ink);
        EXPECT_NEAR(ink.bottom, element.stated.bottom, element.tolerance) << ToString(ink);
    }
}

INSTANTIATE_TEST_SUITE_P(Legend, ElementInk, testing::ValuesIn(kElements),
                         NameOf<Element>);

// Covers the whole picture, including what lies outside the search areas and is therefore never
// looked at by ElementInk.
TEST(LegendElements, NoInkOutsideTheElementsOfItsColour)
{
    for (int row = 0; row < kHeight; ++row) {
        for (int column = 0; column < kWidth; ++column) {
            const Ink ink = Inked().At(column, row).ink;
            if (ink == Ink::None)
                continue;
            const bool inElement = std::any_of(std::begin(kElements), std::end(kElements), [&](const Element& e) {
                // At least one pixel of margin is granted, also to the arrows with tolerance 0:
                // ShortArrow's box grows to columns 101 to 199 and rows 1 to 18.
                return e.ink == ink && e.stated.Grown(std::max(e.tolerance, 1)).Contains(column, row);
            });
            ASSERT_TRUE(inElement) << ToString(ink) << " ink at column " << column << ", row " << row;
        }
    }
}

// A straight piece of line, along a row (horizontal) or a column: it is fully inked over its
// whole length on the rows (or columns) `first` to `last`, and about 2 pixels thick.
struct LineSpan {
    const char* name;
    Ink ink;
    bool horizontal;
    // `first` and `last` count across the line, `from` and `to` along it, all inclusive.
    // PulseRisingEdge is vertical: columns 626 to 627, rows 45 to 70.
    int first;
    int last;
    int from;
    int to;
};

void PrintTo(const LineSpan& tableCase, std::ostream* out)
{
    PrintCase(tableCase, out);
}

class LineRun : public testing::TestWithParam<LineSpan> {
protected:
    static double CoverageAt(const LineSpan& run, int along, int across)
    {
        // Maps along and across to column and row, so that the tests below need no separate code
        // for vertical lines.
        return run.horizontal ? Inked().CoverageOf(run.ink, along, across) : Inked().CoverageOf(run.ink, across, along);
    }
};

TEST_P(LineRun, IsFullyInkedAlongItsLength)
{
    const LineSpan& run = GetParam();
    for (int along = run.from; along <= run.to; ++along) {
        // Full coverage means a blue of exactly 0, so even slight blending at an end of the line
        // fails.
        for (int across = run.first; across <= run.last; ++across)
            ASSERT_DOUBLE_EQ(CoverageAt(run, along, across), 1.0) << "at " << along << ", across " << across;
    }
}

TEST_P(LineRun, IsAboutTwoPixelsThickAndCentredOnItsPlace)
{
    const LineSpan& run = GetParam();
    // Measured halfway, away from arrowheads and corners whose ink would add to the thickness:
    // ShortArrowShaft is cut at column 150.
    const int middle = (run.from + run.to) / 2;
    double thickness = 0.0;
    for (int across = run.first - 3; across <= run.last + 3; ++across) {
        const double coverage = CoverageAt(run, middle, across);
        thickness += coverage;
        // Only the pixel directly beside the solid part may be partly inked. For a shaft on row 10
        // the scan covers rows 7 to 13, and rows 7, 8, 12 and 13 must be empty.
        if (across < run.first - 1 || across > run.last + 1) {
            EXPECT_EQ(coverage, 0.0) << "across " << across;
        }
    }
    // A line with one solid row reaches 2 with about half coverage on either side, 0.5 + 1 + 0.5;
    // one with two solid rows has at most 0.4 left for both sides.
    EXPECT_NEAR(thickness, 2.0, 0.4);
    // Centred: what spills over one side spills over the other.
    EXPECT_NEAR(CoverageAt(run, middle, run.first - 1), CoverageAt(run, middle, run.last + 1), 0.15);
}

INSTANTIATE_TEST_SUITE_P(Legend, LineRun,
                         testing::Values(LineSpan{"ShortArrowShaft", Ink::Red, true, 10, 10, 102, 198},
                                         LineSpan{"LongArrowShaft", Ink::Yellow, true, 20, 20, 2, 996},
                                         LineSpan{"PulseLowBefore", Ink::Black, true, 70, 70, 592, 627},
                                         LineSpan{"PulseRisingEdge", Ink::Black, false, 626, 627, 45, 70},
                                         LineSpan{"PulseHigh", Ink::Black, true, 45, 45, 626, 651},
                                         LineSpan{"PulseFallingEdge", Ink::Black, false, 651, 651, 45, 70},
                                         LineSpan{"PulseLowAfter", Ink::Black, true, 70, 70, 651, 690}),
                         NameOf<LineSpan>);

// An open arrowhead: its strokes end near the given points, and the pixel between stroke and
// shaft, inside the head, is background.
struct Pixel {
    int column;
    int row;
};

struct ArrowHead {
    const char* name;
    Ink ink;
    // Upper stroke first, then the lower one; `inside` has the same order.
    Pixel strokeEnds[2];
    Pixel inside[2];
};

void PrintTo(const ArrowHead& tableCase, std::ostream* out)
{
    PrintCase(tableCase, out);
}

class OpenArrowHead : public testing::TestWithParam<ArrowHead> {};

TEST_P(OpenArrowHead, HasTwoStrokesAndIsNotFilled)
{
    const ArrowHead& head = GetParam();
    for (const auto& end : head.strokeEnds) {
        // The strongest pixel of the 3 by 3 block around the point counts, so a stroke end may be
        // one pixel off in any direction.
        double strongest = 0.0;
        for (int row = end.row - 1; row <= end.row + 1; ++row) {
            for (int column = end.column - 1; column <= end.column + 1; ++column)
                strongest = std::max(strongest, Inked().CoverageOf(head.ink, column, row));
        }
        EXPECT_GE(strongest, 0.9) << "stroke end near " << end.column << ", " << end.row;
    }
    // Must be untouched background, not merely weak ink. For ShortLeft, row 7 lies between the
    // stroke end at row 4 and the shaft at row 10; a filled head would ink it.
    for (const auto& point : head.inside)
        EXPECT_EQ(Inked().At(point.column, point.row).ink, Ink::None) << "inside at " << point.column << ", " << point.row;
}

INSTANTIATE_TEST_SUITE_P(
    Legend, OpenArrowHead,
    testing::Values(ArrowHead{"ShortLeft", Ink::Red, {{112, 4}, {113, 16}}, {{111, 7}, {112, 13}}},
                    ArrowHead{"ShortRight", Ink::Red, {{187, 4}, {187, 15}}, {{188, 7}, {188, 12}}},
                    ArrowHead{"LongLeft", Ink::Yellow, {{15, 14}, {15, 26}}, {{13, 17}, {13, 23}}},
                    ArrowHead{"LongRight", Ink::Yellow, {{982, 13}, {984, 28}}, {{985, 17}, {986, 23}}}),
    NameOf<ArrowHead>);

} // namespace
