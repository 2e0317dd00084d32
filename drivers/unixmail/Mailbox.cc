// Orvandel - drivers/unixmail/Mailbox.cc

#include "drivers/unixmail/Mailbox.h"

#include <strings.h>
#include <sys/types.h>

#include <cstring>

#include "drivers/LetterText.h"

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
  if (fseeko(file_, l.headerStart, SEEK_SET) != 0) return out;
  long long left = l.end - l.headerStart;
  std::string line;
  // One character past the limit is kept so that a CR before the LF is seen.
  auto finish = [&line]() {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kLineLimit) line.resize(kLineLimit);
  };
  char buf[8192];
  while (left > 0) {
    size_t want = left < static_cast<long long>(sizeof buf) ? static_cast<size_t>(left) : sizeof buf;
    size_t n = std::fread(buf, 1, want, file_);
    if (n == 0) break;
    left -= static_cast<long long>(n);
    for (size_t k = 0; k < n; ++k) {
      if (buf[k] != '\n') {
        if (line.size() <= kLineLimit) line += buf[k];
        continue;
      }
      finish();
      if (line.empty()) return out;
      out.push_back(line);
      line.clear();
    }
  }
  finish();
  if (!line.empty()) out.push_back(line);
  return out;
}

std::string Mailbox::text(int i) const {
  const MailboxLetter& l = letters_[i];
  std::string out;
  long long left = l.end - l.headerStart;
  if (left <= 0 || fseeko(file_, l.headerStart, SEEK_SET) != 0) return out;
  out.reserve(static_cast<size_t>(left) + static_cast<size_t>(l.headerLines) + 2);
  // A letter without an empty line has only its first line marked.
  long long markUntil = l.textStart == l.headerStart ? l.headerStart + 1 : l.textStart;
  long long at = l.headerStart;
  bool lineStart = true;
  bool heldCr = false;  // a CR whose next byte is not read yet
  char buf[65536];
  while (left > 0) {
    size_t want = left < static_cast<long long>(sizeof buf) ? static_cast<size_t>(left) : sizeof buf;
    size_t n = std::fread(buf, 1, want, file_);
    if (n == 0) break;
    left -= static_cast<long long>(n);
    for (size_t k = 0; k < n; ++k, ++at) {
      char c = buf[k];
      if (heldCr && c != '\n') out += '\r';
      heldCr = false;
      if (lineStart && at < markUntil) out += '\x01';
      lineStart = c == '\n';
      if (c == '\r')
        heldCr = true;
      else
        out += c == '\0' ? ' ' : c;
    }
  }
  if (heldCr) out += '\r';
  trimLetterEnd(out);
  return out;
}
