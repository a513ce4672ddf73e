// The situation in the page's address: what is read from it, what is left out, and that the
// replay gives the same session as the waves and loads that came.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "web/Situation.h"

namespace {

std::vector<std::uint32_t> Pixels(WebSession& session)
{
    const platform::Surface& strip = session.Strip();
    return {strip.Bits(), strip.Bits() + strip.Width() * strip.Height()};
}

TEST(Situation, AddressOfASessionReplaysToTheSameModelStripAndSteps)
{
    struct Case {
        const char* what;
        std::vector<std::pair<long, std::string>> entered; // after that many waves, this text
        long waves;
        long back; // steps back at the end
    };
    const std::vector<Case> cases = {
        {"the start", {}, 0, 0},
        {"a load waiting for the next on-wave", {{7, "37"}}, 8, 0},
        {"a wiped strip and a load that wraps", {{40, "300"}, {150, "5"}}, 250, 0},
        {"two entries between two waves, then steps back over a third", {{3, "50"}, {3, "70"}, {30, "20"}}, 40, 15},
        {"the longest replay", {{99999, "99"}}, Situation::kMaxWaves, 0},
    };
    for (const Case& c : cases) {
        WebSession original;
        SituationLog log;
        ASSERT_TRUE(log.Start(original, "10", {})) << c.what;
        std::size_t next = 0;
        for (long wave = 0;; ++wave) {
            for (; next < c.entered.size() && c.entered[next].first == wave; ++next) {
                ASSERT_TRUE(original.ApplyLoad(c.entered[next].second)) << c.what;
                log.Entered(original);
            }
            if (wave == c.waves)
                break;
            original.Tick();
        }
        for (long i = 0; i < c.back; ++i) {
            ASSERT_TRUE(original.StepBack()) << c.what;
            log.SteppedBack(original);
        }
        const std::string query = log.Query(original, false, true, 20, 0);
        const ReadSituation read = ReadQuery("?" + query);
        EXPECT_TRUE(read.Ignored.empty()) << c.what << ": " << query;

        WebSession replayed;
        SituationLog again;
        ASSERT_TRUE(again.Start(replayed, "10", read.Read)) << c.what << ": " << query;
        EXPECT_EQ(replayed.Waves(), original.Waves()) << c.what;
        EXPECT_EQ(replayed.Model().CurrentLoad, original.Model().CurrentLoad) << c.what;
        EXPECT_EQ(replayed.Model().PendingLoad, original.Model().PendingLoad) << c.what;
        EXPECT_EQ(replayed.Model().WaveAccumulator, original.Model().WaveAccumulator) << c.what;
        EXPECT_TRUE(Pixels(replayed) == Pixels(original)) << c.what;
        EXPECT_EQ(again.Query(replayed, false, true, 20, 0), query) << c.what;
        // Steps back reach as far as in the original.
        long backOriginal = 0;
        long backReplayed = 0;
        while (backOriginal < 1200 && original.StepBack())
            ++backOriginal;
        while (backReplayed < 1200 && replayed.StepBack())
            ++backReplayed;
        EXPECT_EQ(backReplayed, backOriginal) << c.what;
        EXPECT_TRUE(Pixels(replayed) == Pixels(original)) << c.what;
    }
}

TEST(Situation, BadOrHostileAddressPartsAreLeftOutAndNamed)
{
    struct Case {
        const char* query;
        std::vector<std::string> ignored;
        long waves;
        bool running;
        int window;
    };
    const std::vector<Case> cases = {
        {"", {}, 0, true, 10},
        {"?welle=12&angehalten=1&fenster=50&utm_source=kurs", {}, 12, false, 50},
        {"welle=100001", {"welle", "eingaben", "last", "wartet"}, 0, true, 10},
        {"welle=-5&fenster=20", {"welle", "eingaben", "last", "wartet"}, 0, true, 20},
        {"welle=99999999999999999999", {"welle", "eingaben", "last", "wartet"}, 0, true, 10},
        {"welle=1e5", {"welle", "eingaben", "last", "wartet"}, 0, true, 10},
        {"welle=10&eingaben=11:50", {"welle", "eingaben", "last", "wartet"}, 0, true, 10},
        {"welle=10&eingaben=5:50,3:20", {"welle", "eingaben", "last", "wartet"}, 0, true, 10},
        {"welle=10&eingaben=5:256", {"welle", "eingaben", "last", "wartet"}, 0, true, 10},
        {"welle=10&eingaben=5", {"welle", "eingaben", "last", "wartet"}, 0, true, 10},
        {"welle=10&last=x", {"welle", "eingaben", "last", "wartet"}, 0, true, 10},
        {"welle=10&fenster=30&langsam=ja&angehalten=", {"fenster", "langsam", "angehalten"}, 10, true, 10},
        {"welle=10&wahl=11", {"wahl"}, 10, true, 10},
        {"welle=10&wahl=0", {"wahl"}, 10, true, 10},
        {"%00%ff&&==&welle", {"welle", "eingaben", "last", "wartet"}, 0, true, 10},
    };
    for (const Case& c : cases) {
        const ReadSituation read = ReadQuery(c.query);
        EXPECT_EQ(read.Ignored, c.ignored) << c.query;
        EXPECT_EQ(read.Read.Waves, c.waves) << c.query;
        EXPECT_EQ(read.Read.Running, c.running) << c.query;
        EXPECT_EQ(read.Read.Window, c.window) << c.query;
    }
    // Entries beyond the limit.
    std::string many = "welle=5000&eingaben=";
    for (std::size_t i = 0; i <= Situation::kMaxEntries; ++i)
        many += (i ? "," : "") + std::to_string(i) + ":50";
    EXPECT_EQ(ReadQuery(many).Read.Waves, 0);
    EXPECT_EQ(IgnoredNote(ReadQuery(many).Ignored), "Aus der Adresse nicht übernommen (ungültig): welle, eingaben, last, wartet.");
    EXPECT_EQ(IgnoredNote({}), "");
}

TEST(Situation, LoadsThatTheReplayDoesNotGiveLeaveTheStart)
{
    WebSession session;
    SituationLog log;
    const ReadSituation read = ReadQuery("welle=30&eingaben=2:40&last=41");
    ASSERT_TRUE(read.Ignored.empty());
    EXPECT_FALSE(log.Start(session, "10", read.Read));
    EXPECT_EQ(session.Waves(), 0);
    EXPECT_EQ(session.Model().CurrentLoad, 10);
    EXPECT_EQ(log.Query(session, true, false, 10, 0), "welle=0&last=10");
}

} // namespace
