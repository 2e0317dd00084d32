// Orvandel - bench/Growth.h
// The sizes that show growth, kept out of the unit tests: the memory the
// layout of a letter that is one long line takes against its text, and the
// time a packet of a million empty files takes to be refused.

#pragma once

#include <cstdio>
#include <string>

namespace bench {

// The layout of one line of mb MiB, in this process: prints
// "layout MB PEAK_BEFORE_KB PEAK_AFTER_KB LINES". Returns 0.
int runLayoutLine(long long mb, std::FILE* out);

// Measures the layout of lines of several sizes (each in a process of its
// own, the program at self), then the refusal of a zip of a million empty
// entries made in dataDir; prints a report. Returns 0, 1 when the layout
// took more than its budget (2 bytes a byte of text), 2 when a measurement
// could not be made.
int runGrowth(const std::string& self, const std::string& dataDir, std::FILE* out);

}  // namespace bench
