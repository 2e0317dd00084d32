// Orvandel - letters/TextLine.h
// One display line of a laid-out letter text.

#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ColorCodes.h"
#include "screen/ColorKey.h"

namespace orv {

// The colour changes of one line. Most lines have none, and then the list
// takes one pointer: a letter of millions of lines needs no more.
class LineCodes {
 public:
  LineCodes() = default;
  // Not explicit: the layout hands a line the vector it collected.
  LineCodes(std::vector<ColorChange> changes)
      : changes_(changes.empty() ? nullptr
                                 : std::make_unique<std::vector<ColorChange>>(std::move(changes))) {
  }
  LineCodes(const LineCodes& other)
      : changes_(other.changes_ ? std::make_unique<std::vector<ColorChange>>(*other.changes_)
                                : nullptr) {}
  LineCodes(LineCodes&&) noexcept = default;
  LineCodes& operator=(const LineCodes& other) {
    if (this != &other) *this = LineCodes(other);
    return *this;
  }
  LineCodes& operator=(LineCodes&&) noexcept = default;

  std::size_t size() const { return changes_ ? changes_->size() : 0; }
  bool empty() const { return size() == 0; }
  const ColorChange& operator[](std::size_t i) const { return (*changes_)[i]; }
  const ColorChange* begin() const { return changes_ ? changes_->data() : nullptr; }
  const ColorChange* end() const {
    return changes_ ? changes_->data() + changes_->size() : nullptr;
  }

 private:
  std::unique_ptr<std::vector<ColorChange>> changes_;
};

struct TextLine {
  std::string text;                       // the characters, at most the layout width
  ColorKey color = ColorKey::LetterText;  // the colour the line is drawn in
  bool quotable = true;                   // false for signature, tear and origin lines
  // Where colour codes of the text set the colour, by byte offsets into
  // text (empty: the whole line is drawn in color; kOwnColor: color again).
  LineCodes codes;

  int length() const { return static_cast<int>(text.size()); }
};

}  // namespace orv
