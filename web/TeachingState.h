#pragma once

#include <string>

class WebSession;

// Everything the page's section "So funktioniert es" shows, as one JSON object (UTF-8), so that
// the page only draws and lays out:
//   wave, back (whether a step back is possible), load, pending,
//   sentence (the latest wave in words, empty before the first),
//   waves: the latest 100 waves, oldest first, each an array (short to make and to read, as the
//          page asks after every tick): [n, seg, before, load, sum, after, on, adopted, newLoad],
//          on and adopted 0 or 1; seg is the segment (0 to 99 from
//          the left) where the strip shows the wave now, or -1,
//   spread: {n, latest, min, max, idealMin, idealMax, blockMin, blockMax, blockOn, blockOff}
//           (the block pattern: blockOn waves on, then blockOff off) for windows of
//           `window` waves on the strip (latest, min and max null while the strip holds fewer),
//   phase: {degrees, delayMs} for the load in effect, switching: {burst, block} per minute,
//   threshold: the sum at which a wave conducts, drawn on the lane.
std::string TeachingState(const WebSession& session, int window);

// Wave number `wave` as read from the lane ("Welle 37 von 100: Triac an; ..."), for one of the
// latest 100 waves; empty for any other.
std::string WaveReading(const WebSession& session, long wave);
