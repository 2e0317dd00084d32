// Orvandel - auxiliary/AnsiInterpreter.cc
// The ANSI escape-sequence interpreter.

#include "auxiliary/AnsiInterpreter.h"

#include <algorithm>
#include <cstdlib>

#include "status/DisplayCharset.h"

namespace orv {

namespace {

// ANSI colour 0-7 (black red green yellow blue magenta cyan white) to the
// program's colour numbers.
const int kAnsiColor[8] = {COLOR_NUM_BLACK, COLOR_NUM_RED,     COLOR_NUM_GREEN, COLOR_NUM_YELLOW,
                           COLOR_NUM_BLUE,  COLOR_NUM_MAGENTA, COLOR_NUM_CYAN,  COLOR_NUM_WHITE};

constexpr std::size_t kMaxParams = 255;
// Larger parameters count as this (no screen has more rows or columns), so
// cursor arithmetic cannot overflow.
constexpr int kMaxParamValue = 9999;

// The parameters of params_, split at ';'; a missing or empty one counts as 1.
std::vector<int> splitParams(const std::string& params) {
  std::vector<int> out;
  if (params.empty()) return out;
  std::size_t start = 0;
  for (;;) {
    std::size_t semi = params.find(';', start);
    std::string p =
        params.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
    // The leading digits, as atoi reads them ("=7" is 0), kept within
    // kMaxParamValue however many there are.
    int value = 0;
    for (std::size_t i = 0; i < p.size() && p[i] >= '0' && p[i] <= '9'; ++i)
      value = std::min(kMaxParamValue, value * 10 + (p[i] - '0'));
    out.push_back(p.empty() ? 1 : value);
    if (semi == std::string::npos) break;
    start = semi + 1;
  }
  return out;
}

int param(const std::vector<int>& params, std::size_t i) {
  return i < params.size() ? params[i] : 1;
}

}  // namespace

AnsiInterpreter::AnsiInterpreter(int cols, int rows, Attr background)
    : cols_(cols < 1 ? 1 : cols), rows_(rows < 1 ? 1 : rows), background_(background) {}

void AnsiInterpreter::setCharset(const DisplayCharset* charset, bool latin1) {
  charset_ = charset;
  latin1_ = latin1;
}

void AnsiInterpreter::reset() {
  x_ = y_ = savedX_ = savedY_ = 0;
  pageBase_ = 0;
  fg_ = COLOR_NUM_WHITE;
  bg_ = COLOR_NUM_BLACK;
  bold_ = blink_ = reverse_ = false;
  attribute_ = background_;
  stopped_ = false;
}

void AnsiInterpreter::interpretPage(const std::string& text) {
  canvas_ = nullptr;
  reset();
  lines_.clear();
  usedPairs_.reset();
  sparePair_ = 0;
  lines_.push_back(AnsiLine{std::vector<Cell>(cols_ + 1, blank()), 0});
  lines_.back().cells[cols_] = 0;
  run(text);
}

bool AnsiInterpreter::replay(const std::string& text, AnsiCanvas& canvas) {
  canvas_ = &canvas;
  reset();
  canvas.clear();
  run(text);
  canvas_ = nullptr;
  return !stopped_;
}

int AnsiInterpreter::applySparePair() {
  bool needed = false;
  for (const AnsiLine& l : lines_)
    for (int i = 0; i < l.length && !needed; ++i) needed = pairOf(l.cells[i]) == 0;
  if (!needed) return 0;
  for (int p = 1; p < 64; ++p) {
    if (usedPairs_.test(p)) continue;
    sparePair_ = p;
    for (AnsiLine& l : lines_)
      for (int i = 0; i < l.length; ++i)
        if (pairOf(l.cells[i]) == 0) l.cells[i] |= colorPair(p);
    return p;
  }
  return 0;
}

void AnsiInterpreter::run(const std::string& text) {
  std::size_t pos = 0;
  const std::size_t n = text.size();
  while (pos < n && !stopped_) {
    unsigned char c = static_cast<unsigned char>(text[pos++]);
    switch (c) {
      case 1:
        // A hidden control line, when it starts a line.
        if (x_ == 0) {
          std::size_t lf = text.find('\n', pos);
          pos = lf == std::string::npos ? n : lf + 1;
        }
        break;
      case 7:
      case 26: break;
      case 8:
        if (x_ > 0) --x_;
        break;
      case 9:
        x_ = (x_ / 8 + 1) * 8;
        y_ += x_ / cols_;
        x_ %= cols_;
        break;
      case 10:
        if (y_ < kMaxPageLines) ++y_;
        x_ = 0;
        break;
      case 13: x_ = 0; break;
      case 12:
        if (canvas_) {
          canvas_->clear();
          x_ = y_ = savedX_ = savedY_ = 0;
        }
        break;
      case 27:
      case 96:
        if (pos < n && text[pos] == '[') {
          ++pos;
          sequence(text, pos);
        } else {
          write(96);
        }
        break;
      default: write(c);
    }
  }
}

void AnsiInterpreter::sequence(const std::string& text, std::size_t& pos) {
  params_.clear();
  while (pos < text.size()) {
    char c = text[pos++];
    if ((c >= '0' && c <= '9') || c == ';' || c == '=' || c == '?') {
      if (params_.size() < kMaxParams) params_ += c;
      continue;
    }
    std::vector<int> p = splitParams(params_);
    switch (c) {
      case 'A': y_ = std::max(0, y_ - param(p, 0)); break;
      case 'B':
        y_ = std::min(y_ + param(p, 0), AnsiInterpreter::kMaxPageLines);
        if (canvas_) y_ = std::min(y_, rows_ - 1);
        break;
      case 'C': x_ = std::min(cols_ - 1, x_ + param(p, 0)); break;
      case 'D': x_ = std::max(0, x_ - param(p, 0)); break;
      case 'H':
      case 'f': {
        int row = std::max(1, param(p, 0));
        int col = std::min(cols_, std::max(1, param(p, 1)));
        y_ = row - 1;
        // On the screen a row below the last is the last, as on a terminal.
        if (canvas_) y_ = std::min(y_, rows_ - 1);
        x_ = col - 1;
        break;
      }
      case 'J':
        if (param(p, 0) == 2) eraseDisplay();
        break;
      case 'm': colours(p); break;
      case 's':
        savedX_ = x_;
        savedY_ = y_;
        break;
      case 'u':
        x_ = savedX_;
        y_ = savedY_;
        break;
      default: break;
    }
    return;
  }
}

void AnsiInterpreter::eraseDisplay() {
  if (canvas_) {
    canvas_->clear();
  } else {
    // The page view erases nothing: a new page starts below the lines
    // already there (on the last line when nothing was written to it).
    pageBase_ = lineCount() - 1;
    if (lines_.back().length > 0) ++pageBase_;
  }
  x_ = y_ = savedX_ = savedY_ = 0;
}

void AnsiInterpreter::colours(const std::vector<int>& params) {
  if (params.empty()) return;
  for (int v : params) {
    if (v == 0) {
      fg_ = COLOR_NUM_WHITE;
      bg_ = COLOR_NUM_BLACK;
      bold_ = blink_ = reverse_ = false;
    } else if (v == 1) {
      bold_ = true;
    } else if (v == 5) {
      blink_ = true;
    } else if (v == 7) {
      reverse_ = true;
    } else if (v >= 30 && v <= 37) {
      fg_ = kAnsiColor[v - 30];
    } else if (v >= 40 && v <= 47) {
      bg_ = kAnsiColor[v - 40];
    }
  }
  int pair = reverse_ ? bg_ * 8 + fg_ : fg_ * 8 + bg_;
  // Black on black has no pair of its own; a replay uses the page's spare.
  if (pair == 0 && canvas_) pair = sparePair_;
  if (!canvas_) usedPairs_.set(pair);
  attribute_ = colorPair(pair) | (bold_ ? ATTR_BOLD : 0) | (blink_ ? ATTR_BLINK : 0);
}

void AnsiInterpreter::write(unsigned char c) {
  if (stopped_) return;
  if (charset_) c = charset_->toDisplayChar(c, latin1_);
  Cell cell = c | attribute_;
  if (canvas_) {
    if (y_ > rows_ - 1) {
      canvas_->scrollUp(y_ - (rows_ - 1));
      y_ = rows_ - 1;
    }
    canvas_->put(y_, x_, cell);
    ++x_;
    if (canvas_->keyPressed()) stopped_ = true;
  } else {
    int index = pageBase_ + y_;
    // A text that moves the cursor far down (or is mostly line feeds) cannot
    // make the page grow without bound; what falls below it is dropped.
    if (index >= kMaxPageLines) return;
    while (lineCount() <= index) {
      lines_.push_back(AnsiLine{std::vector<Cell>(cols_ + 1, blank()), 0});
      lines_.back().cells[cols_] = 0;
    }
    AnsiLine& line = lines_[index];
    line.cells[x_] = cell;
    line.length = std::max(line.length, x_ + 1);
    ++x_;
  }
  if (x_ >= cols_) {
    x_ = 0;
    ++y_;
  }
}

}  // namespace orv
