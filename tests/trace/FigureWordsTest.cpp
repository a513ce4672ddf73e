// The section's figures in words: decimals with a comma and their rounding, a window without its
// waves yet, and the note for each pace of the animation.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "model/Cycle.h"
#include "teach/FigureWords.h"
#include "teach/Language.h"
#include "teach/LoadSentence.h"
#include "teach/SpectrumSentence.h"

// Relies on German being the current language, which the test that switches languages puts back at
// its end.
TEST(FigureWords, DecimalsWithAComma)
{
    // The edge cases are in the rounding: 5.049 with two digits gives 5,05, -0.04 with one digit
    // gives 0,0 without a minus sign, and zero digits leave out the comma as well.
    const struct {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        {90.0, 1, "90,0"}, {5.0, 2, "5,00"}, {5.049, 2, "5,05"}, {53.66, 1, "53,7"},
        {0.04, 1, "0,0"},  {-0.04, 1, "0,0"}, {-2.5, 1, "-2,5"}, {7.6, 0, "8"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FigureWords::Decimal(c.value, c.digits), c.text) << c.value << " with " << c.digits;
}

TEST(FigureWords, WindowsWithAndWithoutTheirWaves)
{
    EXPECT_EQ(FigureWords::LatestWindow(3, 10, "bei 30 %"), "3 von 10 Wellen an");
    // Without a count the load text closes the sentence; with a count, as in the line above, it
    // does not appear.
    EXPECT_EQ(FigureWords::LatestWindow(std::nullopt, 100, "bei 30 %"), "noch keine 100 Wellen bei 30 %");
    EXPECT_EQ(FigureWords::AllWindows(2, 4, 130), "2 bis 4 an (130 Wellen)");
    // A missing minimum and maximum give a dash even though 7 waves are passed in.
    EXPECT_EQ(FigureWords::AllWindows(std::nullopt, std::nullopt, 7), "–");
    EXPECT_EQ(FigureWords::Share(std::nullopt), "–");
    // The first argument picks the wording: 0 gives an empty text, 1 a load that waited and 2 one
    // taken at once.
    EXPECT_EQ(FigureWords::Change(0, 50), "");
    EXPECT_EQ(FigureWords::Change(1, 50), "50 nach Warten");
    EXPECT_EQ(FigureWords::Change(2, 30), "30 sofort");
}

TEST(FigureWords, TheMainsNoteForEachPace)
{
    // The factor is the pace divided by the 20 ms of a 50 Hz wave: 500 / 20 = 25 and 2000 / 20 =
    // 100. Only this part of the note is sought, so the words around it are not checked here.
    EXPECT_NE(FigureWords::MainsNote(500).find("25-mal langsamer (500 ms je Welle)."), std::string::npos);
    EXPECT_NE(FigureWords::MainsNote(2000).find("100-mal langsamer (2 s je Welle)."), std::string::npos);
}

TEST(FigureWords, TermsWithTheirFigures)
{
    // One wave takes the singular. Further down, a pace of 2000 ms is written in seconds and one
    // of 500 ms in milliseconds.
    EXPECT_EQ(FigureWords::Waves(1), "1 Welle");
    EXPECT_EQ(FigureWords::Waves(10), "10 Wellen");
    EXPECT_EQ(FigureWords::LatestWaves(100), "Die letzten 100 Wellen");
    EXPECT_EQ(FigureWords::SlowPace(2000), "Langsam (2 s je Welle)");
    EXPECT_EQ(FigureWords::PerWave(500), "500 ms je Welle");
}

// The figures and the sentences about the load and the spectra, in each language: the same
// figures in each one's words and number format.
TEST(FigureWords, InEachLanguage)
{
    // Captured by reference in the two load sentences below, so it has to live as long as the
    // table does.
    const Cycle at120 = Cycle::Of(120, 0);
    // Two rows cut their text before the comparison: MainsNote starts at the first "25" and Burst
    // ends before the first comma, so the wording outside those parts is not checked. If "25" were
    // not found, substr would throw and the test would fail.
    const struct {
        const char* what;
        // A function and not a finished string, because the text takes the language in force when
        // it is made; the loop below calls it again after each switch.
        std::function<std::string()> make;
        const char* german;
        const char* english;
    } cases[] = {
        {"Waves", [] { return FigureWords::Waves(1) + ", " + FigureWords::Waves(10); }, "1 Welle, 10 Wellen",
         "1 wave, 10 waves"},
        {"LatestWindow", [] { return FigureWords::LatestWindow(3, 10, "-"); }, "3 von 10 Wellen an", "3 of 10 waves on"},
        {"NoWindowYet", [] { return FigureWords::LatestWindow(std::nullopt, 100, "at/bei 30 %"); },
         "noch keine 100 Wellen at/bei 30 %", "not yet 100 waves at/bei 30 %"},
        {"AllWindows", [] { return FigureWords::AllWindows(2, 4, 130); }, "2 bis 4 an (130 Wellen)",
         "2 to 4 on (130 waves)"},
        {"BlockPattern", [] { return FigureWords::BlockPattern(30, 70); }, " (30 an, dann 70 aus)",
         " (30 on, then 70 off)"},
        {"Angle", [] { return FigureWords::Angle(90.0, 5.0); }, "α = 90,0°, 5,00 ms nach dem Nulldurchgang",
         "α = 90.0°, 5.00 ms after the zero crossing"},
        {"Switching", [] { return FigureWords::SwitchingCounts(600, 2); }, "Schwingungspaket 600, Block 2",
         "burst fire 600, block 2"},
        {"Share", [] { return FigureWords::Share(53.66); }, "53,7 %", "53.7 %"},
        {"Change", [] { return FigureWords::Change(1, 50) + "/" + FigureWords::Change(2, 30); },
         "50 nach Warten/30 sofort", "50 after waiting/30 at once"},
        {"SlowPace", [] { return FigureWords::SlowPace(2000); }, "Langsam (2 s je Welle)", "Slow (2 s per wave)"},
        {"MainsNote", [] { const std::string note = FigureWords::MainsNote(500); return note.substr(note.find("25")); },
         "25-mal langsamer (500 ms je Welle).", "25 times slower (500 ms per wave)."},
        {"Waiting", [] { return LoadSentence::Waiting(50); },
         "Neue Last 50 % wartet: wirksam mit der nächsten durchgelassenen Welle",
         "New load 50 % waiting: takes effect with the next wave let through"},
        {"Effect", [&] { return LoadSentence::Effect(120, at120); },
         "120 wirkt wie 87 bis 88 von 100 Wellen: die Summe läuft bei 256 über",
         "120 acts like 87 to 88 of 100 waves: the sum overflows at 256"},
        {"ForLoad", [&] { return LoadSentence::ForLoad(120, at120); }, "bei 120 % (wirkt wie 87 %)",
         "at 120 % (acts like 87 %)"},
        {"Burst", [] { const std::string text = SpectrumSentence::Burst("-", 4, 1); return text.substr(0, text.find(',')); },
         "Schwingungspaket -: Das Muster wiederholt sich alle 4 Wellen", "Burst fire -: The pattern repeats every 4 waves"},
        {"PhaseAngle", [] { return SpectrumSentence::PhaseAngle(90.0, 53.66, 64.8); },
         "Phasenanschnitt mit α = 90,0°: Die 3. Oberschwingung (150 Hz) hat 53,7 % der Grundschwingung, alle "
         "Oberschwingungen zusammen (THD) 64,8 %.",
         "Phase-angle control with α = 90.0°: The 3rd harmonic (150 Hz) is 53.7 % of the fundamental, all harmonics "
         "together (THD) 64.8 %."},
    };
    // Any language other than English is compared with the German text, so a third entry in
    // kLanguages would need a column of its own.
    for (const Language language : kLanguages) {
        SetCurrentLanguage(language);
        for (const auto& c : cases)
            EXPECT_EQ(c.make(), language == Language::English ? c.english : c.german) << c.what;
    }
    // The current language is shared state and the other tests expect German. EXPECT_EQ carries on
    // after a mismatch, so this line is reached even then.
    SetCurrentLanguage(Language::German);
}
