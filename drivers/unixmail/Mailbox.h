// Orvandel - drivers/unixmail/Mailbox.h
// A Unix mailbox file seen as a list of letters: one scan notes where every
// letter, its header and its text begin; headers and texts are read back
// through those offsets, so no copy of the file is kept.

#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "drivers/unixmail/MailFolder.h"

namespace orv {

struct MailboxLetter {
  long long separator = 0;    // offset of the "From " line
  long long headerStart = 0;  // just after the "From " line
  long long textStart = 0;    // just after the first empty line; headerStart without one
  long long end = 0;          // next letter's "From " line, or the end of the file
  int headerLines = 0;        // lines between the "From " line and the empty line
  bool read = false;          // a "Status: " header holds 'R'
  uint64_t idKey = 0;         // LetterStatusFile::keyOf its Message-ID; 0 without one
};

class Mailbox : public MailFolder {
 public:
  // Scans the open file from its start. *file stays owned by the caller and
  // must stay open, unchanged, while this Mailbox is in use.
  explicit Mailbox(std::FILE* file);

  int count() const override { return static_cast<int>(letters_.size()); }
  // REQUIRES: 0 <= i < count().
  const MailboxLetter& letter(int i) const { return letters_[i]; }

  bool isRead(int i) const override { return letters_[i].read; }
  // The key of its Message-ID, else of its offset and length in the file.
  uint64_t key(int i) const override;
  std::vector<std::string> headerLines(int i) const override;
  // The first word after "From " of its separator line.
  std::string envelopeSender(int i) const override;
  std::string text(int i) const override;
  std::string bytes(int i) const override;

 private:
  void scan();
  void noteLine(long long start, const char* p, size_t len, long long after);

  std::FILE* file_;
  std::vector<MailboxLetter> letters_;
  int lineCounter_ = 0;    // lines of the current letter after its "From " line
  bool idFolded_ = false;  // a "Message-ID:" without a value: it is on the next line
};

}  // namespace orv
