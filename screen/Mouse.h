// Orvandel - screen/Mouse.h
// A mouse event as the key loop reads it (the Mouse option), and the places
// where a screen shows its keys, so that a click there can be that key.

#pragma once

#include <vector>

namespace orv {

struct MouseEvent {
  enum class Kind : int {
    Click,        // the first button pressed and released
    DoubleClick,  // the same twice in a short time
    WheelUp,      // the wheel turned away from the user
    WheelDown,    // the wheel turned towards the user
  };
  Kind kind = Kind::Click;
  int row = 0;  // screen row
  int col = 0;  // screen column
};

// The keys a window shows with their descriptions ("A: Addressbook"), by
// window row and column.
class KeySpots {
 public:
  // key is shown at row/col, its description after it: width columns in all.
  void add(int row, int col, int width, int key);
  void clear() { spots_.clear(); }
  // The key shown at row/col (on the key or its description); 0 for none.
  int keyAt(int row, int col) const;

 private:
  struct Spot {
    int row, col, width, key;
  };
  std::vector<Spot> spots_;
};

}  // namespace orv
