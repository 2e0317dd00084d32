// Orvandel - drivers/bluewave/BlueWaveUpload.cc

#include "drivers/bluewave/BlueWaveUpload.h"

#include <cstdio>
#include <cstring>

#include "core/FileUtil.h"
#include "core/Version.h"
#include "drivers/bluewave/BlueWaveFields.h"

namespace orv {

namespace {

// Offsets of the upload record.
enum : int {
  // The first three fields fill bytes 0 to 143: sender 36, recipient 36, subject 72. The .upi and
  // .net records open with the same 144 bytes, which is why copyNames can move all three between
  // formats in one copy.
  U_FROM = 0,
  U_TO = 36,
  U_SUBJECT = 72,
  U_ZONE = 144,
  U_NET = 146,
  U_NODE = 148,
  U_POINT = 150,
  U_FLAGS = 152,
  U_ATTR = 154,
  U_TIME = 156,
  U_REPLYTO = 160,
  U_FILE = 164,
  U_TAG = 177,
  // The area tag ends at byte 197 (177 + 21), so bytes 198 to 218 belong to no accessor here. They
  // keep what the source record held, or zero in a record built field by field.
  U_NETTYPE = 219,
  U_INET = 220,
};

// Offsets of the .upi record.
enum : int { I_TIME = 144, I_FILE = 148, I_TAG = 161, I_FLAG = 182 };
constexpr unsigned char UPI_PRIVATE = 0x40;

// Offsets of the .net record.
enum : int {
  N_DATE = 144,
  N_DESTNODE = 166,
  N_ORIGNODE = 168,
  N_ORIGNET = 172,
  N_DESTNET = 174,
  N_REPLYTO = 184,
  N_ATTR = 186,
  N_FILE = 190,
  N_TAG = 203,
  N_ZONE = 224,
  N_POINT = 226,
  N_TIME = 228,
};
constexpr unsigned NET_PRIVATE = 0x0001;

// The three texts every record starts with.
void copyNames(unsigned char* to, const unsigned char* from) { std::memcpy(to, from, 144); }

}  // namespace

BwUploadRecord::BwUploadRecord(const unsigned char* p, size_t n) {
  bytes_.fill(0);
  // The copy stops at 320 bytes, so a longer source loses its tail and a shorter one leaves the
  // zeros of the fill in place.
  std::memcpy(bytes_.data(), p, n < bytes_.size() ? n : bytes_.size());
}

// Reads up to byte 231 of p, so the caller must supply a whole .net record. The date text and the
// origin net and node are not carried over, as the upload record has no field for them.
BwUploadRecord BwUploadRecord::fromNet(const unsigned char* p) {
  BwUploadRecord r;
  copyNames(r.bytes_.data(), p);
  r.setDestination(readLE16(p + N_ZONE), readLE16(p + N_DESTNET), readLE16(p + N_DESTNODE),
                   readLE16(p + N_POINT));
  unsigned attributes = readLE16(p + N_ATTR);
  unsigned replyTo = readLE16(p + N_REPLYTO);
  // A .net record has no reply flags of its own, so they are derived: netmail always, private from
  // the attribute word, answer from a reply number other than zero. Attributes 0x0083 with reply
  // number 0 give flags 0x0012.
  unsigned flags = BW_REPLY_NETMAIL;
  if (attributes & NET_PRIVATE) flags |= BW_REPLY_PRIVATE;
  if (replyTo != 0) flags |= BW_REPLY_ANSWER;
  r.setReplyFlags(flags);
  // The mask lacks bit 0x0001, so privacy lives only in the reply flags afterwards; 0x0083 is kept
  // as 0x0082.
  r.setNetAttributes(attributes & BW_NETMAIL_ATTRIBUTES);
  r.setTime(readLE32(p + N_TIME));
  r.setReplyTo(replyTo);
  std::memcpy(r.bytes_.data() + U_FILE, p + N_FILE, 13);
  std::memcpy(r.bytes_.data() + U_TAG, p + N_TAG, 21);
  return r;
}

BwUploadRecord BwUploadRecord::fromUpi(const unsigned char* p) {
  BwUploadRecord r;
  copyNames(r.bytes_.data(), p);
  // The netmail flag stays clear, which makes isNetmail() false for every converted .upi record.
  // Destination, attributes and reply number stay zero.
  r.setReplyFlags((p[I_FLAG] & UPI_PRIVATE) ? BW_REPLY_PRIVATE : 0);
  r.setTime(readLE32(p + I_TIME));
  std::memcpy(r.bytes_.data() + U_FILE, p + I_FILE, 13);
  std::memcpy(r.bytes_.data() + U_TAG, p + I_TAG, 21);
  return r;
}

std::string BwUploadRecord::from() const { return bwFieldText(&bytes_[U_FROM], 36); }
std::string BwUploadRecord::to() const { return bwFieldText(&bytes_[U_TO], 36); }
std::string BwUploadRecord::subject() const { return bwFieldText(&bytes_[U_SUBJECT], 72); }
unsigned BwUploadRecord::destZone() const { return readLE16(&bytes_[U_ZONE]); }
unsigned BwUploadRecord::destNet() const { return readLE16(&bytes_[U_NET]); }
unsigned BwUploadRecord::destNode() const { return readLE16(&bytes_[U_NODE]); }
unsigned BwUploadRecord::destPoint() const { return readLE16(&bytes_[U_POINT]); }
unsigned BwUploadRecord::replyFlags() const { return readLE16(&bytes_[U_FLAGS]); }
unsigned BwUploadRecord::netAttributes() const { return readLE16(&bytes_[U_ATTR]); }
uint32_t BwUploadRecord::time() const { return readLE32(&bytes_[U_TIME]); }
uint32_t BwUploadRecord::replyTo() const { return readLE32(&bytes_[U_REPLYTO]); }
std::string BwUploadRecord::fileName() const { return bwFieldText(&bytes_[U_FILE], 13); }
std::string BwUploadRecord::areaTag() const { return bwFieldText(&bytes_[U_TAG], 21); }
int BwUploadRecord::networkType() const { return bytes_[U_NETTYPE]; }
std::string BwUploadRecord::internetAddress() const { return bwFieldText(&bytes_[U_INET], 100); }

void BwUploadRecord::setFrom(const std::string& s) { bwPutField(&bytes_[U_FROM], 36, s); }
void BwUploadRecord::setTo(const std::string& s) { bwPutField(&bytes_[U_TO], 36, s); }
void BwUploadRecord::setSubject(const std::string& s) { bwPutField(&bytes_[U_SUBJECT], 72, s); }

void BwUploadRecord::setDestination(unsigned zone, unsigned net, unsigned node, unsigned point) {
  writeLE16(&bytes_[U_ZONE], zone);
  writeLE16(&bytes_[U_NET], net);
  writeLE16(&bytes_[U_NODE], node);
  writeLE16(&bytes_[U_POINT], point);
}

void BwUploadRecord::setReplyFlags(unsigned flags) { writeLE16(&bytes_[U_FLAGS], flags); }
void BwUploadRecord::setNetAttributes(unsigned a) { writeLE16(&bytes_[U_ATTR], a); }
void BwUploadRecord::setTime(uint32_t t) { writeLE32(&bytes_[U_TIME], t); }
void BwUploadRecord::setReplyTo(uint32_t n) { writeLE32(&bytes_[U_REPLYTO], n); }
void BwUploadRecord::setFileName(const std::string& s) { bwPutField(&bytes_[U_FILE], 13, s); }
void BwUploadRecord::setAreaTag(const std::string& s) { bwPutField(&bytes_[U_TAG], 21, s); }
void BwUploadRecord::setNetworkType(int type) {
  // One byte holds the type, so only the low eight bits survive: 256 would be stored as 0.
  bytes_[U_NETTYPE] = static_cast<unsigned char>(type);
}
void BwUploadRecord::setInternetAddress(const std::string& s) {
  bwPutField(&bytes_[U_INET], 100, s);
}

// Needs 184 writable bytes at p. Destination, attributes, reply number, network type and Internet
// address have no place in this record, so fromUpi cannot bring them back.
void BwUploadRecord::encodeUpi(unsigned char* p) const {
  std::memset(p, 0, BW_UPI_RECORD_SIZE);
  copyNames(p, bytes_.data());
  writeLE32(p + I_TIME, time());
  std::memcpy(p + I_FILE, &bytes_[U_FILE], 13);
  std::memcpy(p + I_TAG, &bytes_[U_TAG], 21);
  p[I_FLAG] = isPrivate() ? UPI_PRIVATE : 0;
}

void BwUploadRecord::encodeNet(unsigned char* p, const std::string& date, unsigned userNet,
                               unsigned userNode) const {
  // Clearing first matters because the writes below leave gaps, such as bytes 164 and 165 after
  // the date, that would otherwise carry old buffer contents into the packet.
  std::memset(p, 0, BW_NET_RECORD_SIZE);
  copyNames(p, bytes_.data());
  bwPutField(p + N_DATE, 20, date);
  writeLE16(p + N_DESTNODE, destNode());
  writeLE16(p + N_ORIGNODE, userNode);
  writeLE16(p + N_ORIGNET, userNet);
  writeLE16(p + N_DESTNET, destNet());
  // The field is 16 bits wide while the upload record keeps 32, so only the low half is written:
  // 70000 becomes 4464.
  writeLE16(p + N_REPLYTO, replyTo() & 0xFFFF);
  // Reverses the split made in fromNet: the private reply flag returns as attribute bit 0x0001, so
  // 0x0082 on a private reply is written as 0x0083.
  writeLE16(p + N_ATTR, netAttributes() | (isPrivate() ? NET_PRIVATE : 0));
  std::memcpy(p + N_FILE, &bytes_[U_FILE], 13);
  std::memcpy(p + N_TAG, &bytes_[U_TAG], 21);
  writeLE16(p + N_ZONE, destZone());
  writeLE16(p + N_POINT, destPoint());
  writeLE32(p + N_TIME, time());
}

std::string bwEncodedVersion() {
  char text[16];
  std::snprintf(text, sizeof text, "%d.%02d", kVersionMajor, kVersionMinor);
  std::string encoded(text);
  // The shift applies to the point as well as the digits: version 0.08 becomes "&$&.". Digits land
  // on codes 38 to 47, so no character turns into a terminating zero.
  for (char& c : encoded) c = static_cast<char>(c - 10);
  return encoded;
}

void bwEncodeUplHeader(unsigned char* p, const std::string& user, const std::string& alias) {
  std::memset(p, 0, BW_UPL_HEADER_SIZE);
  bwPutField(p + 10, 20, bwEncodedVersion());
  // The version is stored a second time as plain numbers, 0 and 8 for version 0.08, beside the
  // shifted text at offset 10.
  p[30] = static_cast<unsigned char>(kVersionMajor);
  p[31] = static_cast<unsigned char>(kVersionMinor);
  bwPutField(p + 32, 80, "Orvandel Offline Mail Reader");
  // The header states its own length and that of the records after it, 256 and 320. Both constants
  // must stay equal to what is really written, or the stated sizes no longer describe the file.
  writeLE16(p + 112, BW_UPL_HEADER_SIZE);
  writeLE16(p + 114, BW_UPL_RECORD_SIZE);
  bwPutField(p + 116, 44, user);
  bwPutField(p + 160, 44, alias);
  bwPutField(p + 204, 16, "Orvandel");
}

void bwEncodeUpiHeader(unsigned char* p) {
  // Only the 12-byte version field at offset 9 is filled; the other bytes of the 55 stay zero.
  std::memset(p, 0, BW_UPI_HEADER_SIZE);
  bwPutField(p + 9, 12, bwEncodedVersion());
}

}  // namespace orv
