// Orvandel - tests/support/ChildProcess.cc

#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace orvtest {

// Forks a child whose output streams, and input when some is given, are pipes, and turns what
// comes back into a ChildResult. runOrvdump only prepares the program path and the environment;
// runChild does the process work. After the fork the child's branch ends in execv or _exit and
// never gets back to the caller, while the parent feeds input and drains both outputs in one poll
// loop, then reaps the child for its status.
std::string builtProgram(const std::string& name) {
  return std::string(ORV_BINARY_DIR) + "/" + name;
}

ChildResult runChild(const std::vector<std::string>& argv, const ChildOptions& options) {
  ChildResult result;
  int in[2], out[2], err[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) return result;
  // execv takes pointers to writable characters, so cargs points into this copy; args must stay
  // unchanged until the exec.
  std::vector<std::string> args = argv;
  std::vector<char*> cargs;
  for (std::string& a : args) cargs.push_back(a.data());
  cargs.push_back(nullptr);

  pid_t pid = ::fork();
  if (pid == 0) {
    for (const auto& [name, value] : options.env) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
    // Status 126 means the directory or the memory limit could not be set up, 127 that the exec
    // itself failed.
    if (!options.directory.empty() && ::chdir(options.directory.c_str()) != 0) ::_exit(126);
    if (options.addressSpaceLimit) {
      struct rlimit limit;
      limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(*options.addressSpaceLimit);
      if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
    }
    if (options.input) {
      ::dup2(in[0], 0);
    } else {
      int null = ::open("/dev/null", O_RDONLY);
      ::dup2(null, 0);
    }
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    // The copies on 0, 1 and 2 stay open. A child that kept in[1] would hold its own input open
    // and never read end of file.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
    ::execv(cargs[0], cargs.data());
    // Say why, so that a test failing here shows the cause.
    const char* why = std::strerror(errno);
    (void)!::write(2, "exec failed: ", 13);
    (void)!::write(2, why, std::strlen(why));
    (void)!::write(2, "\n", 1);
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  if (pid < 0) {
    ::close(in[1]);
    ::close(out[0]);
    ::close(err[0]);
    return result;
  }

  // Standard input is written as the child reads it, so that a large input
  // cannot block the writer while the child waits for us to read its output.
  std::string pending = options.input.value_or("");
  int inFd = in[1];
  if (pending.empty()) {
    ::close(inFd);
    inFd = -1;
  } else {
    ::fcntl(inFd, F_SETFL, O_NONBLOCK);
  }
  ::signal(SIGPIPE, SIG_IGN);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
  int outFd = out[0], errFd = err[0];
  // Only the outputs keep the loop going, since a child may end without reading all its input. A
  // descriptor of -1 marks a closed stream and is left out of the poll.
  while (outFd >= 0 || errFd >= 0) {
    struct pollfd fds[3];
    int n = 0;
    if (outFd >= 0) fds[n++] = {outFd, POLLIN, 0};
    if (errFd >= 0) fds[n++] = {errFd, POLLIN, 0};
    if (inFd >= 0) fds[n++] = {inFd, POLLOUT, 0};
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      ::kill(pid, SIGKILL);
      result.timedOut = true;
      break;
    }
    int r = ::poll(fds, n, static_cast<int>(left.count()));
    if (r < 0 && errno != EINTR) break;
    // After a timeout (0) or an interrupted poll (-1) nothing is read, and the next round checks
    // the deadline again.
    for (int i = 0; i < n && r > 0; ++i) {
      if (!fds[i].revents) continue;
      if (fds[i].fd == inFd) {
        ssize_t w = ::write(inFd, pending.data(), pending.size());
        if (w > 0) pending.erase(0, static_cast<size_t>(w));
        // A failed write, such as EPIPE once the child has closed its input, drops the rest;
        // SIGPIPE is ignored so that this arrives as an error.
        if (w < 0 || pending.empty()) {
          ::close(inFd);
          inFd = -1;
        }
        continue;
      }
      char buf[4096];
      ssize_t got = ::read(fds[i].fd, buf, sizeof buf);
      std::string& sink = fds[i].fd == outFd ? result.out : result.err;
      if (got > 0) {
        sink.append(buf, static_cast<size_t>(got));
      } else {
        ::close(fds[i].fd);
        (fds[i].fd == outFd ? outFd : errFd) = -1;
      }
    }
  }
  for (int fd : {inFd, outFd, errFd})
    if (fd >= 0) ::close(fd);
  int status = 0;
  // A signal can interrupt the wait before the child is reaped, so it is repeated.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // An exit code of 3 gives 3; a child ended by SIGKILL (9) gives 137.
  if (WIFEXITED(status))
    result.status = WEXITSTATUS(status);
  else if (WIFSIGNALED(status))
    result.status = 128 + WTERMSIG(status);
  return result;
}

ChildResult runOrvdump(const std::string& home, std::vector<std::string> args) {
  args.insert(args.begin(), builtProgram("orvdump"));
  ChildOptions options;
  options.env["ORVND"] = home;
  options.env["OVDRIVER"] = std::nullopt;
  return runChild(args, options);
}

}  // namespace orvtest
