// Orvandel - bench/FetchRounds.cc

#include "bench/FetchRounds.h"

#include <string>

#include "bench/Timing.h"
#include "core/FileUtil.h"
#include "net/FetchJob.h"
#include "platform/Files.h"
#include "tests/support/Archiver.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileChecks.h"
#include "tests/support/NetServer.h"
#include "tests/support/TempDir.h"

using namespace orv;

namespace bench {

namespace {

// VmHWM of this process in KiB.
long peakKb() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  long kb = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
  std::fclose(f);
  return kb;
}

// The result is false so that a caller can report and give up in one return statement.
bool fail(const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", formatTitle(Format::Fetch), what.c_str());
  return false;
}

// Each round takes the curl sample first, then the job's, both from one server. The first failure
// ends the run, and samples already printed stay in out.
bool measure(const Inputs& inputs, int rounds, std::FILE* out) {
  TempDir dir;
  const std::string server = dir.makeDir("server");
  FetchPlaces places{dir.makeDir("down"), dir.makeDir("up")};
  if (!platform::copyFile(inputs.input(Format::Fetch), server + "/packet.qwk"))
    return fail("cannot copy the packet");
  // Started once, before the rounds, so its start is part of no sample.
  std::unique_ptr<orvtest::NetServer> web = orvtest::NetServer::python(
      "ssjs", server, {"--keep", "--lifetime", "3600", "--requests", "100000"});
  if (!web) return fail("the loopback server did not start");
  const std::string url = "http://127.0.0.1:" + std::to_string(web->port()) + "/qwk.ssjs";
  // The entry comes from the text of a list line; entries[0] is used below, so exactly one must
  // come out.
  BbsFile list = parseBbsList("BENCH " + url + " johndoe insecure=yes\n", "bench", false);
  if (list.entries.size() != 1) return fail("the BBS line does not read");
  const std::string curl = orvtest::Archiver::findInPath("curl");
  std::fprintf(out, "info input_bytes %.0f\n",
               static_cast<double>(fileSize(inputs.input(Format::Fetch))));
  if (curl.empty()) std::fprintf(out, "info curl_missing 1\n");
  for (int r = 0; r < rounds; ++r) {
    // Without curl the rounds still run and give fetch samples alone.
    if (!curl.empty()) {
      const std::string target = dir.file("curl.qwk");
      orvtest::ChildOptions options;
      options.timeoutSeconds = 600;
      const double start = now();
      orvtest::ChildResult got =
          orvtest::runChild({curl, "-sS", "-o", target, "-u", "johndoe:secret", url}, options);
      const double seconds = now() - start;
      // The clock has stopped by now. Comparing sizes also catches a short download that curl
      // reports with status 0.
      if (got.status != 0 || fileSize(target) != fileSize(inputs.input(Format::Fetch)))
        return fail("curl did not fetch the packet: " + got.err);
      platform::removeFile(target);
      std::fprintf(out, "sample floor_curl %.6f\n", seconds);
    }
    const double start = now();
    // Making the job is timed too, as the start of curl is in its sample. The loop runs until step
    // returns false; only then is the outcome read.
    FetchJob job(list.entries[0], places, "johndoe", "secret");
    while (job.step(1000)) {
    }
    const double seconds = now() - start;
    if (job.outcome().kind != FetchOutcome::Kind::Received) return fail(job.outcome().error);
    // Removed after the clock has stopped, so that packets do not pile up in the download
    // directory over the rounds.
    platform::removeFile(joinPath(places.down, job.outcome().packet));
    std::fprintf(out, "sample fetch %.6f\n", seconds);
  }
  // The highest mark of this process over all rounds; curl is a process of its own and does not
  // count.
  std::fprintf(out, "info peak_kb %ld\n", peakKb());
  return true;
}

}  // namespace

int runFetchRounds(const Inputs& inputs, int rounds, std::FILE* out) {
  return measure(inputs, rounds, out) ? 0 : 1;
}

}  // namespace bench
