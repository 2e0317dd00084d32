// Orvandel - tests/support/JamArea.h
// One area of a JAM message base described as plain records, and the
// builder that writes its four files NAME.jhr, NAME.jdt, NAME.jdx and
// NAME.jlr, byte by byte as JAM-001 lays them out:
//
//   JamArea a;
//   JamArea::Message& m = a.message("Alice", "John Doe", "Hello", "Hi!\n");
//   m.kludge("CHRS: LATIN-1 2");               // an FTSKLUDGE subfield
//   m.attribute |= orvtest::kJamPrivate;
//   a.lastRead.push_back({"John Doe", 1, 1});
//   JamAreaBuilder(a).files("general").writeTo(dir);
//
// For the damaged and edge cases: a message can be deleted, left out of
// the index, or point at a header or text that is not there; the files
// can be cut afterwards through the FileSet.

#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/FileSet.h"

namespace orvtest {

// Attribute bits and subfield ids, as the builder writes them.
enum : uint32_t {
  kJamLocal = 0x00000001u,
  kJamPrivate = 0x00000004u,
  kJamRead = 0x00000008u,
  kJamSent = 0x00000010u,
  kJamCrash = 0x00000100u,
  kJamTypeLocal = 0x00800000u,
  kJamTypeEcho = 0x01000000u,
  kJamTypeNet = 0x02000000u,
  kJamDeleted = 0x80000000u,
};

// JAM-001's CRC-32 of a name (A-Z as a-z), written independently of the
// reader's own.
uint32_t jamNameCrc(const std::string& name);

struct JamArea {
  struct Message {
    std::string from = "Sysop";
    std::string to = "All";
    std::string subject = "Greetings";
    std::string text;  // "\n" becomes the area's lineEnd
    uint32_t attribute = kJamTypeEcho;
    uint32_t dateWritten = 1705320000;  // 2024-01-15 12:00:00 as written
    uint32_t replyTo = 0, reply1st = 0, replyNext = 0;
    std::string origin;          // OADDRESS; empty: none
    std::string destination;     // DADDRESS; empty: none
    std::string msgid, replyid;  // empty: none
    // Further subfields after the names and the subject: (LoID, data).
    std::vector<std::pair<unsigned, std::string>> subfields;
    std::optional<uint32_t> indexCrc;      // unset: the CRC of to
    bool indexed = true;                   // false: its index record is ffffffff ffffffff
    std::optional<uint32_t> headerOffset;  // its index record points here instead
    std::optional<uint32_t> textOffset;    // its header names this text offset instead
    std::optional<uint32_t> textLength;    // and this text length

    Message& kludge(const std::string& line) {
      subfields.emplace_back(2000u, line);
      return *this;
    }
  };
  struct LastRead {
    std::string user;  // the record's CRC is of this name
    uint32_t lastRead = 0;
    uint32_t highRead = 0;
  };

  std::deque<Message> messages;  // index order
  uint32_t baseMsgNum = 1;
  uint32_t modCounter = 0;
  std::vector<LastRead> lastRead;  // .jlr records in order
  std::string lineEnd = "\r";
  bool writeIndex = true;
  bool writeLastRead = true;

  // The reference stays valid while more messages are added.
  Message& message(const std::string& from, const std::string& to, const std::string& subject,
                   const std::string& text);
};

class JamAreaBuilder {
 public:
  // area must stay alive and unchanged while the builder is used.
  explicit JamAreaBuilder(const JamArea& area);

  // stem.jhr, stem.jdt, stem.jdx (unless !writeIndex) and stem.jlr
  // (unless !writeLastRead).
  FileSet files(const std::string& stem) const;
  std::string jhr() const;
  std::string jdt() const;
  std::string jdx() const;
  std::string jlr() const;
  // The offset of message i's header in .jhr.
  uint32_t headerOffset(size_t message) const;

 private:
  std::string header(size_t message, uint32_t textOffset) const;
  std::string subfields(const JamArea::Message& m) const;

  const JamArea& area_;
};

}  // namespace orvtest
