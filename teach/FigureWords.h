#pragma once

#include <optional>
#include <string>

// The teaching section's figures in words, in German (UTF-8), as they stand beside their labels,
// and the section's short fixed texts. Values with decimals take a decimal comma.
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

// "α = 90,0°, 5,00 ms nach dem Nulldurchgang".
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

// The section's terms, as the labels of its figures and its controls name them.
inline constexpr const char* kWaves = "Wellen";
inline constexpr const char* kWindow = "Fenster";
inline constexpr const char* kSpreadTitle = "Wie gleichmäßig?";
inline constexpr const char* kLatestWindow = "Letztes Fenster";
inline constexpr const char* kAllWindows = "Alle Fenster dieser Last";
inline constexpr const char* kIdeal = "Bestmöglich";
inline constexpr const char* kBlock = "Block";
inline constexpr const char* kPhaseTitle = "Dieselbe Leistung anders";
inline constexpr const char* kPhaseAngle = "Phasenanschnitt";
inline constexpr const char* kFiringAngle = "Zündwinkel α";
inline constexpr const char* kSwitching = "Schaltwechsel";
inline constexpr const char* kPerMinute = "je Minute (50 Hz)";
inline constexpr const char* kStepBack = "Schritt zurück";
inline constexpr const char* kStepForward = "Schritt vor";
inline constexpr const char* kSlow = "Langsam";
// The names of the lane of sums and of the mains view under the strip.
inline constexpr const char* kLaneName = "Summe je Welle";
inline constexpr const char* kMainsName = "Netzspannung je Welle";

// Short texts of the section.
inline constexpr const char* kNoWave = "Noch keine Welle.";             // the sentence before the first wave
inline constexpr const char* kNoWaveOnStrip = "Noch keine Welle im Streifen"; // the lane's reading then
inline constexpr const char* kBack = "Zurück.";                          // before the sentence after a step back
inline constexpr const char* kBackAtStart = "Zurück am Anfang";
inline constexpr const char* kRunning = "Läuft";
inline constexpr const char* kStopped = "Angehalten";
// Each task's answer field and its button.
inline constexpr const char* kAnswer = "Antwort";
inline constexpr const char* kCheck = "Prüfen";
// The window's button that stops and starts the animation, as it reads while it runs and while
// it stands.
inline constexpr const char* kStop = "Stop";
inline constexpr const char* kStart = "Start";

} // namespace FigureWords
