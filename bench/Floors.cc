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

// The -o matters for the timing: without it unzip would ask before it overwrites a file, and the
// wait would be measured. Any status but 0 gives -1, the value the other timings here use for
// failure as well.
double timeUnzip(const std::string& packet, const std::string& dir) {
  double start = now();
  int status = runCommand(platform::CommandLine::program("unzip -j -o -qq", {packet}, dir),
                          consoleTerminal());
  double took = now() - start;
  return status == 0 ? took : -1;
}

std::string muttProgram() { return orvtest::Archiver::findInPath("mutt"); }

// mutt needs a terminal, so script runs it in one and passes on what it draws. That output is the
// proof that the index appeared: a status of 0 alone is not enough.
double timeMutt(const std::string& mutt, const std::string& mailbox, const std::string& dir) {
  const std::string script = orvtest::Archiver::findInPath("script");
  // Checked before the muttrc is written, so a missing program leaves nothing in dir.
  if (mutt.empty() || script.empty()) return -1;
  const std::string rc = dir + "/muttrc";
  std::FILE* f = std::fopen(rc.c_str(), "w");
  if (!f) return -1;
  // The spool file named here lies in dir, so the mailbox timed is the one given with -f. With
  // quit=yes mutt leaves without a question, which nobody would answer.
  std::fprintf(f, "set folder=%s\nset spoolfile=%s/none\nset read_only=yes\nset quit=yes\n",
               dir.c_str(), dir.c_str());
  std::fclose(f);
  // The index is drawn before the pushed key leaves it again.
  const std::string command =
      "'" + mutt + "' -n -R -F '" + rc + "' -f '" + mailbox + "' -e 'push <exit>'";
  orvtest::ChildOptions options;
  // Together with -n and -F this keeps the settings of the user and of the system out of the
  // measurement.
  options.env["HOME"] = dir;
  options.env["TERM"] = std::string("xterm");
  options.env["MAIL"] = std::nullopt;
  options.directory = dir;
  options.timeoutSeconds = 600;
  double start = now();
  // script hands the command to a shell as one string, hence the quotes round the paths in it.
  // /dev/null takes the typescript; the copy in r.out is the one searched.
  orvtest::ChildResult r = orvtest::runChild({script, "-q", "-c", command, "/dev/null"}, options);
  double took = now() - start;
  // Its status line names the mailbox with the number of letters.
  if (r.status != 0 || r.out.find("Msgs:") == std::string::npos) return -1;
  return took;
}

std::string alpineProgram() { return orvtest::Archiver::findInPath("alpine"); }

// Works as timeMutt does, but leaves the program by a typed key, since the key is given as input
// and not on the command line.
double timeAlpine(const std::string& alpine, const std::string& mailbox, const std::string& dir) {
  const std::string script = orvtest::Archiver::findInPath("script");
  if (alpine.empty() || script.empty()) return -1;
  // Its folder directory made beforehand and a pinerc that has seen this
  // version: no message or greeting stands between the start and the index.
  const std::string mailDir = dir + "/mail";
  // remove takes away a file or an empty directory of that name; a directory with something in it
  // stays, and mkdir -p accepts it.
  std::remove(mailDir.c_str());
  std::string mkdirCommand = "mkdir -p '" + mailDir + "'";
  if (std::system(mkdirCommand.c_str()) != 0) return -1;
  const std::string rc = dir + "/pinerc";
  std::FILE* f = std::fopen(rc.c_str(), "w");
  if (!f) return -1;
  // quit-without-confirm lets the single "q" below end the program; a question would wait for a
  // second key.
  std::fprintf(f,
               "last-time-prune-questioned=127.1\nlast-version-used=6.26\n"
               "feature-list=quit-without-confirm\nuser-domain=example.org\n"
               "personal-name=John Doe\n");
  std::fclose(f);
  // The "q" waits in the terminal until the index is drawn.
  const std::string command = "'" + alpine + "' -o -i -p '" + rc + "' -f '" + mailbox + "'";
  orvtest::ChildOptions options;
  options.env["HOME"] = dir;
  options.env["TERM"] = std::string("xterm");
  options.env["MAIL"] = std::nullopt;
  options.directory = dir;
  options.input = std::string("q");
  options.timeoutSeconds = 600;
  double start = now();
  orvtest::ChildResult r = orvtest::runChild({script, "-q", "-c", command, "/dev/null"}, options);
  double took = now() - start;
  // Its status line says the folder was opened with its letters.
  if (r.status != 0 || r.out.find("opened with") == std::string::npos) return -1;
  return took;
}

double timeGrep(const std::string& word, const std::string& path) {
  const std::string grep = orvtest::Archiver::findInPath("grep");
  if (grep.empty()) return -1;
  orvtest::ChildOptions options;
  options.timeoutSeconds = 600;
  double start = now();
  orvtest::ChildResult r = orvtest::runChild({grep, "-c", "-i", word, path}, options);
  double took = now() - start;
  // grep ends with 1 when no line matches, which is still a full read of the file; 2 and above are
  // errors.
  return r.status == 0 || r.status == 1 ? took : -1;
}

double timeInflate(const std::string& packet) {
  const std::string bsdtar = orvtest::Archiver::findInPath("bsdtar");
  if (bsdtar.empty()) return -1;
  orvtest::ChildOptions options;
  options.timeoutSeconds = 600;
  double start = now();
  // The shell is there for the redirection. The arguments after the script become $0 and $1, so
  // the paths never pass through the shell's parsing. The start of the shell is in the time.
  orvtest::ChildResult r = orvtest::runChild(
      {"/bin/sh", "-c", "\"$0\" -xOf \"$1\" > /dev/null", bsdtar, packet}, options);
  double took = now() - start;
  return r.status == 0 ? took : -1;
}

double timeLineRead(const std::string& path, char lineEnd, long* lines) {
  // Taken before the file is opened, so opening it counts as part of the read.
  double start = now();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return -1;
  // A null pointer and a capacity of 0 let getdelim allocate the buffer; it grows it as needed and
  // uses it again for the next line. It belongs to this function and is freed once after the loop.
  char* line = nullptr;
  size_t capacity = 0;
  long n = 0;
  unsigned sum = 0;  // keeps the read from being optimised away
  ssize_t got;
  // The cast keeps a line end above 127 positive: the char 0xE3 must reach getdelim as 227, not as
  // -29. A last line without a line end counts too, so "a\nb" read by '\n' gives 2.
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
