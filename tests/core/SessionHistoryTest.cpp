#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "session/Session.h"
#include "teach/TeachingFigures.h"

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

// A jump to a wave gives the strip, the model and the teaching figures that the same waves give
// one tick at a time; back as far as the ticks are remembered, and forward at most kMaxForward.
TEST(SessionGoTo, AJumpIsTheSameAsItsSingleTicks)
{
    struct Jump {
        long to;
        long reached;
    };
    static constexpr Jump kJumps[] = {{10, 10}, {110, 110}, {1234, 1234}, {1200, 1200}, {1234, 1234},
                                      {0, 1234 - static_cast<long>(Session::kHistoryDepth)},
                                      {1'000'000'000, 1234 - static_cast<long>(Session::kHistoryDepth) + Session::kMaxForward}};
    Session jumping;
    draw::ImageControl jumpStrip{Session::kStripWidth, Session::kStripHeight};
    jumping.Create(jumpStrip, "37");
    Session stepping;
    draw::ImageControl stepStrip{Session::kStripWidth, Session::kStripHeight};
    stepping.Create(stepStrip, "37");
    for (const Jump& jump : kJumps) {
        EXPECT_EQ(jumping.GoTo(jumpStrip, jump.to), jump.reached) << "to " << jump.to;
        while (stepping.Waves() < jump.reached)
            stepping.Tick(stepStrip);
        while (stepping.Waves() > jump.reached)
            ASSERT_TRUE(stepping.StepBack(stepStrip));
        EXPECT_EQ(PictureOf(jumpStrip), PictureOf(stepStrip)) << "to " << jump.to;
        EXPECT_EQ(jumping.Model(), stepping.Model()) << "to " << jump.to;
        EXPECT_EQ(TeachingFigures::Of(jumping.Now(), 100), TeachingFigures::Of(stepping.Now(), 100)) << "to " << jump.to;
    }
}
