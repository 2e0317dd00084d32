// Orvandel - screen/Screen.h
// The one curses terminal: start and end, colour pairs, staged output, the
// hand-over to external programs, and the conversion of colour values into
// attributes (with the selection bar of the lists).

#pragma once

#include <cstdint>
#include <cstdio>

#include "screen/Attr.h"

namespace orv {

class Screen {
 public:
  // Starts curses on the controlling terminal in the user's locale: raw
  // input, no echo, no newline translation, colour pairs as initColorPairs
  // gives them. background is the raw colour value of MainBackground,
  // transparency the Transparency option; consoleLatin1 shows the program's
  // bytes as Latin-1 instead of code page 437 on a UTF-8 terminal.
  Screen(bool transparency, std::uint32_t background, bool consoleLatin1 = false);
  // The same on a terminal of the given type that writes to out and reads
  // from in (tests draw on a terminal nobody looks at).
  Screen(bool transparency, std::uint32_t background, bool consoleLatin1, const char* terminalType,
         std::FILE* out, std::FILE* in);
  // clearScreen, then ends curses: the terminal is back in the state it was
  // in before (echo, line mode).
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // False when curses could not be started (no usable terminal); nothing
  // else may be called then.
  bool started() const { return started_; }

  // Defines pairs 1-63: pair f*8+b is foreground f on background b (colour
  // numbers of screen/Attr.h); pair 63 is black on black. With transparency
  // the pairs whose background is that of the background value use the
  // terminal's own background, except pair 63.
  static void initColorPairs(bool transparency, std::uint32_t background);
  // Defines one pair with colour numbers; -1 is the terminal's default.
  static void definePair(int pair, int foreground, int background);
  // Defines pair 1-63 again as initColorPairs did at start (screens that
  // redefine pairs for a while put them back with it).
  static void restorePair(int pair);
  // The colour numbers of a pair as defined now (-1: the terminal's
  // default); false for a pair outside 1-63.
  static bool pairColors(int pair, int& foreground, int& background);

  void clearScreen();  // the terminal shows a blank screen
  void update();       // sends every staged window to the terminal
  void repaint();      // the next update redraws the whole terminal
  void beep();
  // The terminal's bell, at once.
  static void bell();
  // The terminal reports clicks, double clicks and the wheel to the key
  // reads that take them (Window::getKeyOrMouse); its own text selection
  // then needs Shift. Until it is called the terminal keeps the mouse to
  // itself.
  void enableMouse();
  // Moves the terminal cursor to row/col on the blank standard screen.
  void placeCursor(int row, int col);
  // Hands the terminal back to the console before an external program; the
  // terminal keeps showing the screen, with the cursor where placeCursor
  // put it.
  void suspend();
  // Takes it back afterwards; the next update repaints everything.
  void resume();

  // The curses attribute of a colour value.
  static Attr attributeOf(std::uint32_t value);
  // mode 0: attribute unchanged; mode ATTR_STANDOUT: the selection-bar
  // attribute of a list line drawn in attribute.
  static Attr highlight(Attr attribute, Attr mode);

  // The terminal size (curses LINES and COLS).
  static int lines();
  static int cols();
  // The descriptor the terminal's keys are read from (-1 before start).
  static int inputDescriptor();
  // True when the locale is UTF-8 and bytes are shown as Unicode glyphs.
  static bool unicode();
  // True when bytes are shown as Latin-1 instead of code page 437.
  static bool consoleLatin1();
  // What the terminal shows at row/col (as Window::cellAt; tests and the
  // drop shadow read the screen back with it).
  static Cell cellAt(int row, int col);

 private:
  void start(bool transparency, std::uint32_t background, bool consoleLatin1,
             const char* terminalType, std::FILE* out, std::FILE* in);
  bool started_ = false;
  int cursorRow_ = 0;  // where placeCursor put the cursor last
  int cursorCol_ = 0;
  std::FILE* out_ = nullptr;  // the terminal's output stream, when opened here
  std::FILE* in_ = nullptr;
};

}  // namespace orv
