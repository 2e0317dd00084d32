// Orvandel - platform/Process.h
// Running external programs: archivers as an argument vector without a
// shell, the user's editor through sh, and the interactive shell. Each runs
// to completion; the reader waits for it.

#pragma once

#include <string>
#include <vector>

namespace orv {

namespace platform {

// One external program to run.
class CommandLine {
 public:
  enum class Kind {
    Program,  // words of an option, then the arguments; no shell involved
    Editor,   // sh -c '<editor> "$1"' orvandel <file>
    Shell,    // the user's interactive shell
    Filter,   // sh -c '<command>' with a file on its standard input
  };

  // An archiver (or any program) command: command is split into words at
  // blanks, the first word is the program (searched in PATH), the others and
  // then arguments follow as separate arguments. An argument "*.*" stands for
  // the regular files of directory, in name order. The program runs in
  // directory (the current one when empty) with standard input from
  // /dev/null.
  static CommandLine program(const std::string& command, std::vector<std::string> arguments,
                             const std::string& directory = std::string());
  // The editor option, interpreted by sh, with path as its one argument; the
  // path is passed as data and never parsed.
  static CommandLine editor(const std::string& editor, const std::string& path);
  // SHELL, else /bin/sh, run interactively.
  static CommandLine shell();
  // A command the user typed, interpreted by sh as it stands, with the file
  // at inputPath on its standard input (the file's name is never part of
  // the command).
  static CommandLine filter(const std::string& command, const std::string& inputPath);

  // No file the program writes may grow past bytes (the program is ended
  // when one tries); 0, the default, sets no limit. A standard output or
  // error that is a regular file is not bound: the program writes into it
  // through the reader.
  void limitFileSize(long long bytes) { fileSizeLimit_ = bytes; }
  long long fileSizeLimit() const { return fileSizeLimit_; }

  Kind kind() const { return kind_; }
  const std::string& command() const { return command_; }
  const std::vector<std::string>& arguments() const { return arguments_; }
  const std::string& directory() const { return directory_; }

  // The argument vector that is executed (for Program: with "*.*" expanded
  // and every argument that begins with "-" written as "./-..." so that a
  // file name can never be taken for an option). Empty when there is nothing
  // to run.
  std::vector<std::string> argv() const;

 private:
  Kind kind_ = Kind::Program;
  std::string command_;
  std::vector<std::string> arguments_;
  std::string directory_;
  long long fileSizeLimit_ = 0;
};

// Results of runCommandLine besides the program's own exit status.
enum : int {
  RUN_NOT_STARTED = -1,  // nothing to run, or no process could be made
  RUN_EXEC_FAILED = 127  // the program could not be found or executed
};

// Runs the command and waits for it. The result is the program's exit status,
// 128 + the signal number when a signal ended it, or one of the codes above.
// While it runs, the reader ignores the interrupt and quit keys (the program
// gets them). A hangup or a request to terminate (terminationRequested) that
// reaches the reader meanwhile is passed on: the program gets SIGTERM, and
// SIGKILL when it has not ended half a second later, so the reader can end
// at once. A program started after such a signal, or once the program is
// ending (holdTermination), has /dev/null for its
// standard streams and a session of its own (it ignores hangups), since the
// terminal may be gone.
int runCommandLine(const CommandLine& command);

// The words of command, split at blanks and tabs.
std::vector<std::string> splitWords(const std::string& command);

// The process id of this program.
long currentProcessId();
// False when no process of that id exists any more (a process of another
// user counts as existing).
bool processExists(long pid);

}  // namespace platform

}  // namespace orv
