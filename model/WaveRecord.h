#pragma once

#include <cstdint>

#include "model/BurstFire.h"

// What one step of the burst-fire model did, for the teaching view: the sum it started from, the
// load it added, the 8-bit sum it compared with 100, the sum it left, whether the wave conducted,
// and whether a waiting load was adopted at its end. Everything is read off the model around one
// real StepWave, so the rule itself lives only in BurstFire.
struct WaveRecord {
    std::uint8_t SumBefore = 0; // the accumulator before the step
    std::uint8_t Load = 0;      // the load in effect for this wave, in percent
    std::uint8_t Sum = 0;       // SumBefore + Load modulo 256: the value compared with 100
    std::uint8_t SumAfter = 0;  // the accumulator after the step
    bool Conducted = false;     // the triac let this wave through
    bool Adopted = false;       // a waiting load took effect at the end of this wave
    std::uint8_t NewLoad = 0;   // the load in effect after the step

    // The addition passed 255 and lost its carry.
    [[nodiscard]] bool Wrapped() const { return SumBefore + Load > 255; }

    friend bool operator==(const WaveRecord&, const WaveRecord&) = default;
};

// Steps the model by one wave and returns the record of that step.
WaveRecord StepRecorded(BurstFire& model);
