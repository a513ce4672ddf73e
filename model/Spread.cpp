/*
 * Counts on-waves in windows of n waves by sliding over a pattern, and derives the bounds of an
 * even spread by integer division. Block builds its own pattern for Windows to measure.
 */
#include "model/Spread.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr int kPeriod = 100; // waves in which a load percentage is met exactly

int Percentage(int load)
{
    return std::clamp(load, 0, kPeriod);
}

} // namespace

std::optional<Spread::Range> Spread::Windows(const std::vector<bool>& on, int n)
{
    if (n < 1 || on.size() < static_cast<std::size_t>(n))
        return std::nullopt;
    const auto width = static_cast<std::size_t>(n);
    int count = static_cast<int>(std::count(on.begin(), on.begin() + n, true));
    Range range{count, count};
    for (std::size_t end = width; end < on.size(); ++end) {
        // Moving the window by one wave adds the entering wave and subtracts the leaving one,
        // which saves a recount.
        count += static_cast<int>(on[end]) - static_cast<int>(on[end - width]);
        range.Min = std::min(range.Min, count);
        range.Max = std::max(range.Max, count);
    }
    return range;
}

std::optional<int> Spread::Latest(const std::vector<bool>& on, int n)
{
    if (n < 1 || on.size() < static_cast<std::size_t>(n))
        return std::nullopt;
    return static_cast<int>(std::count(on.end() - n, on.end(), true));
}

Spread::Range Spread::Ideal(int load, int n)
{
    return Ideal(Percentage(load), kPeriod, n);
}

Spread::Range Spread::Ideal(int onWaves, int period, int n)
{
    const int product = n * onWaves;
    // Rounds down, then up: load 25 over 10 waves gives 250, hence 2 and 3.
    return {product / period, (product + period - 1) / period};
}

Spread::Range Spread::Block(int load, int n)
{
    // One period and the n − 1 waves after it hold every window of the repeating pattern.
    const int onWaves = Percentage(load);
    const int width = std::clamp(n, 1, kPeriod);
    std::vector<bool> pattern;
    for (int i = 0; i < kPeriod + width - 1; ++i)
        pattern.push_back(i % kPeriod < onWaves);
    // The result always holds a value, since width is at least 1 and the pattern has width + 99
    // waves.
    return *Windows(pattern, width);
}
