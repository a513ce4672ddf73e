#pragma once

class WebSession;

// The large view for projectors and phones shows the latest kWaves waves of the strip, with the
// lane and the mains view under them: these columns of the strip's pixels (and of the lane's and
// the mains view's, which lie under the same segments), from the mark before the oldest of them
// to the mark after the latest. Before kWaves waves stand on the strip, the strip's first
// kWaves segments.
struct LargeViewColumns {
    static constexpr int kWaves = 20;
    int First = 0;
    int Count = 0;
};
[[nodiscard]] LargeViewColumns LargeViewColumnsOf(const WebSession& session);

// The large view's names for screen readers, the view's and its three pictures', each naming the
// number of its waves, stand in the teaching's catalogue (teach/Words.h: largeView, largeStrip,
// largeLane, largeMains).
static_assert(LargeViewColumns::kWaves == 20, "the catalogue's names of the large view name 20 waves");
