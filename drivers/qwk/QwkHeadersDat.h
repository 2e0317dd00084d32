// Orvandel - drivers/qwk/QwkHeadersDat.h
// headers.dat, which current BBS programs add to a QWK packet and to its
// reply packet: for a letter of messages.dat (or a reply of BBSID.msg) the
// full To, From and Subject texts, which the 25-character fields of the header
// block cannot hold, its message id and whether it is written in UTF-8.

#pragma once

#include <map>
#include <optional>
#include <string>

namespace orv {

class QwkHeadersDat {
 public:
  struct Fields {
    std::string to;
    std::string from;  // the "Sender" key, else "From"
    std::string subject;
    std::string messageId;  // "Message-ID"
    std::string inReplyTo;  // "In-Reply-To"
    // The "Utf8" key: true for "true", "yes" or "1" (any case), false for
    // any other value, unset when the section has none. The texts of the
    // section are in UTF-8 when it is true, else in code page 437 (or UTF-8
    // when they are valid UTF-8 with characters outside ASCII and the key is
    // absent: see textIsUtf8).
    std::optional<bool> utf8;

    // Whether the texts of the section are UTF-8.
    bool textIsUtf8() const;
  };

  // Reads sections of the form "[hex offset]" (the offset of the letter's
  // header block in messages.dat) followed by "Key: value" lines ("Key=value"
  // too); keys are compared without regard to letter case, other keys and
  // lines outside a section are ignored. Control bytes in a value become
  // blanks; blanks around it are removed.
  void parse(const std::string& data);

  // The fields given for the header block at that offset, or nullptr.
  const Fields* find(long offset) const;
  bool empty() const { return sections_.empty(); }
  // True when some section says "Utf8: true": the BBS writes UTF-8.
  bool anyUtf8() const;

  // One section as replies carry it: "[offset in lower-case hex]", then
  // "Utf8: true" or "Utf8: false" (always: some readers need it), "Sender"
  // and "From" (the key each family of BBS software reads), "To",
  // "Subject" and, when known, "In-Reply-To"; CR LF line ends and a blank
  // line after the section.
  static std::string section(long offset, const Fields& fields);

 private:
  std::map<long, Fields> sections_;
};

}  // namespace orv
