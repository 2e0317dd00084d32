// Orvandel - screen/Keys.h
// Key codes as Window::getKey delivers them: plain characters, the curses
// KEY_ codes (defined here with the curses values, so code outside the
// screen layer needs no curses header) and the program's own Alt codes.

#pragma once

namespace orv {

#ifndef KEY_DOWN
#define KEY_DOWN 0402
#define KEY_UP 0403
#define KEY_LEFT 0404
#define KEY_RIGHT 0405
#define KEY_HOME 0406
#define KEY_BACKSPACE 0407
#define KEY_F0 0410
#define KEY_F(n) (KEY_F0 + (n))
#define KEY_DC 0512
#define KEY_IC 0513
#define KEY_NPAGE 0522
#define KEY_PPAGE 0523
#define KEY_ENTER 0527
#define KEY_BTAB 0541
#define KEY_END 0550
#define KEY_RESIZE 0632
#endif

// The program's own key codes besides the characters and the curses codes.
enum class Key : int {
  CtrlH = 8,  // Ctrl-H (the Backspace key is KEY_BACKSPACE)
  Tab = 9,
  Enter = 10,   // Enter as curses gives it
  Return = 13,  // Enter as a raw carriage return
  Escape = 27,
  AltD = 547,  // Alt-D: interactive command interpreter
  AltQ = 548,  // Alt-Q: walk back to the service list
  AltX = 549,  // Alt-X: leave the program
  // A character outside ASCII, given apart by Window::getKey(char32_t*)
  // when the caller takes any character (a field that holds UTF-8).
  Character = 550,
  // A click, a double click or a turn of the wheel, given apart by
  // Window::getKeyOrMouse (with the Mouse option).
  Mouse = 551,
};

// The code of key as the key reads give it.
constexpr int keyCode(Key key) { return static_cast<int>(key); }

}  // namespace orv
