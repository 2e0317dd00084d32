// Orvandel - tests/support/Tmux.cc

#include "tests/support/Tmux.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/support/FileChecks.h"

namespace {

// Runs a program in a detached tmux session on a server of its own and drives it from outside.
// Keys, mouse reports and screen captures each go through tmux(), which starts one client process
// per command. The program's process id, exit status, error output and terminal modes come back
// through files that the script written by start() leaves in dir_. The program runs on its own
// time, so the waitFor methods poll until a state is reached or the timeout ends.
std::atomic<int> gCounter{0};

// A word for sh between single quotes.
std::string quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) {
    // Nothing can be escaped inside single quotes, so the word is closed, a quote added with a
    // backslash, and the word opened again: it's becomes 'it'\''s'.
    if (c == '\'')
      q += "'\\''";
    else
      q += c;
  }
  return q + "'";
}

}  // namespace

std::string Tmux::readerPath() { return ORV_BINARY_DIR "/orvandel"; }

Tmux::Tmux() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvtmux.XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data())) dir_ = buffer.data();
  tmpDir_ = dir_ + "/tmp";
  std::filesystem::create_directories(tmpDir_);
  // The process id keeps test processes apart, the counter the objects within one process.
  socket_ = "orv" + std::to_string(getpid()) + "-" + std::to_string(gCounter++);
  // remain-on-exit keeps the last screen readable after the program has ended; without the status
  // line the program gets the full height.
  std::ofstream(dir_ + "/tmux.conf") << "set -g default-terminal tmux-256color\n"
                                        "set -g remain-on-exit on\n"
                                        "set -g status off\n"
                                        "set -g history-limit 0\n";
}

