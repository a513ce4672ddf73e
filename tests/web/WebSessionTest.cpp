#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "web/TeachingState.h"
#include "web/WebSession.h"

namespace {

// Everything a step back must give back: the model, the trace's place, the pen and every pixel.
struct Snapshot {
    long waves;
    bool triacOff;
    int accumulator, currentLoad, pendingLoad;
    int traceX, traceY;
    int penX, penY;
    draw::TColor penColor;
    int penWidth;
    std::vector<std::uint32_t> pixels;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

Snapshot Take(WebSession& session)
{
    draw::Surface& strip = session.Strip();
    const BurstFire& m = session.Model();
    const auto* bits = strip.Bits();
    return {session.Waves(), m.TriacOff, m.WaveAccumulator, m.CurrentLoad, m.PendingLoad,
            session.Tracing().TraceX, session.Tracing().TraceY,
            strip.PenPos().x, strip.PenPos().y, strip.PenColor(), strip.PenWidth(),
            std::vector<std::uint32_t>(bits, bits + strip.Width() * strip.Height())};
}

// A run with wipes, an adoption at once (load below 10), a waiting load and a value above 100.
void Event(WebSession& session, int tick)
{
    if (tick == 30)
        session.ApplyLoad("5");
    if (tick == 60)
        session.ApplyLoad("37");
    if (tick == 150)
        session.ApplyLoad("200");
    if (tick == 190)
        session.ApplyLoad("50");
}

TEST(WebSessionHistory, EachStepBackRestoresTheStateBeforeThatTick)
{
    WebSession session;
    ASSERT_TRUE(session.Create("10"));
    std::vector<Snapshot> before;
    for (int tick = 1; tick <= 320; ++tick) { // three wipes: ticks 1, 103, 205 and 307
        Event(session, tick - 1);
        before.push_back(Take(session));
        session.Tick();
    }
    for (int tick = 320; tick >= 1; --tick) {
        ASSERT_TRUE(session.CanStepBack());
        ASSERT_TRUE(session.StepBack());
        Snapshot now = Take(session);
        // ApplyLoad between ticks is not a tick: the state before tick t is the state after the
        // apply that came before it.
        ASSERT_EQ(now, before[static_cast<std::size_t>(tick - 1)]) << "back before tick " << tick;
    }
    EXPECT_FALSE(session.CanStepBack());
    EXPECT_FALSE(session.StepBack());
    EXPECT_EQ(session.Waves(), 0);
}

// A step back and a step forward again give the same state and strip, also around the wipe.
class BackAndForth : public testing::TestWithParam<int> {};

TEST_P(BackAndForth, GivesTheIdenticalStateAndStrip)
{
    WebSession session;
    ASSERT_TRUE(session.Create("10"));
    for (int tick = 0; tick < GetParam(); ++tick) {
        Event(session, tick);
        session.Tick();
    }
    const Snapshot reached = Take(session);
    for (int back = 1; back <= 5 && back <= GetParam(); ++back) {
        for (int i = 0; i < back; ++i)
            ASSERT_TRUE(session.StepBack());
        for (int i = 0; i < back; ++i)
            session.Tick();
        ASSERT_EQ(Take(session), reached) << back << " back and forth";
    }
}

INSTANTIATE_TEST_SUITE_P(Ticks, BackAndForth, testing::Values(1, 2, 50, 102, 103, 104, 205, 210));

TEST(WebSessionHistory, ReachesAThousandWavesBackAfterALongRun)
{
    WebSession longRun;
    WebSession shortRun;
    ASSERT_TRUE(longRun.Create("33"));
    ASSERT_TRUE(shortRun.Create("33"));
    for (int tick = 0; tick < 3000; ++tick)
        longRun.Tick();
    for (int tick = 0; tick < 2000; ++tick)
        shortRun.Tick();
    for (int back = 1; back <= 1000; ++back)
        ASSERT_TRUE(longRun.StepBack()) << "step back " << back;
    EXPECT_EQ(Take(longRun), Take(shortRun));
    // The strip's waves are known even there.
    const auto waves = [](const WebSession& s) {
        std::vector<long> numbers;
        for (const WebSession::Wave& wave : s.StripWaves())
            numbers.push_back(wave.Number * 1000 + wave.Segment);
        return numbers;
    };
    EXPECT_EQ(waves(longRun), waves(shortRun));
    EXPECT_FALSE(waves(shortRun).empty());
}

// Which waves the strip shows after a number of ticks at the start load 10: tick 1 wipes, tick 2
// paints only a pixel, tick 3 draws the first segment; tick 103 wipes again.
struct StripCase {
    int ticks;
    long firstWave; // 0 when the strip shows none
    long count;
};

class StripWavesTest : public testing::TestWithParam<StripCase> {};

TEST_P(StripWavesTest, TheWavesOnTheStripWithTheirSegments)
{
    const StripCase& c = GetParam();
    WebSession session;
    ASSERT_TRUE(session.Create("10"));
    for (int tick = 0; tick < c.ticks; ++tick)
        session.Tick();
    const std::vector<WebSession::Wave> waves = session.StripWaves();
    ASSERT_EQ(static_cast<long>(waves.size()), c.count);
    for (std::size_t i = 0; i < waves.size(); ++i) {
        EXPECT_EQ(waves[i].Number, c.firstWave + static_cast<long>(i));
        EXPECT_EQ(waves[i].Segment, static_cast<int>(i));
        EXPECT_EQ(waves[i].Record.Conducted, waves[i].Number % 10 == 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Ticks, StripWavesTest, testing::Values(
    StripCase{0, 0, 0}, StripCase{1, 0, 0}, StripCase{2, 0, 0}, StripCase{3, 3, 1},
    StripCase{12, 3, 10}, StripCase{102, 3, 100}, StripCase{103, 0, 0}, StripCase{104, 0, 0},
    StripCase{105, 105, 1}, StripCase{204, 105, 100}));

TEST(TeachingState, TheLatestWaveAndTheSpreadOnTheStrip)
{
    WebSession session;
    ASSERT_TRUE(session.Create("10"));
    EXPECT_NE(TeachingState(session, 10).find("\"sentence\":\"\""), std::string::npos);
    for (int tick = 0; tick < 10; ++tick)
        session.Tick();
    const std::string state = TeachingState(session, 10);
    EXPECT_NE(state.find("\"sentence\":\"Welle 10: Summe 90 + 10 = 100 ≥ 100 → Triac an, neue Summe 0\""),
              std::string::npos) << state;
    // Waves 1 to 10 remembered at load 10, though only 3 to 10 are on the strip.
    EXPECT_NE(state.find("\"spread\":{\"n\":10,\"count\":10,\"latest\":1,\"min\":1,\"max\":1,"
                         "\"idealMin\":1,\"idealMax\":1,\"blockMin\":0,\"blockMax\":10,\"blockOn\":10,\"blockOff\":90}"),
              std::string::npos) << state;
    EXPECT_EQ(WaveReading(session, 9), "Welle 9 von 10: Triac aus; Summe vorher 80, nachher 90");
    EXPECT_EQ(WaveReading(session, 11), "");

    session.Tick();
    session.Tick();
    session.ApplyLoad("50");
    const std::string later = TeachingState(session, 10);
    EXPECT_NE(later.find("\"spread\":{\"n\":10,\"count\":12,\"latest\":1,\"min\":1,\"max\":1,"), std::string::npos) << later;
    EXPECT_NE(later.find("\"phase\":{\"degrees\":133.4,\"delayMs\":7.41}"), std::string::npos) << later;
    EXPECT_NE(later.find("\"switching\":{\"burst\":600,\"block\":60}"), std::string::npos) << later;
    EXPECT_NE(later.find("\"load\":10,\"pending\":50,\"waiting\":\"Neue Last 50 % wartet: "), std::string::npos) << later;
}

// The windows count the remembered waves of the load in effect: past the strip's wipes, and
// from nothing again when a new load takes effect.
struct WindowCase {
    const char* what;
    int ticks;
    int window;
    const char* spread;
};

class WindowsOfTheLoad : public testing::TestWithParam<WindowCase> {};

TEST_P(WindowsOfTheLoad, CountTheRememberedWavesOfTheLoadInEffect)
{
    const WindowCase& c = GetParam();
    WebSession session;
    ASSERT_TRUE(session.Create("10"));
    for (int tick = 0; tick < c.ticks; ++tick) {
        if (tick == 150)
            session.ApplyLoad("30"); // waits for wave 160, the next on-wave
        session.Tick();
    }
    const std::string state = TeachingState(session, c.window);
    EXPECT_NE(state.find(c.spread), std::string::npos) << state;
}

INSTANTIATE_TEST_SUITE_P(Runs, WindowsOfTheLoad, testing::Values(
    WindowCase{"AfterTheFirstWipe", 104, 100, "\"n\":100,\"count\":104,\"latest\":10,\"min\":10,\"max\":10,"},
    WindowCase{"AThousandWavesAtMost", 1500, 100, "\"n\":100,\"count\":1000,\"latest\":30,\"min\":30,\"max\":30,"},
    WindowCase{"OldLoadUntilTheAdoption", 159, 10, "\"load\":10,"},
    WindowCase{"NewLoadFromNothing", 160, 10, "\"n\":10,\"count\":0,\"latest\":null,\"min\":null,\"max\":null,"},
    WindowCase{"NewLoadAfterTenWaves", 170, 10, "\"n\":10,\"count\":10,\"latest\":3,\"min\":3,\"max\":3,"}),
    [](const testing::TestParamInfo<WindowCase>& row) { return std::string(row.param.what); });

// Where a change of load shows: the sentence and the mark of the first wave with the new load.
TEST(TeachingState, ALoadTakenAtOnceAndALoadThatWaited)
{
    WebSession session;
    ASSERT_TRUE(session.Create("0"));
    for (int tick = 0; tick < 5; ++tick)
        session.Tick();
    session.ApplyLoad("30"); // below 10 in effect: taken at once
    EXPECT_NE(TeachingState(session, 10).find("\"load\":30,\"pending\":30,\"waiting\":\"\""), std::string::npos);
    session.Tick();
    std::string state = TeachingState(session, 10);
    EXPECT_NE(state.find("\"sentence\":\"Welle 6: Summe 0 + 30 = 30 < 100 → Triac aus, neue Last 30 % sofort wirksam "
                         "(alte Last unter 10)\""), std::string::npos) << state;
    EXPECT_NE(state.find("[6,3,0,30,30,30,0,0,30,2,\"30 sofort\"]"), std::string::npos) << state;
    EXPECT_EQ(WaveReading(session, 6), "Welle 6 von 6: Triac aus; Summe vorher 0, nachher 30; neue Last 30 % sofort "
                                       "wirksam (alte Last unter 10)");

    session.ApplyLoad("50"); // waits for the end of the next on-wave, wave 9 (sum 30 + 30 + 30 + 30)
    for (int tick = 0; tick < 3; ++tick)
        session.Tick();
    state = TeachingState(session, 10);
    EXPECT_NE(state.find("[8,5,60,30,90,90,0,0,30,0,\"\"],[9,6,90,30,120,20,1,1,50,0,\"\"]"), std::string::npos) << state;
    EXPECT_NE(state.find("\"sentence\":\"Welle 9: Summe 90 + 30 = 120 ≥ 100 → Triac an, neue Summe 20, neue Last "
                         "50 % wirksam ab der nächsten Welle\""), std::string::npos) << state;
    EXPECT_NE(state.find("\"forLoad\":\"bei 50 %\""), std::string::npos) << state;
    session.Tick();
    EXPECT_NE(TeachingState(session, 10).find("[10,7,20,50,70,70,0,0,50,1,\"50 nach Warten\"]"), std::string::npos);
}

TEST(TeachingState, WavesWipedOffTheStripHaveNoSegment)
{
    WebSession session;
    ASSERT_TRUE(session.Create("10"));
    for (int tick = 0; tick < 102; ++tick)
        session.Tick();
    EXPECT_NE(TeachingState(session, 10).find("[102,99,"), std::string::npos);
    session.Tick(); // wipes
    const std::string state = TeachingState(session, 10);
    EXPECT_NE(state.find("[102,-1,"), std::string::npos) << state;
    EXPECT_EQ(state.find(",99,"), std::string::npos) << state;
}

} // namespace
