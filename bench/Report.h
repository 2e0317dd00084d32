// Orvandel - bench/Report.h
// The budgets of the benchmark and the table that shows the medians, the
// ratios to the floors and the peak memory of each format against them.

#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/Inputs.h"
#include "bench/Timing.h"

namespace bench {

// What the measuring process of one format reported.
struct FormatResult {
  Format format = Format::Qwk;
  Samples samples;                     // per round: open, list, bodies, ...
  std::map<std::string, double> info;  // sizes, counts, peak_kb
  double infoValue(const std::string& name) const {
    auto it = info.find(name);
    return it == info.end() ? 0 : it->second;
  }
};

// Reads the "sample NAME SECONDS" and "info NAME VALUE" lines of a measuring
// process into result; false when a line does not read.
bool parseResult(const std::string& output, FormatResult* result);

// One limit. With a floor it is a ratio of medians (measure / floor),
// without one a number of seconds, or of MiB for the measure "peak".
struct Budget {
  Format format;
  const char* measure;
  const char* floor;  // nullptr: an absolute limit
  double limit;
};

// The budgets every run is held to.
const std::vector<Budget>& budgets();

// Writes the table for the results to out; returns the number of budgets
// missed (budgets of formats that were not measured are not counted).
int writeReport(const std::vector<FormatResult>& results, int rounds, std::FILE* out);

}  // namespace bench
