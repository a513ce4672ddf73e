// What the trace strip says of itself to a screen reader: the load in effect, the latest wave and
// whether the animation runs, in German.

#include <gtest/gtest.h>

#include <string>

#include "model/RecentWaves.h"
#include "teach/StripDescription.h"

namespace {

struct DescriptionCase {
    const char* name;
    int load;
    // False gives the sentence that there is no wave yet in place of the one about the latest
    // wave.
    bool anyWave;
    // True means the latest wave was blocked, the opposite sense of a 1 in recent.
    bool triacOff;
    bool running;
    std::string text;
    // Left out in the first five rows: nothing is pushed, and their text lacks the sentence that
    // counts the latest waves.
    const char* recent = ""; // the latest waves, oldest first: 1 on, 0 off
};

class StripDescriptionTest : public testing::TestWithParam<DescriptionCase> {};

TEST_P(StripDescriptionTest, Describes)
{
    const DescriptionCase& c = GetParam();
    RecentWaves recent;
    for (const char* wave = c.recent; *wave != '\0'; ++wave)
        recent.Push(*wave == '1');
    EXPECT_EQ(StripDescription(c.load, c.anyWave, c.triacOff, recent, c.running), c.text);
}

// TheLatestTenWaves pushes 13 waves, its string split where the last ten begin: the three leading
// on-waves must drop out, or the count would be 6 and not 3. With 4 waves pushed the sentence says
// 4, not 10. A load of 255 is shown as it is, without a limit at 100.
const DescriptionCase kCases[] = {
    {"BeforeTheFirstWave", 10, false, false, true,
     "Wirksame Last: 10 %. Noch keine Sinuswelle. Die Animation läuft."},
    {"WaveLetThrough", 100, true, false, true,
     "Wirksame Last: 100 %. Letzte Sinuswelle durchgelassen: Triac an, Strom fließt. Die Animation läuft."},
    {"WaveBlocked", 0, true, true, true,
     "Wirksame Last: 0 %. Letzte Sinuswelle gesperrt: Triac aus, kein Strom. Die Animation läuft."},
    {"Stopped", 10, true, true, false,
     "Wirksame Last: 10 %. Letzte Sinuswelle gesperrt: Triac aus, kein Strom. Die Animation ist angehalten."},
    {"StoredValueAbove100", 255, true, false, true,
     "Wirksame Last: 255 %. Letzte Sinuswelle durchgelassen: Triac an, Strom fließt. Die Animation läuft."},
    {"TheLatestTenWaves", 30, true, true, true,
     "Wirksame Last: 30 %. Letzte Sinuswelle gesperrt: Triac aus, kein Strom. Von den letzten 10 Wellen 3 an. "
     "Die Animation läuft.", "111" "0010010010"},
    {"FewerThanTenWaves", 50, true, false, false,
     "Wirksame Last: 50 %. Letzte Sinuswelle durchgelassen: Triac an, Strom fließt. Von den letzten 4 Wellen 2 an. "
     "Die Animation ist angehalten.", "0101"},
};

// The names become part of the test names, so each must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, StripDescriptionTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DescriptionCase>& info) { return std::string(info.param.name); });

} // namespace