Tmux::~Tmux() {
  if (running_) tmux({"kill-server"});
  if (dir_.empty()) return;
  // The program in the terminal may still be removing its own files below
  // the directory as it ends; a removal that meets a vanishing entry stops
  // early, so it is repeated until the directory is gone.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
    if (!std::filesystem::exists(dir_)) break;
    // With 100 attempts this gives up after about two seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Runs one tmux command and returns its standard output. When no pipe can be made, status is left
// untouched, so callers set it to -1 beforehand.
std::string Tmux::tmux(const std::vector<std::string>& args, int* status) const {
  int fds[2];
  if (pipe(fds) != 0) return "";
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    // Set in the child only, so the test's own environment stays as it is. TMUX_TMPDIR puts the
    // server's socket below dir_; LC_ALL would override LANG.
    setenv("TMUX_TMPDIR", dir_.c_str(), 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("TMUX");
    std::vector<std::string> full = {"tmux", "-L", socket_, "-f", dir_ + "/tmux.conf"};
    full.insert(full.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into full, which must not change from here on.
    for (auto& a : full) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp("tmux", argv.data());
    _exit(127);
  }
  // While the parent held this end open, the read loop would never see the end of the output.
  // Reading comes before waitpid because a child facing a full pipe would not exit.
  close(fds[1]);
  std::string out;
  char buf[4096];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int st = 0;
  waitpid(pid, &st, 0);
  if (status) *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return out;
}

bool Tmux::start(const TempHome& home, const std::vector<std::string>& command, int width,
                 int height, const Env& env) {
  std::ostringstream script;
  // Should the test process end without its destructor (killed, crashed),
  // the server goes too instead of keeping the terminal open for ever.
  const std::string socketPath = dir_ + "/tmux-" + std::to_string(getuid()) + "/" + socket_;
  // A background loop checks once a second whether the test process still exists.
  script << "( while kill -0 " << getpid() << " 2>/dev/null; do sleep 1; done; tmux -S "
         << quote(socketPath) << " kill-server ) </dev/null >/dev/null 2>&1 &\n";
  script << "unset LC_ALL LC_CTYPE LC_MESSAGES TMUX\n"
         << "export TERM=tmux-256color LANG=C.UTF-8 SHELL=/bin/sh\n"
         << "export ORVND=" << quote(home.path()) << " HOME=" << quote(home.path())
         << " TMPDIR=" << quote(tmpDir_) << "\n";
  // These follow the fixed exports, so an entry such as TERM overrides the value above. Only the
  // values are quoted, not the names.
  for (const auto& [name, value] : env) script << "export " << name << "=" << quote(value) << "\n";
  script << "cd " << quote(home.path()) << "\n";
  // The program's own process id, for signals sent to it alone.
  script << "sh -c 'echo $$ >\"$0\"; exec \"$@\"' " << quote(dir_ + "/pid") << " ";
  // The pid path is $0 of the inner sh and these words are its arguments. exec keeps the process
  // id, so the number written is the program's own.
  for (const auto& word : command) script << quote(word) << " ";
  // $? is saved before stty can change it. The move comes last, so once the status file exists it
  // is complete and the modes are recorded too.
  script << "2>" << quote(dir_ + "/stderr") << "\n"
         << "echo $? >" << quote(dir_ + "/status.tmp") << "\n"
         << "stty -a >" << quote(dir_ + "/stty") << " 2>&1\n"
         << "mv " << quote(dir_ + "/status.tmp") << " " << quote(dir_ + "/status") << "\n";
  std::ofstream(dir_ + "/run.sh") << script.str();
  int status = -1;
  tmux({"new-session", "-d", "-s", "main", "-x", std::to_string(width), "-y",
        std::to_string(height), "sh " + quote(dir_ + "/run.sh")},
       &status);
  // Success means that the session was made, not that the program has drawn anything yet; use
  // waitFor for that.
  running_ = status == 0;
  return running_;
}

bool Tmux::resize(int width, int height) const {
  int status = -1;
  tmux({"resize-window", "-t", "main", "-x", std::to_string(width), "-y", std::to_string(height)},
       &status);
  return status == 0;
}

bool Tmux::startReader(const TempHome& home, int width, int height, const Env& env) {
  return start(home, {readerPath()}, width, height, env);
}

bool Tmux::signal(int sig) const {
  const int pid = std::atoi(orvtest::readWhole(dir_ + "/pid").c_str());
  // A missing pid file reads as 0, and kill with 0 would signal the test's own process group.
  return pid > 0 && ::kill(pid, sig) == 0;
}

bool Tmux::waitForProgramGone(int timeoutMs) const {
  const int pid = std::atoi(orvtest::readWhole(dir_ + "/pid").c_str());
  if (pid <= 0) return false;
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    // Gone, or left as a zombie of the shell that the server took along.
    if (::kill(pid, 0) != 0) return true;
    std::string stat = orvtest::readWhole("/proc/" + std::to_string(pid) + "/stat");
    // The command name stands in parentheses and may itself hold a ")", so the last one counts. In
    // "12 (orvandel) Z 1" the state letter is two characters after it.
    size_t paren = stat.rfind(')');
    if (paren != std::string::npos && paren + 2 < stat.size() && stat[paren + 2] == 'Z')
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

// Takes the terminal away from under the running program. The files in dir_ stay readable until
// the object goes.
void Tmux::hangUp() {
  if (running_) tmux({"kill-server"});
  running_ = false;
}

void Tmux::sendKeys(std::initializer_list<std::string> keys) const {
  std::vector<std::string> args = {"send-keys", "-t", "main"};
  args.insert(args.end(), keys.begin(), keys.end());
  tmux(args);
}

// With -l the text is sent letter by letter: "Enter" is five letters here but a key press in
// sendKeys.
void Tmux::type(const std::string& text) const { tmux({"send-keys", "-t", "main", "-l", text}); }

std::string Tmux::screen() const { return tmux({"capture-pane", "-p", "-t", "main"}); }

std::string Tmux::screenWithColors() const {
  return tmux({"capture-pane", "-p", "-e", "-t", "main"});
}

bool Tmux::bellRang() const {
  // A bell in a session nobody is attached to marks its window.
  return tmux({"display-message", "-p", "-t", "main", "#{window_bell_flag}"}).rfind("1", 0) == 0;
}

std::vector<std::string> Tmux::screenLines() const {
  std::vector<std::string> lines;
  std::istringstream in(screen());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Looks at least once, even with a timeout of 0. Rows are separated by newlines, so a text that
// wraps onto the next row is not found.
bool Tmux::waitFor(const std::string& text, int timeoutMs) const {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    if (screen().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

// A text that has not been drawn yet counts as gone, so wait for it to appear first.
bool Tmux::waitForGone(const std::string& text, int timeoutMs) const {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    if (screen().find(text) == std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

// Gives "x,y,flag" counted from 0, the flag being 1 for a visible cursor: "10,5,1".
std::string Tmux::cursor() const {
  std::string where =
      tmux({"display-message", "-p", "-t", "main", "#{cursor_x},#{cursor_y},#{cursor_flag}"});
  while (!where.empty() && where.back() == '\n') where.pop_back();
  return where;
}

bool Tmux::waitForCursor(const std::string& where, int timeoutMs) const {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    // The whole string is compared, so where must include the flag.
    if (cursor() == where) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

std::string Tmux::textAtCursor() const {
  int x = 0, y = 0;
  if (std::sscanf(cursor().c_str(), "%d,%d", &x, &y) != 2) return "";
  const std::vector<std::string> lines = screenLines();
  if (y < 0 || y >= static_cast<int>(lines.size())) return "";
  // Columns are characters: skip x of them (UTF-8 continuation bytes
  // belong to the character before them).
  const std::string& line = lines[static_cast<size_t>(y)];
  size_t at = 0;
  for (int column = 0; at < line.size(); ++at) {
    // For column 1 of "é=x" the two bytes of "é" count once and the result is "=x". A cursor
    // beyond the end of the line gives "".
    if ((static_cast<unsigned char>(line[at]) & 0xC0) == 0x80) continue;
    if (column++ == x) break;
  }
  return line.substr(at);
}

namespace {

// The bytes of one X10 mouse report, as hexadecimal words for send-keys -H.
std::vector<std::string> mouseReport(int button, int x, int y) {
  std::vector<std::string> bytes;
  // The protocol adds 32 to each value and counts positions from 1, hence 33. A press at x 10, y 5
  // gives 1b 5b 4d 20 2b 26. Each position is a single byte, so 222 is the highest that fits.
  for (int b : {0x1B, int{'['}, int{'M'}, 32 + button, 33 + x, 33 + y}) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02x", b & 0xFF);
    bytes.push_back(hex);
  }
  return bytes;
}

}  // namespace

void Tmux::click(int x, int y) const {
  std::vector<std::string> args = {"send-keys", "-t", "main", "-H"};
  for (int button : {0, 3})  // pressed, released
    for (const std::string& b : mouseReport(button, x, y)) args.push_back(b);
  tmux(args);
}

void Tmux::doubleClick(int x, int y) const {
  std::vector<std::string> args = {"send-keys", "-t", "main", "-H"};
  // All four reports go in one command, so no client start delays the second click.
  for (int button : {0, 3, 0, 3})
    for (const std::string& b : mouseReport(button, x, y)) args.push_back(b);
  tmux(args);
}

void Tmux::wheel(bool up, int x, int y) const {
  std::vector<std::string> args = {"send-keys", "-t", "main", "-H"};
  // 64 and 65 are the wheel buttons, which have no release report.
  for (const std::string& b : mouseReport(up ? 64 : 65, x, y)) args.push_back(b);
  tmux(args);
}

bool Tmux::mouseTaken() const {
  // tmux sets this flag while the program has mouse reporting switched on.
  return tmux({"display-message", "-p", "-t", "main", "#{mouse_any_flag}"}) == "1\n";
}

bool Tmux::waitForExit(int timeoutMs) const {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    if (exitStatus() >= 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

// Gives -1 until the script has moved the status file into place. A program ended by a signal
// shows as the shell reports it, 128 plus the number: 143 for SIGTERM.
int Tmux::exitStatus() const {
  std::string s = orvtest::readWhole(dir_ + "/status");
  if (s.empty()) return -1;
  return std::atoi(s.c_str());
}

std::string Tmux::errorOutput() const { return orvtest::readWhole(dir_ + "/stderr"); }

// Recorded after the program ended, so it shows the state in which the program left the terminal.
std::string Tmux::terminalModes() const { return orvtest::readWhole(dir_ + "/stty"); }
