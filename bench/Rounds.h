// Orvandel - bench/Rounds.h
// The measuring side of the benchmark, run in a process of its own for each
// format so that its peak memory is its own: rounds of the floors and of the
// reader's steps on one input, through the code the reader uses (the mail
// core, the area and letter sets, the drivers, the status store).

#pragma once

#include <cstdio>

#include "bench/Inputs.h"

namespace bench {

// Runs the given number of rounds on the input of format and writes one line
// per result on out:
//   sample NAME SECONDS   one per round: floor_unpack, floor_read, open,
//                         list, headers (open and every list of a packet),
//                         bodies, save; for the large mailbox floor_mutt
//                         (when mutt is installed) and start (open to the
//                         sorted letter list)
//   info NAME VALUE       sizes and counts, list_bytes_per_letter (the heap
//                         the largest letter list takes), peak_kb (peak
//                         resident memory), mutt_missing
// Returns 0, or 1 after a message on standard error.
int runRounds(Format format, const Inputs& inputs, int rounds, std::FILE* out);

}  // namespace bench
