#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "session/Session.h"
#include "teach/TeachingFigures.h"
#include "model/BurstFire.h"
#include "draw/TeachingPictures.h"

namespace {

using TeachingPictures::Columns;
using TeachingPictures::Contrast;
using TeachingPictures::LaneUpdater;
using TeachingPictures::LaneWave;

// What happens between two updates: ticks, a load, steps back, the chosen wave, the colours and
// the first column shown (the large view's).
struct Event {
    const char* load = nullptr;
    int back = 0;
    long chosen = -1;  // -1: the latest wave's; else that wave (0: none)
    int contrast = -1; // -1: as before
    int left = -1;     // -1: as before
    int ticks = 0;
};

struct Case {
    const char* name;
    LaneUpdater::View view;
    int width; // the picture's width in columns: the lane's, or fewer from `left` on
    std::vector<Event> events;
};

std::vector<std::uint32_t> PixelsOf(const draw::Surface& surface)
{
    const std::uint32_t* bits = surface.Bits();
    return {bits, bits + static_cast<std::ptrdiff_t>(surface.Width()) * surface.Height()};
}

class LaneUpdates : public testing::TestWithParam<Case> {};

// After every update the kept picture is exactly the picture drawn whole, and every pixel that
// changed lies in the columns the update reports, which is all the page copies to the screen.
TEST_P(LaneUpdates, GiveThePictureDrawnWholeAndReportEveryChangedColumn)
{
    const Case& c = GetParam();
    const bool lane = c.view == LaneUpdater::View::Lane;
    const int height = lane ? TeachingPictures::kLaneHeight : TeachingPictures::kMainsHeight;
    Session session;
    draw::ImageControl strip{Session::kStripWidth, Session::kStripHeight};
    session.Create(strip, "37");
    draw::Surface kept(c.width, height);
    LaneUpdater updater(c.view);
    Contrast contrast = Contrast::Normal;
    int left = 0;
    int ordinaryTicks = 0;
    std::size_t shown = 0; // the waves on the picture before the update
    for (std::size_t step = 0; step < c.events.size(); ++step) {
        const Event& e = c.events[step];
        if (e.load != nullptr)
            session.Apply(e.load);
        for (int i = 0; i < e.back; ++i)
            session.StepBack(strip);
        if (e.contrast >= 0)
            contrast = e.contrast == 1 ? Contrast::High : Contrast::Normal;
        if (e.left >= 0)
            left = e.left;
        for (int tick = 0; tick < std::max(1, e.ticks); ++tick) {
            if (e.ticks > 0)
                session.Tick(strip);
            const std::vector<LaneWave> waves = LaneWaves(session.Now());
            const long chosen = e.chosen >= 0 ? e.chosen : (waves.empty() ? 0 : waves.back().Number);
            const std::vector<std::uint32_t> before = PixelsOf(kept);
            const Columns changed = updater.Update(kept, waves, BurstFire::kOnThreshold, chosen, contrast, left);
            draw::Surface whole(c.width, height);
            if (lane)
                TeachingPictures::DrawLane(whole, waves, BurstFire::kOnThreshold, chosen, contrast, left);
            else
                TeachingPictures::DrawMains(whole, waves, chosen, contrast, left);
            const std::vector<std::uint32_t> after = PixelsOf(kept);
            ASSERT_EQ(after, PixelsOf(whole)) << "step " << step << ", wave " << session.Waves();
            for (std::size_t i = 0; i < after.size(); ++i) {
                const int x = static_cast<int>(i % static_cast<std::size_t>(c.width));
                if (after[i] != before[i]) {
                    ASSERT_TRUE(x >= changed.From && x < changed.To)
                        << "column " << x << " changed outside " << changed.From << " to " << changed.To
                        << " at step " << step << ", wave " << session.Waves();
                }
            }
            // A tick that adds a wave, after one that changed nothing else, touches only the new
            // wave's neighbourhood.
            if (e.ticks > 0 && tick > 0 && shown > 0 && waves.size() == shown + 1) {
                EXPECT_LT(changed.To - changed.From, c.width / 2) << "wave " << session.Waves();
                ++ordinaryTicks;
            }
            shown = waves.size();
        }
    }
    EXPECT_GT(ordinaryTicks, 0);
}

const std::vector<Event> kRun = {
    {.ticks = 1},
    {.ticks = 150},
    {.load = "120", .ticks = 40},
    {.back = 30},
    {.chosen = 0},
    {.chosen = -1, .ticks = 5},
    {.contrast = 1, .ticks = 20},
    {.load = "5", .ticks = 120},
    {.back = 200},
    {.contrast = 0, .ticks = 3},
};

const std::vector<Event> kLarge = {
    {.ticks = 60},
    {.left = 300, .ticks = 30},
    {.left = 0, .ticks = 90},
    {.chosen = 0, .ticks = 12},
};

INSTANTIATE_TEST_SUITE_P(
    Events, LaneUpdates,
    testing::Values(Case{"Lane", LaneUpdater::View::Lane, TeachingPictures::kLaneWidth, kRun},
                    Case{"Mains", LaneUpdater::View::Mains, TeachingPictures::kLaneWidth, kRun},
                    Case{"LargeLane", LaneUpdater::View::Lane, 401, kLarge},
                    Case{"LargeMains", LaneUpdater::View::Mains, 401, kLarge}),
    [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

} // namespace
