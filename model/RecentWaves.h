#pragma once

#include <cstdint>

// The latest waves' pattern, for the strip's description: of the last ten waves (fewer at the
// start), how many the triac let through.
class RecentWaves {
public:
    static constexpr int kSpan = 10;

    // Takes the wave just stepped: true when it was let through.
    void Push(bool on);

    // The waves counted, up to kSpan, and the on-waves among them.
    [[nodiscard]] int Count() const { return count_; }
    [[nodiscard]] int On() const;

private:
    std::uint16_t bits_ = 0; // the latest wave in bit 0
    int count_ = 0;
};
