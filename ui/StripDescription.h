#pragma once

#include <QString>

// The trace strip's description for assistive technology, in German: the load in effect (in
// percent), whether the latest wave let the current through (none before the first wave), and
// whether the animation runs.
QString StripDescription(int load, bool anyWave, bool triacOff, bool running);
