// Orvandel - drivers/jam/JamFormat.cc

#include "drivers/jam/JamFormat.h"

#include <cstring>

#include "core/FileUtil.h"

namespace orv {

namespace {

// Turns the records of a JAM base into structs and back, field by field, and computes the CRC that
// names and message ids are keyed by. The parse methods take a bare pointer and check no length,
// so the caller must supply a whole record. Both header records begin with this signature, and a
// wrong one is refused before a field is touched, which leaves the struct as it was. The encode
// methods mirror the parse order, and reserved bytes are carried through, so an unchanged record
// goes back as it came.
const unsigned char kSignature[4] = {'J', 'A', 'M', 0};

// Entry n is the CRC remainder of the single byte n, shifted low bit first: entry 0 is 0 and entry
// 1 comes out as 77073096.
struct CrcTable {
  uint32_t v[256];
  CrcTable() {
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      v[n] = c;
    }
  }
};

}  // namespace

uint32_t jamCrc(std::string_view text) {
  static const CrcTable table;
  uint32_t crc = 0xFFFFFFFFu;
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    // Only ASCII letters fold, so "Bob" and "BOB" share a key while bytes above 127 count as they
    // stand.
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + ('a' - 'A'));
    crc = table.v[(crc ^ c) & 0xFF] ^ (crc >> 8);
  }
  // Empty text gives the seed itself, ffffffff, which is the same value as JAM_NONE.
  return crc;
}

bool JamBaseHeader::parse(const unsigned char* p) {
  if (std::memcmp(p, kSignature, 4) != 0) return false;
  created = readLE32(p + 4);
  modCounter = readLE32(p + 8);
  activeMsgs = readLE32(p + 12);
  passwordCrc = readLE32(p + 16);
  baseMsgNum = readLE32(p + 20);
  reserved.assign(reinterpret_cast<const char*>(p + 24), JAM_BASE_HEADER_SIZE - 24);
  return true;
}

std::string JamBaseHeader::encode() const {
  unsigned char b[24];
  std::memcpy(b, kSignature, 4);
  writeLE32(b + 4, created);
  writeLE32(b + 8, modCounter);
  writeLE32(b + 12, activeMsgs);
  writeLE32(b + 16, passwordCrc);
  writeLE32(b + 20, baseMsgNum);
  std::string out(reinterpret_cast<const char*>(b), sizeof b);
  out += reserved;
  // Pads or cuts to 1024 bytes whatever the length of reserved, because the message headers start
  // right after this record.
  out.resize(JAM_BASE_HEADER_SIZE, '\0');
  return out;
}

bool JamHeader::parse(const unsigned char* p) {
  if (std::memcmp(p, kSignature, 4) != 0) return false;
  revision = static_cast<uint16_t>(p[4] | p[5] << 8);
  reservedWord = static_cast<uint16_t>(p[6] | p[7] << 8);
  // The order here is the order on disk: entry n lies at 8 + 4n, so attribute, entry 11, is at 52,
  // which is JAM_ATTRIBUTE_AT. encode() must list the same order.
  uint32_t* fields[] = {&subfieldLen,   &timesRead, &msgidCrc,    &replyCrc,     &replyTo,
                        &reply1st,      &replyNext, &dateWritten, &dateReceived, &dateProcessed,
                        &messageNumber, &attribute, &attribute2,  &offset,       &txtLen,
                        &passwordCrc,   &cost};
  const unsigned char* q = p + 8;
  for (uint32_t* f : fields) {
    *f = readLE32(q);
    q += 4;
  }
  return true;
}

std::string JamHeader::encode() const {
  unsigned char b[JAM_HEADER_SIZE];
  std::memcpy(b, kSignature, 4);
  b[4] = static_cast<unsigned char>(revision);
  b[5] = static_cast<unsigned char>(revision >> 8);
  b[6] = static_cast<unsigned char>(reservedWord);
  b[7] = static_cast<unsigned char>(reservedWord >> 8);
  const uint32_t fields[] = {subfieldLen,   timesRead, msgidCrc,    replyCrc,     replyTo,
                             reply1st,      replyNext, dateWritten, dateReceived, dateProcessed,
                             messageNumber, attribute, attribute2,  offset,       txtLen,
                             passwordCrc,   cost};
  unsigned char* q = b + 8;
  for (uint32_t f : fields) {
    writeLE32(q, f);
    q += 4;
  }
  return std::string(reinterpret_cast<const char*>(b), sizeof b);
}

std::vector<JamSubfield> jamParseSubfields(const unsigned char* p, std::size_t n, bool* ok) {
  std::vector<JamSubfield> out;
  std::size_t at = 0;
  if (ok) *ok = true;
  while (at < n) {
    // A subfield head takes 8 bytes; a shorter rest ends the list, and the subfields already found
    // are still returned.
    if (n - at < 8) {
      if (ok) *ok = false;
      break;
    }
    const uint16_t id = static_cast<uint16_t>(p[at] | p[at + 1] << 8);
    const uint32_t length = readLE32(p + at + 4);
    at += 8;
    // Compared with what is left instead of adding to at, so a huge length cannot wrap around and
    // pass.
    if (length > n - at) {
      if (ok) *ok = false;
      break;
    }
    out.push_back({id, std::string(reinterpret_cast<const char*>(p + at), length)});
    at += length;
  }
  return out;
}

std::string jamEncodeSubfields(const std::vector<JamSubfield>& fields) {
  std::string out;
  for (const JamSubfield& f : fields) {
    unsigned char head[8] = {static_cast<unsigned char>(f.id),
                             static_cast<unsigned char>(f.id >> 8), 0, 0};
    writeLE32(head + 4, static_cast<uint32_t>(f.data.size()));
    out.append(reinterpret_cast<const char*>(head), sizeof head);
    out += f.data;
  }
  return out;
}

// A lastread record has no signature, so 16 bytes of whatever content are accepted.
void JamLastRead::parse(const unsigned char* p) {
  userCrc = readLE32(p);
  userId = readLE32(p + 4);
  lastRead = readLE32(p + 8);
  highRead = readLE32(p + 12);
}

std::string JamLastRead::encode() const {
  unsigned char b[JAM_LASTREAD_SIZE];
  writeLE32(b, userCrc);
  writeLE32(b + 4, userId);
  writeLE32(b + 8, lastRead);
  writeLE32(b + 12, highRead);
  return std::string(reinterpret_cast<const char*>(b), sizeof b);
}

}  // namespace orv
