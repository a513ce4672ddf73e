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

// The large view's names for screen readers: the view and its three pictures, each with the
// number of its waves.
struct LargeViewNames {
    static constexpr const char* kView = "Großansicht der letzten 20 Wellen";
    static constexpr const char* kStrip = "Die letzten 20 Wellen des Verlaufs";
    static constexpr const char* kLane = "Summe je Welle der letzten 20 Wellen";
    static constexpr const char* kMains = "Netzspannung der letzten 20 Wellen";
};
static_assert(LargeViewColumns::kWaves == 20, "LargeViewNames name the number of waves");
