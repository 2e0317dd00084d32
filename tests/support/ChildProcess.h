// Orvandel - tests/support/ChildProcess.h
// Runs a program as a child process with a given environment, directory and
// standard input, and collects what it writes and how it ended.

#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvtest {

struct ChildResult {
  int status = -1;        // exit status; 128 + n when signal n ended it; -1 not run
  bool timedOut = false;  // killed after the time limit
  std::string out;        // everything written to standard output
  std::string err;        // everything written to standard error
};

struct ChildOptions {
  // Variables to set (a value of none removes the variable); everything
  // else is inherited.
  std::map<std::string, std::optional<std::string>> env;
  std::string directory;             // working directory; empty: inherited
  std::optional<std::string> input;  // standard input; none: /dev/null
  int timeoutSeconds = 30;
  // When set, the child's address space limit (RLIMIT_AS) in bytes.
  std::optional<long long> addressSpaceLimit;
};

// Runs argv[0] (a path) with argv and waits for it to end.
ChildResult runChild(const std::vector<std::string>& argv, const ChildOptions& options);

// The path of a program built in the build directory (ORV_BINARY_DIR).
std::string builtProgram(const std::string& name);

// Runs the built orvdump with args on the home directory home (ORVND set to
// it, OVDRIVER removed).
ChildResult runOrvdump(const std::string& home, std::vector<std::string> args);

}  // namespace orvtest
