// Orvandel - drivers/LetterText.cc

#include "drivers/LetterText.h"

void trimLetterEnd(std::string& text) {
  size_t n = text.size();
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\n')) --n;
  text.resize(n);
}
