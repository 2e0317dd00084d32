// Orvandel - auxiliary/AnsiViewer.cc
// The ANSI viewer's windows, keys and replay.

#include "auxiliary/AnsiViewer.h"

#include <cstdio>

#include "core/Version.h"
#include "screen/TextFields.h"
#include "screen/ColorKey.h"
#include "screen/Keys.h"
#include "screen/Screen.h"
#include "status/DisplayCharset.h"

namespace orv {

namespace {

// Shows a text with ANSI sequences in three windows: a title line, a scrolling body and a status
// line. setContent only stores the text; open interprets it into a page of cells, claims the
// colour pairs it needs and draws, and close gives the pairs back. Keys move topLine_, the page
// line shown in body row 0, and the drawing methods copy cells from there. The replay runs the
// stored text again through the same interpreter, on a temporary window over title and body.
const char* const kDefaultStatus = " ANSI View";

}  // namespace

// The replay draws on a window over all rows but the status line.
class AnsiViewer::ReplayCanvas : public AnsiCanvas {
 public:
  ReplayCanvas()
      : window_(Screen::lines() - 1, Screen::cols(), 0, 0, colors[ColorKey::MainBackground]) {
    window_.setColor(0);
    window_.showCursor(1);
  }
  ~ReplayCanvas() override { window_.hideCursor(); }

  void clear() override {
    window_.fill(colors[ColorKey::MainBackground]);
    window_.setColor(0);
    window_.moveCursor(0, 0);
    window_.refresh();
  }
  void scrollUp(int n) override { window_.scroll(n); }
  void put(int row, int col, Cell cell) override {
    window_.putCell(row, col, cell);
    // Behind the last column there is no place for the cursor: at 80 columns a cell put in column
    // 79 leaves it at 79.
    window_.moveCursor(row, col + 1 < window_.cols() ? col + 1 : col);
    window_.refresh();
  }
  bool keyPressed() override { return window_.keyPressed(); }
  int waitForKey() { return window_.getKey(); }

