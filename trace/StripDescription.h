#pragma once

#include <string>

// The trace strip's description for assistive technology, in German (UTF-8): the load in effect
// (in percent), whether the latest wave let the current through (none before the first wave), and
// whether the animation runs. The desktop window and the web page both read it from here.
std::string StripDescription(int load, bool anyWave, bool triacOff, bool running);
