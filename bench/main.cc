// Orvandel - bench/main.cc
// The benchmark program (make bench):
//   orvbench [--rounds N] [--data DIR]
//            [--only qwk,bluewave,hudson,jam,mbox,mbox500k,realmail,realmail500k,fetch]
//   orvbench --growth yes [--data DIR]
// makes the seeded inputs in DIR (kept for later runs), measures each format
// in a process of its own and prints the medians, the ratios to the floors and
// the peak memory against the budgets. Exit status 1 when a budget is missed,
// 2 on a usage error or when a measurement could not be made.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "bench/Growth.h"
#include "bench/Inputs.h"
#include "bench/Report.h"
#include "bench/Rounds.h"
#include "platform/Files.h"
#include "tests/support/ChildProcess.h"

namespace {

struct Options {
  int rounds = 5;
  std::string data = ORV_BINARY_DIR "/bench-data";
  std::vector<bench::Format> formats = {
      bench::Format::Qwk,         bench::Format::BlueWave,         bench::Format::Hudson,
      bench::Format::Jam,         bench::Format::Mailbox,          bench::Format::LargeMailbox,
      bench::Format::RealMailbox, bench::Format::LargeRealMailbox, bench::Format::Fetch};
  bool child = false;        // the measuring process of formats[0]
  bool growth = false;       // the sizes that show growth instead of the formats
  long long layoutLine = 0;  // the measuring process of one layout (MiB)
};

int usage() {
  std::fprintf(stderr,
               "usage: orvbench [--rounds N] [--data DIR] [--only "
               "qwk,bluewave,hudson,jam,mbox,mbox500k,realmail,realmail500k,fetch]\n"
               "       orvbench --growth yes [--data DIR]\n");
  return 2;
}

bool parseFormats(const std::string& list, std::vector<bench::Format>* out) {
  out->clear();
  std::istringstream in(list);
  std::string key;
  while (std::getline(in, key, ',')) {
    bench::Format f;
    if (!bench::parseFormat(key, &f)) return false;
    out->push_back(f);
  }
  return !out->empty();
}

bool parseOptions(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (i + 1 >= argc) return false;
    std::string value = argv[++i];
    if (a == "--rounds") {
      o->rounds = std::atoi(value.c_str());
      if (o->rounds < 1) return false;
    } else if (a == "--data") {
      o->data = value;
    } else if (a == "--only") {
      if (!parseFormats(value, &o->formats)) return false;
    } else if (a == "--growth") {
      o->growth = value == "yes";
    } else if (a == "--layout-line") {
      o->layoutLine = std::atoll(value.c_str());
      if (o->layoutLine < 1) return false;
    } else if (a == "--child") {
      if (!parseFormats(value, &o->formats) || o->formats.size() != 1) return false;
      o->child = true;
    } else {
      return false;
    }
  }
  return true;
}

void platformMakeDir(const std::string& dir) { orv::platform::makePrivateDirectory(dir); }

std::string selfPath() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return std::string();
  return std::string(buf, static_cast<size_t>(n));
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parseOptions(argc, argv, &o)) return usage();
  // The measuring steps change the working directory as the reader does.
  if (!o.data.empty() && o.data[0] != '/') {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) o.data = std::string(cwd) + "/" + o.data;
  }
  bench::Inputs inputs(o.data);
  if (o.child) return bench::runRounds(o.formats[0], inputs, o.rounds, stdout);
  if (o.layoutLine > 0) return bench::runLayoutLine(o.layoutLine, stdout);
  if (o.growth) {
    platformMakeDir(o.data);
    return bench::runGrowth(selfPath(), o.data, stdout);
  }

  for (bench::Format f : o.formats) {
    std::string error;
    if (!inputs.prepare(f, &error)) {
      std::fprintf(stderr, "orvbench: cannot make the %s input: %s\n", bench::formatTitle(f),
                   error.c_str());
      return 2;
    }
  }
  std::string self = selfPath();
  std::vector<bench::FormatResult> results;
  for (bench::Format f : o.formats) {
    std::fprintf(stderr, "Measuring %s (%d rounds) ...\n", bench::formatTitle(f), o.rounds);
    orvtest::ChildOptions options;
    options.timeoutSeconds = 3600;
    orvtest::ChildResult run = orvtest::runChild({self, "--child", bench::formatKey(f), "--data",
                                                  o.data, "--rounds", std::to_string(o.rounds)},
                                                 options);
    bench::FormatResult result;
    result.format = f;
    if (run.status != 0 || !bench::parseResult(run.out, &result)) {
      std::fprintf(stderr, "orvbench: measuring %s failed (status %d)\n%s", bench::formatTitle(f),
                   run.status, run.err.c_str());
      return 2;
    }
    results.push_back(result);
  }
  int missed = bench::writeReport(results, o.rounds, stdout);
  return missed == 0 ? 0 : 1;
}
