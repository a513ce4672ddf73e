/*
 * Scales a cycle's changes to a minute's waves, rounding by adding half the period before the
 * division.
 */
#include "model/Switching.h"

#include "model/Cycle.h"

int Switching::BurstPerMinute(std::uint8_t load, std::uint8_t sum)
{
    const Cycle cycle = Cycle::Of(load, sum);
    return (cycle.Changes() * kWavesPerMinute + cycle.Period() / 2) / cycle.Period();
}

int Switching::BlockPerMinute(int load)
{
    return load > 0 && load < 100 ? 2 * kWavesPerMinute / 100 : 0;
}
