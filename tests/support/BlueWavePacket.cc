// Orvandel - tests/support/BlueWavePacket.cc

#include "tests/support/BlueWavePacket.h"

#include "tests/support/ByteRecord.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <strings.h>

namespace orvtest {

namespace {

// Lays out a packet description as the bytes of four files that refer to each other by offset and
// order. The builder's constructor first fixes the order of the index areas, groups the letters
// under them and gives each text its offset. The file writers then walk those same groups, so
// index offsets, letter headers and texts agree only while they keep this shared order. Each
// writer can be called alone, since it reads the packet and the constructor's tables and changes
// neither.
std::string trimRight(const std::string& s) {
  size_t end = s.size();
  while (end > 0 && s[end - 1] == ' ') --end;
  return s.substr(0, end);
}

}  // namespace

BlueWavePacket::Area& BlueWavePacket::area(const std::string& number, const std::string& tag,
                                           const std::string& title) {
  // The returned reference lasts only until the next area is added, because areas is a vector that
  // may move its elements when it grows.
  areas.emplace_back();
  BlueWavePacket::Area& a = areas.back();
  a.number = number;
  a.tag = tag;
  a.title = title;
  return a;
}

BlueWavePacket::Letter& BlueWavePacket::letter(const std::string& area, const std::string& from,
                                               const std::string& to, const std::string& subject,
                                               const std::string& text) {
  letters.emplace_back();
  BlueWavePacket::Letter& l = letters.back();
  l.area = area;
  l.from = from;
  l.to = to;
  l.subject = subject;
  l.text = text;
  return l;
}

// Letters in areas 3, 9, 1 with .inf areas 1, 2, 3 give the index order 1, 3, 9: area 2 has no
// letters and 9 is known only from a letter. The groups are then {2}, {0}, {1}, as indexes into
// packet.letters.
BlueWavePacketBuilder::BlueWavePacketBuilder(const BlueWavePacket& packet) : packet_(packet) {
  std::set<std::string> withLetters;
  for (const BlueWavePacket::Letter& l : packet.letters) withLetters.insert(l.area);
  // Guards against a second index entry when an area number is repeated in the packet or shared by
  // several letters.
  std::set<std::string> seen;
  for (const BlueWavePacket::Area& a : packet.areas) {
    if ((packet.mixForEmptyAreas || withLetters.count(a.number)) && seen.insert(a.number).second)
      mixAreas_.push_back(a.number);
  }
  for (const BlueWavePacket::Letter& l : packet.letters)
    if (seen.insert(l.area).second) mixAreas_.push_back(l.area);
  groups_.resize(mixAreas_.size());
  std::map<std::string, size_t> place;
  // Every letter's area is in mixAreas_ by now, so the lookup below cannot create a new entry that
  // would point at group 0.
  for (size_t g = 0; g < mixAreas_.size(); ++g) place[mixAreas_[g]] = g;
  for (size_t i = 0; i < packet.letters.size(); ++i)
    groups_[place[packet.letters[i].area]].push_back(i);

  // Texts go into .dat in .fti order.
  textOffsets_.assign(packet.letters.size(), 0);
  // With CR LF line ends, "Hi\n" is stored as a blank, two letters and two line end bytes, so the
  // text after it starts 5 bytes later.
  uint32_t offset = 0;
  for (const std::vector<size_t>& group : groups_) {
    for (size_t i : group) {
      textOffsets_[i] = offset;
      offset += static_cast<uint32_t>(storedText(packet.letters[i]).size());
    }
  }
}

std::string BlueWavePacketBuilder::fileName(const std::string& extension) const {
  std::string ext = extension;
  // Only the extension changes case; the base name is used as given. The cast to unsigned char is
  // needed because toupper is undefined for negative values.
  if (packet_.upperCaseNames)
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return packet_.base + "." + ext;
}

// The first area wins when a number is repeated. Null means that only letters name this area,
// which mixFile has to allow for.
const BlueWavePacket::Area* BlueWavePacketBuilder::findArea(const std::string& number) const {
  for (const BlueWavePacket::Area& a : packet_.areas)
    if (a.number == number) return &a;
  return nullptr;
}

std::vector<size_t> BlueWavePacketBuilder::lettersOf(const std::string& area) const {
  for (size_t g = 0; g < mixAreas_.size(); ++g)
    if (mixAreas_[g] == area) return groups_[g];
  return {};
}

// Case is ignored and trailing blanks of the recipient are dropped, so "john doe  " matches "JOHN
// DOE". An empty alias is left out of the comparison, or a letter with a blank recipient would
// match it.
bool BlueWavePacketBuilder::isPersonal(const BlueWavePacket::Letter& letter) const {
  std::string to = trimRight(letter.to);
  return strcasecmp(to.c_str(), packet_.loginName.c_str()) == 0 ||
         (!packet_.alias.empty() && strcasecmp(to.c_str(), packet_.alias.c_str()) == 0);
}

// The constructor, ftiFile and datFile all take lengths or bytes from here, so a change to the
// stored form stays consistent across offsets, headers and texts.
std::string BlueWavePacketBuilder::storedText(const BlueWavePacket::Letter& letter) const {
  if (letter.rawText) return letter.text;
  return " " + withLineEnds(letter.text, packet_.lineEnd);
}

std::string BlueWavePacketBuilder::infFile() const {
  const BlueWavePacket& p = packet_;
  // Fields reach up to offset 995, within the minimum size. A larger declared length only adds
  // filler before the first area record.
  ByteRecord h(std::max(p.headerLength, 1230u));
  h.u8(0, 3)
      .cstr(76, 43, p.loginName)
      .cstr(119, 43, p.alias)
      .le16(184, p.zone)
      .le16(186, p.net)
      .le16(188, p.node)
      .le16(190, p.point)
      .cstr(192, 41, p.sysop)
      .cstr(235, 65, p.bbsName)
      .le16(976, p.headerLength)
      .le16(978, p.areaLength)
      .le16(980, p.mixLength)
      .le16(982, p.ftiLength)
      .u8(984, 1)
      .u8(985, p.fromToLength)
      .u8(986, p.subjectLength)
      .cstr(987, 9, p.packetId);
  std::string out = h.bytes();
  for (const BlueWavePacket::Area& a : p.areas) {
    // A default area gets 0x0021, scanned and open for posting. extraFlags can add bits but cannot
    // clear those set by the booleans.
    unsigned flags = (a.scanned ? 0x0001 : 0) | (a.alias ? 0x0002 : 0) | (a.netmail ? 0x0010 : 0) |
                     (a.canPost ? 0x0020 : 0) | a.extraFlags;
    ByteRecord r(std::max(p.areaLength, 80u));
    r.cstr(0, 6, a.number)
        .cstr(6, 21, a.tag)
        .cstr(27, 50, a.title)
        .le16(77, flags)
        .u8(79, a.internet ? 1 : 0);
    out += r.bytes();
  }
  return out;
}

std::string BlueWavePacketBuilder::mixFile() const {
  std::string out;
  uint32_t ftiOffset = 0;
  // Must be the same record size as in ftiFile, or the offsets of later areas point into the wrong
  // letter header.
  size_t ftiLength = std::max(packet_.ftiLength, 186u);
  for (size_t g = 0; g < mixAreas_.size(); ++g) {
    const std::string& area = mixAreas_[g];
    const std::vector<size_t>& letters = groups_[g];
    int personal = 0;
    for (size_t i : letters) personal += isPersonal(packet_.letters[i]) ? 1 : 0;
    const BlueWavePacket::Area* a = findArea(area);
    // Replaces the count only; which letters isPersonal accepts does not change.
    if (a && a->personalCountField) personal = *a->personalCountField;
    ByteRecord r(std::max(packet_.mixLength, 14u));
    r.cstr(0, 6, area)
        .le16(6, static_cast<unsigned>(letters.size()))
        .le16(8, static_cast<unsigned>(personal))
        .le32(10, ftiOffset);
    out += r.bytes();
    // Two letters in the first area and 186-byte headers put the second area at 372. An area
    // without letters gets the same offset as the one after it.
    ftiOffset += static_cast<uint32_t>(letters.size() * ftiLength);
  }
  return out;
}

std::string BlueWavePacketBuilder::ftiFile() const {
  std::string out;
  for (const std::vector<size_t>& group : groups_) {
    // Restarts for each area and also counts letters with a number of their own, so a default
    // number is the position in the group.
    unsigned place = 0;
    for (size_t i : group) {
      const BlueWavePacket::Letter& l = packet_.letters[i];
      ++place;
      uint32_t length = static_cast<uint32_t>(storedText(l).size());
      ByteRecord r(std::max(packet_.ftiLength, 186u));
      r.cstr(0, 36, l.from)
          .cstr(36, 36, l.to)
          .cstr(72, 72, l.subject)
          .cstr(144, 20, l.date)
          .le16(164, l.number ? *l.number : place)
          .le16(166, l.replyTo)
          .le16(168, l.replyAt)
          .le32(170, l.textOffsetField ? *l.textOffsetField : textOffsets_[i])
          .le32(174, l.textLengthField ? *l.textLengthField : length)
          .le16(178, l.attributes)
          .le16(180, l.zone)
          .le16(182, l.net)
          .le16(184, l.node);
      out += r.bytes();
    }
  }
  return out;
}

std::string BlueWavePacketBuilder::datFile() const {
  // Must follow the order the constructor used for textOffsets_, with nothing between the texts.
  std::string out;
  for (const std::vector<size_t>& group : groups_)
    for (size_t i : group) out += storedText(packet_.letters[i]);
  return out;
}

FileSet BlueWavePacketBuilder::files() const {
  FileSet set;
  set.put(fileName("inf"), infFile());
  set.put(fileName("mix"), mixFile());
  set.put(fileName("fti"), ftiFile());
  set.put(fileName("dat"), datFile());
  return set;
}

}  // namespace orvtest
