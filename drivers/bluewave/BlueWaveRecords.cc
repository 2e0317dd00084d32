// Orvandel - drivers/bluewave/BlueWaveRecords.cc

#include "drivers/bluewave/BlueWaveRecords.h"

#include <strings.h>

#include "drivers/bluewave/BlueWaveFields.h"
#include "core/FileUtil.h"

namespace orv {

namespace {

// Decodes the fixed binary records of a packet into structs of strings and numbers. The decoders
// read at set offsets and check no lengths, so the caller must pass at least the matching
// BW_..._SIZE bytes. The .inf header comes first, as its corrected record lengths are what the
// reader steps by through the other files.
int atLeast(unsigned value, int minimum) {
  return value < static_cast<unsigned>(minimum) ? minimum : static_cast<int>(value);
}

// Zero counts as not declared: for names, 0 and 200 both give 35, while 20 stays 20.
int limit(unsigned value, int maximum) {
  return value == 0 || value > static_cast<unsigned>(maximum) ? maximum : static_cast<int>(value);
}

// Text of blanks only has no last non-blank character and becomes empty.
std::string withoutTrailingBlanks(std::string s) {
  size_t end = s.find_last_not_of(' ');
  s.erase(end == std::string::npos ? 0 : end + 1);
  return s;
}

}  // namespace

BwInfHeader BwInfHeader::decode(const unsigned char* p) {
  BwInfHeader h;
  h.loginName = bwFieldText(p + 76, 43);
  h.aliasName = bwFieldText(p + 119, 43);
  h.userNet = readLE16(p + 186);
  h.userNode = readLE16(p + 188);
  h.sysopName = bwFieldText(p + 192, 41);
  h.systemName = bwFieldText(p + 235, 65);
  // Raised to the bytes the decoders use, so a declared 0 for MIX records becomes 14 and the
  // reader's divisions are never by zero.
  h.headerLength = atLeast(readLE16(p + 976), BW_INF_HEADER_SIZE);
  h.areaRecordLength = atLeast(readLE16(p + 978), BW_AREA_RECORD_SIZE);
  h.mixRecordLength = atLeast(readLE16(p + 980), BW_MIX_RECORD_SIZE);
  h.ftiRecordLength = atLeast(readLE16(p + 982), BW_FTI_RECORD_SIZE);
  h.longestName = limit(p[985], BW_MAX_NAME);
  h.longestSubject = limit(p[986], BW_MAX_SUBJECT);
  h.packetId = bwFieldText(p + 987, 9);
  return h;
}

BwAreaRecord BwAreaRecord::decode(const unsigned char* p) {
  BwAreaRecord a;
  a.number = bwFieldText(p, 6);
  a.tag = bwFieldText(p + 6, 21);
  a.title = bwFieldText(p + 27, 50);
  a.flags = readLE16(p + 77);
  a.networkType = p[79];
  return a;
}

bool BwAreaRecord::hasNumber(const std::string& other) const {
  // Number fields hold at most 6 characters, so the limit still compares them whole.
  return strncasecmp(number.c_str(), other.c_str(), 6) == 0;
}

BwMixRecord BwMixRecord::decode(const unsigned char* p) {
  BwMixRecord m;
  m.number = bwFieldText(p, 6);
  m.letterCount = readLE16(p + 6);
  m.personalCount = readLE16(p + 8);
  m.ftiOffset = readLE32(p + 10);
  return m;
}

BwFtiRecord BwFtiRecord::decode(const unsigned char* p) {
  BwFtiRecord f;
  f.from = bwCleanFieldText(p, 36);
  f.to = bwCleanFieldText(p + BW_FTI_TO, BW_FTI_NAME_SIZE);
  f.subject = bwCleanFieldText(p + 72, 72);
  f.date = bwFieldText(p + 144, 20);
  f.number = readLE16(p + 164);
  f.replyTo = readLE16(p + 166);
  f.textOffset = readLE32(p + BW_FTI_TEXT_OFFSET);
  f.textLength = readLE32(p + BW_FTI_TEXT_LENGTH);
  f.attributes = readLE16(p + 178);
  f.origZone = readLE16(p + 180);
  f.origNet = readLE16(p + 182);
  f.origNode = readLE16(p + 184);
  return f;
}

bool bwIsAddressedTo(const std::string& recipient, const std::string& name) {
  std::string wanted = withoutTrailingBlanks(name);
  // Without this, a user with no alias would match each letter whose recipient is blank.
  if (wanted.empty()) return false;
  return strcasecmp(withoutTrailingBlanks(recipient).c_str(), wanted.c_str()) == 0;
}

}  // namespace orv
