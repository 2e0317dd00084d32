// Orvandel - drivers/LetterText.cc

#include "drivers/LetterText.h"

#include <cstring>

namespace orv {

void trimLetterEnd(std::string& text) {
  size_t n = text.size();
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\n')) --n;
  text.resize(n);
}

void replaceAll(char* p, size_t n, char from, char to) {
  char* end = p + n;
  for (char* q = p; (q = static_cast<char*>(std::memchr(q, from, static_cast<size_t>(end - q)))); ++q)
    *q = to;
}

size_t removeAll(char* p, size_t n, char c) {
  char* end = p + n;
  char* q = static_cast<char*>(std::memchr(p, c, n));
  if (!q) return n;
  char* out = q;
  for (char* from = q + 1;;) {
    char* next = static_cast<char*>(std::memchr(from, c, static_cast<size_t>(end - from)));
    char* stop = next ? next : end;
    std::memmove(out, from, static_cast<size_t>(stop - from));
    out += stop - from;
    if (!next) break;
    from = next + 1;
  }
  return static_cast<size_t>(out - p);
}

}  // namespace orv
