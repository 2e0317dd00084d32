// Orvandel - tests/support/SampleWriter.h
// Writes every sample of samples/ (see Samples.h) into a directory: what the
// mksamples tool does, and what the test that keeps samples/ up to date
// compares with.

#pragma once

#include <string>
#include <vector>

namespace orvtest {

struct SampleWriteResult {
  bool ok = true;
  std::vector<std::string> written;  // paths, a message base as "dir/"
  std::vector<std::string> errors;   // "path: reason"
};

// Writes the packets, the message base, the mailbox, the reply packet with
// its reply manager record and the address book below dir (directories on
// the way are made; existing files are replaced).
SampleWriteResult writeSamples(const std::string& dir);

}  // namespace orvtest
