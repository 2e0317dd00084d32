// Orvandel - drivers/bluewave/BlueWaveRecords.h
// The records of a Blue Wave mail packet: the .inf header, its area records,
// the .mix index and the .fti letter headers, decoded from their bytes.

#pragma once

#include <cstdint>
#include <string>

namespace orv {

// Bytes of each record that the reader uses. The packet declares the real
// record lengths in the .inf header; shorter declared lengths count as these.
constexpr int BW_INF_HEADER_SIZE = 1230;
constexpr int BW_AREA_RECORD_SIZE = 80;
constexpr int BW_MIX_RECORD_SIZE = 14;
constexpr int BW_FTI_RECORD_SIZE = 186;
// Fields of an .fti record that are read without decoding the whole record.
constexpr int BW_FTI_TO = 36;  // recipient
constexpr int BW_FTI_NAME_SIZE = 36;
constexpr int BW_FTI_TEXT_OFFSET = 170;  // offset of the text in the .dat file
constexpr int BW_FTI_TEXT_LENGTH = 174;  // its length

// Longest names and subjects a packet may declare for replies.
constexpr int BW_MAX_NAME = 35;
constexpr int BW_MAX_SUBJECT = 71;

// Flags of an area record.
constexpr unsigned BW_AREA_USE_ALIAS = 0x0002;
constexpr unsigned BW_AREA_NETMAIL = 0x0010;
constexpr unsigned BW_AREA_POST = 0x0020;        // without it the area is read-only
constexpr unsigned BW_AREA_NO_PRIVATE = 0x0040;  // replies must be public
constexpr unsigned BW_AREA_NO_PUBLIC = 0x0080;   // replies must be private
// Network type of an Internet area.
constexpr int BW_NETWORK_INTERNET = 1;

struct BwInfHeader {
  std::string loginName;  // the user's login name
  std::string aliasName;  // the user's alias
  unsigned userNet = 0;   // the user's net and node number, for netmail replies
  unsigned userNode = 0;
  std::string sysopName;
  std::string systemName;                 // the BBS name
  int headerLength = BW_INF_HEADER_SIZE;  // where the area records start
  int areaRecordLength = BW_AREA_RECORD_SIZE;
  int mixRecordLength = BW_MIX_RECORD_SIZE;
  int ftiRecordLength = BW_FTI_RECORD_SIZE;
  int longestName = BW_MAX_NAME;  // limits for replies
  int longestSubject = BW_MAX_SUBJECT;
  std::string packetId;  // the packet's own base name; may be empty

  // Decodes the first BW_INF_HEADER_SIZE bytes of an .inf file.
  static BwInfHeader decode(const unsigned char* p);
};

struct BwAreaRecord {
  std::string number;  // area number text, at most 6 characters
  std::string tag;     // area tag
  std::string title;
  unsigned flags = 0;  // BW_AREA_...
  int networkType = 0;

  // Decodes the first BW_AREA_RECORD_SIZE bytes of an area record.
  static BwAreaRecord decode(const unsigned char* p);
  bool isInternet() const { return networkType == BW_NETWORK_INTERNET; }
  // True when the area number texts are equal, letter case ignored.
  bool hasNumber(const std::string& other) const;
};

struct BwMixRecord {
  std::string number;        // area number text
  unsigned letterCount = 0;  // letters of the area
  unsigned personalCount = 0;
  uint32_t ftiOffset = 0;  // position of the area's first header in the .fti file

  // Decodes the first BW_MIX_RECORD_SIZE bytes of a .mix record.
  static BwMixRecord decode(const unsigned char* p);
};

struct BwFtiRecord {
  std::string from;  // names and subject: bytes below 32 as blanks,
  std::string to;    // trailing blanks removed
  std::string subject;
  std::string date;
  unsigned number = 0;      // message number
  unsigned replyTo = 0;     // number of the letter replied to
  uint32_t textOffset = 0;  // position and length of the text in the .dat file
  uint32_t textLength = 0;
  unsigned attributes = 0;  // FidoNet attribute bits
  unsigned origZone = 0;    // sender's address; zone 0 means none
  unsigned origNet = 0;
  unsigned origNode = 0;

  // Decodes the first BW_FTI_RECORD_SIZE bytes of an .fti record.
  static BwFtiRecord decode(const unsigned char* p);
};

// True when the recipient of a header is the given user name: letter case
// and trailing blanks do not count, leading blanks do. An empty name never
// matches.
bool bwIsAddressedTo(const std::string& recipient, const std::string& name);

}  // namespace orv
