// Orvandel - drivers/unixmail/Mailbox.cc

#include "drivers/unixmail/Mailbox.h"

#include <strings.h>
#include <sys/types.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "drivers/LetterText.h"
#include "drivers/unixmail/MailHeader.h"
#include "platform/ReadAt.h"
#include "platform/Signals.h"
#include "status/CharsetHints.h"
#include "status/LetterStatusFile.h"

namespace orv {

namespace {

constexpr size_t kChunk = 1 << 20;    // scan buffer
constexpr size_t kAhead = 256 << 10;  // headers read ahead for the letter list

bool startsWith(const char* p, size_t len, const char* prefix) {
  size_t n = std::strlen(prefix);
  return len >= n && std::memcmp(p, prefix, n) == 0;
}

bool startsWithNoCase(const char* p, size_t len, const char* prefix) {
  size_t n = std::strlen(prefix);
  return len >= n && strncasecmp(p, prefix, n) == 0;
}

// The key of a Message-ID value: the text without the blanks around it.
uint64_t idKeyOf(const char* p, size_t len) {
  while (len > 0 && (*p == ' ' || *p == '\t')) ++p, --len;
  while (len > 0 && (p[len - 1] == ' ' || p[len - 1] == '\t')) --len;
  if (len == 0) return 0;
  return LetterStatusFile::keyOf(std::string_view(p, len));
}

// The field a header name (before its colon) names; FIELD_COUNT for none.
MailboxField fieldNamed(const char* p, size_t len) {
  auto is = [p, len](const char* name) { return strncasecmp(p, name, len) == 0; };
  switch (len) {
    case 2: return is("To") ? FIELD_TO : FIELD_COUNT;
    case 4: return is("From") ? FIELD_FROM : is("Date") ? FIELD_DATE : FIELD_COUNT;
    case 7: return is("Subject") ? FIELD_SUBJECT : FIELD_COUNT;
    case 10:
      return is("Message-ID")   ? FIELD_MESSAGE_ID
             : is("References") ? FIELD_REFERENCES
                                : FIELD_COUNT;
    case 11: return is("In-Reply-To") ? FIELD_IN_REPLY_TO : FIELD_COUNT;
    case 12: return is("Content-Type") ? FIELD_CONTENT_TYPE : FIELD_COUNT;
    case 25: return is("Content-Transfer-Encoding") ? FIELD_TRANSFER_ENCODING : FIELD_COUNT;
    default: return FIELD_COUNT;
  }
}

}  // namespace

Mailbox::Mailbox(std::FILE* file) : file_(file) { scan(); }

// Reads the file in large chunks and hands every line of a header, and
// every line that begins with "From ", to noteLine; the text of a letter is
// only searched for its next "From " line. A line longer than a chunk is
// judged by its first chunk; the rest of it is skipped.
void Mailbox::scan() {
  std::vector<char> buf(kChunk);
  size_t have = 0;     // bytes in buf
  long long base = 0;  // file offset of buf[0]
  bool eof = false;
  bool skipping = false;  // inside a long line whose start was noted
  bool midLine = false;   // in a letter's text, not at the start of a line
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
      bool inText = !skipping && !letters_.empty() &&
                    letters_.back().textStart != letters_.back().headerStart;
      if (inText) {
        if (!midLine && have - pos < 5 && !eof) break;  // too few bytes to tell; read on
        if (midLine || have - pos < 5 || std::memcmp(p, "From ", 5) != 0) {
          // Found through its 'F', which is rarer in text than a line end.
          const char* hit = nullptr;
          const char* end = buf.data() + have;
          for (const char* f = p + 1; f + 5 <= end;) {
            f = static_cast<const char*>(std::memchr(f, 'F', static_cast<size_t>(end - f - 4)));
            if (f == nullptr) break;
            if (f[-1] == '\n' && std::memcmp(f, "From ", 5) == 0) {
              hit = f;
              break;
            }
            ++f;
          }
          if (hit != nullptr) {
            pos = static_cast<size_t>(hit - buf.data());
            midLine = false;
            continue;
          }
          // The last bytes may begin a "\nFrom " that the next chunk ends.
          midLine = true;
          if (eof) {
            pos = have;
          } else if (have - pos > 5) {
            pos = have - 5;
          }
          break;
        }
      }
      midLine = false;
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
    idFolded_ = false;
    return;
  }
  if (letters_.empty()) return;
  MailboxLetter& l = letters_.back();
  if (l.textStart == l.headerStart) {
    if (len == 0) {
      l.textStart = after;
      l.headerLines = lineCounter_;
    } else {
      noteHeaderLine(l, start, p, len);
      // Every header line of every letter comes here: its first letter
      // decides which names are worth comparing.
      char first = static_cast<char>(p[0] | 0x20);
      if (first == 's' && startsWithNoCase(p, len, "Status: ")) {
        l.read = std::memchr(p, 'R', len) != nullptr;
      } else if (first == 'm' && startsWithNoCase(p, len, "Message-ID:")) {
        l.idKey = idKeyOf(p + 11, len - 11);
        idFolded_ = l.idKey == 0;
        ++lineCounter_;
        return;
      } else if (idFolded_ && (p[0] == ' ' || p[0] == '\t')) {
        l.idKey = idKeyOf(p, len);
      }
      idFolded_ = false;
    }
  }
  ++lineCounter_;
}

