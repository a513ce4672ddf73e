#pragma once

#include <string>

class WebSession;

// The latest 100 waves as a table for spreadsheet programs set to the teaching's language: UTF-8
// with a byte order mark, its headings in that language, lines ending in CR LF, oldest wave
// first; in German fields separated by semicolons and a decimal comma, in English by commas and a
// decimal point. Columns: the wave's number, its start on the mains' time at 50 Hz in seconds, the
// sum before, the load, the sum compared with 100, the triac, the sum after, the load in effect
// after the wave.
std::string WavesCsv(const WebSession& session);
