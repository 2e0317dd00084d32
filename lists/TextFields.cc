// Orvandel - lists/TextFields.cc

#include "lists/TextFields.h"

#include "core/Utf8.h"

namespace orv {

// Makes text exactly width long, cutting the end and padding right (fitLeft) or left (fitRight):
// "abc" at 5 gains two blanks, at 2 becomes "ab".
std::string fitLeft(const std::string& text, int width, bool utf8) {
  if (utf8) return utf8FitLeft(text, width);
  if (width <= 0) return std::string();
  std::string out = text.substr(0, static_cast<size_t>(width));
  out.resize(static_cast<size_t>(width), ' ');
  return out;
}

std::string fitRight(const std::string& text, int width, bool utf8) {
  if (utf8) return utf8FitRight(text, width);
  if (width <= 0) return std::string();
  std::string out = text.substr(0, static_cast<size_t>(width));
  // The cut text is never longer than width, so the subtraction cannot wrap.
  return std::string(static_cast<size_t>(width) - out.size(), ' ') + out;
}

}  // namespace orv
