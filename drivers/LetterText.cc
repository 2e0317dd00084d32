// Orvandel - drivers/LetterText.cc

#include "drivers/LetterText.h"

#include <cstdio>
#include <cstring>

namespace orv {

std::string attachmentSize(std::size_t n) {
  char buf[32];
  if (n < 1024) {
    std::snprintf(buf, sizeof buf, "%zu bytes", n);
  } else if (n < 1024 * 1024) {
    // Rounds up, so 1025 bytes show as 2 KB; 1048575 bytes still fall here and show as 1024 KB.
    std::snprintf(buf, sizeof buf, "%zu KB", (n + 1023) / 1024);
  } else {
    std::snprintf(buf, sizeof buf, "%.1f MB", static_cast<double>(n) / (1024.0 * 1024.0));
  }
  return buf;
}

void trimLetterEnd(std::string& text) {
  size_t n = text.size();
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\n')) --n;
  text.resize(n);
}

void replaceAll(char* p, size_t n, char from, char to) {
  char* end = p + n;
  // The ++q steps past the byte just written, so the loop ends even when from equals to; at the
  // end memchr gets a length of 0 and returns null.
  for (char* q = p; (q = static_cast<char*>(std::memchr(q, from, static_cast<size_t>(end - q))));
       ++q)
    *q = to;
}

size_t removeAll(char* p, size_t n, char c) {
  char* end = p + n;
  char* q = static_cast<char*>(std::memchr(p, c, n));
  if (!q) return n;
  // Each run between two removed bytes slides down to out, by memmove because the ranges may
  // overlap. "a-b-c" without "-" becomes "abc" and gives 3; leftover bytes stay behind it, so the
  // caller must cut the length.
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

void ftnThreadIds(std::string_view text, std::string* msgid, std::string* reply) {
  msgid->clear();
  reply->clear();
  size_t at = 0;
  while ((at = text.find('\x01', at)) != std::string_view::npos) {
    const bool lineStart = at == 0 || text[at - 1] == '\n' || text[at - 1] == '\r';
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at + 1, end - at - 1);
    // The search resumes at the line end, so a second Ctrl-A within one line is skipped.
    at = end;
    if (!lineStart) continue;
    std::string* value = nullptr;
    size_t skip = 0;
    if (line.compare(0, 6, "MSGID:") == 0) {
      value = msgid;
      skip = 6;
    } else if (line.compare(0, 6, "REPLY:") == 0) {
      value = reply;
      skip = 6;
    }
    // A line with a blank value leaves its string empty, so a later one can still fill it.
    if (!value || !value->empty()) continue;
    std::string_view v = line.substr(skip);
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
    value->assign(v);
    if (!msgid->empty() && !reply->empty()) return;
  }
}

}  // namespace orv
