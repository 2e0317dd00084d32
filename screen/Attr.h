// Orvandel - screen/Attr.h
// Display attributes and cells as the screen layer hands them out. The bit
// layout is the curses one (the screen layer checks this at compile time),
// so no other part of the program needs the curses header.

#pragma once

#include <cstdint>

namespace orv {

using Attr = std::uint32_t;  // display attributes plus a colour pair
using Cell = std::uint32_t;  // Attr plus a character code in the low 8 bits

constexpr Attr ATTR_NORMAL = 0;
constexpr Attr ATTR_CHARTEXT = 0xFFu;    // the character part of a cell
constexpr Attr ATTR_COLOR = 0xFFu << 8;  // the colour pair part
constexpr Attr ATTR_STANDOUT = 1u << 16;
constexpr Attr ATTR_REVERSE = 1u << 18;
constexpr Attr ATTR_BLINK = 1u << 19;
constexpr Attr ATTR_BOLD = 1u << 21;
constexpr Attr ATTR_ALTCHARSET = 1u << 22;

// The attribute that selects colour pair n.
constexpr Attr colorPair(int n) { return (static_cast<Attr>(n) << 8) & ATTR_COLOR; }
// The colour pair an attribute selects (0: none).
constexpr int pairOf(Attr a) { return static_cast<int>((a & ATTR_COLOR) >> 8); }

// The colour numbers of colour values and pair numbers (not the terminal's).
enum : int {
  COLOR_NUM_BLACK = 0,
  COLOR_NUM_BLUE = 1,
  COLOR_NUM_GREEN = 2,
  COLOR_NUM_CYAN = 3,
  COLOR_NUM_RED = 4,
  COLOR_NUM_MAGENTA = 5,
  COLOR_NUM_YELLOW = 6,
  COLOR_NUM_WHITE = 7,
};

}  // namespace orv
