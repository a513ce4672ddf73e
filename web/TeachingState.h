#pragma once

#include <string>
#include <string_view>

#include "draw/Surface.h"
#include "draw/TeachingPictures.h"

class Session;
class WebSession;

// Everything the page's section "So funktioniert es" shows, as one JSON object (UTF-8), so that
// the page only draws and lays out:
//   wave, back (whether a step back is possible), load, pending,
//   waiting (the line for a load that waits, empty when none does), effect (what a load above
//   100 really does, else empty), forLoad (the load the figures are for: "bei 50 %"),
//   sentence (the latest wave in words, empty before the first), spoken (the same for speech),
//   waves: the latest 100 waves, oldest first, each an array (short to make and to read, as the
//          page asks after every tick): [n, seg, before, load, sum, after, on, adopted, newLoad,
//          change, changeText], on and adopted 0 or 1; change 1 on the first wave of a load
//          that waited, 2 on the first of a load taken at once, else 0, and changeText the
//          table's words for it ("50 sofort", or ""); seg is the segment (0 to 99 from the
//          left) where the strip shows the wave now, or -1,
//   spread: {n, count, latest, min, max, idealMin, idealMax, blockMin, blockMax, blockOn, blockOff}
//           (the block pattern: blockOn waves on, then blockOff off) for windows of `window`
//           waves over the `count` remembered waves of the load in effect (latest, min and max
//           null while fewer are remembered); above 100 the ideal, the block, the phase angle
//           and the switching are those of the share the load really gives,
//   figures: {latest, windows, ideal, blockPattern, block, angle, switching}: the panels'
//            figures in words (teach/FigureWords.h),
//   phase: {degrees, delayMs} for the load in effect, switching: {burst, block} per minute,
//   threshold: the sum at which a wave conducts, drawn on the lane,
//   spectrum: {period (burst fire's pattern, in waves), rows: [[hz, burst, phase], ...], thd}, in
//             words as the table shows them ("150,0 Hz", "53,7 %"): the mains current's lines in
//             % of each method's own 50 Hz line ("–" where it has none), burst fire's strongest
//             below 100 Hz and the odd multiples of 50 Hz up to 750; thd is phase-angle
//             control's total harmonic distortion; burstText and phaseText each method in a sentence.
std::string TeachingState(const WebSession& session, int window);
// The same for any session of the core, such as the desktop window's.
std::string TeachingState(const Session& session, int window);

// Wave number `wave` as read from the lane ("Welle 37 von 100: Triac an; ..."), for one of the
// latest 100 waves; empty for any other.
// With `mains`, as read from the mains view instead ("Welle 37 von 100, Netzspannung: ...").
std::string WaveReading(const WebSession& session, long wave, bool mains = false);

// The section's pictures of the load in effect, drawn by the core: the phase drawing (0), and the
// spectra of burst fire (1) and of phase-angle control (2) at the same power
// (web/SectionPictures.h numbers them). Valid until the next call for the same picture.
const draw::Surface& TeachingPicture(const WebSession& session, int which,
                                         TeachingPictures::Contrast contrast = TeachingPictures::Contrast::Normal);

// The tasks ("Aufgaben") as JSON: [{question, unit}, ...].
std::string TasksJson();

// The check of an answer to task `index` as JSON: {verdict: "right", "wrong" or "malformed",
// text: what to show and say}.
std::string TaskCheckJson(int index, std::string_view answer);
