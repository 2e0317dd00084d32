// Orvandel - drivers/unixmail/Mailbox.h
// A Unix mailbox file seen as a list of letters: one scan notes where every
// letter, its header and its text begin; headers and texts are read back
// through those offsets, so no copy of the file is kept.

#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct MailboxLetter {
  long long separator = 0;    // offset of the "From " line
  long long headerStart = 0;  // just after the "From " line
  long long textStart = 0;    // just after the first empty line; headerStart without one
  long long end = 0;          // next letter's "From " line, or the end of the file
  int headerLines = 0;        // lines between the "From " line and the empty line
  bool read = false;          // a "Status: " header holds 'R'
};

class Mailbox {
 public:
  // Header lines are cut to this many characters.
  static constexpr size_t kLineLimit = 1023;

  // Scans the open file from its start. *file stays owned by the caller and
  // must stay open, unchanged, while this Mailbox is in use.
  explicit Mailbox(std::FILE* file);
  Mailbox(const Mailbox&) = delete;
  Mailbox& operator=(const Mailbox&) = delete;

  int count() const { return static_cast<int>(letters_.size()); }
  // REQUIRES: 0 <= i < count().
  const MailboxLetter& letter(int i) const { return letters_[i]; }

  // The header lines of letter i, up to the first empty line, without their
  // line ends (a CR before the LF goes too).
  std::vector<std::string> headerLines(int i) const;

  // The text of letter i from its first header line to its end: header lines
  // and the empty line after them each begin with 0x01, a NUL becomes a
  // blank, CR LF becomes LF, trailing blanks and line feeds are removed.
  std::string text(int i) const;

 private:
  void scan();
  void noteLine(long long start, const char* p, size_t len, long long after);

  std::FILE* file_;
  std::vector<MailboxLetter> letters_;
  int lineCounter_ = 0;  // lines of the current letter after its "From " line
};
