/*
 * Runs the trace drawing tick by tick on an image control and compares the whole surface with an
 * expected strip. The fixture counts ticks from 1 and goes on counting across calls, so a wave
 * pattern is a function of the tick number. After the preparation the first tick leaves only the
 * scale, later ticks add runs of ten pixels, and after each 102 ticks the surface is wiped and the
 * next sweep begins at the left. TraceX runs ahead of the paint: after tick 10 it is 90, while the
 * last painted column is 79.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ExpectedStrip.h"
#include "draw/Trace.h"

namespace {

using draw::ImageControl;
using draw::Rect;
using draw::Surface;
using draw::TColor;

using expected::Level;
using Expected = expected::Strip;

constexpr int W = expected::kWidth;
constexpr int H = expected::kHeight;
constexpr TColor kBg = expected::kBackground;
constexpr TColor kBlackPixel = expected::kBlack;
constexpr TColor kRedPixel = expected::kRed;

// Lists the first few pixels where the surface differs from the expectation; empty when equal.
std::string Differences(const Surface& s, const Expected& e)
{
    // Returns before the loops, which read both pictures over the expected size.
    if (s.Width() != W || s.Height() != H)
        return "surface is " + std::to_string(s.Width()) + " x " + std::to_string(s.Height());
    std::ostringstream out;
    int count = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            if (s.Pixel(x, y) == e.At(x, y))
                continue;
            // Only the first 8 are written out, but counting goes on: 10 differences end in "and 2
            // more". The stream goes back to decimal after each entry, or the next coordinates
            // would come out in hex.
            if (count < 8)
                out << "(" << x << ", " << y << ") is " << std::hex << s.Pixel(x, y) << " not " << e.At(x, y)
                    << std::dec << "; ";
            ++count;
        }
    }
    if (count > 8)
        out << "and " << (count - 8) << " more";
    return out.str();
}

class TraceTest : public testing::Test {
protected:
    void Prepare() { trace.PrepareTrace(pb); }
    void Ticks(int count, const Level& on)
    {
        for (int i = 0; i < count; ++i) {
            // Counted up before use, so the first wave is tick 1. DrawWave takes whether the wave
            // is off, hence the negation below.
            ++tick;
            trace.DrawWave(pb, !on(tick));
        }
    }
    Surface& Canvas() { return pb.Canvas(); }

    ImageControl pb{W, H};
    Trace trace;
    int tick = 0;
};

const Level kLoad10 = expected::Load10;

TEST_F(TraceTest, PrepareFillsWithBackgroundAndParksThePenRightOfTheSurface)
{
    EXPECT_FALSE(pb.HasSurface());
    Prepare();
    EXPECT_EQ(Differences(Canvas(), Expected{}), "");
    // Lies beyond 1010, the largest value in the tick table below; the first tick takes it back to
    // 0.
    EXPECT_EQ(trace.TraceX, 1011);
    EXPECT_EQ(trace.TraceY, 10);
    EXPECT_EQ(Canvas().PenColor(), kBlack);
    EXPECT_EQ(Canvas().PenWidth(), 1);
    EXPECT_EQ(Canvas().PenPos(), (draw::Point{1011, 10}));
}

TEST_F(TraceTest, StartedFromTheFirstWaveOn)
{
    Prepare();
    EXPECT_FALSE(trace.Started(pb));
    // The ticks add up to 1, 101, 102, 103 and 104, where TraceX is 0, 1000, 1010, 0 and 10, so a
    // TraceX back at 0 must still count as started.
    for (const int ticks : {1, 100, 1, 1, 1}) { // through the wipe at tick 102 and past it
        Ticks(ticks, kLoad10);
        EXPECT_TRUE(trace.Started(pb)) << "after tick " << tick << ", TraceX " << trace.TraceX;
    }
}

class FirstTick : public TraceTest, public testing::WithParamInterface<bool> {};

TEST_P(FirstTick, LeavesOnlyTheScaleWhateverTheWave)
{
    Prepare();
    // Empties the rectangle left by the preparation, so the last check sees only what the tick
    // itself changed.
    Canvas().TakeChanged();
    const bool on = GetParam();
    Ticks(1, [on](int) { return on; });
    Expected scale;
    scale.Scale();
    EXPECT_EQ(Differences(Canvas(), scale), "");
    EXPECT_EQ(trace.TraceX, 0);
    EXPECT_EQ(trace.TraceY, on ? 10 : 30);
    EXPECT_EQ(Canvas().PenColor(), kBlack);
    // The pen waits in row 10 after an off-wave too, although TraceY is then 30.
    EXPECT_EQ(Canvas().PenPos(), (draw::Point{0, 10}));
    EXPECT_EQ(Canvas().TakeChanged(), (Rect{0, 0, W, H}));
}

INSTANTIATE_TEST_SUITE_P(Trace, FirstTick, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& row) { return row.param ? "OnWave" : "OffWave"; });

// The tick table for load 10 from program start: on-waves at ticks 10, 20, 30, ...
struct TickRow {
    int tick;
    int traceXAfter;
};

class Load10Table : public TraceTest, public testing::WithParamInterface<TickRow> {};

TEST_P(Load10Table, SurfaceAndPositionAfterTick)
{
    Prepare();
    Ticks(GetParam().tick, kLoad10);
    EXPECT_EQ(Differences(Canvas(), expected::After(tick, kLoad10)), "");
    EXPECT_EQ(trace.TraceX, GetParam().traceXAfter);
    EXPECT_EQ(trace.TraceY, kLoad10(tick) ? 10 : 30);
}

// TraceX follows 10 * ((tick - 1) mod 102): tick 102 gives 1010, tick 103 gives 0, and tick 306
// gives 10 * (305 mod 102) = 1010.
INSTANTIATE_TEST_SUITE_P(Trace, Load10Table,
                         testing::Values(TickRow{2, 10}, TickRow{3, 20}, TickRow{9, 80}, TickRow{10, 90},
                                         TickRow{11, 100}, TickRow{12, 110}, TickRow{100, 990}, TickRow{101, 1000},
                                         TickRow{102, 1010}, TickRow{103, 0}, TickRow{104, 10}, TickRow{105, 20},
                                         TickRow{110, 70}, TickRow{205, 0}, TickRow{306, 1010}),
                         [](const testing::TestParamInfo<TickRow>& row) {
                             return "Tick" + std::to_string(row.param.tick);
                         });

// The same rows written out pixel by pixel, as a check on the sweep rules above.
TEST_F(TraceTest, Load10TicksTenAndElevenPaintTheirEdgesAndRuns)
{
    Prepare();
    Ticks(9, kLoad10);
    Expected e;
    e.Scale();
    e.Set(0, 10, kBlackPixel);
    // Nine ticks give seven runs of ten pixels, since the first two paint none.
    e.Row(30, 0, 69);
    EXPECT_EQ(Differences(Canvas(), e), "");

    Ticks(1, kLoad10); // tick 10, on
    // The rising edge starts at (70, 30) and leaves out its end (70, 10), which the run then
    // paints as its first pixel.
    e.Column(70, 11, 30);
    e.Row(10, 70, 79);
    EXPECT_EQ(Differences(Canvas(), e), "");
    EXPECT_EQ(Canvas().TakeChanged(), (Rect{0, 0, W, H})) << "still holds the wipe of tick 1";

    Ticks(1, kLoad10); // tick 11, off
    // On the falling edge (80, 10) is the painted start and (80, 30) belongs to the run, so the
    // rows are 10..29 and not 11..30.
    e.Column(80, 10, 29);
    e.Row(30, 80, 89);
    EXPECT_EQ(Differences(Canvas(), e), "");
    EXPECT_EQ(Canvas().TakeChanged(), (Rect{80, 10, 90, 31}));

    Ticks(1, kLoad10); // tick 12: same level, no edge
    EXPECT_EQ(Canvas().TakeChanged(), (Rect{90, 30, 100, 31}));
}

TEST_F(TraceTest, WipeLeavesOnlyTheScaleAndKeepsColumn1000Clear)
{
    Prepare();
    Ticks(102, kLoad10);
    EXPECT_EQ(Canvas().Pixel(990, 30), kBlackPixel);
    Ticks(1, kLoad10); // tick 103 paints (1000, 30), then wipes
    Expected scale;
    scale.Scale();
    EXPECT_EQ(Differences(Canvas(), scale), "");
    for (int y = 0; y < H; ++y)
        EXPECT_EQ(Canvas().Pixel(1000, y), y >= 40 && y <= 69 ? kRedPixel : kBg) << "row " << y;
    EXPECT_EQ(Canvas().PenColor(), kBlack);
}

TEST_F(TraceTest, WipeKeepsThePenColourItFound)
{
    Prepare();
    Canvas().SetPenColor(0x123456);
    // Called directly, this leaves plain background; after the wipe within a tick the scale is
    // there as well.
    Trace::WipeTrace(pb);
    EXPECT_EQ(Canvas().PenColor(), 0x123456U);
    EXPECT_EQ(Differences(Canvas(), Expected{}), "");
}

struct FlatCase {
    const char* name;
    bool on;
    int row;
};

class FlatLoad : public TraceTest, public testing::WithParamInterface<FlatCase> {};

// Load 0 shows one line in row 30 and the pixel (0, 10); load 100 one line in row 10.
TEST_P(FlatLoad, SweepShowsOneStraightLine)
{
    const FlatCase c = GetParam();
    Prepare();
    // The second sweep covers ticks 103 to 204 and has to end in the same picture, so nothing of
    // the first may outlast the wipe.
    for (int sweep = 0; sweep < 2; ++sweep) {
        Ticks(sweep == 0 ? 102 : 102, [&c](int) { return c.on; });
        Expected e;
        e.Scale();
        e.Set(0, 10, kBlackPixel);
        // 100 runs of 10 pixels, two fewer than the ticks of a sweep.
        e.Row(c.row, 0, 999);
        EXPECT_EQ(Differences(Canvas(), e), "") << "sweep " << sweep + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Trace, FlatLoad, testing::Values(FlatCase{"Load0", false, 30}, FlatCase{"Load100", true, 10}),
                         [](const testing::TestParamInfo<FlatCase>& row) { return row.param.name; });

// Left ends of the runs of 10 or more pixels in row 10.
std::vector<int> OnRunStarts(const Surface& s)
{
    std::vector<int> starts;
    int x = 0;
    while (x < W) {
        if (s.Pixel(x, 10) != kBlackPixel) {
            ++x;
            continue;
        }
        const int from = x;
        while (x < W && s.Pixel(x, 10) == kBlackPixel)
            ++x;
        // Drops the lone pixel at (0, 10). An on-wave followed by an off-wave measures 11: ten
        // pixels for a run such as 70..79, and one at column 80 where the falling edge starts.
        if (x - from >= 10)
            starts.push_back(from);
    }
    return starts;
}

// Every(70, 100) gives 70, 170 and so on up to 970. The step must be above 0, or the loop would
// not end.
std::vector<int> Every(int first, int step)
{
    std::vector<int> v;
    for (int x = first; x <= 999; x += step)
        v.push_back(x);
    return v;
}

struct ShiftCase {
    const char* name;
    int period;                          // an on-wave every `period` ticks
    std::vector<std::vector<int>> sweeps; // run starts at the end of sweeps 1, 2, 3, 4
};

class PatternShift : public TraceTest, public testing::WithParamInterface<ShiftCase> {};

// A sweep covers 102 waves and shows 100, so a pattern that repeats every n waves moves left by
// (102 mod n) waves from one sweep to the next.
TEST_P(PatternShift, OnWavesMoveLeftBy102ModPeriod)
{
    const ShiftCase& c = GetParam();
    Prepare();
    const int period = c.period;
    for (std::size_t sweep = 0; sweep < c.sweeps.size(); ++sweep) {
        Ticks(sweep == 0 ? 102 : 102, [period](int t) { return t % period == 0; });
        EXPECT_EQ(OnRunStarts(Canvas()), c.sweeps[sweep]) << "sweep " << sweep + 1;
    }
}

// Load10 moves by 102 mod 10 = 2 waves, or 20 pixels: 70, 50, 30, 10. Load25 moves by 2 of its 4
// waves, so the first start alternates between 10 and 30. For Load50 102 mod 2 is 0 and the
// picture stands still.
INSTANTIATE_TEST_SUITE_P(
    Trace, PatternShift,
    testing::Values(ShiftCase{"Load10", 10, {Every(70, 100), Every(50, 100), Every(30, 100), Every(10, 100)}},
                    ShiftCase{"Load25", 4, {Every(10, 40), Every(30, 40), Every(10, 40), Every(30, 40)}},
                    ShiftCase{"Load50", 2, {Every(10, 20), Every(10, 20), Every(10, 20), Every(10, 20)}}),
    [](const testing::TestParamInfo<ShiftCase>& row) { return row.param.name; });

TEST_F(TraceTest, ScaleCounterStartsAfreshWithEveryScale)
{
    Prepare();
    Trace::DrawScale(pb);
    // With no wipe in between, the second scale must fall exactly on the first; a mark anywhere
    // else would show as a difference.
    Trace::DrawScale(pb);
    Expected e;
    e.Scale();
    EXPECT_EQ(Differences(Canvas(), e), "");
}

} // namespace
