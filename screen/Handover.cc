// Orvandel - screen/Handover.cc
// curses is not ended around external programs (ending it would switch the
// terminal back to its normal screen): the terminal modes of the shell are
// put back and the keypad is switched to its normal mode, then everything is
// restored afterwards.

#include "screen/Handover.h"

#include <cstdio>
#include <curses.h>

namespace orv {

namespace {

// Sends a terminfo string capability when the terminal has it.
void send(const char* name) {
  char* value = tigetstr(name);
  if (value && value != reinterpret_cast<char*>(-1)) putp(value);
}

}  // namespace

void handOverTerminal(int row, int col) {
  def_prog_mode();
  send("sgr0");
  send("rmkx");
  char* move = tigetstr("cup");
  if (move && move != reinterpret_cast<char*>(-1)) putp(tiparm(move, row, col));
  std::fflush(stdout);
  reset_shell_mode();
}

void takeBackTerminal() {
  reset_prog_mode();
  send("smkx");
  std::fflush(stdout);
  clearok(curscr, TRUE);
  wrefresh(stdscr);
}

}  // namespace orv
