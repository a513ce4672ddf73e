#pragma once

#include <string>

class WebSession;

// The latest 100 waves as a table for spreadsheet programs set to German: UTF-8 with a byte
// order mark, fields separated by semicolons, a decimal comma, lines ending in CR LF; oldest
// wave first. Columns: the wave's number, its start on the mains' time at 50 Hz in seconds, the
// sum before, the load, the sum compared with 100, the triac, the sum after, the load in effect
// after the wave.
std::string WavesCsv(const WebSession& session);
