// Tests of network addresses and the netmail attribute text.

#include "core/NetAddress.h"

#include <gtest/gtest.h>

#include "core/MailFlags.h"

using namespace orv;

// Checks that a NetAddress holds two separate forms, four numbers and a text, where format(false)
// gives the numbers and format(true) the text, each nullopt while unset. Parsing a string fills
// one form and leaves the other alone, so results depend on the earlier calls on the same object.
// The last test turns attribute bits into words.
TEST(NetAddress, ParseAndFormatFtnAddresses) {
  struct {
    const char* text;
    unsigned zone, net, node, point;
  } cases[] = {
      {"2:240/35", 2, 240, 35, 0},
      {"2:240/35.7", 2, 240, 35, 7},
      {"1:1/0", 1, 1, 0, 0},
      {"65535:65535/65535.65535", 65535, 65535, 65535, 65535},
  };
  for (const auto& c : cases) {
    NetAddress a;
    a.parse(c.text);
    EXPECT_EQ(a.zone(), c.zone) << c.text;
    EXPECT_EQ(a.net(), c.net) << c.text;
    EXPECT_EQ(a.node(), c.node) << c.text;
    EXPECT_EQ(a.point(), c.point) << c.text;
    // A point of 0 is left out, so 2:240/35 comes back without ".0".
    EXPECT_EQ(a.format(false), std::string(c.text));
    EXPECT_EQ(a.format(true), std::nullopt) << c.text;
  }
}

TEST(NetAddress, TextThatIsNoFtnAddressIsKeptAsText) {
  for (const char* text : {"jo@example.org", "2:240", "2:240/", "fido 2:240/35"}) {
    NetAddress a;
    a.parse(text);
    EXPECT_EQ(a.format(true), std::string(text));
    EXPECT_EQ(a.format(false), std::nullopt) << text;
    // A partial match sets nothing: "2:240" leaves the zone at 0, not 2.
    EXPECT_EQ(a.zone() + a.net() + a.node() + a.point(), 0u) << text;
  }
  NetAddress empty;
  // An empty string does not count as a text, so the result is nullopt and not "".
  empty.parse("");
  EXPECT_EQ(empty.format(true), std::nullopt);
}

TEST(NetAddress, ParseKeepsWhatTheOtherFormDoesNotSet) {
  NetAddress a;
  a.parse("2:240/35.1");
  a.parse("jo@example.org");  // the numbers keep their values
  EXPECT_EQ(a.format(false), std::string("2:240/35.1"));
  EXPECT_EQ(a.format(true), std::string("jo@example.org"));
  a.parse("1:2/3");  // the text stays too
  EXPECT_EQ(a.format(false), std::string("1:2/3"));
  EXPECT_EQ(a.format(true), std::string("jo@example.org"));
  a.parse(nullptr);  // no text at all clears everything
  EXPECT_EQ(a.format(false), std::nullopt);
  EXPECT_EQ(a.format(true), std::nullopt);
}

TEST(NetAddress, FormatOfSetNumbers) {
  NetAddress a;
  EXPECT_EQ(a.format(false), std::nullopt);
  // One number other than zero is enough to make an address; the zeros are then written out.
  a.set(0, 0, 0, 7);
  EXPECT_EQ(a.format(false), std::string("0:0/0.7"));
  a.set(4294967295u, 4294967295u, 4294967295u, 4294967295u);
  EXPECT_EQ(a.format(false), std::string("4294967295:4294967295/4294967295.4294967295"));
}

TEST(NetAddress, CopiesOwnTheirText) {
  NetAddress a;
  a.parse("jo@example.org");
  a.set(1, 2, 3, 4);
  NetAddress b = a;
  // If the copy shared its text with a, this second parse would show through in b.
  a.parse("other@example.org");
  EXPECT_EQ(b.format(true), std::string("jo@example.org"));
  EXPECT_EQ(b.format(false), std::string("1:2/3.4"));
  b = a;
  EXPECT_EQ(b.format(true), std::string("other@example.org"));
}

TEST(MailFlags, AttributeTextInDisplayOrder) {
  struct {
    unsigned attributes;
    const char* text;
  } cases[] = {
      {0, ""},
      {ATTR_PRIVATE, ""},
      {ATTR_PRIVATE | ATTR_CRASH | ATTR_DIRECT, "Crash Direct"},
      {ATTR_UREQ | ATTR_FREQ | ATTR_HOLD, "Hold F/Req U/Req"},
      {ATTR_FILE | ATTR_DIRECT | ATTR_SENT, "Sent Direct w/File"},
      {0x6000, ""},
      {0xFFFF, "Crash Rcvd Sent Direct w/File Trans Orphan K/Sent Local Hold Imm F/Req U/Req"},
  };
  // Bits without a word add nothing, not even a blank, and the order of the words does not follow
  // the order in the table's expressions.
  for (const auto& c : cases)
    EXPECT_EQ(attributeText(c.attributes), c.text) << std::hex << c.attributes;
}
