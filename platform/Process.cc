// Orvandel - platform/Process.cc
// POSIX implementation of the program runner.

#include "platform/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/Entries.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/Signals.h"

namespace orv {

namespace platform {

namespace {

// The regular files of dir (links not followed), in name order.
std::vector<std::string> regularFiles(const std::string& dir) {
  // opendir rejects an empty name, so the working directory has to be spelled out.
  const std::string where = dir.empty() ? std::string(".") : dir;
  std::vector<std::string> names;
  if (!listDirectory(where, &names)) return {};
  std::vector<std::string> files;
  for (const std::string& n : names)
    if (isRegularEntry(where + "/" + n)) files.push_back(n);
  std::sort(files.begin(), files.end());
  return files;
}

// Keeps a file name from being taken for an option: "-x.zip" becomes "./-x.zip", which is the same
// file. Options therefore belong in the command string, whose words do not pass through here.
std::string asOperand(const std::string& arg) {
  if (!arg.empty() && arg[0] == '-') return "./" + arg;
  return arg;
}

// A standard stream of the reader that a program writes into through a pipe.
struct OutputRelay {
  int stream;         // STDOUT_FILENO or STDERR_FILENO: where the bytes go
  bool both = false;  // standard error is the same file and writes into it too
  int source = -1;    // the reader's end of the pipe
  int sink = -1;      // the program's end
};

void closeRelays(std::vector<OutputRelay>& relays) {
  for (OutputRelay& r : relays) {
    if (r.source >= 0) ::close(r.source);
    if (r.sink >= 0) ::close(r.sink);
    r.source = r.sink = -1;
  }
}

// A limit on the size of the files a program writes bounds its standard
// output and error too when they are regular files (a log the reader's
// output goes to): once such a file is past the limit, the program would be
// ended at its first line. Each such stream gets a pipe, copied on to the
// file by the reader; none when no pipe can be made.
std::vector<OutputRelay> outputRelays() {
  struct stat out, err;
  const bool outFile = ::fstat(STDOUT_FILENO, &out) == 0 && S_ISREG(out.st_mode);
  const bool errFile = ::fstat(STDERR_FILENO, &err) == 0 && S_ISREG(err.st_mode);
  const bool same = outFile && errFile && out.st_dev == err.st_dev && out.st_ino == err.st_ino;
  std::vector<OutputRelay> relays;
  if (outFile) relays.push_back({STDOUT_FILENO, same});
  if (errFile && !same) relays.push_back({STDERR_FILENO});
  for (OutputRelay& r : relays) {
    int fds[2];
    if (::pipe(fds) != 0) {
      closeRelays(relays);
      return {};
    }
    r.source = fds[0];
    r.sink = fds[1];
    ::fcntl(r.source, F_SETFD, FD_CLOEXEC);
    ::fcntl(r.sink, F_SETFD, FD_CLOEXEC);
  }
  return relays;
}

// What cannot be written is dropped: the program goes on.
void writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    size -= static_cast<size_t>(n);
  }
}

// Copies what the program writes into the pipes on to their streams until
// every pipe is closed, the program has ended (a program it started may keep
// a pipe open) or the reader is asked to end.
void relayOutput(std::vector<OutputRelay>& relays, pid_t pid) {
  char buffer[4096];
  for (;;) {
    pollfd fds[2];  // a relay for each of the two streams at most
    OutputRelay* relayOf[2];
    nfds_t count = 0;
    for (OutputRelay& r : relays) {
      if (r.source < 0) continue;
      fds[count] = {r.source, POLLIN, 0};
      relayOf[count++] = &r;
    }
    if (count == 0 || terminationRequested()) return;
    int ready = ::poll(fds, count, 100);
    if (ready < 0 && errno != EINTR) return;
    if (ready == 0) {
      siginfo_t info;
      std::memset(&info, 0, sizeof info);
      int w = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
      if ((w == 0 && info.si_pid == pid) || (w < 0 && errno != EINTR)) return;
    }
    for (nfds_t i = 0; ready > 0 && i < count; ++i) {
      if (fds[i].revents == 0) continue;
      ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        writeAll(relayOf[i]->stream, buffer, static_cast<size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        ::close(relayOf[i]->source);
        relayOf[i]->source = -1;
      }
    }
  }
}

}  // namespace

CommandLine CommandLine::program(const std::string& command, std::vector<std::string> arguments,
                                 const std::string& directory) {
  CommandLine c;
  c.kind_ = Kind::Program;
  c.command_ = command;
  c.arguments_ = std::move(arguments);
  c.directory_ = directory;
  return c;
}

CommandLine CommandLine::editor(const std::string& editor, const std::string& path) {
  CommandLine c;
  c.kind_ = Kind::Editor;
  c.command_ = editor;
  c.arguments_.push_back(path);
  return c;
}

CommandLine CommandLine::filter(const std::string& command, const std::string& inputPath) {
  CommandLine c;
  c.kind_ = Kind::Filter;
  c.command_ = command;
  c.arguments_.push_back(inputPath);
  return c;
}

CommandLine CommandLine::shell() {
  CommandLine c;
  c.kind_ = Kind::Shell;
  std::optional<std::string> sh = environmentValue("SHELL");
  c.command_ = sh && !sh->empty() ? *sh : "/bin/sh";
  return c;
}

