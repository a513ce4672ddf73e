/*
 * Steps a local model until an accumulator value recurs, keeps the waves since its first visit as
 * one period, and counts on-waves, windows and changes as if that period repeated endlessly.
 */
#include "model/Cycle.h"

#include <array>
#include <cstddef>

#include "model/BurstFire.h"

Cycle Cycle::Of(std::uint8_t load, std::uint8_t sum)
{
    BurstFire model;
    model.InitLoad(load);
    model.WaveAccumulator = sum;
    std::array<int, 256> seenAt{};
    seenAt.fill(-1);
    std::vector<bool> on;
    while (seenAt[model.WaveAccumulator] < 0) {
        seenAt[model.WaveAccumulator] = static_cast<int>(on.size());
        model.StepWave();
        on.push_back(!model.TriacOff);
    }
    Cycle cycle;
    // Waves before the recurring sum's first visit are a lead-in and are dropped: load 0 from sum
    // 150 gives one on-wave, then stays at 50, leaving a period of one off-wave.
    cycle.on_.assign(on.begin() + seenAt[model.WaveAccumulator], on.end());
    for (bool wave : cycle.on_)
        cycle.onWaves_ += wave ? 1 : 0;
    return cycle;
}

Spread::Range Cycle::Windows(int n) const
{
    // One period and the n − 1 waves after it hold every window of the repeating cycle.
    const auto period = on_.size();
    std::vector<bool> waves;
    for (std::size_t i = 0; i < period + static_cast<std::size_t>(n > 0 ? n - 1 : 0); ++i)
        waves.push_back(on_[i % period]);
    return Spread::Windows(waves, n).value_or(Spread::Range{});
}

int Cycle::Changes() const
{
    int changes = 0;
    for (std::size_t i = 0; i < on_.size(); ++i)
        if (on_[i] != on_[(i + 1) % on_.size()])
            ++changes;
    return changes;
}
