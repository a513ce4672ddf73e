/*
 * Shifts each wave into a ten-bit history, masking off the oldest, and counts the set bits.
 */
#include "model/RecentWaves.h"

#include <bitset>

void RecentWaves::Push(bool on)
{
    bits_ = static_cast<std::uint16_t>(((bits_ << 1U) | (on ? 1U : 0U)) & ((1U << kSpan) - 1U));
    if (count_ < kSpan)
        ++count_;
}

int RecentWaves::On() const
{
    return static_cast<int>(std::bitset<kSpan>(bits_).count());
}
