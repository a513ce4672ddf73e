// The section's figures in words: decimals with a comma and their rounding, a window without its
// waves yet, and the note for each pace of the animation.
#include <gtest/gtest.h>

#include <optional>

#include "teach/FigureWords.h"

TEST(FigureWords, DecimalsWithAComma)
{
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
    EXPECT_EQ(FigureWords::LatestWindow(std::nullopt, 100, "bei 30 %"), "noch keine 100 Wellen bei 30 %");
    EXPECT_EQ(FigureWords::AllWindows(2, 4, 130), "2 bis 4 an (130 Wellen)");
    EXPECT_EQ(FigureWords::AllWindows(std::nullopt, std::nullopt, 7), "–");
    EXPECT_EQ(FigureWords::Share(std::nullopt), "–");
    EXPECT_EQ(FigureWords::Change(0, 50), "");
    EXPECT_EQ(FigureWords::Change(1, 50), "50 nach Warten");
    EXPECT_EQ(FigureWords::Change(2, 30), "30 sofort");
}

TEST(FigureWords, TheMainsNoteForEachPace)
{
    EXPECT_NE(FigureWords::MainsNote(500).find("25-mal langsamer (500 ms je Welle)."), std::string::npos);
    EXPECT_NE(FigureWords::MainsNote(2000).find("100-mal langsamer (2 s je Welle)."), std::string::npos);
}

TEST(FigureWords, TermsWithTheirFigures)
{
    EXPECT_EQ(FigureWords::Waves(1), "1 Welle");
    EXPECT_EQ(FigureWords::Waves(10), "10 Wellen");
    EXPECT_EQ(FigureWords::LatestWaves(100), "Die letzten 100 Wellen");
    EXPECT_EQ(FigureWords::SlowPace(2000), "Langsam (2 s je Welle)");
    EXPECT_EQ(FigureWords::PerWave(500), "500 ms je Welle");
}
