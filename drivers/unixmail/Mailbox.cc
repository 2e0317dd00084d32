// Orvandel - drivers/unixmail/Mailbox.cc

#include "drivers/unixmail/Mailbox.h"

#include <strings.h>
#include <sys/types.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "drivers/LetterText.h"
#include "platform/ReadAt.h"
#include "platform/Signals.h"

namespace {

constexpr size_t kChunk = 1 << 20;  // scan buffer

bool startsWith(const char* p, size_t len, const char* prefix) {
  size_t n = std::strlen(prefix);
  return len >= n && std::memcmp(p, prefix, n) == 0;
}

bool startsWithNoCase(const char* p, size_t len, const char* prefix) {
  size_t n = std::strlen(prefix);
  return len >= n && strncasecmp(p, prefix, n) == 0;
}

}  // namespace

Mailbox::Mailbox(std::FILE* file) : file_(file) { scan(); }

// Reads the file in large chunks and hands every line to noteLine. A line
// longer than a chunk is judged by its first chunk; the rest of it is skipped.
void Mailbox::scan() {
  std::vector<char> buf(kChunk);
  size_t have = 0;     // bytes in buf
  long long base = 0;  // file offset of buf[0]
  bool eof = false;
  bool skipping = false;  // inside a long line whose start was noted
  if (fseeko(file_, 0, SEEK_SET) != 0) return;
  while (!eof || have > 0) {
    // A hangup or a request to terminate stops the scan: the reader ends.
    if (platform::terminationRequested()) break;
    if (!eof) {
      size_t n = std::fread(buf.data() + have, 1, buf.size() - have, file_);
      if (n == 0) eof = true;
      have += n;
    }
    size_t pos = 0;
    while (pos < have) {
      const char* p = buf.data() + pos;
      const char* nl = static_cast<const char*>(std::memchr(p, '\n', have - pos));
      if (nl == nullptr) {
        if (!eof && pos > 0) break;  // move the partial line down, read on
        // The line fills the whole buffer, or the file ends without a line end.
        if (!skipping) noteLine(base + pos, p, have - pos, base + have);
        skipping = !eof;
        pos = have;
        break;
      }
      size_t len = static_cast<size_t>(nl - p);
      if (!skipping) noteLine(base + pos, p, len, base + pos + len + 1);
      skipping = false;
      pos += len + 1;
    }
    std::memmove(buf.data(), buf.data() + pos, have - pos);
    base += pos;
    have -= pos;
  }
  for (size_t i = 0; i < letters_.size(); ++i)
    letters_[i].end = i + 1 < letters_.size() ? letters_[i + 1].separator : base;
  letters_.shrink_to_fit();
}

void Mailbox::noteLine(long long start, const char* p, size_t len, long long after) {
  if (len > 0 && p[len - 1] == '\r') --len;
  if (startsWith(p, len, "From ")) {
    MailboxLetter l;
    l.separator = start;
    l.headerStart = l.textStart = after;
    letters_.push_back(l);
    lineCounter_ = 0;
    return;
  }
  if (letters_.empty()) return;
  MailboxLetter& l = letters_.back();
  if (l.textStart == l.headerStart) {
    if (len == 0) {
      l.textStart = after;
      l.headerLines = lineCounter_;
    } else if (startsWithNoCase(p, len, "Status: ")) {
      l.read = std::memchr(p, 'R', len) != nullptr;
    }
  }
  ++lineCounter_;
}

std::vector<std::string> Mailbox::headerLines(int i) const {
  std::vector<std::string> out;
  const MailboxLetter& l = letters_[i];
  // Only the header is read: up to the empty line the scan found, or, in a
  // letter without one, on to the letter's end.
  long long stop = l.textStart > l.headerStart ? l.textStart : l.end;
  long long at = l.headerStart;
  std::string line;
  // One character past the limit is kept so that a CR before the LF is seen.
  auto finish = [&line]() {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kLineLimit) line.resize(kLineLimit);
  };
  char buf[8192];
  while (at < stop) {
    size_t want = stop - at < static_cast<long long>(sizeof buf) ? static_cast<size_t>(stop - at) : sizeof buf;
    size_t n = platform::readAt(file_, at, buf, want);
    if (n == 0) break;
    at += static_cast<long long>(n);
    for (size_t k = 0; k < n;) {
      const char* nl = static_cast<const char*>(std::memchr(buf + k, '\n', n - k));
      size_t end = nl ? static_cast<size_t>(nl - buf) : n;
      size_t room = line.size() <= kLineLimit ? kLineLimit + 1 - line.size() : 0;
      line.append(buf + k, std::min(room, end - k));
      if (!nl) break;
      finish();
      if (line.empty()) return out;
      out.push_back(line);
      line.clear();
      k = end + 1;
    }
  }
  finish();
  if (!line.empty()) out.push_back(line);
  return out;
}

std::string Mailbox::text(int i) const {
  const MailboxLetter& l = letters_[i];
  std::string out;
  long long size = l.end - l.headerStart;
  if (size <= 0) return out;
  // The letter is read straight into the text and converted in place, so a
  // long letter is never held twice.
  out.resize(static_cast<size_t>(size));
  size_t n = platform::readAt(file_, l.headerStart, &out[0], out.size());
  // Every line that starts before the text gets 0x01 in front; a letter
  // without an empty line has only its first line marked.
  long long markUntil = l.textStart == l.headerStart ? l.headerStart + 1 : l.textStart;
  size_t marked = static_cast<size_t>(markUntil - l.headerStart);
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
      std::memmove(p + lines[j].first + j + 1, p + lines[j].first, lines[j].second - lines[j].first);
      p[lines[j].first + j] = '\x01';
    }
    n += k;
  }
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