std::vector<std::string> CommandLine::argv() const {
  std::vector<std::string> out;
  switch (kind_) {
    case Kind::Program:
      out = splitWords(command_);
      if (out.empty()) return out;
      for (const std::string& arg : arguments_) {
        if (arg == "*.*") {
          for (const std::string& f : regularFiles(directory_)) out.push_back(asOperand(f));
        } else {
          out.push_back(asOperand(arg));
        }
      }
      break;
    case Kind::Editor:
      if (splitWords(command_).empty()) return out;
      out = {"/bin/sh", "-c", command_ + " \"$1\"", "orvandel"};
      out.insert(out.end(), arguments_.begin(), arguments_.end());
      break;
    case Kind::Shell: out.push_back(command_); break;
    case Kind::Filter:
      if (splitWords(command_).empty()) return out;
      out = {"/bin/sh", "-c", command_};
      break;
  }
  return out;
}

// Runs of blanks yield no empty words. Quotes are ordinary characters, so a program path
// containing a space comes apart.
std::vector<std::string> splitWords(const std::string& command) {
  std::vector<std::string> words;
  std::string word;
  for (char ch : command) {
    if (ch == ' ' || ch == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += ch;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

int runCommandLine(const CommandLine& command) {
  std::vector<std::string> args = command.argv();
  if (args.empty()) return RUN_NOT_STARTED;
  // Everything the child needs is prepared before fork: after it only
  // async-signal-safe calls are made.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const bool isProgram = command.kind() == CommandLine::Kind::Program;
  const std::string input =
      command.kind() == CommandLine::Kind::Filter && !command.arguments().empty()
          ? command.arguments().front()
          : std::string();
  const std::string directory = isProgram ? command.directory() : std::string();
  const bool searchPath = std::strchr(argv[0], '/') == nullptr;
  const long long fileSizeLimit = command.fileSizeLimit();
  const bool detached = terminationSignal() != 0 || ending();
  std::vector<OutputRelay> relays =
      fileSizeLimit > 0 && !detached ? outputRelays() : std::vector<OutputRelay>();

  struct sigaction ignore, oldInt, oldQuit;
  std::memset(&ignore, 0, sizeof ignore);
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGINT, &ignore, &oldInt);
  ::sigaction(SIGQUIT, &ignore, &oldQuit);

  pid_t pid = ::fork();
  if (pid == 0) {
    ::sigaction(SIGINT, &oldInt, nullptr);
    ::sigaction(SIGQUIT, &oldQuit, nullptr);
    if (!directory.empty() && ::chdir(directory.c_str()) != 0) ::_exit(RUN_EXEC_FAILED);
    if (fileSizeLimit > 0) {
      struct rlimit limit;
      limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(fileSizeLimit);
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(RUN_EXEC_FAILED);
    }
    for (const OutputRelay& r : relays) {
      if (::dup2(r.sink, r.stream) < 0) ::_exit(RUN_EXEC_FAILED);
      if (r.both && ::dup2(r.sink, STDERR_FILENO) < 0) ::_exit(RUN_EXEC_FAILED);
    }
    if (detached) {
      // The terminal may be gone: the program gets a session of its own, so
      // that the terminal's last hangup cannot end it on the way.
      ::setsid();
      ::signal(SIGHUP, SIG_IGN);
      int fd = ::open("/dev/null", O_RDWR);
      if (fd < 0) ::_exit(RUN_EXEC_FAILED);
      for (int target : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) ::dup2(fd, target);
      if (fd > STDERR_FILENO) ::close(fd);
    } else if (isProgram || !input.empty()) {
      int fd = ::open(input.empty() ? "/dev/null" : input.c_str(), O_RDONLY);
      if (fd < 0 || ::dup2(fd, STDIN_FILENO) < 0) ::_exit(RUN_EXEC_FAILED);
      if (fd != STDIN_FILENO) ::close(fd);
    }
    if (searchPath)
      ::execvp(argv[0], argv.data());
    else
      ::execv(argv[0], argv.data());
    ::_exit(RUN_EXEC_FAILED);
  }

  for (OutputRelay& r : relays) {
    ::close(r.sink);
    r.sink = -1;
  }
  int result = RUN_NOT_STARTED;
  if (pid > 0) {
    relayOutput(relays, pid);
    int status = 0;
    pid_t r;
    bool passedOn = false;
    for (;;) {
      if (!passedOn && terminationRequested()) {
        // The reader is asked to end: so is the program, at once.
        passedOn = true;
        ::kill(pid, SIGTERM);
        for (int waited = 0; waited < 50; ++waited) {
          r = ::waitpid(pid, &status, WNOHANG);
          if (r != 0) break;
          ::usleep(10000);
        }
        if (r == pid || (r < 0 && errno != EINTR)) break;
        ::kill(pid, SIGKILL);
      }
      r = ::waitpid(pid, &status, 0);
      if (r == pid || (r < 0 && errno != EINTR)) break;
    }
    if (r == pid) {
      if (WIFEXITED(status))
        result = WEXITSTATUS(status);
      else if (WIFSIGNALED(status))
        result = 128 + WTERMSIG(status);
    }
  }
  closeRelays(relays);
  ::sigaction(SIGINT, &oldInt, nullptr);
  ::sigaction(SIGQUIT, &oldQuit, nullptr);
  return result;
}

long currentProcessId() { return static_cast<long>(::getpid()); }

bool processExists(long pid) {
  if (pid <= 0) return true;  // nothing to tell: taken as alive
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

}  // namespace platform

}  // namespace orv
