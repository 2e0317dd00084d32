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
    std::string messageId;      // "Message-ID"
    std::string inReplyTo;      // "In-Reply-To"
    std::string senderNetAddr;  // "SenderNetAddr": the network address of the sender
    bool flowed = false;        // "Format: flowed": soft line breaks may be joined
    // The "Utf8" key: true for "true", "yes" or "1" (any case), false for
    // any other value, unset when the section has none. The texts of the
    // section are in UTF-8 when it is true, else in code page 437 (or UTF-8
    // when they are valid UTF-8 with characters outside ASCII and the key is
    // absent: see textIsUtf8).
    std::optional<bool> utf8;

    // Whether the texts of the section are UTF-8.
    bool textIsUtf8() const;
  };

  // How the sections name the sender: "Sender" (Synchronet, ENiGMA), "From"
  // (ViSiON-3), or both where the file says neither.
  enum class Dialect { Both, Sender, From };

  // Reads sections of the form "[hex offset]" (the offset of the letter's
  // header block in messages.dat) followed by "Key: value" lines ("Key=value"
  // too); keys are compared without regard to letter case, other keys and
  // lines outside a section are ignored. Control bytes in a value become
  // blanks; blanks around it are removed.
  void parse(const std::string& data);

  // The fields given for the header block at that offset, or nullptr.
  const Fields* find(long offset) const;
  bool empty() const { return sections_.empty(); }
  // The offset of the section that gives that Message-ID; -1 for none.
  long offsetOfMessageId(const std::string& id) const;
  // True when some section says "Utf8: true": the BBS writes UTF-8.
  bool anyUtf8() const;
  // The key the sections name the sender with: Sender when some section has
  // Sender and none has From, From the other way round, else Both.
  Dialect dialect() const;
  // What a packet allowed, kept for the stand-in packet from which a reply
  // packet is reopened (whose messages.dat has no letters to tell it).
  struct Traits {
    bool utf8 = false;       // the BBS writes UTF-8
    bool longFields = true;  // it takes long header fields
    bool qwkeLines = false;  // its letters begin with QWKE lines
    Dialect dialect = Dialect::Both;
  };
  // The traits the file tells: "Qwke-Lines: true" and "Long-Fields: false"
  // in some section (the stand-in's), the others as above.
  Traits traits() const;
  // The headers.dat of the stand-in: one section at offset 0 (block 0 of
  // messages.dat, never a letter) with "Utf8", the sender's key of the
  // dialect (no value), and "Qwke-Lines" and "Long-Fields" as the traits
  // say.
  static std::string standIn(const Traits& traits);

  // One section as replies carry it: "[offset in lower-case hex]", then
  // "Utf8: true" or "Utf8: false" (always: some readers need it), the
  // sender under the key of the dialect ("Sender", "From", or both: the key
  // each family of BBS software reads), "To", "Subject" and, when known,
  // "In-Reply-To"; CR LF line ends and a blank line after the section.
  static std::string section(long offset, const Fields& fields, Dialect dialect = Dialect::Both);

 private:
  std::map<long, Fields> sections_;
  bool senderKey_ = false;  // some section names the sender "Sender"
  bool fromKey_ = false;    // some section names the sender "From"
  bool qwkeLines_ = false;  // some section says "Qwke-Lines: true"
  bool longFields_ = true;  // no section says "Long-Fields: false"
};

}  // namespace orv
