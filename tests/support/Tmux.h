// Orvandel - tests/support/Tmux.h
// Drives a program in a real terminal: a detached tmux session on a private
// server, keys sent with send-keys, the screen read with capture-pane.
//
//   TempHome home;
//   home.writeRc("");
//   Tmux tmux;
//   ASSERT_TRUE(tmux.startReader(home));
//   ASSERT_TRUE(tmux.waitFor("Services available"));
//   tmux.sendKeys({"q"});
//   ASSERT_TRUE(tmux.waitFor("Do you really want to quit Orvandel?"));
//   tmux.sendKeys({"Enter"});
//   ASSERT_TRUE(tmux.waitForExit());
//   EXPECT_EQ(tmux.exitStatus(), 0);
//
// Keys sent by separate sendKeys calls can reach the program in one read; an
// Escape followed at once by d, q or x then counts as Alt. Wait for the
// screen to answer an Escape before sending such a letter.

#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TempHome.h"

class Tmux {
 public:
  Tmux();   // a private server (its socket lives in a temporary directory)
  ~Tmux();  // kills the server and removes the directory
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  using Env = std::vector<std::pair<std::string, std::string>>;

  // Runs command in a width x height terminal with TERM=tmux-256color,
  // LANG=C.UTF-8, ORVND and HOME set to home, TMPDIR to a private directory
  // and the variables of env. Its standard error goes to a file
  // (errorOutput). False when the session could not be started.
  bool start(const TempHome& home, const std::vector<std::string>& command, int width = 80,
             int height = 24, const Env& env = {});
  // start() with the reader (build/orvandel).
  bool startReader(const TempHome& home, int width = 80, int height = 24, const Env& env = {});

  // Gives the terminal a new size, as a user dragging the window would; the
  // program gets SIGWINCH. False when tmux refused.
  bool resize(int width, int height) const;

  // Keys by their tmux names ("q", "Enter", "Escape", "Down", "M-x", "C-h", "BSpace", "F1").
  void sendKeys(std::initializer_list<std::string> keys) const;
  // Text typed literally.
  void type(const std::string& text) const;

  std::string screen() const;            // the visible lines, as text
  std::string screenWithColors() const;  // the same with the SGR sequences
  std::vector<std::string> screenLines() const;
  // True when the program has rung the terminal's bell since it started.
  bool bellRang() const;
  // Polls the screen until it contains (or no longer contains) text.
  bool waitFor(const std::string& text, int timeoutMs = 5000) const;
  bool waitForGone(const std::string& text, int timeoutMs = 5000) const;

  // The terminal's cursor as tmux tells it: "x,y,1" where it is shown at
  // column x of row y, "x,y,0" while it is hidden.
  std::string cursor() const;
  // Polls until cursor() is where.
  bool waitForCursor(const std::string& where, int timeoutMs = 5000) const;
  // What the screen shows from the cursor to the end of its row.
  std::string textAtCursor() const;

  // The mouse as the terminal reports it to a program that asked for it
  // (the X10 encoding of xterm, which tmux-256color names): the first
  // button pressed and released at column x of row y, twice for a double
  // click; the wheel turned up or down there.
  void click(int x, int y) const;
  void doubleClick(int x, int y) const;
  void wheel(bool up, int x, int y) const;
  // True while the program has asked the terminal for the mouse.
  bool mouseTaken() const;

  // Closes the terminal under the program, as a user closing the window
  // would: the server ends and the program gets SIGHUP.
  void hangUp();
  // Sends sig to the program alone (not to its terminal or its shell), as
  // kill(1) would; false when it is not running.
  bool signal(int sig) const;
  // Waits until the program's process has ended (also after hangUp, when
  // no exit status is written).
  bool waitForProgramGone(int timeoutMs = 5000) const;

  // Waits until the program has ended; exitStatus is -1 while it runs.
  bool waitForExit(int timeoutMs = 5000) const;
  int exitStatus() const;
  std::string errorOutput() const;  // what the program wrote on standard error
  // `stty -a` of the terminal, taken right after the program ended.
  std::string terminalModes() const;
  // The private directory TMPDIR points at (work directories are made here).
  const std::string& tempDir() const { return tmpDir_; }

  static std::string readerPath();

 private:
  std::string tmux(const std::vector<std::string>& args, int* status = nullptr) const;
  std::string dir_;     // socket, wrapper and result files
  std::string tmpDir_;  // TMPDIR of the program
  std::string socket_;
  bool running_ = false;
};
