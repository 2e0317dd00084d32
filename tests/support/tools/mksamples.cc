// Orvandel - tests/support/tools/mksamples.cc
// Writes the samples into samples/ (or the directory given as the only
// argument) from the descriptions in tests/support/Samples.cc.

#include <cstdio>
#include <string>

#include "tests/support/SampleWriter.h"

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : ORV_SOURCE_DIR "/samples";
  const orvtest::SampleWriteResult result = orvtest::writeSamples(dir);
  for (const std::string& path : result.written) std::printf("%s\n", path.c_str());
  for (const std::string& error : result.errors)
    std::fprintf(stderr, "mksamples: %s\n", error.c_str());
  return result.ok ? 0 : 1;
}
