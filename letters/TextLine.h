// Orvandel - letters/TextLine.h
// One display line of a laid-out letter text.

#pragma once

#include <string>
#include <vector>

#include "core/ColorCodes.h"
#include "screen/ColorKey.h"

namespace orv {

struct TextLine {
  std::string text;                       // the characters, at most the layout width
  ColorKey color = ColorKey::LetterText;  // the colour the line is drawn in
  bool quotable = true;                   // false for signature, tear and origin lines
  // Where colour codes of the text set the colour, by byte offsets into
  // text (empty: the whole line is drawn in color; kOwnColor: color again).
  std::vector<ColorChange> codes;

  int length() const { return static_cast<int>(text.size()); }
};

}  // namespace orv
