#pragma once

#include <cstdint>

// How often the triac changes between on and off in a minute of 50 Hz mains (3,000 waves): for
// burst fire at a load, as the model runs it, and for a block pattern of the same load (L waves
// on, then 100 − L off).
class Switching {
public:
    static constexpr int kWavesPerMinute = 3000;

    // The model held at `load` from accumulator `sum` runs into a repeating cycle of sums; the
    // changes in that cycle, counted round it, scaled to a minute and rounded.
    static int BurstPerMinute(std::uint8_t load, std::uint8_t sum);

    // Two changes per 100 waves for a load strictly between 0 and 100, none otherwise.
    static int BlockPerMinute(int load);
};
