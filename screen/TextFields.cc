// Orvandel - screen/TextFields.cc

#include "screen/TextFields.h"

#include "core/Utf8.h"

namespace orv {

std::string fitLeft(const std::string& text, int width, bool utf8) {
  if (utf8) return utf8FitLeft(text, width);
  if (width <= 0) return std::string();
  std::string out = text.substr(0, static_cast<size_t>(width));
  out.resize(static_cast<size_t>(width), ' ');
  return out;
}

const char kCutMark[] = "\xAF";
const char kCutMarkUtf8[] = "\xC2\xBB";

std::string fitMarked(const std::string& text, int width, bool utf8) {
  if (width <= 0) return std::string();
  if (utf8) {
    if (utf8Columns(text) <= width) return utf8FitLeft(text, width);
    // A two-column character at the cut can leave a column free; the outer fit pads it.
    return utf8FitLeft(utf8Cut(text, width - 1) + kCutMarkUtf8, width);
  }
  if (static_cast<int>(text.size()) <= width) return fitLeft(text, width);
  return text.substr(0, static_cast<size_t>(width - 1)) + kCutMark;
}

std::string cutMarked(const std::string& text, int width, bool utf8) {
  if (width <= 0) return std::string();
  if (utf8) return utf8Columns(text) <= width ? text : utf8Cut(text, width - 1) + kCutMarkUtf8;
  if (static_cast<int>(text.size()) <= width) return text;
  return text.substr(0, static_cast<size_t>(width - 1)) + kCutMark;
}

std::string fitMarkedFront(const std::string& text, int width) {
  if (width <= 0) return std::string();
  if (static_cast<int>(text.size()) <= width) return fitLeft(text, width);
  // With width 5, "abcdefg" gives the mark and "defg".
  return "\xAE" + text.substr(text.size() - static_cast<size_t>(width - 1));
}

std::string fitRight(const std::string& text, int width, bool utf8) {
  if (utf8) return utf8FitRight(text, width);
  if (width <= 0) return std::string();
  std::string out = text.substr(0, static_cast<size_t>(width));
  // out never exceeds width, so the subtraction cannot wrap; "42" in width 5 gets three blanks.
  return std::string(static_cast<size_t>(width) - out.size(), ' ') + out;
}

}  // namespace orv
