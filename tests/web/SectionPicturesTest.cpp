// The lane and the mains view as the core draws them for a session, at a few states: the first
// waves, a load that waits, the strip wiped, the sum running over 255, the large view's edges,
// and the colours of more contrast. Each case names pixels and the colour they must have.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "web/SectionPictures.h"
#include "web/WebSession.h"

namespace {

using draw::RGB;
using draw::TColor;
using TeachingPictures::Contrast;

constexpr TColor kWhite = RGB(255, 255, 255);
constexpr TColor kBlack = RGB(0, 0, 0);
constexpr TColor kOn = RGB(31, 79, 209);
constexpr TColor kOff = RGB(166, 172, 201);
constexpr TColor kThreshold = RGB(208, 0, 0);
constexpr TColor kMark = RGB(224, 112, 0);
constexpr TColor kFaint = RGB(204, 204, 204);
constexpr TColor kAxis = RGB(220, 220, 220);
constexpr TColor kHighOn = RGB(0, 32, 150);
constexpr TColor kHighThreshold = RGB(170, 0, 0);

struct Expected {
    int x;
    int y;
    TColor color;
    const char* what;
};

struct Case {
    const char* name;
    const char* load;                // the start load
    std::vector<std::string> steps;  // "tick:<count>" or "apply:<text>"
    int which;                       // the picture
    long chosen;
    Contrast contrast;
    std::vector<Expected> pixels;
};

// Rows of the lane: sum 0 at row 112 and half a row per unit, the threshold 100 at row 61, the
// conducting mark from row 117, the new load's from row 113, the wave numbers in rows 134 to 141.
// A wave's bar spans columns 1 to 8 of its segment. The third tick draws segment 0; tick 103
// wipes the strip and tick 105 draws segment 0 again. At load 10 every tenth wave conducts.
const Case kCases[] = {
    {"first waves at 10", "10", {"tick:12"}, kLanePicture, 12, Contrast::Normal,
     {{75, 62, kOn, "wave 10 (segment 7): sum 100 reaches row 62"},
      {75, 61, kThreshold, "the threshold's line over it"},
      {75, 60, kWhite, "above the bar"},
      {75, 120, kOn, "wave 10's conducting mark"},
      {70, 100, kWhite, "the gap left of the bar"},
      {65, 67, kOff, "wave 9: sum 90 reaches row 67"},
      {65, 66, kWhite, "above it"},
      {65, 120, kWhite, "no conducting mark under wave 9"},
      {5, 112, kBlack, "the line of sum 0"},
      {72, 141, kBlack, "the number 10 under wave 10"},
      {92, 141, kWhite, "no number under wave 12"},
      {90, 0, kMark, "wave 12 chosen: its frame's corner"},
      {99, 144, kMark, "and the opposite one"},
      {95, 100, kWhite, "inside the frame, wave 12's bar is short"},
      {990, 60, kWhite, "the label's veil over nothing"}}},
    {"a load that waits", "30", {"tick:5", "apply:50", "tick:5"}, kLanePicture, 0, Contrast::Normal,
     {{55, 114, kMark, "wave 8 (segment 5), the first at 50, after the on-wave 7"},
      {45, 114, kWhite, "none under wave 7, which still ran at 30"},
      {65, 114, kWhite, "none under wave 9"},
      {45, 120, kOn, "wave 7 conducted"},
      {90, 0, kWhite, "no wave chosen: no frame"}}},
    {"the strip wiped", "10", {"tick:104"}, kLanePicture, 0, Contrast::Normal,
     {{5, 111, kWhite, "no bar"}, {505, 111, kWhite, "no bar"}, {995, 111, kWhite, "no bar"},
      {5, 112, kBlack, "the line of sum 0 stays"}, {5, 61, kThreshold, "and the threshold"}}},
    {"the first wave after the wipe", "10", {"tick:105"}, kLanePicture, 0, Contrast::Normal,
     {{5, 111, kOff, "wave 105 in segment 0"}, {15, 111, kWhite, "nothing in segment 1"}}},
    {"the sum over 255", "200", {"tick:6"}, kLanePicture, 0, Contrast::Normal,
     {{5, 0, kOn, "wave 3: sum 244, the bar up to the top"},
      {15, 68, kOff, "wave 4: 144 + 200 runs over to 88"},
      {15, 67, kWhite, "above it"}}},
    {"the mains view", "10", {"tick:12"}, kMainsPicture, 12, Contrast::Normal,
     {{72, 7, kBlack, "wave 10 (segment 7) conducted: its crest"},
      {77, 41, kBlack, "and its trough"},
      {62, 7, kFaint, "wave 9 blocked: faint"},
      {505, 24, kAxis, "the axis where no wave is"},
      {90, 0, kMark, "wave 12 chosen: framed"},
      {99, 47, kMark, "to the bottom"}}},
    // 129 ticks: the large view shows waves 110 to 129, from segment 5; the number 110 would
    // begin 3 columns left of the picture and begins at its first column instead.
    {"the large view's left edge", "10", {"tick:129"}, kLargeLane, 0, Contrast::Normal,
     {{2, 134, kBlack, "the top of 110's first digit"}, {195, 61, kThreshold, "the threshold"}}},
    // 130 ticks: waves 111 to 130, 130 in the last segment; its digits end at the picture's last
    // column instead of 3 columns beyond it.
    {"the large view's right edge", "10", {"tick:130"}, kLargeLane, 0, Contrast::Normal,
     {{197, 134, kBlack, "the top of 130's last digit"}, {200, 134, kWhite, "inside the picture"}}},
    {"the large view's strip", "10", {"tick:130"}, kLargeStrip, 0, Contrast::Normal,
     {{0, 40, kBlack, "the mark before wave 111"}, {40, 40, kRed, "the long mark at the strip's column 100"}}},
    {"more contrast", "10", {"tick:12"}, kLanePicture, 0, Contrast::High,
     {{75, 62, kHighOn, "wave 10's bar"}, {5, 61, kHighThreshold, "the threshold"}}},
};

TEST(SectionPictures, PixelsAtStates)
{
    for (const Case& c : kCases) {
        WebSession session;
        ASSERT_TRUE(session.Create(c.load)) << c.name;
        for (const std::string& step : c.steps) {
            if (step.starts_with("tick:"))
                for (int i = std::stoi(step.substr(5)); i > 0; --i)
                    session.Tick();
            else
                ASSERT_TRUE(session.ApplyLoad(step.substr(6))) << c.name;
        }
        const draw::Surface& picture = DrawSectionPicture(session, c.which, c.chosen, c.contrast);
        const PictureSize size = SectionPictureSize(c.which);
        ASSERT_EQ(picture.Width(), size.Width) << c.name;
        ASSERT_EQ(picture.Height(), size.Height) << c.name;
        for (const Expected& e : c.pixels)
            EXPECT_EQ(picture.Pixel(e.x, e.y), e.color) << c.name << ": " << e.what << " at " << e.x << ", " << e.y;
    }
}

// A click's column names the wave whose segment holds it, and none between the waves on the strip.
TEST(SectionPictures, WaveAtAColumn)
{
    WebSession session;
    ASSERT_TRUE(session.Create("10"));
    for (int i = 0; i < 12; ++i)
        session.Tick();
    const struct {
        int column;
        long wave;
    } cases[] = {{0, 3}, {9, 3}, {10, 4}, {99, 12}, {100, 0}, {-1, 0}, {1000, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(LaneWaveAt(session, c.column), c.wave) << "column " << c.column;
}

} // namespace
