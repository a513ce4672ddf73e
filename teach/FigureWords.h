#pragma once

#include <optional>
#include <string>

#include "teach/Words.h"

// The teaching section's figures in words (UTF-8), as they stand beside their labels, in the
// current language (teach/Language.h); the examples here are the German ones. Values with
// decimals take the language's decimal comma or point.
namespace FigureWords {

// "5,00" for (5.0, 2); never "-0,0".
std::string Decimal(double value, int digits);

// A count of waves: "10 Wellen", "1 Welle".
std::string Waves(long count);

// The caption over the table of the latest `count` waves: "Die letzten 100 Wellen".
std::string LatestWaves(long count);

// How long a wave of the animation lasts: "2 s je Welle", "500 ms je Welle".
std::string PerWave(int waveMs);

// The choice of the slow pace, `slowMs` a wave: "Langsam (2 s je Welle)".
std::string SlowPace(int slowMs);

// The latest window of `window` waves: "3 von 10 Wellen an", or while fewer waves of the load in
// effect are remembered, "noch keine 10 Wellen bei 30 %" (with the panel's `forLoad`).
std::string LatestWindow(std::optional<int> latest, int window, const std::string& forLoad);

// The fewest and most on-waves over every window: "2 bis 4 an (130 Wellen)", or "–" for none.
std::string AllWindows(std::optional<int> min, std::optional<int> max, int count);

// A range of on-waves: "3 bis 4 an".
std::string OnRange(int min, int max);

// The block pattern beside its term: " (30 an, dann 70 aus)".
std::string BlockPattern(int on, int off);

// The firing angle and its delay after the zero crossing, as the catalogue words them.
std::string Angle(double degrees, double delayMs);

// The switching counts per minute: "Schwingungspaket 600, Block 2".
std::string SwitchingCounts(long burst, long block);

// A frequency in the spectrum's table, "150,0 Hz", and a share of the fundamental, "53,7 %", or
// "–" where a method has none.
std::string Hz(double hz);
std::string Share(std::optional<double> percent);

// A wave in the table: whether it conducted ("an", "aus"), and a change of load on its first wave:
// "50 sofort" (taken at once), "50 nach Warten", else "". `change` as in the teaching state: 2 at
// once, 1 after waiting, 0 none.
const char* OnOff(bool on);
std::string Change(int change, int load);

// The note under the mains view for the animation's pace: how much slower than the real 20 ms
// per wave the picture runs.
std::string MainsNote(int waveMs);

// The section's terms and short texts, as its figures' labels and its controls name them, in
// the current language (teach/Words.h names them all).
const char* Term(Text text);

// The main window's button that stops and starts the animation, as it reads while it runs and
// while it stands: the described program's words, German in every language. The teaching window's
// button reads the same.
inline constexpr const char* kStop = "Stop";
inline constexpr const char* kStart = "Start";

} // namespace FigureWords
