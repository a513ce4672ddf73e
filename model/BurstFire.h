#pragma once

#include <cstdint>

// The burst-fire (integral-cycle) controller. Each step stands for one full mains wave and
// decides whether the triac lets it through. An 8-bit accumulator spreads the on-waves so that,
// while a load L from 0 to 100 stays in effect, any 100 consecutive waves hold exactly L of them.
//
// All arithmetic is on std::uint8_t on purpose: sums wrap modulo 256 and comparisons are unsigned,
// which is what gives stored values above 100 their (odd, but defined) patterns.
struct BurstFire {
    // A wave conducts when the accumulator plus the load reaches this; the wave then takes it off.
    static constexpr std::uint8_t kOnThreshold = 100;

    bool TriacOff = false;              // result of the latest step: true when that wave is blocked
    std::uint8_t WaveAccumulator = 0;   // remainder carried from wave to wave; never reset
    std::uint8_t CurrentLoad = 0;       // load in effect, in percent
    std::uint8_t PendingLoad = 0;       // load last entered; adopted by the rules of ApplyLoad/StepWave

    // Takes the start value: both loads become the low 8 bits of value.
    void InitLoad(std::int32_t value);

    // Advances by one wave and sets TriacOff. A pending load is adopted at the end of an on-wave.
    void StepWave();

    // Enters a new load (its low 8 bits). It is adopted at once while the load in effect is
    // below 10, otherwise at the end of the next on-wave.
    void ApplyLoad(std::int32_t value);

    friend bool operator==(const BurstFire&, const BurstFire&) = default;
};
