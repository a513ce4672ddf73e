#include "model/PhaseAngle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kHalfWaveMs = 10.0; // at 50 Hz

double Power(double alpha)
{
    return 1.0 - alpha / std::numbers::pi + std::sin(2.0 * alpha) / (2.0 * std::numbers::pi);
}

} // namespace

PhaseAngle PhaseAngle::ForPower(double share)
{
    // The power falls steadily from 1 at α = 0 to 0 at α = π, so halving the interval finds α;
    // 60 halvings leave far less than a thousandth of a degree.
    const double target = std::clamp(share, 0.0, 1.0);
    double low = 0.0;
    double high = std::numbers::pi;
    for (int i = 0; i < 60; ++i) {
        const double middle = (low + high) / 2.0;
        if (Power(middle) > target)
            low = middle;
        else
            high = middle;
    }
    const double alpha = (low + high) / 2.0;
    return {alpha * 180.0 / std::numbers::pi, alpha / std::numbers::pi * kHalfWaveMs};
}
