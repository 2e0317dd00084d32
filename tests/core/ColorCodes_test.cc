// Orvandel - tests/core/ColorCodes_test.cc
// The Ctrl-A colour codes of BBS texts and the kludge lines they are told
// apart from.

#include "core/ColorCodes.h"

#include <gtest/gtest.h>

#include <string>

using namespace orv;

namespace {

std::string a(const std::string& rest) { return "\x01" + rest; }

TEST(ColorCodes, KludgeLineRule) {
  struct {
    std::string line;
    bool kludge;
  } cases[] = {
      {a("MSGID: 1:2/3 abcd"), true},
      {a("CHRS: UTF-8 4"), true},
      {a("CHARSET: LATIN-1"), true},
      {a("INTL 1:2/3 4:5/6"), true},  // a blank after the word
      {a("FMPT\t7"), true},
      {a("Via 1:2/3 @20240101"), true},
      {a("RFC-Message-ID: <x@y>"), true},
      {a("RFC-Path x"), true},
      {a("TZUTC: 0100"), true},
      {a("X1Y: any other word of capitals and digits"), true},
      {a("@MSGID: <1@bbs>"), true},  // the marks of a QWK driver
      {a("To: Someone"), true},
      {a("subject: x"), true},
      {a("cA cyan line"), false},
      {a("hBright"), false},
      {a("AB: two capitals are no word"), false},
      {a("ABC more"), false},   // an unknown word needs the ':'
      {a("MSGID"), false},      // nothing after the word
      {a("via 1:2/3"), false},  // the word list keeps its case
      {a("Abc: mixed case"), false},
      {a(""), false},
      {"MSGID: no mark", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isKludgeLine(c.line), c.kludge) << c.line.substr(1);
}

TEST(ColorCodes, EachCodeOnTheAttribute) {
  const int cyanOnBlue = 0x13;
  struct {
    int from;
    char code;
    int to;
  } cases[] = {
      {kOwnColor, 'c', 0x03},
      {kOwnColor, 'C', 0x03},
      {kOwnColor, 'k', 0x00},
      {kOwnColor, 'r', 0x04},
      {kOwnColor, 'g', 0x02},
      {kOwnColor, 'y', 0x06},
      {kOwnColor, 'b', 0x01},
      {kOwnColor, 'm', 0x05},
      {kOwnColor, 'w', 0x07},
      {kOwnColor, 'h', 0x0F},
      {0x0C, 'g', 0x0A},  // a colour keeps high intensity
      {kOwnColor, 'i', 0x87},
      {kOwnColor, 'e', 0x107},
      {cyanOnBlue, '0', 0x03},
      {0x03, '1', 0x43},
      {0x03, '3', 0x63},
      {0x03, '4', 0x13},
      {0x03, '6', 0x33},
      {0x03, '7', 0x73},
      {cyanOnBlue, 'n', kOwnColor},
      {cyanOnBlue, '-', kOwnColor},
      {cyanOnBlue, '_', kOwnColor},
      // Codes that show nothing in a reader change nothing.
      {cyanOnBlue, '+', cyanOnBlue},
      {cyanOnBlue, 'p', cyanOnBlue},
      {cyanOnBlue, 'l', cyanOnBlue},
      {cyanOnBlue, 'd', cyanOnBlue},
      {cyanOnBlue, '[', cyanOnBlue},
      {cyanOnBlue, ',', cyanOnBlue},
      {kOwnColor, 'z', kOwnColor},
      {kOwnColor, 'a', kOwnColor},
      {cyanOnBlue, static_cast<char>(0x85), cyanOnBlue},
  };
  for (const auto& c : cases)
    EXPECT_EQ(applyColorCode(c.from, static_cast<unsigned char>(c.code)), c.to)
        << "code " << c.code << " on " << c.from;
}

TEST(ColorCodes, TakenOutOfTheTextWithTheirPlaces) {
  CodedText t = takeColorCodes(a("cA cyan line\nMid-line: ") + a("hbright") + a("n then ") +
                               a("rred.\n") + a("MSGID: 1:2/3 x\n") + "\x02PATH: 2\nend" + a(""));
  EXPECT_EQ(t.text,
            "A cyan line\nMid-line: bright then red.\n\x01MSGID: 1:2/3 x\n\x02PATH: 2\nend");
  ASSERT_EQ(t.changes.size(), 4u);
  EXPECT_EQ(t.changes[0].at, 0u);
  EXPECT_EQ(t.changes[0].attribute, 0x03);
  EXPECT_EQ(t.changes[1].at, 22u);  // "bright": high intensity on the cyan
  EXPECT_EQ(t.changes[1].attribute, 0x0B);
  EXPECT_EQ(t.changes[2].at, 28u);
  EXPECT_EQ(t.changes[2].attribute, kOwnColor);
  EXPECT_EQ(t.changes[3].at, 34u);
  EXPECT_EQ(t.changes[3].attribute, 0x04);

  // Codes in a row make one change; a code that changes nothing makes none.
  t = takeColorCodes(a("h") + a("b") + "x" + a("p") + "y\n" + a("") + "\nz");
  EXPECT_EQ(t.text, "xy\n\nz");
  ASSERT_EQ(t.changes.size(), 1u);
  EXPECT_EQ(t.changes[0].at, 0u);
  EXPECT_EQ(t.changes[0].attribute, 0x09);

  EXPECT_EQ(withoutColorCodes("plain text"), "plain text");
  EXPECT_EQ(withoutColorCodes(a("yGold") + " and " + a("-") + "plain"), "Gold and plain");
}

}  // namespace
