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
//   sample NAME SECONDS   one per round: floor_unpack and floor_inflate (a
//                         packet), floor_read, open, list, headers (open
//                         and every list of a packet), back_number and
//                         back_subject (each over many repetitions),
//                         thread, bodies, search, save; for the large
//                         mailboxes floor_mutt and floor_alpine (when
//                         installed) and start (open to the sorted letter
//                         list), on the real mail also thread, search (the
//                         letter list's) and floor_grep
//   info NAME VALUE       sizes and counts, list_bytes_per_letter (the heap
//                         the largest letter list takes),
//                         anon_bytes_per_letter (the large mailboxes'
//                         RssAnon a letter), peak_kb (peak resident
//                         memory), mutt_missing, alpine_missing
// Returns 0, or 1 after a message on standard error.
int runRounds(Format format, const Inputs& inputs, int rounds, std::FILE* out);

}  // namespace bench
