// Orvandel - bench/Floors.cc

#include "bench/Floors.h"

#include <cstdio>
#include <cstdlib>

#include "bench/Timing.h"
#include "config/RunCommand.h"
#include "platform/Process.h"

using namespace orv;

namespace bench {

double timeUnzip(const std::string& packet, const std::string& dir) {
  double start = now();
  int status = runCommand(platform::CommandLine::program("unzip -j -o -qq", {packet}, dir));
  double took = now() - start;
  return status == 0 ? took : -1;
}

double timeLineRead(const std::string& path, char lineEnd, long* lines) {
  double start = now();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return -1;
  char* line = nullptr;
  size_t capacity = 0;
  long n = 0;
  unsigned sum = 0;  // keeps the read from being optimised away
  ssize_t got;
  while ((got = getdelim(&line, &capacity, static_cast<unsigned char>(lineEnd), f)) >= 0) {
    ++n;
    sum += static_cast<unsigned char>(line[got > 0 ? got - 1 : 0]);
  }
  std::free(line);
  std::fclose(f);
  double took = now() - start;
  *lines = n + (sum == 0xFFFFFFFFu ? 1 : 0);
  return took;
}

}  // namespace bench
