#include "model/Switching.h"

#include <array>
#include <cstddef>
#include <vector>

#include "model/BurstFire.h"

int Switching::BurstPerMinute(std::uint8_t load, std::uint8_t sum)
{
    BurstFire model;
    model.InitLoad(load);
    model.WaveAccumulator = sum;
    // With the load fixed, the accumulator alone decides what follows; it has 256 values, so it
    // repeats within 256 steps.
    std::array<int, 256> seenAt{};
    seenAt.fill(-1);
    std::vector<bool> on;
    while (seenAt[model.WaveAccumulator] < 0) {
        seenAt[model.WaveAccumulator] = static_cast<int>(on.size());
        model.StepWave();
        on.push_back(!model.TriacOff);
    }
    const auto first = static_cast<std::size_t>(seenAt[model.WaveAccumulator]);
    const std::size_t period = on.size() - first;
    int changes = 0;
    for (std::size_t i = 0; i < period; ++i)
        if (on[first + i] != on[first + (i + 1) % period])
            ++changes;
    const auto periodWaves = static_cast<int>(period);
    return (changes * kWavesPerMinute + periodWaves / 2) / periodWaves;
}

int Switching::BlockPerMinute(int load)
{
    return load > 0 && load < 100 ? 2 * kWavesPerMinute / 100 : 0;
}
