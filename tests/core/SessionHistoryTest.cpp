#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "session/Session.h"

namespace {

std::size_t PictureOf(draw::ImageControl& strip)
{
    const draw::Surface& surface = strip.Canvas();
    const auto bytes = static_cast<std::size_t>(surface.Width()) * static_cast<std::size_t>(surface.Height()) * 4U;
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(surface.Bits()), bytes));
}

struct Case {
    const char* what;
    int width;
    int height;
    int ticks;
};

class SessionHistory : public testing::TestWithParam<Case> {};

// Stepping back gives back, tick by tick, every strip that stood before, as far back as the
// session reaches: across wipes, after the painted-over pixels have run round their ring many
// times, and on a strip so small that the ring fills and the oldest ticks are forgotten early.
TEST_P(SessionHistory, StepBackGivesBackEveryEarlierStrip)
{
    const Case& c = GetParam();
    Session session;
    draw::ImageControl strip{c.width, c.height};
    session.Create(strip, "10");
    static constexpr const char* kLoads[] = {"33", "100", "0", "120", "57", "7", "10"};
    std::vector<std::size_t> pictures{PictureOf(strip)};
    for (int tick = 1; tick <= c.ticks; ++tick) {
        if (tick % 37 == 0)
            session.Apply(kLoads[static_cast<std::size_t>(tick / 37) % std::size(kLoads)]);
        session.Tick(strip);
        pictures.push_back(PictureOf(strip));
    }
    int back = 0;
    while (session.StepBack(strip)) {
        ++back;
        ASSERT_EQ(PictureOf(strip), pictures[pictures.size() - 1U - static_cast<std::size_t>(back)])
            << c.what << ", " << back << " ticks back";
    }
    EXPECT_GE(back, 100) << c.what;
    EXPECT_LE(static_cast<std::size_t>(back), Session::kHistoryDepth) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Strips, SessionHistory,
    testing::Values(Case{"the window's strip, the ring run round", Session::kStripWidth, Session::kStripHeight, 2500},
                    Case{"a small strip, the ring full", 120, 30, 1500}),
    [](const testing::TestParamInfo<Case>& param) { return param.index == 0 ? "WindowStrip" : "SmallStrip"; });

} // namespace
