// Orvandel - drivers/unixmail/MailFolder.cc

#include "drivers/unixmail/MailFolder.h"

#include <cstring>
#include <utility>

#include "core/ThreadKey.h"
#include "drivers/LetterText.h"

namespace orv {

std::string MailFolder::letterText(std::string out, size_t headerEnd) {
  size_t n = out.size();
  // Every line that starts before the text gets 0x01 in front; a letter
  // without an empty line has only its first line marked. The text is
  // converted in place, so a long letter is never held twice.
  size_t marked = headerEnd == 0 ? 1 : headerEnd;
  std::vector<std::pair<size_t, size_t>> lines;  // the marked lines: start, end
  for (size_t pos = 0; pos < n && pos < marked;) {
    const char* nl = static_cast<const char*>(std::memchr(out.data() + pos, '\n', n - pos));
    size_t end = nl ? static_cast<size_t>(nl - out.data()) + 1 : n;
    lines.emplace_back(pos, end);
    pos = end;
  }
  if (!lines.empty()) {
    // Moved up from the last line to the first, each by the marks before it.
    size_t k = lines.size();
    size_t headEnd = lines.back().second;
    out.resize(n + k);
    char* p = &out[0];
    std::memmove(p + headEnd + k, p + headEnd, n - headEnd);
    for (size_t j = k; j-- > 0;) {
      std::memmove(p + lines[j].first + j + 1, p + lines[j].first,
                   lines[j].second - lines[j].first);
      p[lines[j].first + j] = '\x01';
    }
    n += k;
  }
  if (n == 0) return out;
  // CR LF becomes LF (a CR alone stays), a NUL a blank.
  char* p = &out[0];
  char* end = p + n;
  char* w = p;
  for (char* r = p;;) {
    char* cr = static_cast<char*>(std::memchr(r, '\r', static_cast<size_t>(end - r)));
    char* stop = cr ? cr : end;
    std::memmove(w, r, static_cast<size_t>(stop - r));
    w += stop - r;
    if (!cr) break;
    if (cr + 1 == end || cr[1] != '\n') *w++ = '\r';
    r = cr + 1;
  }
  out.resize(static_cast<size_t>(w - p));
  if (!out.empty()) replaceAll(&out[0], out.size(), '\0', ' ');
  trimLetterEnd(out);
  return out;
}

void MailFolder::threadKeys(int i, MailThreadKeys* out) const {
  MailThreadIds ids = threadIds(i);
  out->id = ids.id.empty() ? 0 : threadKey(ids.id);
  out->parents.clear();
  for (const std::string& p : ids.parents) out->parents.push_back(threadKey(p));
  out->answers = ids.answers;
}

size_t MailFolder::headerEnd(const std::string& bytes, size_t from) {
  if (from == 0 && !bytes.empty() && bytes[0] == '\n') return 1;
  if (from == 0 && bytes.compare(0, 2, "\r\n") == 0) return 2;
  for (size_t at = bytes.find('\n', from); at != std::string::npos; at = bytes.find('\n', at + 1)) {
    if (at + 1 < bytes.size() && bytes[at + 1] == '\n') return at + 2;
    if (at + 2 < bytes.size() && bytes[at + 1] == '\r' && bytes[at + 2] == '\n') return at + 3;
  }
  return 0;
}

std::vector<std::string> MailFolder::splitHeader(const std::string& bytes) {
  std::vector<std::string> out;
  for (size_t at = 0; at < bytes.size();) {
    size_t nl = bytes.find('\n', at);
    size_t end = nl == std::string::npos ? bytes.size() : nl;
    size_t len = end - at;
    if (len > 0 && bytes[at + len - 1] == '\r') --len;
    if (len == 0) break;
    out.push_back(bytes.substr(at, len < kLineLimit ? len : kLineLimit));
    if (nl == std::string::npos) break;
    at = nl + 1;
  }
  return out;
}

}  // namespace orv
