// Orvandel - drivers/unixmail/Mailbox.h
// A Unix mailbox file seen as a list of letters: one scan notes where every
// letter, its header and its text begin; headers and texts are read back
// through those offsets, so no copy of the file is kept.

#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "drivers/unixmail/MailFolder.h"

namespace orv {

// The header fields the scan notes the places of, for the letter list and
// the thread order.
enum MailboxField : int {
  FIELD_FROM,
  FIELD_TO,
  FIELD_SUBJECT,
  FIELD_DATE,
  FIELD_CONTENT_TYPE,
  FIELD_TRANSFER_ENCODING,
  FIELD_MESSAGE_ID,
  FIELD_IN_REPLY_TO,
  FIELD_REFERENCES,
  FIELD_COUNT
};

struct MailboxLetter {
  // Ordered and the flags in bits so that the record takes 64 bytes.
  MailboxLetter() : read(false), latin1(true), unplaced(false) {}
  uint64_t idKey = 0;         // LetterStatusFile::keyOf its Message-ID; 0 without one
  long long separator = 0;    // offset of the "From " line
  long long headerStart = 0;  // just after the "From " line
  long long textStart = 0;    // just after the first empty line; headerStart without one
  long long end = 0;          // next letter's "From " line, or the end of the file
  int headerLines = 0;        // lines between the "From " line and the empty line
  // Where the last header line of each field begins, counted from
  // headerStart plus one; 0 when the letter has none.
  uint16_t field[FIELD_COUNT] = {};
  bool read : 1;    // a "Status: " header holds 'R'
  bool latin1 : 1;  // the charset rule of MailHeader::latin1
  // A place did not fit, or a header name holds a NUL: the fields are read
  // from all the header lines.
  bool unplaced : 1;
};
static_assert(sizeof(MailboxLetter) <= 64, "a mailbox letter's record grew");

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
  // Read from the places the scan noted: only the lines of those fields.
  MailHeader listHeader(int i) const override;
  MailThreadIds threadIds(int i) const override;
  void threadKeys(int i, MailThreadKeys* out) const override;
  // Read ahead with the headers, when the letters are read one after the
  // other.
  std::string_view rawText(int i, std::string& scratch) const override;
  // The first word after "From " of its separator line.
  std::string envelopeSender(int i) const override;
  std::string text(int i) const override;
  std::string bytes(int i) const override;

 private:
  void scan();
  void noteLine(long long start, const char* p, size_t len, long long after);
  void noteHeaderLine(MailboxLetter& l, long long start, const char* p, size_t len);
  // The header of letter i as headerLines reads it (to the empty line, or
  // to the letter's end), valid until the next call; read ahead in large
  // pieces, as the letters are listed one after the other.
  std::string_view header(int i) const { return piece(i, false); }
  // The same of the whole letter (whole) or of its header.
  std::string_view piece(int i, bool whole) const;
  // The lines of field f of letter i: its header line and the lines that
  // continue it, each as headerLines gives it; none when it has none.
  void fieldLines(std::string_view header, const MailboxLetter& l, MailboxField f,
                  std::vector<std::string_view>* out) const;
  // threadKeys from the header of l.
  void readThreadKeys(std::string_view header, const MailboxLetter& l, MailThreadKeys* out) const;

  std::FILE* file_;
  std::vector<MailboxLetter> letters_;
  int lineCounter_ = 0;               // lines of the current letter after its "From " line
  bool idFolded_ = false;             // a "Message-ID:" without a value: it is on the next line
  mutable std::string ahead_;         // bytes read ahead for header()
  mutable long long aheadStart_ = 0;  // their offset in the file
  mutable int lastHeader_ = -1;       // the letter header() read last
  mutable std::vector<std::string_view> lines_;  // fieldLines of listHeader and threadIds
  mutable std::string threadFields_[4];          // for readMailThreadKeys
  // The thread ids of each letter listed, hashed as listHeader read it.
  struct ThreadHash {
    uint64_t id = 0;
    uint32_t firstParent = 0;  // in parentHashes_
    uint16_t parents = 0;
    bool answers = false;
    bool known = false;  // false: read them from the file
  };
  mutable std::vector<ThreadHash> hashes_;  // none until a letter is listed
  mutable std::vector<uint64_t> parentHashes_;
  mutable std::vector<uint64_t> parentScratch_;
};

}  // namespace orv
