#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "session/Session.h"
#include "teach/TeachingFigures.h"

namespace {

using Change = TeachingFigures::Change;
using Row = TeachingFigures::Row;

// A session on a strip of its own, started at `load`.
struct Lesson {
    Session session;
    draw::ImageControl strip{Session::kStripWidth, Session::kStripHeight};

    explicit Lesson(const char* load) { session.Create(strip, load); }
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            session.Tick(strip);
    }
    [[nodiscard]] TeachingFigures Figures(int window = 10) const { return TeachingFigures::Of(session.Now(), window); }
};

// A row as the table shows it: the wave, its segment, the sums, on, adopted, the new load and
// how it came to its load.
Row MakeRow(long n, int segment, int before, int load, int sum, int after, bool on, bool adopted, int newLoad,
            Change change)
{
    WaveRecord r;
    r.SumBefore = static_cast<std::uint8_t>(before);
    r.Load = static_cast<std::uint8_t>(load);
    r.Sum = static_cast<std::uint8_t>(sum);
    r.SumAfter = static_cast<std::uint8_t>(after);
    r.Conducted = on;
    r.Adopted = adopted;
    r.NewLoad = static_cast<std::uint8_t>(newLoad);
    return {n, segment, r, change};
}

TEST(TeachingFigures, TheLatestWaveAndTheWindowsOfTheStartLoad)
{
    Lesson run("10");
    const TeachingFigures start = run.Figures();
    EXPECT_EQ(start.Wave, 0);
    EXPECT_EQ(start.Sentence, "");
    EXPECT_TRUE(start.Rows.empty());
    EXPECT_FALSE(start.CanStepBack);

    run.Ticks(10);
    const TeachingFigures f = run.Figures();
    EXPECT_EQ(f.Sentence, "Welle 10: Summe 90 + 10 = 100 ≥ 100 → Triac an, neue Summe 0");
    EXPECT_EQ(f.Spoken, "Welle 10: Summe 90 plus 10 gleich 100, mindestens 100: Triac an, neue Summe 0");
    // Waves 1 to 10 remembered at load 10, though only 3 to 10 are on the strip.
    const TeachingFigures::Windows expected{10, 10, 1, Spread::Range{1, 1}, {1, 1}, {0, 10}, 10, 90};
    EXPECT_EQ(f.Counts, expected);
    ASSERT_EQ(f.Rows.size(), 10U);
    EXPECT_EQ(f.Rows[0].Segment, -1);
    EXPECT_EQ(f.Rows[2].Segment, 0);
    EXPECT_EQ(WaveReading(run.session.Now(), 9), "Welle 9 von 10: Triac aus; Summe vorher 80, nachher 90");
    EXPECT_EQ(WaveReading(run.session.Now(), 11), "");

    run.Ticks(2);
    run.session.Apply("50");
    const TeachingFigures later = run.Figures();
    EXPECT_EQ(later.Counts.Count, 12);
    EXPECT_EQ(later.Load, 10);
    EXPECT_EQ(later.Pending, 50);
    EXPECT_EQ(later.Waiting, "Neue Last 50 % wartet: wirksam mit der nächsten durchgelassenen Welle");
    EXPECT_NEAR(later.Phase.Degrees, 133.4, 0.05);
    EXPECT_NEAR(later.Phase.DelayMs, 7.41, 0.005);
    EXPECT_EQ(later.BurstSwitching, 600);
    EXPECT_EQ(later.BlockSwitching, 60);
    EXPECT_EQ(later.Threshold, 100);
    EXPECT_TRUE(later.CanStepBack);
}

// The windows count the remembered waves of the load in effect: past the strip's wipes, and
// from nothing again when a new load takes effect.
struct WindowCase {
    const char* what;
    int ticks;
    int window;
    int load;
    int count;
    std::optional<int> latest;
    std::optional<Spread::Range> seen;
};

class WindowsOfTheLoad : public testing::TestWithParam<WindowCase> {};

TEST_P(WindowsOfTheLoad, CountTheRememberedWavesOfTheLoadInEffect)
{
    const WindowCase& c = GetParam();
    Lesson run("10");
    for (int tick = 0; tick < c.ticks; ++tick) {
        if (tick == 150)
            run.session.Apply("30"); // waits for wave 160, the next on-wave
        run.Ticks(1);
    }
    const TeachingFigures f = run.Figures(c.window);
    EXPECT_EQ(f.Load, c.load);
    EXPECT_EQ(f.Counts.Window, c.window);
    EXPECT_EQ(f.Counts.Count, c.count);
    EXPECT_EQ(f.Counts.Latest, c.latest);
    EXPECT_EQ(f.Counts.Seen, c.seen);
}

INSTANTIATE_TEST_SUITE_P(Runs, WindowsOfTheLoad, testing::Values(
    WindowCase{"AfterTheFirstWipe", 104, 100, 10, 104, 10, Spread::Range{10, 10}},
    WindowCase{"AThousandWavesAtMost", 1500, 100, 30, 1000, 30, Spread::Range{30, 30}},
    WindowCase{"OldLoadUntilTheAdoption", 159, 10, 10, 159, 1, Spread::Range{1, 1}},
    WindowCase{"NewLoadFromNothing", 160, 10, 30, 0, std::nullopt, std::nullopt},
    WindowCase{"NewLoadAfterTenWaves", 170, 10, 30, 10, 3, Spread::Range{3, 3}}),
    [](const testing::TestParamInfo<WindowCase>& row) { return std::string(row.param.what); });

