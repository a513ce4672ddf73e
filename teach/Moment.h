#pragma once

#include <cstddef>
#include <vector>

#include "model/BurstFire.h"
#include "model/WaveRecord.h"

// One tick of a run: its wave's number (from 1), what the model did, and the strip's segment it
// drew (0 to 99 from the left), or -1 for a wave the strip does not show.
struct RunWave {
    long Number = 0;
    WaveRecord Record;
    int Segment = -1;
    bool Wiped = false;  // the tick wiped the strip and started a new sweep
    bool AtOnce = false; // the wave's load was entered before it and taken at once (old load below 10)
};

// A run at one moment, as the teaching reads it: every figure, sentence and picture of the
// teaching is made from this value alone.
struct Moment {
    long Waves = 0;           // the ticks that have come, less those taken back
    bool CanStepBack = false;
    BurstFire Model;          // as the latest tick left it
    std::vector<RunWave> Remembered; // the remembered ticks, oldest first; the last is the latest wave
    long FirstOnStrip = 1;    // the strip's leftmost wave; Waves + 1 while it shows none
    bool Running = false;     // whether the animation runs
    bool Slow = false;        // and whether at the slow pace
};
