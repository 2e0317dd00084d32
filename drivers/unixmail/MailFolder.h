// Orvandel - drivers/unixmail/MailFolder.h
// The letters of a mail folder as the Unix mail driver reads them, whatever
// the folder is: a mailbox file (Mailbox) or a Maildir directory (Maildir).

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drivers/unixmail/MailHeader.h"

namespace orv {

class MailFolder {
 public:
  virtual ~MailFolder() = default;
  MailFolder(const MailFolder&) = delete;
  MailFolder& operator=(const MailFolder&) = delete;

  // Header lines are cut to this many characters.
  static constexpr size_t kLineLimit = 1023;

  // Number of letters.
  virtual int count() const = 0;
  // The letter's own read mark. REQUIRES (here and below): 0 <= i < count().
  virtual bool isRead(int i) const = 0;
  // A key of letter i that stays the same while the folder keeps the letter
  // (LetterStatusFile::keyOf of something that names it).
  virtual uint64_t key(int i) const = 0;
  // The header lines of letter i, up to the first empty line, without their
  // line ends (a CR before the LF goes too), each cut to kLineLimit.
  virtual std::vector<std::string> headerLines(int i) const = 0;
  // readMailHeader and readMailThreadIds of headerLines(i); a folder that
  // knows where the fields are reads only those.
  virtual MailHeader listHeader(int i) const { return readMailHeader(headerLines(i)); }
  virtual MailThreadIds threadIds(int i) const { return readMailThreadIds(headerLines(i)); }
  // threadIds(i) as threadKey hashes, into *out (whose parents it replaces).
  virtual void threadKeys(int i, MailThreadKeys* out) const;
  // The bytes of letter i after its header (after the empty line; all of
  // them for a letter without one), as bytes() has them; valid while
  // scratch, which may hold them, is unchanged and, for a folder that reads
  // ahead, until its next read.
  virtual std::string_view rawText(int i, std::string& scratch) const {
    scratch = bytes(i);
    return std::string_view(scratch).substr(headerEnd(scratch));
  }
  // The sender the letter was delivered for (mbox "From " line, Maildir
  // Return-Path); empty when there is none.
  virtual std::string envelopeSender(int i) const = 0;
  // The text of letter i from its first header line to its end: header lines
  // and the empty line after them each begin with 0x01, a NUL becomes a
  // blank, CR LF becomes LF, trailing blanks and line feeds are removed.
  virtual std::string text(int i) const = 0;
  // The bytes of letter i from its first header line to its end, as stored.
  virtual std::string bytes(int i) const = 0;

  // The text() of a letter whose stored bytes are "bytes" and whose header
  // ends at headerEnd (the offset after the empty line; 0 for a letter
  // without one, which then has only its first line marked).
  static std::string letterText(std::string bytes, size_t headerEnd);
  // The offset after the first empty line of bytes, 0 when it has none; the
  // search starts at from (0, or a place up to two bytes before new bytes).
  static size_t headerEnd(const std::string& bytes, size_t from = 0);
  // The header lines (see headerLines) at the start of bytes.
  static std::vector<std::string> splitHeader(const std::string& bytes);

 protected:
  MailFolder() = default;
};

}  // namespace orv