// Where a change of load shows: the sentence and the row of the first wave with the new load.
TEST(TeachingFigures, ALoadTakenAtOnceAndALoadThatWaited)
{
    Lesson run("0");
    run.Ticks(5);
    run.session.Apply("30"); // below 10 in effect: taken at once
    TeachingFigures f = run.Figures();
    EXPECT_EQ(f.Load, 30);
    EXPECT_EQ(f.Pending, 30);
    EXPECT_EQ(f.Waiting, "");
    run.Ticks(1);
    f = run.Figures();
    EXPECT_EQ(f.Sentence, "Welle 6: Summe 0 + 30 = 30 < 100 → Triac aus, neue Last 30 % sofort wirksam "
                          "(alte Last unter 10)");
    EXPECT_EQ(f.Rows.back(), MakeRow(6, 3, 0, 30, 30, 30, false, false, 30, Change::AtOnce));
    EXPECT_EQ(WaveReading(run.session.Now(), 6), "Welle 6 von 6: Triac aus; Summe vorher 0, nachher 30; neue Last 30 % "
                                           "sofort wirksam (alte Last unter 10)");

    run.session.Apply("50"); // waits for the end of the next on-wave, wave 9 (sum 30 + 30 + 30 + 30)
    run.Ticks(3);
    f = run.Figures();
    ASSERT_EQ(f.Rows.size(), 9U);
    EXPECT_EQ(f.Rows[7], MakeRow(8, 5, 60, 30, 90, 90, false, false, 30, Change::None));
    EXPECT_EQ(f.Rows[8], MakeRow(9, 6, 90, 30, 120, 20, true, true, 50, Change::None));
    EXPECT_EQ(f.Sentence, "Welle 9: Summe 90 + 30 = 120 ≥ 100 → Triac an, neue Summe 20, neue Last 50 % wirksam "
                          "ab der nächsten Welle");
    EXPECT_EQ(f.ForLoad, "bei 50 %");
    run.Ticks(1);
    EXPECT_EQ(run.Figures().Rows.back(), MakeRow(10, 7, 20, 50, 70, 70, false, false, 50, Change::Waited));
}

TEST(TeachingFigures, WavesWipedOffTheStripHaveNoSegment)
{
    Lesson run("10");
    run.Ticks(102);
    EXPECT_EQ(run.Figures().Rows.back().Segment, 99);
    run.Ticks(1); // wipes
    const TeachingFigures f = run.Figures();
    ASSERT_EQ(f.Rows.size(), 100U);
    for (const Row& row : f.Rows)
        EXPECT_EQ(row.Segment, -1) << "wave " << row.Number;
}

// A load above 100 runs as the share its cycle gives: the figures use that share.
TEST(TeachingFigures, ALoadAboveHundredUsesTheShareItReallyGives)
{
    Lesson run("120");
    run.Ticks(300);
    const TeachingFigures f = run.Figures(100);
    EXPECT_EQ(f.Effect, "120 wirkt wie 87 bis 88 von 100 Wellen: die Summe läuft bei 256 über");
    EXPECT_EQ(f.ForLoad, "bei 120 % (wirkt wie 87 %)");
    ASSERT_TRUE(f.Counts.Seen);
    EXPECT_GE(f.Counts.Seen->Min, 87);
    EXPECT_LE(f.Counts.Seen->Max, 88);
    EXPECT_EQ(f.Counts.BlockOn + f.Counts.BlockOff, 100);
    EXPECT_EQ(f.Counts.BlockOn, 87);
    EXPECT_GT(f.Phase.Degrees, 0.0);
}

// The spectrum's table: at 50 % burst fire has nothing at the odd multiples of 50 Hz above it,
// and phase-angle control's third harmonic is 53.7 % of its fundamental.
TEST(TeachingFigures, TheSpectrumAtHalfLoad)
{
    Lesson run("50");
    run.Ticks(20);
    const TeachingFigures f = run.Figures();
    EXPECT_EQ(f.Period, 2);
    ASSERT_TRUE(f.Thd);
    EXPECT_NEAR(*f.Thd, 64.8, 0.05);
    const auto row = [&f](double hz) {
        for (const TeachingFigures::SpectrumRow& r : f.SpectrumRows)
            if (r.Hz == hz)
                return r;
        ADD_FAILURE() << "no row at " << hz << " Hz";
        return TeachingFigures::SpectrumRow{};
    };
    EXPECT_NEAR(*row(50.0).Burst, 100.0, 1e-9);
    EXPECT_NEAR(*row(50.0).Phase, 100.0, 1e-9);
    for (const double hz : {150.0, 250.0, 350.0}) {
        const TeachingFigures::SpectrumRow r = row(hz);
        EXPECT_TRUE(!r.Burst || *r.Burst < 1e-9) << hz;
    }
    EXPECT_NEAR(*row(150.0).Phase, 53.7, 0.05);
    EXPECT_NE(f.BurstText, "");
    EXPECT_NE(f.PhaseText, "");
}

} // namespace
