// Orvandel - fuzz/ansi_fuzz.cc
// A letter text with escape sequences, as the ANSI viewer interprets it:
// into a page of cells, then replayed on a screen.

#include <string>

#include "auxiliary/AnsiInterpreter.h"
#include "status/DisplayCharset.h"

using namespace orv;

namespace {

class NullCanvas : public AnsiCanvas {
 public:
  NullCanvas(int rows, int cols) : rows_(rows), cols_(cols) {}
  void clear() override {}
  void scrollUp(int) override {}
  void put(int row, int col, Cell) override {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) __builtin_trap();
  }
  bool keyPressed() override { return false; }

 private:
  int rows_, cols_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  int cols = data[0] & 1 ? 80 : 132;
  int rows = data[0] & 2 ? 22 : 48;
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  DisplayCharset charset((data[0] & 4) != 0);
  AnsiInterpreter page(cols, rows, 0);
  page.setCharset(&charset, (data[0] & 8) != 0);
  page.interpretPage(text);
  for (const AnsiLine& line : page.lines())
    if (line.length < 0 || line.length > cols || static_cast<int>(line.cells.size()) != cols + 1)
      __builtin_trap();
  (void)page.applySparePair();
  NullCanvas canvas(rows, cols);
  (void)page.replay(text, canvas);
  return 0;
}
