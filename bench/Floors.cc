// Orvandel - bench/Floors.cc

#include "bench/Floors.h"

#include <cstdio>
#include <cstdlib>

#include "bench/Timing.h"
#include "config/RunCommand.h"
#include "platform/Process.h"
#include "tests/support/Archiver.h"
#include "tests/support/ChildProcess.h"

using namespace orv;

namespace bench {

double timeUnzip(const std::string& packet, const std::string& dir) {
  double start = now();
  int status = runCommand(platform::CommandLine::program("unzip -j -o -qq", {packet}, dir),
                          consoleTerminal());
  double took = now() - start;
  return status == 0 ? took : -1;
}

std::string muttProgram() { return orvtest::Archiver::findInPath("mutt"); }

double timeMutt(const std::string& mutt, const std::string& mailbox, const std::string& dir) {
  const std::string script = orvtest::Archiver::findInPath("script");
  if (mutt.empty() || script.empty()) return -1;
  const std::string rc = dir + "/muttrc";
  std::FILE* f = std::fopen(rc.c_str(), "w");
  if (!f) return -1;
  std::fprintf(f, "set folder=%s\nset spoolfile=%s/none\nset read_only=yes\nset quit=yes\n",
               dir.c_str(), dir.c_str());
  std::fclose(f);
  // The index is drawn before the pushed key leaves it again.
  const std::string command =
      "'" + mutt + "' -n -R -F '" + rc + "' -f '" + mailbox + "' -e 'push <exit>'";
  orvtest::ChildOptions options;
  options.env["HOME"] = dir;
  options.env["TERM"] = std::string("xterm");
  options.env["MAIL"] = std::nullopt;
  options.directory = dir;
  options.timeoutSeconds = 600;
  double start = now();
  orvtest::ChildResult r = orvtest::runChild({script, "-q", "-c", command, "/dev/null"}, options);
  double took = now() - start;
  // Its status line names the mailbox with the number of letters.
  if (r.status != 0 || r.out.find("Msgs:") == std::string::npos) return -1;
  return took;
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
