// Orvandel - drivers/bluewave/BlueWaveUpload.h
// The records of a Blue Wave reply packet: the upload record of the .upl
// file (kept byte for byte for every reply), the .upl and .upi headers, and
// the older .upi and .net records made from and turned into upload records.

#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace orv {

constexpr int BW_UPL_HEADER_SIZE = 256;
constexpr int BW_UPL_RECORD_SIZE = 320;
constexpr int BW_UPI_HEADER_SIZE = 55;
constexpr int BW_UPI_RECORD_SIZE = 184;
constexpr int BW_NET_RECORD_SIZE = 232;

// Reply flags of an upload record.
constexpr unsigned BW_REPLY_PRIVATE = 0x0002;
constexpr unsigned BW_REPLY_NETMAIL = 0x0010;
constexpr unsigned BW_REPLY_ANSWER = 0x0020;  // answers a letter
// FidoNet attributes a netmail reply may carry.
constexpr unsigned BW_NETMAIL_ATTRIBUTES = 0x9F92;

class BwUploadRecord {
 public:
  using Bytes = std::array<unsigned char, BW_UPL_RECORD_SIZE>;

  // An all-zero record.
  BwUploadRecord() { bytes_.fill(0); }
  // A record from the first n bytes at p (at most 320); the rest is zero.
  BwUploadRecord(const unsigned char* p, size_t n);

  // Converts a 232-byte .net record (a netmail reply of an older packet).
  static BwUploadRecord fromNet(const unsigned char* p);
  // Converts a 184-byte .upi record (an ordinary reply of an older packet).
  static BwUploadRecord fromUpi(const unsigned char* p);

  const Bytes& bytes() const { return bytes_; }

  std::string from() const;
  std::string to() const;
  std::string subject() const;
  unsigned destZone() const;
  unsigned destNet() const;
  unsigned destNode() const;
  unsigned destPoint() const;
  unsigned replyFlags() const;
  unsigned netAttributes() const;  // FidoNet attributes of a netmail reply
  uint32_t time() const;           // when the reply was added, system clock seconds
  uint32_t replyTo() const;
  std::string fileName() const;  // text file in the packet
  std::string areaTag() const;
  int networkType() const;  // 1 for a reply in an Internet area
  std::string internetAddress() const;

  bool isNetmail() const { return (replyFlags() & BW_REPLY_NETMAIL) != 0; }
  bool isPrivate() const { return (replyFlags() & BW_REPLY_PRIVATE) != 0; }

  // Texts are cut to the field size less one (sender and recipient 35,
  // subject 71, file name 12, area tag 20, Internet address 99).
  void setFrom(const std::string& s);
  void setTo(const std::string& s);
  void setSubject(const std::string& s);
  void setDestination(unsigned zone, unsigned net, unsigned node, unsigned point);
  void setReplyFlags(unsigned flags);
  void setNetAttributes(unsigned attributes);
  void setTime(uint32_t t);
  void setReplyTo(uint32_t n);
  void setFileName(const std::string& s);
  void setAreaTag(const std::string& s);
  void setNetworkType(int type);
  void setInternetAddress(const std::string& s);

  // Writes the 184-byte .upi record of this reply.
  void encodeUpi(unsigned char* p) const;
  // Writes the 232-byte .net record of this reply; date is its date text,
  // userNet and userNode the user's own address from the packet.
  void encodeNet(unsigned char* p, const std::string& date, unsigned userNet,
                 unsigned userNode) const;

 private:
  Bytes bytes_;
};

// The version text of the reply headers: "0.08" with 10 taken from every
// character code.
std::string bwEncodedVersion();
// Writes the 256-byte .upl header with the user's name and alias.
void bwEncodeUplHeader(unsigned char* p, const std::string& user, const std::string& alias);
// Writes the 55-byte .upi header.
void bwEncodeUpiHeader(unsigned char* p);

}  // namespace orv
