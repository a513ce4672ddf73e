#pragma once

#include <string>

class RecentWaves;

// The trace strip's name for assistive technology.
inline constexpr const char* kStripName = "Verlauf der Sinuswellen";

// The trace strip's description for assistive technology, in German (UTF-8): the load in effect
// (in percent), whether the latest wave let the current through (none before the first wave), the
// pattern of the latest waves ("Von den letzten 10 Wellen 3 an."), and whether the animation runs.
// The desktop window and the web page both read it from here.
std::string StripDescription(int load, bool anyWave, bool triacOff, const RecentWaves& recent, bool running);
