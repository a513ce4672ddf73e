#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <numbers>
#include <string>
#include <vector>

#include "model/Cycle.h"
#include "model/PhaseAngle.h"
#include "model/Spectrum.h"

namespace {

using std::numbers::pi;

// The amplitude at `cycles` periods per `span` radians of the current `current(θ)`, by the
// midpoint rule over many small steps: an integration that knows nothing of the closed forms.
template <class Current>
double Integrated(Current current, double span, double cycles)
{
    constexpr int kSteps = 400000;
    const double step = span / kSteps;
    double a = 0.0;
    double b = 0.0;
    for (int i = 0; i < kSteps; ++i) {
        const double theta = (i + 0.5) * step;
        const double value = current(theta);
        a += value * std::cos(cycles * 2.0 * pi * theta / span) * step;
        b += value * std::sin(cycles * 2.0 * pi * theta / span) * step;
    }
    return 2.0 / span * std::hypot(a, b);
}

class SpectrumAtPower : public testing::TestWithParam<int> {};

// Phase-angle control: a sine that conducts from α to π in each half-wave.
TEST_P(SpectrumAtPower, PhaseAngleAgainstNumericalIntegration)
{
    const double degrees = PhaseAngle::ForPower(GetParam() / 100.0).Degrees;
    const double alpha = degrees * pi / 180.0;
    const auto chopped = [alpha](double theta) {
        return std::fmod(theta, pi) >= alpha ? std::sin(theta) : 0.0;
    };
    const std::vector<Spectrum::Line> lines = Spectrum::PhaseAngle(degrees, 15);
    ASSERT_EQ(lines.size(), 8U);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int n = 2 * static_cast<int>(i) + 1;
        EXPECT_DOUBLE_EQ(lines[i].Hz, 50.0 * n);
        EXPECT_NEAR(lines[i].Amplitude, Integrated(chopped, 2.0 * pi, n), 1e-5) << "harmonic " << n;
    }
    EXPECT_NEAR(Integrated(chopped, 2.0 * pi, 2), 0.0, 1e-5) << "no even harmonics";
}

// Burst fire: the load's own pattern of whole sines, over one period of N waves.
TEST_P(SpectrumAtPower, BurstAgainstNumericalIntegration)
{
    const Cycle cycle = Cycle::Of(static_cast<std::uint8_t>(GetParam()), 0);
    const std::vector<bool>& on = cycle.On();
    const auto waves = static_cast<double>(on.size());
    const auto pattern = [&on](double theta) {
        return on[static_cast<std::size_t>(theta / (2.0 * pi))] ? std::sin(theta) : 0.0;
    };
    const std::vector<Spectrum::Line> lines = Spectrum::Burst(on, 400.0);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(8 * on.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double cycles = static_cast<double>(i + 1);
        EXPECT_NEAR(lines[i].Hz, 50.0 * cycles / waves, 1e-9);
        EXPECT_NEAR(lines[i].Amplitude, Integrated(pattern, 2.0 * pi * waves, cycles), 1e-5) << lines[i].Hz << " Hz";
        // Every whole multiple of 50 Hz but 50 itself is exactly zero; 50 Hz carries the share.
        if (std::fmod(lines[i].Hz + 1e-9, 50.0) < 1e-6) {
            EXPECT_EQ(lines[i].Amplitude, lines[i].Hz < 51.0 ? cycle.Share() : 0.0) << lines[i].Hz << " Hz";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Powers, SpectrumAtPower, testing::Values(10, 25, 50, 90),
                         [](const testing::TestParamInfo<int>& row) { return "P" + std::to_string(row.param); });

// The figures worked out independently for the teaching view: harmonics in % of the fundamental.
struct HarmonicsCase {
    int power;
    double third, fifth, seventh, thd;
};

class PhaseAngleHarmonics : public testing::TestWithParam<HarmonicsCase> {};

TEST_P(PhaseAngleHarmonics, InPercentOfTheFundamental)
{
    const HarmonicsCase& c = GetParam();
    const double degrees = PhaseAngle::ForPower(c.power / 100.0).Degrees;
    const std::vector<Spectrum::Line> lines = Spectrum::PhaseAngle(degrees, 7);
    const auto percent = [&](std::size_t i) { return std::round(1000.0 * lines[i].Amplitude / lines[0].Amplitude) / 10.0; };
    EXPECT_DOUBLE_EQ(percent(1), c.third);
    EXPECT_DOUBLE_EQ(percent(2), c.fifth);
    EXPECT_DOUBLE_EQ(percent(3), c.seventh);
    EXPECT_DOUBLE_EQ(std::round(1000.0 * Spectrum::PhaseAngleThd(degrees)) / 10.0, c.thd);
}

INSTANTIATE_TEST_SUITE_P(Powers, PhaseAngleHarmonics, testing::Values(
    HarmonicsCase{10, 85.9, 62.6, 38.3, 126.5},
    HarmonicsCase{50, 53.7, 17.9, 17.9, 64.8},
    HarmonicsCase{90, 18.4, 13.4, 8.2, 27.0}),
    [](const testing::TestParamInfo<HarmonicsCase>& row) { return "P" + std::to_string(row.param.power); });

TEST(Spectrum, NothingConductsAt180Degrees)
{
    for (const Spectrum::Line& line : Spectrum::PhaseAngle(180.0, 15))
        EXPECT_EQ(line.Amplitude, 0.0);
    EXPECT_EQ(Spectrum::PhaseAngleThd(180.0), 0.0);
    EXPECT_NEAR(Spectrum::PhaseAngle(0.0, 3)[0].Amplitude, 1.0, 1e-12);
    EXPECT_NEAR(Spectrum::PhaseAngle(0.0, 3)[1].Amplitude, 0.0, 1e-12);
}

} // namespace
