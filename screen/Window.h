// Orvandel - screen/Window.h
// A rectangle of the screen (one curses window). Positions are window
// relative, (row, column) from 0; drawing outside the window is ignored.

#pragma once

#include <string>
#include <vector>

#include "screen/Attr.h"

struct _win_st;

namespace orv {

class ResizeListener;
class TerminalHandover;
struct MouseEvent;

class Window {
 public:
  // A window of lines x cols at top/left (0 lines or 0 cols: up to the
  // bottom or right edge of the screen), filled with the cell color, with
  // keypad decoding on and the cursor hidden.
  Window(int lines, int cols, int top, int left, Cell color);
  // Deletes the curses window; the terminal keeps showing it until
  // something is drawn over it.
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Fills the whole window with the cell color (a blank when it carries no
  // character) and makes its attribute the drawing attribute.
  void fill(Cell color);
  void setColor(Attr attribute);
  // One cell (a character with its own attributes, combined with the
  // drawing attribute) at row/col.
  void putCell(int row, int col, Cell cell);
  // One 8-bit character in the drawing attribute.
  void putChar(int row, int col, int ch);
  // Up to count stored cells from col on, stopping at a zero cell or the
  // right edge; the cursor does not move.
  void putCells(int row, int col, const Cell* cells, int count);
  // text as 8-bit codes (control codes as glyphs): at most maxLength
  // characters (-1: all), never past the right edge (one column less when
  // a border was drawn).
  void putString(int row, int col, const char* text, int maxLength = -1);
  void putString(int row, int col, const std::string& text, int maxLength = -1) {
    putString(row, col, text.c_str(), maxLength);
  }
  // UTF-8 text laid out by display width in the drawing attribute, from col
  // on: at most maxColumns columns (-1: all), never past the right edge (one
  // column less when a border was drawn). On a terminal that shows Unicode
  // each character is itself: wide characters take two columns (one that
  // would cross the limit is left out whole), combining marks stand on
  // their character, control codes show as their code page 437 glyphs and
  // a byte that is not UTF-8 as U+FFFD. Elsewhere the text is shown in the
  // console's byte set, '?' for what it lacks. Returns the columns written.
  int putUtf8(int row, int col, const std::string& text, int maxColumns = -1);
  // Blanks in the drawing attribute from col to the right edge (one column
  // less when bordered).
  void clearToEnd(int row, int col);
  void moveCursor(int row, int col);
  // A horizontal line of length characters from column 1 of row.
  void drawSeparator(int row, int length);
  // A single-line border along the window edge in the drawing attribute.
  void drawBorder();
  // The border in borderColor with an optional title set into the top edge
  // between two T-pieces, in titleColor; with utf8 the title is UTF-8
  // (putUtf8) and the T-pieces go by its display width.
  void drawFrame(Attr borderColor, const char* title, Attr titleColor, bool utf8 = false);

  virtual void stage();    // marks the window for the next Screen::update
  virtual void refresh();  // brings the window to the terminal at once
  virtual void redraw();   // marks every line changed, then stage

  // Scrolls the contents n lines (positive: up); freed lines are blank.
  void scroll(int n);
  // The terminal cursor follows this window: shape 1 normal, 2 block.
  void showCursor(int shape);
  void hideCursor();

  // Where the terminal cursor rests while a key is read, for screen readers
  // and braille displays, which follow it: with on, every key read shows the
  // cursor at the newest mark (markCursor) of a window that still exists,
  // unless the window that reads shows a cursor of its own (an input
  // field). Off (the default), the cursor stays hidden as it always was.
  static void setCursorAtMarks(bool on);
  static bool cursorAtMarks();
  // Marks row/col of this window as where the cursor rests from the next
  // key read on (the selected row of a list, the first text line of the
  // viewer, the answer a question takes); it replaces the window's earlier
  // mark, and goes when the window goes, which brings back the newest mark
  // before it.
  void markCursor(int row, int col);
  // The screen row and column of the mark that counts now; false when
  // there is none.
  static bool cursorMark(int& row, int& col);

  // Turns screen row/col into this window's row/col; false when they lie
  // outside it.
  bool fromScreen(int& row, int& col) const;
  // True when a key was waiting; that key is consumed.
  bool keyPressed();
  // Waits for a key: plain characters (typed Unicode characters as the
  // console byte), the curses KEY_ codes, Key::AltD, AltQ and AltX for
  // Alt-D/Q/X; the Backspace key is KEY_BACKSPACE, Ctrl-H stays 8. A new terminal size
  // goes to the resize listener first; KEY_RESIZE is returned only when
  // there is none, it declines, or a ResizeAware lives (a read made while
  // the listener runs always returns it).
  int getKey();
  // getKey that waits at most milliseconds (0: takes only a key already
  // waiting); kNoKey when none came.
  int getKeyWithin(int milliseconds);
  static constexpr int kNoKey = -1;
  // The same for a caller that takes any character: one outside ASCII
  // comes as Key::Character with the character in *typed (a console byte
  // typed on a terminal without Unicode as the character it stands for).
  int getKey(char32_t* typed);
  // As getKey(), and for a caller that takes the mouse (Screen::enableMouse):
  // a click, a double click or a turn of the wheel comes as Key::Mouse, with
  // what and where in event. The other key reads pass the mouse over.
  int getKeyOrMouse(MouseEvent& event);

  // The listener getKey and keyPressed tell about a new terminal size
  // (null: none).
  static void setResizeListener(ResizeListener* listener);
  // What getKey does when there is nobody left to ask: a hangup or a
  // request to terminate was noted, or the terminal is gone for good. The
  // handler gets the reason ("The terminal is gone.", "Terminated by a
  // signal.") and does not return; the program installs it (ending in
  // order, the user's replies saved). Without one getKey gives Escape.
  using EndHandler = void (*)(const char* reason);
  static void setEndHandler(EndHandler handler);
  // Who hands the terminal over while an external program started from a
  // window (the shell of Alt-D) runs; null: nobody, the console's own
  // handover (consoleTerminal).
  static void setTerminal(TerminalHandover* terminal);
  static TerminalHandover& terminal();

  // While one lives, a key read hands KEY_RESIZE to its caller after the
  // resize listener laid the screen out: the reader (a question box) lays
  // itself out again for the new size.
  class ResizeAware {
   public:
    ResizeAware();
    ~ResizeAware();
    ResizeAware(const ResizeAware&) = delete;
    ResizeAware& operator=(const ResizeAware&) = delete;
  };
  // A ResizeAware lives.
  static bool resizeAware();

  // Windows are numbered in the order they are made; the number the next
  // window gets.
  static unsigned long nextSerial();
  unsigned long serial() const { return serial_; }
  // Stages every window that exists again (after a change of the terminal
  // size): the windows of first in that order, then all others, oldest
  // first. Windows numbered from since on that no longer lie within the
  // screen are moved to the nearest place where they do, and boxes among
  // them take their shadow again from what now lies below them.
  static void restageAll(const std::vector<Window*>& first, unsigned long since);
  // Stages again, oldest first, the windows numbered from since up to
  // before until, each moved into the screen when it no longer lies within
  // it (the boxes of a command over screens laid out anew).
  static void restageBetween(unsigned long since, unsigned long until);

  int lines() const;
  int cols() const;
  int top() const;
  int left() const;
  bool bordered() const { return bordered_; }
  bool valid() const { return handle_ != nullptr; }

  // What the window holds at row/col: the console byte with its attributes;
  // '?' for a character the console's set lacks (both columns of a wide
  // character), 0 when outside.
  Cell cellAt(int row, int col) const;
  // The bytes of row from col on, cut at the right edge (one a column, as
  // cellAt gives them).
  std::string textAt(int row, int col = 0, int length = -1) const;
  // The characters of row from col on as UTF-8, length columns (-1: to the
  // right edge): each character once with its combining marks, console
  // glyphs as their Unicode characters. Without Unicode the bytes of
  // textAt.
  std::string utf8At(int row, int col = 0, int length = -1) const;

 protected:
  _win_st* handle() const { return handle_; }
  // Marks the window changed and stages it; with fitIn, first moves it
  // into the screen when it no longer lies within it.
  virtual void restage(bool fitIn);
  // Moves the window to the nearest place within the screen; false when it
  // stays where it was.
  bool moveInside();

 private:
  int rightEdge() const;  // first column putString never writes
  // With setCursorAtMarks on, the terminal cursor is shown at the mark that
  // counts, unless this window shows its own.
  void restCursorAtMark() const;
  // The key reads: typed as for getKey(char32_t*), mouse (may be null) as
  // for getKeyOrMouse.
  int readKey(char32_t* typed, MouseEvent* mouse);
  _win_st* handle_ = nullptr;
  bool bordered_ = false;
  bool showsCursor_ = false;  // showCursor: the terminal cursor follows this window
  int timeoutMs_ = -1;        // getKeyWithin: how long a read waits (-1: until a key)
  unsigned long serial_;
};

}  // namespace orv
