#pragma once

#include <cstdint>
#include <vector>

#include "model/Spread.h"

// The pattern the burst-fire model repeats while one load stays in effect. With the load fixed the
// accumulator alone decides what follows; it has 256 values, so from any sum the model runs into
// a cycle within 256 waves. For a load from 0 to 100 the cycle holds exactly L on-waves in every
// 100; above 100 the 8-bit sum overflows at 256 and the cycle says what the load really does.
class Cycle {
public:
    // The cycle that the model held at `load` reaches from accumulator `sum`.
    static Cycle Of(std::uint8_t load, std::uint8_t sum);

    // One period of the cycle, on-waves true, starting where the model first enters it.
    [[nodiscard]] const std::vector<bool>& On() const { return on_; }
    [[nodiscard]] int Period() const { return static_cast<int>(on_.size()); }
    [[nodiscard]] int OnWaves() const { return onWaves_; }
    // The share of on-waves, from 0 to 1.
    [[nodiscard]] double Share() const { return static_cast<double>(onWaves_) / Period(); }
    // The share as a whole percentage, rounded.
    [[nodiscard]] int Percent() const { return (200 * onWaves_ + Period()) / (2 * Period()); }
    // The fewest and most on-waves in any n consecutive waves of the repeating cycle.
    [[nodiscard]] Spread::Range Windows(int n) const;
    // The changes between on and off in one period, counted round it.
    [[nodiscard]] int Changes() const;

private:
    std::vector<bool> on_;
    int onWaves_ = 0;
};
