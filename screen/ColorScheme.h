// Orvandel - screen/ColorScheme.h
// The 83 colour values of the reader, read from the colour options, and
// their conversion into the curses attributes of the global `colors`.

#pragma once

#include <cstdint>

#include "screen/ColorKey.h"

namespace orv {

struct Options;
class Screen;

// A colour value: bits 0-2 background, bits 3-5 foreground (colour numbers
// of screen/Attr.h), bits 6-31 display attributes (bold or nothing).
using ColorValue = std::uint32_t;

class ColorScheme {
 public:
  // The defaults, each replaced by parse() of its colour option when the
  // options set it.
  explicit ColorScheme(const Options& options);
  ColorScheme(const ColorScheme&) = delete;
  ColorScheme& operator=(const ColorScheme&) = delete;

  // The raw colour value of MainBackground.
  ColorValue background() const;
  // The raw colour value of one key.
  ColorValue value(ColorKey key) const;

  // Converts every value with Screen::attributeOf and publishes the result
  // as `colors`. REQUIRES: curses started (the screen exists).
  void apply(const Screen& screen);

  // The colour value of an option text: up to three comma-separated fields
  // (foreground, background, attribute); a field that is missing or does
  // not name a colour or attribute keeps the part of defaultValue.
  static ColorValue parse(const char* text, ColorValue defaultValue);
  // The built-in default of one key.
  static ColorValue defaultValue(ColorKey key);
  // fg * 8 + bg, plus the bold attribute when bold.
  static ColorValue makeValue(int foreground, int background, bool bold);

 private:
  ColorValue values_[COLOR_KEY_COUNT];
};

}  // namespace orv
