// Orvandel - bench/FetchRounds.h
// The fetching row of the benchmark: a 50 MiB packet fetched from a
// loopback web server through the reader's own code, and by curl itself
// from the same server, side by side in every round.

#pragma once

#include <cstdio>

#include "bench/Inputs.h"

namespace bench {

// Measures rounds rounds and prints the samples to out as runRounds does;
// 0, or 1 when a measurement could not be made.
int runFetchRounds(const Inputs& inputs, int rounds, std::FILE* out);

}  // namespace bench
