#pragma once

#include <optional>
#include <vector>

// How evenly on-waves are spread: counts of on-waves in windows of n consecutive waves, for the
// waves on the strip, for the ideal spread of a load and for a block pattern of the same load.
// Loads are percentages; a load above 100 is taken as 100, since no window can hold more on-waves
// than waves.
class Spread {
public:
    struct Range {
        int Min = 0;
        int Max = 0;
        friend bool operator==(const Range&, const Range&) = default;
    };

    // The smallest and largest count of on-waves over every window of n consecutive waves in
    // `on` (oldest first); none when fewer than n waves are given or n is below 1.
    static std::optional<Range> Windows(const std::vector<bool>& on, int n);

    // The on-waves among the last n of `on`; none when fewer than n waves are given.
    static std::optional<int> Latest(const std::vector<bool>& on, int n);

    // The best that whole waves allow: floor(n·L/100) to ceil(n·L/100).
    static Range Ideal(int load, int n);
    // The same for a share of onWaves in every period waves: floor(n·on/period) to
    // ceil(n·on/period).
    static Range Ideal(int onWaves, int period, int n);

    // Over every window of n waves of the repeating block pattern: L waves on, then 100 − L off.
    static Range Block(int load, int n);
};
