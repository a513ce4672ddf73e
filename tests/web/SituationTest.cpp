// The situation in the page's address: what is read from it, what is left out, and that the
// replay gives the same session as the waves and loads that came.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "teach/Language.h"
#include "web/Situation.h"
#include "web/TableExport.h"
#include "web/TeachingState.h"

namespace {

// Plays scripted runs on a WebSession with a SituationLog beside it, has the log write the run as
// an address query, reads that text back and replays it in a second session, then compares what
// the two show. Start comes first, loads are entered between ticks, and each step back is reported
// to the log, since Query describes the run from both. Further tests hold the shortest form of the
// entries, the parts that are refused, the foreign names that stay, the page's language and the
// CSV table. The language is a setting shared by the whole process, so the test that changes it
// sets it back.
std::vector<std::uint32_t> Pixels(WebSession& session)
{
    // Held by reference, while the return copies the pixels: later ticks paint on the same surface
    // and must not change an earlier result. The braces pick the vector's range constructor, as
    // pointers cannot become 32-bit elements.
    const draw::Surface& strip = session.Strip();
    return {strip.Bits(), strip.Bits() + strip.Width() * strip.Height()};
}

// What a session shows and remembers: the model, the strip's pixels and pen, every remembered
// wave and the teaching section.
struct Shown {
    long waves;
    bool triacOff;
    // Show fills the fields by position, so the order here and there must agree; two swapped
    // integers would still compile.
    int sum, current, pending;
    int traceX, traceY, penX, penY;
    std::vector<std::uint32_t> pixels;
    std::vector<std::string> remembered; // each wave's fields in a line
    std::string teaching;
    // Compares every member in turn, so a field added here counts in the comparison without more
    // code.
    bool operator==(const Shown&) const = default;
};

// Everything is taken by value, so the result stays as it was when the session goes on or steps
// back.
Shown Show(WebSession& session)
{
    std::vector<std::string> remembered;
    // More than the depth of the history: after the furthest step back the strip still shows waves
    // from before that point, and these have to match too.
    for (const WebSession::Wave& w : session.LatestWaves(WebSession::kHistoryDepth + WebSession::kSweepTicks)) {
        const WaveRecord& r = w.Record;
        // The lines are only compared, not parsed, so the flags Wiped and AtOnce may stand
        // together without a space, as Conducted and Adopted do below.
        remembered.push_back(std::to_string(w.Number) + " " + std::to_string(w.Segment) + " " + std::to_string(w.Wiped)
                             + std::to_string(w.AtOnce) + " " + std::to_string(r.SumBefore) + " " + std::to_string(r.Load)
                             + " " + std::to_string(r.Sum) + " " + std::to_string(r.SumAfter) + " " + std::to_string(r.Conducted)
                             + std::to_string(r.Adopted) + " " + std::to_string(r.NewLoad));
    }
    const BurstFire& m = session.Model();
    return {session.Waves(), m.TriacOff, m.WaveAccumulator, m.CurrentLoad, m.PendingLoad,
            session.Tracing().TraceX, session.Tracing().TraceY, session.Strip().PenPos().x, session.Strip().PenPos().y,
            Pixels(session), remembered, TeachingState(session, 20)};
}

// A run: loads entered after so many waves, then steps back.
struct Story {
    // Also the name of the test case, so it has to be unique and free of spaces and punctuation.
    const char* what;
    // Make walks this once with a single index: the wave numbers must not fall, or the entry that
    // is out of order would hold up all those behind it.
    std::vector<std::pair<long, std::string>> entered; // after that many waves, this text, in order
    long waves;
    // Taken after `waves` is reached, so 5000 with 1000 back ends at wave 4000.
    long back = 0;
    long from = 0; // the run taken up at this wave (Session::Resume), to reach far waves quickly
};

// GoogleTest finds this by its name and argument type and prints the story's name instead of the
// bytes of the struct.
void PrintTo(const Story& story, std::ostream* out)
{
    *out << story.what;
}

// 1,001 presses of "Setze Wert": one after each wave with `load(i)`, or all after one wave.
std::vector<std::pair<long, std::string>> Presses(long firstWave, long everyWaves, std::string (*load)(int))
{
    std::vector<std::pair<long, std::string>> presses;
    // With 5 and 2 the presses come after waves 5, 7, and so on to 2005; with 5 and 0 all of them
    // come after wave 5.
    for (int i = 0; i < 1001; ++i)
        presses.emplace_back(firstWave + i * everyWaves, load(i));
    return presses;
}

// Returns void because the ASSERT macros leave the function with a plain return.
void Make(const Story& run, WebSession& session, SituationLog& log)
{
    ASSERT_TRUE(log.Start(session, "10", {}));
    if (run.from > 0) {
        // As if an address had started the replay there.
        Situation far;
        far.From = run.from;
        // A replay has to cover at least one sweep of the strip, so this is the nearest end that
        // an address could name for that start.
        far.Waves = run.from + static_cast<long>(WebSession::kSweepTicks);
        far.AtFrom.WaveAccumulator = 77;
        // Current and pending load are equal, so no load is waiting at the start.
        far.AtFrom.CurrentLoad = far.AtFrom.PendingLoad = 33;
        ASSERT_TRUE(log.Start(session, "10", far));
    }
    std::size_t next = 0;
    // A far run begins at far.Waves, a sweep after `from`; its entries must not lie before that,
    // or their wave would never come up.
    for (long wave = session.Waves();; ++wave) {
        // An entry for wave n goes in after wave n and before the tick of wave n + 1. Several may
        // share a wave and keep their order.
        for (; next < run.entered.size() && run.entered[next].first == wave; ++next)
            ASSERT_TRUE(log.Enter(session, run.entered[next].second));
        // Checked between the entries and the tick, so loads entered after the last wave still
        // belong to the run.
        if (wave == run.waves)
            break;
        session.Tick();
    }
    for (long i = 0; i < run.back; ++i) {
        // The log is told after each single step. From wave 40, 15 steps lead to 25 and pass the
        // load entered after wave 30, which must then have no effect in the address.
        ASSERT_TRUE(session.StepBack());
        log.SteppedBack(session);
    }
}

class RoundTrip : public testing::TestWithParam<Story> {};

TEST_P(RoundTrip, TheAddressOpensToTheSameModelStripRememberedWavesAndSection)
{
    const Story& run = GetParam();
    WebSession original;
    SituationLog log;
    Make(run, original, log);
    // Values other than true, false and 10, which add nothing to the text, so that these settings
    // make the round trip as well.
    const std::string query = log.Query(original, false, true, 20, 0);
    const ReadSituation read = ReadQuery("?" + query);
    ASSERT_TRUE(read.Ignored.empty()) << query;
    // The replay is no longer than the waves a session remembers.
    EXPECT_LE(read.Read.Waves - read.Read.From, static_cast<long>(WebSession::kHistoryDepth + WebSession::kSweepTicks));

    WebSession replayed;
    SituationLog again;
    ASSERT_TRUE(again.Start(replayed, "10", read.Read)) << query;
    EXPECT_TRUE(Show(replayed) == Show(original)) << query;
    // The replay writes the very same text: opening an address and writing it again must not let
    // it grow or drift.
    EXPECT_EQ(again.Query(replayed, false, true, 20, 0), query);
    // Steps back reach as far as in the original, to the same situations.
    long steps = 0;
    // The original sets the number of steps and the replay follows in lockstep, so a history that
    // is too short shows at the step where it ends.
    while (original.StepBack()) {
        ASSERT_TRUE(replayed.StepBack()) << steps;
        // Each comparison copies all pixels and remembered waves of both sessions, so it is made
        // only at every 250th step and once more at the end.
        if (++steps % 250 == 0) {
            EXPECT_TRUE(Show(replayed) == Show(original)) << steps;
        }
    }
    // The replay must not reach further back than the original either.
    EXPECT_FALSE(replayed.StepBack());
    EXPECT_TRUE(Show(replayed) == Show(original)) << steps;
}

std::string Varied(int i)
{
    // Neighbouring loads differ, and some exceed a byte: i = 8 gives 296, which wraps to 40, and i
    // = 9 gives 333 % 300 = 33.
    return std::to_string(i * 37 % 300);
}
std::string Fifty(int)
{
    return "50";
}

// The numbers place the loads around the replay's start and the steps back. 3000 - 1898 = 1102
// waves lie between a load taken at once and the end. 5000 - 1000 = 4000 is before the load at
// 4200, which must vanish; 5000 - 420 = 4580 is after those at 4100, which must still count.
INSTANTIATE_TEST_SUITE_P(
    Situation, RoundTrip,
    testing::Values(Story{"Start", {}, 0}, Story{"LoadWaitingForTheNextOnWave", {{7, "37"}}, 8},
                    Story{"WipedStripAndLoadThatWraps", {{40, "300"}, {150, "5"}}, 250},
                    Story{"EntriesBetweenTwoWavesThenStepsBackOverAThird", {{3, "50"}, {3, "70"}, {30, "20"}}, 40, 15},
                    Story{"ThousandAndOneVariedLoads", Presses(0, 3, Varied), 3100},
                    Story{"ThousandAndOneEqualLoadsAtOneWave", Presses(5, 0, Fifty), 300},
                    Story{"ThousandAndOneEqualLoadsAlong", Presses(5, 2, Fifty), 2500},
                    Story{"LoadTakenAtOnceJustAfterTheReplaysStart", {{0, "5"}, {1898, "50"}, {1898, "20"}}, 3000},
                    Story{"SteppedBackAsFarAsItGoes", {{0, "37"}, {4200, "5"}}, 5000, 1000},
                    Story{"SteppedBackPartly", {{4100, "5"}, {4100, "60"}}, 5000, 420},
                    Story{"Wave100001", {{99999, "99"}, {100000, "7"}}, 100001},
                    Story{"FarOn", {{10001500, "5"}, {10002500, "80"}, {10002500, "45"}}, 10003000, 0, 10000000}),
    [](const testing::TestParamInfo<Story>& param) { return std::string(param.param.what); });

// An entry is written only if it changes what the replay gives, so pressing the button again and
// again does not lengthen the address.
TEST(Situation, RepeatedAndSupersededLoadsAddNothing)
{
    struct Case {
        const char* what;
        const char* start;
        std::vector<std::pair<long, std::string>> entered;
        const char* entries; // the address's entries, "" for none
    };
    // At a load of 10 or more a new one waits, and a later one replaces it: from 20, the entries
    // 50, 70, 60 leave 3:60. Below 10 it is taken at once: from 5, 50 takes effect, then 70 waits
    // and gives way to 60, hence 3:50,3:60. 266 wraps to 10, the load already in effect.
    const std::vector<Case> cases = {
        {"the start load again", "10", {{3, "10"}, {3, "266"}}, ""},
        {"one load a thousand times", "10", {{3, "50"}, {3, "50"}, {3, "50"}, {8, "50"}, {9, "50"}}, "3:50"},
        {"only the last between two waves", "20", {{3, "50"}, {3, "70"}, {3, "60"}}, "3:60"},
        {"and back", "20", {{3, "50"}, {3, "20"}, {5, "30"}}, "5:30"},
        {"below 10 the first is taken at once", "5", {{3, "50"}, {3, "70"}, {3, "60"}}, "3:50,3:60"},
        {"taken at once, then the same waiting", "5", {{3, "50"}, {3, "80"}, {3, "50"}}, "3:50"},
        {"below 10 and again below 10", "5", {{3, "7"}, {3, "3"}}, "3:3"},
    };
    for (const Case& c : cases) {
        WebSession session;
        SituationLog log;
        ASSERT_TRUE(log.Start(session, c.start, {}));
        std::size_t next = 0;
        // The tick comes after the entries of its wave, as in Make.
        for (long wave = 0; wave <= 10; session.Tick(), ++wave)
            for (; next < c.entered.size() && c.entered[next].first == wave; ++next)
                ASSERT_TRUE(log.Enter(session, c.entered[next].second));
        const std::string query = log.Query(session, true, false, 10, 0);
        const std::size_t at = query.find("&eingaben=");
        // 10 is the length of "&eingaben=". The search for the next "&" starts one further on to
        // skip the leading one; if none follows, the huge length is cut to the end of the text.
        const std::string entries = at == std::string::npos ? "" : query.substr(at + 10, query.find('&', at + 1) - at - 10);
        EXPECT_EQ(entries, c.entries) << c.what;
    }
    // A text that is no integer is no entry.
    WebSession session;
    SituationLog log;
    ASSERT_TRUE(log.Start(session, "10", {}));
    EXPECT_FALSE(log.Enter(session, "x"));
    // The refused text has left no trace in the log.
    EXPECT_EQ(log.Query(session, true, false, 10, 0), "welle=0&last=10");
}

TEST(Situation, AddressesOfTheFormatBeforeTheReplaysStartOpenAsBefore)
{
    std::string thousand = "welle=5000&eingaben=";
    // Gives 0:0, 5:1 and so on to 4995:199: rising waves, and loads that all fit in a byte.
    for (std::size_t i = 0; i < 1000; ++i)
        thousand += (i ? "," : "") + std::to_string(i * 5) + ":" + std::to_string(i % 200);
    const std::vector<std::string> queries = {
        "welle=250&eingaben=40:37&last=37&angehalten=1",
        "welle=100000&eingaben=99999:99",
        thousand,
    };
    for (const std::string& old : queries) {
        const ReadSituation read = ReadQuery(old);
        ASSERT_TRUE(read.Ignored.empty()) << old;
        WebSession opened;
        SituationLog log;
        ASSERT_TRUE(log.Start(opened, "10", read.Read)) << old;
        // The same as the run itself.
        WebSession direct;
        // Runs without a log, so the expected result does not depend on the code that reads and
        // replays addresses.
        ASSERT_TRUE(direct.Create("10"));
        std::size_t next = 0;
        for (long wave = 0;; ++wave) {
            for (; next < read.Read.Entries.size() && read.Read.Entries[next].After == wave; ++next)
                direct.ApplyLoad(std::to_string(read.Read.Entries[next].Load));
            if (wave == read.Read.Waves)
                break;
            direct.Tick();
        }
        EXPECT_TRUE(Show(opened) == Show(direct)) << old;
        // What the page writes for it now opens to the same again.
        const ReadSituation now = ReadQuery(log.Query(opened, true, false, 10, 0));
        // The new text may start its replay elsewhere than the old one, so the sessions are
        // compared, not the texts.
        ASSERT_TRUE(now.Ignored.empty()) << old;
        WebSession reopened;
        SituationLog again;
        ASSERT_TRUE(again.Start(reopened, "10", now.Read)) << old;
        EXPECT_TRUE(Show(reopened) == Show(direct)) << old;
    }
}

TEST(Situation, BadOrHostileAddressPartsAreLeftOutAndOnlyTheHeldOnesNamed)
{
    struct Case {
        const char* query;
        std::vector<std::string> ignored;
        long waves;
        bool running;
        int window;
    };
    // The parts that describe the run stand or fall together: one bad entry drops `welle` and the
    // others held with it, and the session starts at wave 0. `fenster`, `langsam`, `angehalten`
    // and `wahl` can fail alone, but `wahl` also needs its wave to exist: 3 is fine with 10 waves
    // and named once `welle` is dropped. For `stand`, 999999999 - 999899999 = 100000 waves is
    // still accepted, 200000 - 99999 = 100001 is not.
    const std::vector<Case> cases = {
        {"", {}, 0, true, 10},
        {"?welle=12&angehalten=1&fenster=50&utm_source=kurs", {}, 12, false, 50},
        {"welle=100001", {"welle"}, 0, true, 10},
        {"welle=-5&fenster=20", {"welle"}, 0, true, 20},
        {"welle=99999999999999999999", {"welle"}, 0, true, 10},
        {"welle=1e5&last=10", {"welle", "last"}, 0, true, 10},
        {"welle=10&eingaben=11:50", {"welle", "eingaben"}, 0, true, 10},
        {"welle=10&eingaben=5:50,3:20", {"welle", "eingaben"}, 0, true, 10},
        {"welle=10&eingaben=5:256&wartet=1", {"welle", "eingaben", "wartet"}, 0, true, 10},
        {"welle=10&eingaben=5", {"welle", "eingaben"}, 0, true, 10},
        {"welle=10&last=x", {"welle", "last"}, 0, true, 10},
        {"welle=10&eingaben=5:50&wahl=3", {}, 10, true, 10},
        {"welle=10&eingaben=11:50&wahl=3", {"welle", "eingaben", "wahl"}, 0, true, 10},
        {"welle=10&fenster=30&langsam=ja&angehalten=", {"fenster", "langsam", "angehalten"}, 10, true, 10},
        {"welle=10&wahl=11", {"wahl"}, 10, true, 10},
        {"welle=10&wahl=0", {"wahl"}, 10, true, 10},
        {"%00%ff&&==&welle", {"welle"}, 0, true, 10},
        // The replay's start: four numbers, at least a sweep and at most kMaxWaves back, before
        // every entry.
        {"welle=5000&stand=4000:1:2:3&eingaben=4000:5,4500:50", {}, 5000, true, 10},
        {"welle=999999999&stand=999899999:255:255:255", {}, 999999999, true, 10},
        {"welle=5000&stand=4000:1:2", {"welle", "stand"}, 0, true, 10},
        {"welle=5000&stand=4000:1:2:3:4", {"welle", "stand"}, 0, true, 10},
        {"welle=5000&stand=4000:1:256:3", {"welle", "stand"}, 0, true, 10},
        {"welle=5000&stand=0:1:2:3", {"welle", "stand"}, 0, true, 10},
        {"welle=5000&stand=4899:1:2:3", {"welle", "stand"}, 0, true, 10},
        {"welle=200000&stand=99999:1:2:3", {"welle", "stand"}, 0, true, 10},
        {"welle=1000000000&stand=999999999:1:2:3", {"welle", "stand"}, 0, true, 10},
        {"welle=5000&stand=4000:1:2:3&eingaben=3999:5", {"welle", "stand", "eingaben"}, 0, true, 10},
        {"stand=4000:1:2:3", {"stand"}, 0, true, 10},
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
    // Runs up to and including the limit, which makes one entry too many.
    for (std::size_t i = 0; i <= Situation::kMaxEntries; ++i)
        many += (i ? "," : "") + std::to_string(i) + ":50";
    EXPECT_EQ(ReadQuery(many).Read.Waves, 0);
    EXPECT_EQ(IgnoredNote(ReadQuery(many).Ignored), "Aus der Adresse nicht übernommen (ungültig): welle, eingaben.");
    EXPECT_EQ(IgnoredNote({}), "");
}

// These addresses are well formed, so ReadQuery accepts them; only the replay can show that the
// loads they name do not fit the run.
TEST(Situation, LoadsThatTheReplayDoesNotGiveLeaveTheStartAndNameOnlyWhatTheAddressHeld)
{
    struct Case {
        const char* query;
        const char* note;
    };
    // In the first, 40 is entered after wave 2 and in effect by wave 30, so `last` cannot be 41.
    // In the second nothing was entered, so nothing waits. In the third the load stays at 50.
    // `langsam` does not depend on the run and is not named.
    const std::vector<Case> cases = {
        {"welle=30&eingaben=2:40&last=41", "welle, eingaben, last"},
        {"welle=30&wartet=41&wahl=3&langsam=1", "welle, wartet, wahl"},
        {"welle=3000&stand=2000:0:50:50&last=51", "welle, stand, last"},
    };
    for (const Case& c : cases) {
        WebSession session;
        SituationLog log;
        ReadSituation read = ReadQuery(c.query);
        ASSERT_TRUE(read.Ignored.empty()) << c.query;
        EXPECT_FALSE(log.Start(session, "10", read.Read)) << c.query;
        // Follows the failed Start: it adds the names of the held replay parts to Ignored and
        // clears the chosen wave, which belonged to the run that is left out.
        read.LeaveOutReplay();
        EXPECT_EQ(IgnoredNote(read.Ignored), std::string("Aus der Adresse nicht übernommen (ungültig): ") + c.note + ".");
        EXPECT_EQ(read.Read.Chosen, 0) << c.query;
        EXPECT_EQ(session.Waves(), 0) << c.query;
        EXPECT_EQ(session.Model().CurrentLoad, 10) << c.query;
        // The log is back at the start too, so the next address written holds nothing of the
        // refused run.
        EXPECT_EQ(log.Query(session, true, false, 10, 0), "welle=0&last=10") << c.query;
    }
}

TEST(Situation, NamesThePageDoesNotKnowStayInTheirPlaceUnchanged)
{
    struct Case {
        const char* address;
        const char* kept;
    };
    // The page's own text goes where its first name stood, or to the end if there was none; its
    // other old parts and empty ones go. Foreign parts keep their order and their escapes. Names
    // are compared without decoding, so w%65lle counts as foreign.
    const std::vector<Case> cases = {
        {"", "welle=9&last=10"},
        {"?lms=kurs-7%2Fa", "lms=kurs-7%2Fa&welle=9&last=10"},
        {"?lms=a&welle=1&last=10&wahl=1&x=%C3%A4&y", "lms=a&welle=9&last=10&x=%C3%A4&y"},
        {"welle=1&lms=a&wartet=5&lms=b", "welle=9&last=10&lms=a&lms=b"},
        {"&&w%65lle=1&welle=2&&", "w%65lle=1&welle=9&last=10"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeptQuery(c.address, "welle=9&last=10"), c.kept) << c.address;
        // What is kept must not disturb the next reading: the foreign parts are not reported and
        // the page's own wave number is the one read.
        EXPECT_TRUE(ReadQuery(c.kept).Ignored.empty()) << c.address;
        EXPECT_EQ(ReadQuery(c.kept).Read.Waves, 9) << c.address;
    }
}

} // namespace

// The page's language: the address's `lang`, else the browser's first that the teaching speaks,
// else German; `lang` is no part of the situation and stays where it stands in the address.
TEST(Situation, TheLanguageFromTheAddressElseTheBrowser)
{
    // The browser's list is taken in order: with fr-FR,en-GB,de the first is not spoken and en-GB
    // gives English before de is reached. An unknown `lang` falls back to that list, and `langsam`
    // must not pass for `lang`.
    const struct {
        const char* query;
        const char* preferred;
        Language language;
    } cases[] = {
        {"?lang=en", "de-DE,de", Language::English},
        {"welle=5&lang=de", "en-US,en", Language::German},
        {"lang=fr", "fr-FR,en-GB,de", Language::English},
        {"", "fr-FR,en-GB,de", Language::English},
        {"", "fr-FR,it", Language::German},
        {"", "", Language::German},
        {"langsam=1", "en", Language::English},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageLanguage(c.query, c.preferred), c.language) << c.query << " with " << c.preferred;
    // `lang` stood after the page's first name, so it follows the new text.
    EXPECT_EQ(KeptQuery("welle=5&lang=en&last=10", "welle=6&last=10"), "welle=6&last=10&lang=en");
    EXPECT_TRUE(ReadQuery("lang=en&welle=3").Ignored.empty());
}

// The table as CSV in each language: its headings, and its numbers and separators as the
// language's spreadsheets read them.
TEST(Situation, TheTableAsCsvInEachLanguage)
{
    WebSession session;
    ASSERT_TRUE(session.Create("10"));
    // Ten waves at load 10 bring the sum to 90 + 10 = 100, so wave 10 is the first that is on and
    // leaves 0. It begins after nine waves of 20 ms, at 0.18 s.
    for (int i = 0; i < 10; ++i)
        session.Tick();
    const std::string german = WavesCsv(session);
    SetCurrentLanguage(Language::English);
    const std::string english = WavesCsv(session);
    // Set back before the checks, so that tests run later in the process find German again.
    SetCurrentLanguage(Language::German);
    // 42 counts bytes, three of them the UTF-8 byte order mark. German separates with semicolons
    // because the comma is its decimal sign.
    EXPECT_EQ(german.substr(0, 42), "\xEF\xBB\xBFWelle;Beginn in s (50 Hz);Summe vorher;");
    EXPECT_NE(german.find("\r\n10;0,18;90;10;100;an;0;10\r\n"), std::string::npos) << german;
    EXPECT_EQ(english.substr(0, 42), "\xEF\xBB\xBFWave,Start in s (50 Hz),Sum before,Load");
    EXPECT_NE(english.find("\r\n10,0.18,90,10,100,on,0,10\r\n"), std::string::npos) << english;
}