// Notes where the fields begin and follows the charset rule, on the line as
// headerLines gives it (cut to kLineLimit).
void Mailbox::noteHeaderLine(MailboxLetter& l, long long start, const char* p, size_t len) {
  if (len > kLineLimit) len = kLineLimit;
  if (p[0] == ' ' || p[0] == '\t') {
    if (p[0] == '\t') {
      bool latin1 = l.latin1;
      mimeCharset(std::string_view(p, len), latin1);
      l.latin1 = latin1;
    }
    return;
  }
  if ((p[0] | 0x20) == 'c') {
    bool latin1 = l.latin1;
    mimeCharset(std::string_view(p, len), latin1);
    l.latin1 = latin1;
  }
  const char* colon = static_cast<const char*>(std::memchr(p, ':', len));
  if (colon == nullptr) return;
  size_t nameLen = static_cast<size_t>(colon - p);
  if (std::memchr(p, '\0', nameLen) != nullptr) {
    l.unplaced = true;
    return;
  }
  MailboxField f = fieldNamed(p, nameLen);
  if (f == FIELD_COUNT) return;
  long long place = start - l.headerStart + 1;
  if (place > UINT16_MAX)
    l.unplaced = true;
  else
    l.field[f] = static_cast<uint16_t>(place);
}

std::string_view Mailbox::piece(int i, bool whole) const {
  const MailboxLetter& l = letters_[i];
  long long stop = !whole && l.textStart > l.headerStart ? l.textStart : l.end;
  if (stop <= l.headerStart) return std::string_view();
  const long long aheadEnd = aheadStart_ + static_cast<long long>(ahead_.size());
  if (l.headerStart < aheadStart_ || stop > aheadEnd) {
    // Letters asked for one after the other are read ahead; any other
    // header alone.
    size_t want = static_cast<size_t>(stop - l.headerStart);
    if (i == lastHeader_ + 1 || i == lastHeader_) want = std::max(kAhead, want);
    ahead_.resize(want);
    ahead_.resize(platform::readAt(file_, l.headerStart, &ahead_[0], want));
    aheadStart_ = l.headerStart;
  }
  lastHeader_ = i;
  size_t from = static_cast<size_t>(l.headerStart - aheadStart_);
  size_t n = std::min(static_cast<size_t>(stop - l.headerStart), ahead_.size() - from);
  return std::string_view(ahead_.data() + from, n);
}

void Mailbox::fieldLines(std::string_view header, const MailboxLetter& l, MailboxField f,
                         std::vector<std::string_view>* out) const {
  if (l.field[f] == 0) return;
  size_t at = l.field[f] - 1u;
  for (bool first = true; at < header.size(); first = false) {
    size_t nl = header.find('\n', at);
    size_t end = nl == std::string_view::npos ? header.size() : nl;
    std::string_view line = header.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kLineLimit) line = line.substr(0, kLineLimit);
    if (line.empty() || (!first && line[0] != ' ' && line[0] != '\t')) break;
    out->push_back(line);
    if (nl == std::string_view::npos) break;
    at = nl + 1;
  }
}

