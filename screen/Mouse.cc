// Orvandel - screen/Mouse.cc

#include "screen/Mouse.h"

namespace orv {

// Collects key spots and looks them up by position; key 0 is refused because keyAt returns it for
// none.
void KeySpots::add(int row, int col, int width, int key) {
  if (width > 0 && key > 0) spots_.push_back(Spot{row, col, width, key});
}

int KeySpots::keyAt(int row, int col) const {
  for (const Spot& s : spots_)
    if (row == s.row && col >= s.col && col < s.col + s.width) return s.key;
  return 0;
}

}  // namespace orv
