// Orvandel - drivers/jam/JamFormat.h
// The records of a JAM message base: the 1024-byte base header and the
// message headers with their subfields in .jhr, the index records of .jdx,
// the lastread records of .jlr, and the CRC-32 the format keys names by.
// Numbers are little-endian, read and written byte by byte.

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

constexpr std::size_t JAM_BASE_HEADER_SIZE = 1024;  // .jhr starts with it
constexpr std::size_t JAM_HEADER_SIZE = 76;         // the fixed part of a message header
constexpr std::size_t JAM_INDEX_SIZE = 8;           // one .jdx record
constexpr std::size_t JAM_LASTREAD_SIZE = 16;       // one .jlr record
constexpr uint32_t JAM_NONE = 0xFFFFFFFFu;          // an unused index or lastread record

// Subfield ids (LoID).
enum : uint16_t {
  JAM_OADDRESS = 0,
  JAM_DADDRESS = 1,
  JAM_SENDERNAME = 2,
  JAM_RECEIVERNAME = 3,
  JAM_MSGID = 4,
  JAM_REPLYID = 5,
  JAM_SUBJECT = 6,
  JAM_PID = 7,
  JAM_TRACE = 8,
  JAM_ENCLOSEDFILE = 9,
  JAM_ENCLOSEDFREQ = 11,
  JAM_FTSKLUDGE = 2000,
  JAM_SEENBY2D = 2001,
  JAM_PATH2D = 2002,
  JAM_FLAGS = 2003,
  JAM_TZUTCINFO = 2004,
};

// Message attribute bits.
enum : uint32_t {
  JAM_MSG_LOCAL = 0x00000001u,
  JAM_MSG_INTRANSIT = 0x00000002u,
  JAM_MSG_PRIVATE = 0x00000004u,
  JAM_MSG_READ = 0x00000008u,
  JAM_MSG_SENT = 0x00000010u,
  JAM_MSG_KILLSENT = 0x00000020u,
  JAM_MSG_HOLD = 0x00000080u,
  JAM_MSG_CRASH = 0x00000100u,
  JAM_MSG_IMMEDIATE = 0x00000200u,
  JAM_MSG_DIRECT = 0x00000400u,
  JAM_MSG_FILEREQUEST = 0x00001000u,
  JAM_MSG_FILEATTACH = 0x00002000u,
  JAM_MSG_ORPHAN = 0x00040000u,
  JAM_MSG_TYPELOCAL = 0x00800000u,
  JAM_MSG_TYPEECHO = 0x01000000u,
  JAM_MSG_TYPENET = 0x02000000u,
  JAM_MSG_NODISP = 0x20000000u,
  JAM_MSG_DELETED = 0x80000000u,
};

// The CRC-32 of JAM-001 (polynomial edb88320, seed ffffffff, no final
// inversion) of text with A-Z taken as a-z, as names and message ids are
// keyed.
uint32_t jamCrc(std::string_view text);

// The 1024-byte record at the start of .jhr.
struct JamBaseHeader {
  uint32_t created = 0;     // when the base was made
  uint32_t modCounter = 0;  // raised by every change of the base
  uint32_t activeMsgs = 0;  // messages not deleted
  uint32_t passwordCrc = JAM_NONE;
  uint32_t baseMsgNum = 1;                         // the number of the first index record
  std::string reserved = std::string(1000, '\0');  // kept as it was read

  // False when p (1024 bytes) does not begin with "JAM\0".
  bool parse(const unsigned char* p);
  std::string encode() const;
};

// The fixed part of a message header.
struct JamHeader {
  uint16_t revision = 1;
  uint16_t reservedWord = 0;
  uint32_t subfieldLen = 0;  // bytes of subfields that follow
  uint32_t timesRead = 0;
  uint32_t msgidCrc = JAM_NONE;
  uint32_t replyCrc = JAM_NONE;
  uint32_t replyTo = 0;    // the message this one answers
  uint32_t reply1st = 0;   // the first message that answers this one
  uint32_t replyNext = 0;  // the next answer to the message this one answers
  uint32_t dateWritten = 0;
  uint32_t dateReceived = 0;
  uint32_t dateProcessed = 0;
  uint32_t messageNumber = 0;
  uint32_t attribute = 0;
  uint32_t attribute2 = 0;
  uint32_t offset = 0;  // of the text in .jdt
  uint32_t txtLen = 0;
  uint32_t passwordCrc = JAM_NONE;
  uint32_t cost = 0;

  // False when p (76 bytes) does not begin with "JAM\0".
  bool parse(const unsigned char* p);
  std::string encode() const;
};

// Offsets in a header of the fields that are changed in place.
constexpr std::size_t JAM_REPLY1ST_AT = 28;
constexpr std::size_t JAM_REPLYNEXT_AT = 32;
constexpr std::size_t JAM_ATTRIBUTE_AT = 52;

struct JamSubfield {
  uint16_t id = 0;
  std::string data;
};

// The subfields in the n bytes at p, in their order; one that runs past
// the end ends the list (ok false then).
std::vector<JamSubfield> jamParseSubfields(const unsigned char* p, std::size_t n,
                                           bool* ok = nullptr);
// The subfields as a header stores them (HiID 0).
std::string jamEncodeSubfields(const std::vector<JamSubfield>& fields);

struct JamIndex {
  uint32_t userCrc = JAM_NONE;  // jamCrc of the recipient's name
  uint32_t offset = JAM_NONE;   // of the header in .jhr
};

struct JamLastRead {
  uint32_t userCrc = JAM_NONE;  // jamCrc of the user's name
  uint32_t userId = JAM_NONE;
  uint32_t lastRead = 0;  // the last message read
  uint32_t highRead = 0;  // the highest message read
  void parse(const unsigned char* p);
  std::string encode() const;
};

}  // namespace orv