MailHeader Mailbox::listHeader(int i) const {
  const MailboxLetter& l = letters_[i];
  if (l.unplaced) return MailFolder::listHeader(i);
  std::string_view h = header(i);
  lines_.clear();
  for (MailboxField f : {FIELD_FROM, FIELD_TO, FIELD_SUBJECT, FIELD_DATE, FIELD_CONTENT_TYPE,
                         FIELD_TRANSFER_ENCODING})
    fieldLines(h, l, f, &lines_);
  MailHeader out = readMailHeader(lines_.data(), lines_.size());
  out.latin1 = l.latin1;
  // The thread ids are hashed on the same reading of the header, for the
  // thread order to need none of its own.
  if (hashes_.empty()) hashes_.resize(letters_.size());
  ThreadHash& t = hashes_[static_cast<size_t>(i)];
  if (!t.known) {
    MailThreadKeys keys;
    keys.parents = std::move(parentScratch_);
    readThreadKeys(h, l, &keys);
    if (keys.parents.size() <= UINT16_MAX) {
      t.id = keys.id;
      t.firstParent = static_cast<uint32_t>(parentHashes_.size());
      t.parents = static_cast<uint16_t>(keys.parents.size());
      t.answers = keys.answers;
      t.known = true;
      parentHashes_.insert(parentHashes_.end(), keys.parents.begin(), keys.parents.end());
    }
    parentScratch_ = std::move(keys.parents);
  }
  return out;
}

void Mailbox::readThreadKeys(std::string_view h, const MailboxLetter& l,
                             MailThreadKeys* out) const {
  lines_.clear();
  for (MailboxField f : {FIELD_MESSAGE_ID, FIELD_IN_REPLY_TO, FIELD_REFERENCES, FIELD_SUBJECT})
    fieldLines(h, l, f, &lines_);
  readMailThreadKeys(lines_.data(), lines_.size(), out, threadFields_);
}

std::string_view Mailbox::rawText(int i, std::string&) const {
  const MailboxLetter& l = letters_[i];
  std::string_view all = piece(i, true);
  size_t text = static_cast<size_t>(l.textStart - l.headerStart);
  return all.substr(std::min(text, all.size()));
}

MailThreadIds Mailbox::threadIds(int i) const {
  const MailboxLetter& l = letters_[i];
  if (l.unplaced) return MailFolder::threadIds(i);
  std::string_view h = header(i);
  lines_.clear();
  for (MailboxField f : {FIELD_MESSAGE_ID, FIELD_IN_REPLY_TO, FIELD_REFERENCES, FIELD_SUBJECT})
    fieldLines(h, l, f, &lines_);
  return readMailThreadIds(lines_.data(), lines_.size());
}

void Mailbox::threadKeys(int i, MailThreadKeys* out) const {
  const MailboxLetter& l = letters_[i];
  if (l.unplaced) {
    MailFolder::threadKeys(i, out);
    return;
  }
  if (static_cast<size_t>(i) < hashes_.size() && hashes_[static_cast<size_t>(i)].known) {
    const ThreadHash& t = hashes_[static_cast<size_t>(i)];
    out->id = t.id;
    out->parents.assign(parentHashes_.begin() + t.firstParent,
                        parentHashes_.begin() + t.firstParent + t.parents);
    out->answers = t.answers;
    return;
  }
  readThreadKeys(header(i), l, out);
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
    size_t want = stop - at < static_cast<long long>(sizeof buf) ? static_cast<size_t>(stop - at)
                                                                 : sizeof buf;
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
  return letterText(bytes(i), static_cast<size_t>(l.textStart - l.headerStart));
}

std::string Mailbox::bytes(int i) const {
  const MailboxLetter& l = letters_[i];
  std::string out;
  long long size = l.end - l.headerStart;
  if (size <= 0) return out;
  out.resize(static_cast<size_t>(size));
  out.resize(platform::readAt(file_, l.headerStart, &out[0], out.size()));
  return out;
}

uint64_t Mailbox::key(int i) const {
  const MailboxLetter& l = letters_[i];
  if (l.idKey != 0) return l.idKey;
  std::string place =
      "at:" + std::to_string(l.separator) + "," + std::to_string(l.end - l.separator);
  return LetterStatusFile::keyOf(place);
}

std::string Mailbox::envelopeSender(int i) const {
  const MailboxLetter& l = letters_[i];
  char buf[512];
  long long want = l.headerStart - l.separator;
  if (want <= 5) return std::string();
  size_t n =
      platform::readAt(file_, l.separator, buf, want < 512 ? static_cast<size_t>(want) : 512);
  if (n <= 5) return std::string();
  return orv::envelopeSender(std::string_view(buf + 5, n - 5));
}

}  // namespace orv
