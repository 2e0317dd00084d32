// Orvandel - letters/TextLine.h
// One display line of a laid-out letter text.

#pragma once

#include <string>

#include "screen/ColorKey.h"

namespace orv {

struct TextLine {
  std::string text;                       // the characters, at most the layout width
  ColorKey color = ColorKey::LetterText;  // the colour the line is drawn in
  bool quotable = true;                   // false for signature, tear and origin lines

  int length() const { return static_cast<int>(text.size()); }
};

}  // namespace orv
