/*
 * Checks the firing angle and delay that PhaseAngle::ForPower finds for a share of full power, to
 * 0.1 degree and 0.01 ms. The delay is the angle's part of a 10 ms half-wave: 90 of 180 degrees
 * give 5 ms.
 */
#include <gtest/gtest.h>

#include "model/PhaseAngle.h"

namespace {

struct AngleCase {
    int percent;
    double degrees;
    double delayMs;
};

class PhaseAngleTest : public testing::TestWithParam<AngleCase> {};

TEST_P(PhaseAngleTest, SolvesThePowerEquation)
{
    const AngleCase& c = GetParam();
    const PhaseAngle angle = PhaseAngle::ForPower(c.percent / 100.0);
    EXPECT_NEAR(angle.Degrees, c.degrees, 0.1);
    EXPECT_NEAR(angle.DelayMs, c.delayMs, 0.01);
}

// A share above 1 expects the angle of full power: 200 gives 0 degrees, as 100 does.
INSTANTIATE_TEST_SUITE_P(Powers, PhaseAngleTest, testing::Values(
    AngleCase{10, 133.4, 7.41},
    AngleCase{25, 113.8, 6.32},
    AngleCase{50, 90.0, 5.00},
    AngleCase{75, 66.2, 3.68},
    AngleCase{90, 46.6, 2.59},
    AngleCase{0, 180.0, 10.0},
    AngleCase{100, 0.0, 0.0},
    AngleCase{200, 0.0, 0.0}),
    [](const testing::TestParamInfo<AngleCase>& row) { return "P" + std::to_string(row.param.percent); });

} // namespace
