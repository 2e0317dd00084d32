// Orvandel - auxiliary/AnsiInterpreter.h
// Interprets a text with ANSI escape sequences, either into a page of
// coloured cells that can be scrolled, or onto a screen character by
// character (the replay).

#pragma once

#include <bitset>
#include <string>
#include <vector>

#include "screen/Attr.h"

namespace orv {

class DisplayCharset;

// One line of the page: cols + 1 cells, blank in the background colour, the
// last one 0 as terminator.
struct AnsiLine {
  std::vector<Cell> cells;
  int length = 0;  // cells written so far (one past the rightmost)
};

// The screen a replay draws on. Rows run from 0 to the row count given to
// the interpreter less one.
class AnsiCanvas {
 public:
  virtual ~AnsiCanvas() = default;
  virtual void clear() = 0;                           // all blank in the background
  virtual void scrollUp(int n) = 0;                   // n rows up, blank rows below
  virtual void put(int row, int col, Cell cell) = 0;  // one cell, shown at once
  virtual bool keyPressed() = 0;                      // a key was pressed (consumed)
};

class AnsiInterpreter {
 public:
  // cols: width of page and screen; rows: rows of the replay screen;
  // background: attribute of blank cells and of text before the first
  // colour sequence.
  AnsiInterpreter(int cols, int rows, Attr background);

  // The page holds at most this many lines; text below them is not shown.
  static constexpr int kMaxPageLines = 20000;

  // Characters go through toDisplayChar (c, latin1) of charset (null: as they are).
  void setCharset(const DisplayCharset* charset, bool latin1);

  // Builds the page from text (replacing an earlier one); the pairs used are
  // marked.
  void interpretPage(const std::string& text);
  const std::vector<AnsiLine>& lines() const { return lines_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }

  // Colour pairs used by the page; others may be marked as taken too.
  bool pairUsed(int pair) const { return usedPairs_.test(pair & 63); }
  void markPair(int pair) { usedPairs_.set(pair & 63); }
  // When a written cell of the page is black on black (pair 0, which cannot
  // be defined): takes the first pair from 1 to 63 not marked, gives it to
  // those cells and to black on black in later replays, and returns it.
  // 0 when no cell needs it or no pair is free.
  int applySparePair();
  int sparePair() const { return sparePair_; }

  // Replays text on canvas until its end or until a key is pressed; false
  // when a key stopped it (nothing more is drawn then).
  bool replay(const std::string& text, AnsiCanvas& canvas);

 private:
  void reset();
  void run(const std::string& text);
  void sequence(const std::string& text, std::size_t& pos);
  void colours(const std::vector<int>& params);
  void eraseDisplay();
  void write(unsigned char c);
  Cell blank() const { return ' ' | background_; }

  const int cols_;
  const int rows_;
  const Attr background_;
  const DisplayCharset* charset_ = nullptr;
  bool latin1_ = false;

  AnsiCanvas* canvas_ = nullptr;  // set while replaying
  bool stopped_ = false;

  std::vector<AnsiLine> lines_;
  std::bitset<64> usedPairs_;
  int sparePair_ = 0;

  std::string params_;  // parameters of the sequence being read
  int x_ = 0, y_ = 0;   // cursor; y counts from the first row of the current page
  int savedX_ = 0, savedY_ = 0;
  int pageBase_ = 0;  // line of the page that is row 0
  int fg_ = 7, bg_ = 0;
  bool bold_ = false, blink_ = false, reverse_ = false;
  Attr attribute_ = 0;  // what the next character is written in
};

}  // namespace orv
