/*
 * Carries an 8-bit remainder from wave to wave, adding the load each time and passing a wave when
 * the sum reaches 100.
 */
#include "model/BurstFire.h"

namespace {

constexpr std::uint8_t kImmediateBelow = 10;

// Narrowing to the low 8 bits, the integer modulo 256; no clamping.
constexpr std::uint8_t LowByte(std::int32_t value)
{
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & 0xFFU);
}

} // namespace

void BurstFire::InitLoad(std::int32_t value)
{
    CurrentLoad = LowByte(value);
    PendingLoad = CurrentLoad;
}

void BurstFire::StepWave()
{
    WaveAccumulator = static_cast<std::uint8_t>(WaveAccumulator + CurrentLoad);
    if (WaveAccumulator < kOnThreshold) {
        TriacOff = true;
        return;
    }
    WaveAccumulator = static_cast<std::uint8_t>(WaveAccumulator - kOnThreshold);
    TriacOff = false;
    if (PendingLoad != CurrentLoad)
        CurrentLoad = PendingLoad;
}

void BurstFire::ApplyLoad(std::int32_t value)
{
    PendingLoad = LowByte(value);
    // At load 0 with a remainder below 100 no on-wave would ever come, so waiting for one would
    // strand the new load.
    if (CurrentLoad < kImmediateBelow)
        CurrentLoad = PendingLoad;
}
