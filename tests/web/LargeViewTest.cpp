// The strip's columns that the large view shows: the latest 20 waves, from the mark before the
// oldest to the mark after the latest.
#include <gtest/gtest.h>

#include "web/LargeView.h"
#include "web/WebSession.h"

TEST(LargeView, ColumnsOfTheLatestTwentyWavesOnTheStrip)
{
    struct Case {
        long ticks;
        int first;
    };
    // The strip holds 100 segments of 10 pixels. The trace starts right of the surface, so the
    // third tick draws segment 0; tick 102 draws segment 99, tick 103 wipes the strip, and tick 105 draws segment 0 again.
    const Case cases[] = {{0, 0}, {5, 0}, {22, 0}, {23, 10}, {57, 350}, {102, 800}, {104, 0}, {105, 0}, {140, 160}};
    for (const Case& c : cases) {
        WebSession session;
        ASSERT_TRUE(session.Create("10"));
        for (long i = 0; i < c.ticks; ++i)
            session.Tick();
        const LargeViewColumns columns = LargeViewColumnsOf(session);
        EXPECT_EQ(columns.First, c.first) << c.ticks << " ticks";
        EXPECT_EQ(columns.Count, 201) << c.ticks << " ticks";
    }
}