 private:
  Window window_;
};

AnsiViewer::AnsiViewer(const DisplayCharset& charset) : charset_(charset) {}

AnsiViewer::~AnsiViewer() {
  if (isOpen()) close();
}

void AnsiViewer::setContent(const std::string& text, const std::string& title, bool latin1) {
  text_ = text;
  title_ = title;
  latin1_ = latin1;
  topLine_ = 0;
}

void AnsiViewer::open() {
  const int lines = Screen::lines(), cols = Screen::cols();
  topWindow_ = std::make_unique<Window>(1, cols, 0, 0, colors[ColorKey::LetterBottomline]);
  statusWindow_ =
      std::make_unique<Window>(1, cols, lines - 1, 0, colors[ColorKey::LetterBottomline]);
  bodyWindow_ = std::make_unique<Window>(lines - 2, cols, 1, 0, colors[ColorKey::MainBackground]);
  bodyWindow_->setColor(0);
  bodyWindow_->markCursor(0, 0);  // the first line of the page shown

  char title[64];
  std::snprintf(title, sizeof title, " %s Offline Mail Reader %d.%02d", kProductName, kVersionMajor,
                kVersionMinor);
  topWindow_->putString(0, 0, fitLeft(title, cols));
  topWindow_->stage();

  bodyRows_ = lines - 2;
  // One row more than the body has, because this is the row count of the replay window, which
  // covers the title line too.
  page_ = std::make_unique<AnsiInterpreter>(cols, lines - 1, colors[ColorKey::MainBackground]);
  page_->setCharset(&charset_, latin1_);
  page_->interpretPage(text_);
  // The status lines and the blank cells keep their pairs.
  page_->markPair(pairOf(colors[ColorKey::LetterBottomline]));
  page_->markPair(pairOf(colors[ColorKey::MainBackground]));
  // White on white is pair 63 here; elsewhere 63 is black on black.
  Screen::definePair(63, COLOR_NUM_WHITE, COLOR_NUM_WHITE);
  // This has to follow the marking above, or the first free pair could be one that the windows
  // themselves use.
  if (int spare = page_->applySparePair())
    Screen::definePair(spare, COLOR_NUM_BLACK, COLOR_NUM_BLACK);
  // topLine_ survives close, so a page reopened at another width may have fewer lines than it
  // says.
  if (topLine_ > lineCount() - 1) topLine_ = 0;

  drawPage();
  setStatus(nullptr);
}

void AnsiViewer::close() {
  // The page holds the number of the spare pair, so the pair is restored before the page is
  // deleted.
  if (page_ && page_->sparePair()) Screen::restorePair(page_->sparePair());
  Screen::restorePair(63);
  page_.reset();
  topWindow_.reset();
  bodyWindow_.reset();
  statusWindow_.reset();
}

void AnsiViewer::drawRow(int row) {
  int i = topLine_ + row;
  if (page_ && i < page_->lineCount()) {
    const AnsiLine& line = page_->lines()[i];
    bodyWindow_->putCells(row, 0, line.cells.data(), static_cast<int>(line.cells.size()));
  } else {
    bodyWindow_->setColor(colors[ColorKey::MainBackground]);
    bodyWindow_->clearToEnd(row, 0);
    bodyWindow_->setColor(0);
  }
}

void AnsiViewer::drawPage() {
  for (int r = 0; r < bodyRows_; ++r) drawRow(r);
  bodyWindow_->stage();
}

void AnsiViewer::redraw() {
  for (Window* w : {topWindow_.get(), bodyWindow_.get(), statusWindow_.get()})
    if (w) w->redraw();
}

bool AnsiViewer::handleKey(int key) {
  if (!isOpen()) return false;
  const int n = lineCount();
  switch (key) {
    case ' ':
    case KEY_NPAGE:
      if (topLine_ < n - bodyRows_) {
        // With 100 lines and 23 body rows the last top line is 77: from 70 a page down gives 93,
        // which is cut to 77. When the whole page fits, the limit is zero or less and nothing
        // moves.
        topLine_ += bodyRows_;
        if (topLine_ > n - bodyRows_) topLine_ = n - bodyRows_;
        drawPage();
      }
      break;
    case KEY_PPAGE:
      topLine_ = topLine_ > bodyRows_ ? topLine_ - bodyRows_ : 0;
      drawPage();
      break;
    case KEY_DOWN:
      if (topLine_ < n - bodyRows_) {
        ++topLine_;
        // The rows already drawn move with the scroll, so only the row coming in is drawn.
        bodyWindow_->scroll(1);
        drawRow(bodyRows_ - 1);
      }
      break;
    case KEY_UP:
      if (topLine_ > 0) {
        --topLine_;
        bodyWindow_->scroll(-1);
        drawRow(0);
      }
      break;
    case KEY_HOME:
      topLine_ = 0;
      drawPage();
      break;
    case KEY_END:
      if (n > bodyRows_) {
        topLine_ = n - bodyRows_;
        drawPage();
      }
      break;
    case 'V':
    case 'v': animate(); break;
    default: bodyWindow_->stage(); return false;
  }
  bodyWindow_->stage();
  return true;
}

void AnsiViewer::animate() {
  if (!isOpen()) return;
  bool finished;
  {
    // The inner block ends the replay window before the windows beneath it are redrawn. The key
    // that stops a replay is consumed there, so only a replay that reached its end waits for one.
    ReplayCanvas canvas;
    setStatus(" Animating");
    finished = page_->replay(text_, canvas);
    if (finished) {
      setStatus("      Done");
      canvas.waitForKey();
    }
  }
  topWindow_->redraw();
  bodyWindow_->redraw();
  setStatus(nullptr);
}

void AnsiViewer::setStatus(const char* word) {
  if (!statusWindow_) return;
  std::string title = title_;
  charset_.toDisplay(title, latin1_);
  // The status words used here are 10 characters wide, 12 with the colon and blank, so at 80
  // columns the title gets the other 68.
  std::string line =
      std::string(word ? word : kDefaultStatus) + ": " + fitLeft(title, Screen::cols() - 12);
  statusWindow_->putString(0, 0, line);
  statusWindow_->refresh();
}

}  // namespace orv
