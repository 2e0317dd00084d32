// Tests of the JAM records: the CRC-32 names are keyed by, headers and
// subfields as the test builder lays them out, and damaged subfields.

#include "drivers/jam/JamFormat.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/JamArea.h"

using namespace orv;

namespace {

// Each text is hashed by the driver's jamCrc and by the builder's jamNameCrc, and both are held to
// a fixed number, so a mistake the two share still fails.
TEST(JamCrc, IsTheCrcOfTheNameInLowerCase) {
  const struct {
    const char* text;
    uint32_t crc;
  } cases[] = {
      {"", 0xFFFFFFFFu},
      {"all", 0xC4E78E22u},
      {"All", 0xC4E78E22u},
      {"JOHN DOE", 0x54FCCA8Fu},
      {"2:240/1.5 1a2b3c4d", 0x2AE1425Du},
      // Only A-Z are lowered: the byte 0xD6 stays as it is.
      {"J\xD6RG", 0xCDFB9189u},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(jamCrc(c.text), c.crc) << c.text;
    EXPECT_EQ(orvtest::jamNameCrc(c.text), c.crc) << c.text;
  }
}

TEST(JamRecords, HeadersReadAsTheBuilderWritesThem) {
  orvtest::JamArea area;
  area.baseMsgNum = 40;
  // The message is changed through the reference after it was added, so jhr() may only be called
  // once the fields are set.
  auto& m = area.message("Alice", "Bob", "Hi", "Text\n");
  m.replyTo = 7;
  m.reply1st = 9;
  m.replyNext = 11;
  m.attribute = orvtest::kJamTypeNet | orvtest::kJamPrivate;
  m.msgid = "1:2/3 abcd";
  const std::string jhr = orvtest::JamAreaBuilder(area).jhr();
  const auto* p = reinterpret_cast<const unsigned char*>(jhr.data());

  JamBaseHeader base;
  ASSERT_TRUE(base.parse(p));
  EXPECT_EQ(base.activeMsgs, 1u);
  EXPECT_EQ(base.baseMsgNum, 40u);
  // Encoding must give back the very bytes that were parsed, or rewriting a header would change
  // fields nobody touched.
  EXPECT_EQ(base.encode(), jhr.substr(0, JAM_BASE_HEADER_SIZE)) << "the reserved bytes are kept";

  JamHeader h;
  // The first message header follows the base header without a gap, and its subfields follow it in
  // turn.
  ASSERT_TRUE(h.parse(p + JAM_BASE_HEADER_SIZE));
  EXPECT_EQ(h.messageNumber, 40u);
  EXPECT_EQ(h.replyTo, 7u);
  EXPECT_EQ(h.reply1st, 9u);
  EXPECT_EQ(h.replyNext, 11u);
  EXPECT_EQ(h.attribute, JAM_MSG_TYPENET | JAM_MSG_PRIVATE);
  EXPECT_EQ(h.txtLen, 5u);
  EXPECT_EQ(h.encode(), jhr.substr(JAM_BASE_HEADER_SIZE, JAM_HEADER_SIZE));
  // The fields changed in place are where the offsets say.
  EXPECT_EQ(p[JAM_BASE_HEADER_SIZE + JAM_REPLY1ST_AT], 9);
  EXPECT_EQ(p[JAM_BASE_HEADER_SIZE + JAM_REPLYNEXT_AT], 11);
  // The attribute is stored low byte first, so the byte at + 3 holds bits 24 to 31: 0x02 there is
  // 0x02000000, the netmail bit.
  EXPECT_EQ(p[JAM_BASE_HEADER_SIZE + JAM_ATTRIBUTE_AT + 3], 0x02);

  bool whole = false;
  std::vector<JamSubfield> f =
      jamParseSubfields(p + JAM_BASE_HEADER_SIZE + JAM_HEADER_SIZE, h.subfieldLen, &whole);
  EXPECT_TRUE(whole);
  // Sender, receiver, subject and MSGID make the four.
  ASSERT_EQ(f.size(), 4u);
  EXPECT_EQ(f[0].id, JAM_SENDERNAME);
  EXPECT_EQ(f[0].data, "Alice");
  EXPECT_EQ(f[3].id, JAM_MSGID);
  EXPECT_EQ(f[3].data, "1:2/3 abcd");
  EXPECT_EQ(jamEncodeSubfields(f),
            jhr.substr(JAM_BASE_HEADER_SIZE + JAM_HEADER_SIZE, h.subfieldLen));
}

TEST(JamRecords, ANotJamBlockIsNoHeader) {
  std::string block(JAM_BASE_HEADER_SIZE, '\0');
  // Only the third letter of the signature differs, and both parsers must refuse it.
  block.replace(0, 4, "JAN", 3);
  JamBaseHeader base;
  EXPECT_FALSE(base.parse(reinterpret_cast<const unsigned char*>(block.data())));
  JamHeader h;
  EXPECT_FALSE(h.parse(reinterpret_cast<const unsigned char*>(block.data())));
}

TEST(JamRecords, ASubfieldCutShortEndsTheList) {
  // A subfield is 8 bytes of ids and length, then its data: "Alice" takes 13 bytes and "Hi" 10, 23
  // in all. A length of 22 cuts the data of the second, 17 its header.
  const std::string two = jamEncodeSubfields({{JAM_SENDERNAME, "Alice"}, {JAM_SUBJECT, "Hi"}});
  const auto* p = reinterpret_cast<const unsigned char*>(two.data());
  const struct {
    size_t length;
    size_t fields;
    bool whole;
  } cases[] = {
      {two.size(), 2, true}, {two.size() - 1, 1, false},  // the second one's data is cut
      {13 + 4, 1, false},                                 // the second one's own header is cut
      {3, 0, false},         {0, 0, true},
  };
  for (const auto& c : cases) {
    // Starts as the opposite of what is expected, so the test fails if the parser leaves it unset.
    bool whole = !c.whole;
    EXPECT_EQ(jamParseSubfields(p, c.length, &whole).size(), c.fields) << c.length;
    EXPECT_EQ(whole, c.whole) << c.length;
  }
}

}  // namespace
