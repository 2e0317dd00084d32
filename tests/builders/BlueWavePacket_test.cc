// Tests of the Blue Wave packet builder: .inf layout and the links from .mix
// through .fti into .dat.

#include "tests/support/BlueWavePacket.h"

#include <gtest/gtest.h>

using namespace orvtest;

namespace {

// Builds small packets and reads the produced bytes back at fixed offsets, with one helper for
// little-endian numbers and one for text fields. The first test checks the .inf header and area
// records for several declared record lengths. The second follows the links a reader would follow:
// a .mix record gives the offset of an area's first .fti record, and a .fti record gives the
// offset and length of the letter's text in .dat.
uint32_t le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

// Cuts the field at its first NUL. A field filled to its full width has none, and then all of it
// is returned.
std::string cstr(const std::string& b, size_t at, size_t width) {
  std::string field = b.substr(at, width);
  return field.substr(0, field.find('\0'));
}

}  // namespace

TEST(BlueWavePacketBuilder, InfHeaderAndAreaRecords) {
  BlueWavePacket p;
  p.packetId = "MYBBS";
  BlueWavePacket::Area& net = p.area("1", "NETMAIL", "Netmail");
  net.netmail = true;
  net.internet = true;
  p.area("20", "GENERAL", "General chat").canPost = false;
  // Record length declared in the header, then the length really used. A declared 0 still gives
  // records of 80 bytes, and 100 pads them.
  struct {
    unsigned declared, stride;
  } cases[] = {{80, 80}, {100, 100}, {0, 80}};
  for (const auto& c : cases) {
    p.areaLength = c.declared;
    p.headerLength = c.declared == 0 ? 0 : 1230;
    std::string inf = BlueWavePacketBuilder(p).infFile();
    ASSERT_EQ(inf.size(), 1230 + 2 * c.stride) << c.declared;
    EXPECT_EQ(cstr(inf, 76, 43), "JOHN DOE");
    EXPECT_EQ(cstr(inf, 119, 43), "JOHNNY");
    EXPECT_EQ(le(inf, 186, 2), 234u);
    EXPECT_EQ(le(inf, 188, 2), 5u);
    EXPECT_EQ(cstr(inf, 192, 41), "Sam Sysop");
    EXPECT_EQ(cstr(inf, 235, 65), "Orvandel Test BBS");
    EXPECT_EQ(le(inf, 976, 2), c.declared == 0 ? 0u : 1230u);
    EXPECT_EQ(le(inf, 978, 2), c.declared);
    // 14 is the .mix record length the second test steps by, and 186 the .fti length of a packet
    // that sets no ftiLength.
    EXPECT_EQ(le(inf, 980, 2), 14u);
    EXPECT_EQ(le(inf, 982, 2), 186u);
    EXPECT_EQ(cstr(inf, 987, 9), "MYBBS");
    size_t second = 1230 + c.stride;
    EXPECT_EQ(cstr(inf, 1230, 6), "1");
    EXPECT_EQ(le(inf, 1230 + 77, 2), 0x0031u);  // scanned, netmail, may post
    EXPECT_EQ(inf[1230 + 79], 1);
    EXPECT_EQ(cstr(inf, second + 6, 21), "GENERAL");
    EXPECT_EQ(cstr(inf, second + 27, 50), "General chat");
    EXPECT_EQ(le(inf, second + 77, 2), 0x0001u);  // read-only
  }
}

TEST(BlueWavePacketBuilder, MixRecordsLeadToTheirHeadersAndTexts) {
  BlueWavePacket p;
  p.area("1", "ONE", "One");
  p.area("2", "TWO", "Two");
  p.area("3", "EMPTY", "No letters");
  p.ftiLength = 200;  // records padded to the declared length
  // Areas interleaved in the description; the builder groups them.
  p.letter("2", "A", "john doe  ", "two-a", "line\n");
  p.letter("1", "B", "ALL", "one-a", "first\nsecond\n");
  p.letter("2", "C", "  JOHN DOE", "two-b", "");
  // Area 9 was not described but still gets a .mix record, while the described area 3 has no
  // letters and gets none: hence three records. JOHNNY is the user's alias, so this letter counts
  // as personal.
  p.letter("9", "D", "JOHNNY", "orphan", "x");
  BlueWavePacketBuilder b(p);
  FileSet files = b.files();
  EXPECT_EQ(files.names(),
            (std::vector<std::string>{"MYBBS.INF", "MYBBS.MIX", "MYBBS.FTI", "MYBBS.DAT"}));
  std::string mix = files.get("MYBBS.MIX"), fti = files.get("MYBBS.FTI"),
              dat = files.get("MYBBS.DAT");
  struct {
    const char* area;
    unsigned personal;
    std::vector<std::pair<std::string, std::string>> letters;  // subject, text as stored
  } cases[] = {{"1", 0, {{"one-a", " first\r\nsecond\r\n"}}},
               {"2", 1, {{"two-a", " line\r\n"}, {"two-b", " "}}},  // leading blanks do not match
               {"9", 1, {{"orphan", " x"}}}};
  ASSERT_EQ(mix.size(), 3u * 14);
  ASSERT_EQ(fti.size(), 4u * 200);
  for (size_t m = 0; m < 3; ++m) {
    const auto& c = cases[m];
    EXPECT_EQ(cstr(mix, m * 14, 6), c.area);
    EXPECT_EQ(le(mix, m * 14 + 6, 2), c.letters.size()) << c.area;
    EXPECT_EQ(le(mix, m * 14 + 8, 2), c.personal) << c.area;
    // A byte offset into .fti, not a record number. If it is 200, the area's second letter is at
    // 200 + 1 * 200 = 400.
    uint32_t first = le(mix, m * 14 + 10, 4);
    for (size_t i = 0; i < c.letters.size(); ++i) {
      size_t at = first + i * 200;
      EXPECT_EQ(cstr(fti, at + 72, 72), c.letters[i].first);
      // Letters are numbered from 1 within their area, so "two-b" has number 2.
      EXPECT_EQ(le(fti, at + 164, 2), i + 1);
      EXPECT_EQ(dat.substr(le(fti, at + 170, 4), le(fti, at + 174, 4)), c.letters[i].second);
    }
  }
}
