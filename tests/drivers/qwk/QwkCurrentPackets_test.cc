// QWK as current BBS programs write it, read through the mail core:
// headers.dat, QWKE and kludge lines at the top of a text, UTF-8 letters
// (flagged or not), control.dat lists of names alone and letters of
// conferences control.dat does not list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/Config.h"
#include "core/AreaSet.h"
#include "core/FileUtil.h"
#include "core/LetterSet.h"
#include "core/MailCore.h"
#include "core/MailFlags.h"
#include "letters/BodyLayout.h"
#include "letters/BodyLines.h"
#include "tests/support/CoreHome.h"
#include "tests/support/QwkPacket.h"

namespace {

using orvtest::QwkPacket;
using orvtest::QwkPacketBuilder;

const std::string kGruesse = "Gr\xc3\xbc\xc3\x9f" "e \xe2\x80\x94 \xe2\x9c\x93";  // Grüße — ✓
const std::string kLongName = "Bartholomew Featherstonehaugh-Smythe";
const std::string kLongSubject = "A rather long subject line that exceeds twenty-five chars";

class QwkCurrentPackets : public ::testing::Test {
 protected:
  // No personal area: area 1 is the first conference.
  QwkCurrentPackets() { home.config().set(SLOT_PERSONAL_AREA, "No"); }

  void open(const QwkPacket& p) {
    clearDirectory(home.downwork());
    ASSERT_TRUE(QwkPacketBuilder(p).files().writeTo(home.downwork()));
    ASSERT_TRUE(home.core().openService(home.downwork()));
  }
  void close() {
    home.core().setLetters(nullptr);
    home.core().close();
  }
  AreaSet& areas() { return *home.core().areas(); }
  LetterSet& openArea(int area) {
    home.core().setLetters(nullptr);
    areas().select(area);
    areas().openLetters();
    return *home.core().letters();
  }
  // The text as the viewer lays it out (raw view or not), one line each.
  static std::string shown(const std::string& body, bool raw) {
    LayoutOptions o;
    o.width = 79;
    o.showKludges = raw;
    std::string out;
    for (const TextLine& l : layoutBody(body, o).lines) {
      out += l.text.size() && l.text[0] == '\x01' ? l.text.substr(1) : l.text;
      out += '\n';
    }
    return out;
  }
  static std::string quoted(const std::string& body) {
    LayoutOptions o;
    o.width = 73;
    return bodyLinesText(layoutBody(body, o).lines, true, "AB");
  }

  CoreHome home;
};

// The letters ENiGMA-style software writes: headers.dat with Sender and
// Utf8, QWKE lines for the long fields, kludges, UTF-8 with LF line ends.
QwkPacket currentPacket() {
  QwkPacket p;
  p.userName = "Orvandel Tester";
  p.conference(1000, "General");
  QwkPacket::Letter& a = p.letter(1000, kLongName.substr(0, 25), "Orvandel Tester",
                                  kLongSubject.substr(0, 25), "");
  a.rawText = true;
  a.text = "From: " + kLongName + "\nSubject: " + kLongSubject + "\n@MSGID: <2.abc@bbs>\n@TZ: 1000\n" +
           kGruesse + "\nSecond line.\n";
  a.headerLines = {"Utf8: true", "Sender: " + kLongName, "Subject: " + kLongSubject,
                   "To: Orvandel Tester", "Message-ID: <2.abc@bbs>"};
  // The header block holds Latin-1 bytes, headers.dat code page 437.
  QwkPacket::Letter& b = p.letter(1000, "Zo\xeb \xc5ngstr\xf6m", "All", "\xdcmlaut", "Plain text.\n");
  b.headerLines = {"Utf8: false", "Sender: Zo\x89 \x8fngstr\x94m-\x9a" "berl\x84" "ufer",
                   "Subject: \x9amlaut subject \xe1tra\xe1" "e"};
  return p;
}

TEST_F(QwkCurrentPackets, HeadersDatQwkeAndKludges) {
  open(currentPacket());
  EXPECT_EQ(areas().info(1).maxNameLength(), 71) << "headers.dat: the BBS takes long fields";
  EXPECT_EQ(areas().info(1).maxSubjectLength(), 71);
  LetterSet& l = openArea(1);
  ASSERT_EQ(l.count(), 2);
  EXPECT_EQ(l.from(), kLongName);
  EXPECT_EQ(l.subject(), kLongSubject);
  EXPECT_TRUE(l.currentInfo().utf8());
  const std::string body = l.body();
  EXPECT_EQ(shown(body, false), kGruesse + "\nSecond line.\n");
  EXPECT_EQ(quoted(body), " AB> " + kGruesse + "\n AB> Second line.\n");
  // The raw view shows the lines as the packet has them.
  EXPECT_EQ(shown(body, true), "From: " + kLongName + "\nSubject: " + kLongSubject +
                                   "\n@MSGID: <2.abc@bbs>\n@TZ: 1000\n" + kGruesse + "\nSecond line.\n");

  // headers.dat is code page 437 where its section says Utf8: false, and it
  // wins over the header block though the two differ in character set.
  l.select(1);
  EXPECT_EQ(l.from(), "Zo\x89 \x8fngstr\x94m-\x9a" "berl\x84" "ufer");
  EXPECT_EQ(l.subject(), "\x9amlaut subject \xe1tra\xe1" "e");
  EXPECT_EQ(l.body(), "Plain text.");
  EXPECT_EQ(l.currentInfo().coding(), TextCoding::Cp437);
  close();
}

TEST_F(QwkCurrentPackets, QwkeLinesWithoutHeadersDat) {
  QwkPacket p;
  p.conference(1, "General");
  p.letter(1, "SAM", kLongName.substr(0, 25), "Short", "To: " + kLongName + "\nHi there.\n");
  // A classic letter that begins with a "To:" line of its own keeps it.
  p.letter(1, "SAM", "ALL", "Notes", "To: do list\nmilk\n");
  open(p);
  EXPECT_EQ(areas().info(1).maxSubjectLength(), 71) << "QWKE lines: the BBS takes long fields";
  LetterSet& l = openArea(1);
  EXPECT_EQ(l.to(), kLongName);
  EXPECT_EQ(shown(l.body(), false), "Hi there.\n");
  l.select(1);
  EXPECT_EQ(l.to(), "ALL");
  EXPECT_EQ(shown(l.body(), false), "To: do list\nmilk\n");
  close();
}

TEST_F(QwkCurrentPackets, ClassicPacketKeepsShortFields) {
  const struct {
    const char* what;
    bool toreaderExt;
    int limit;
  } cases[] = {{"classic", false, 25}, {"toreader.ext", true, 71}};
  for (const auto& c : cases) {
    QwkPacket p;
    p.conference(1, "General");
    p.letter(1, "SAM", "ALL", "Short", "Text.\n");
    clearDirectory(home.downwork());
    orvtest::FileSet files = QwkPacketBuilder(p).files();
    if (c.toreaderExt) files.put("TOREADER.EXT", "ALIAS JOHN\r\n");
    ASSERT_TRUE(files.writeTo(home.downwork()));
    ASSERT_TRUE(home.core().openService(home.downwork()));
    EXPECT_EQ(areas().info(1).maxNameLength(), c.limit) << c.what;
    EXPECT_EQ(areas().info(1).maxSubjectLength(), c.limit) << c.what;
    close();
  }
}

TEST_F(QwkCurrentPackets, Utf8WithoutFlag) {
  QwkPacket p;
  p.conference(300, "Big");
  // 0xE3 line ends; the second line begins with "---", so 0xE3 begins no
  // sequence there. Japanese text holds 0xE3 lead bytes too.
  p.letter(300, "FRANK", "ALL", "Unflagged", kGruesse + "\n---\n\xe6\x97\xa5\xe3\x81\x82\n");
  p.letter(300, "FRANK", "ALL", "Code page 437", "Gr\x81\xe1" "e\n");
  p.letter(300, "FRANK", "ALL", "ASCII", "plain\n");
  QwkPacket::Letter& flagged = p.letter(300, "FRANK", "ALL", "Says no", kGruesse + "\n");
  flagged.headerLines = {"Utf8: false"};
  open(p);
  LetterSet& l = openArea(1);
  const struct {
    TextCoding coding;
    std::string body;
  } expected[] = {
      {TextCoding::Utf8, kGruesse + "\n---\n\xe6\x97\xa5\xe3\x81\x82"},
      {TextCoding::Cp437, "Gr\x81\xe1" "e"},
      {TextCoding::Cp437, "plain"},
      {TextCoding::Cp437, std::string("Gr\xc3\xbc\xc3\x9f" "e \xe2\x80\x94 \xe2\x9c\x93")},
  };
  ASSERT_EQ(l.count(), 4);
  for (int i = 0; i < 4; ++i) {
    l.select(i);
    EXPECT_EQ(l.body(), expected[i].body) << i;
    EXPECT_EQ(l.currentInfo().coding(), expected[i].coding) << i;
  }
  // A UTF-8 letter's header fields are UTF-8 too.
  QwkPacket q;
  q.conference(1, "General");
  q.letter(1, "J\x81rgen", "ALL", "\xe3 r\xfd", kGruesse + "\n");
  open(q);
  LetterSet& m = openArea(1);
  EXPECT_TRUE(m.currentInfo().utf8());
  EXPECT_EQ(m.from(), "J\xc3\xbcrgen");
  EXPECT_EQ(m.subject(), "\xcf\x80 r\xc2\xb2");
  close();
}

TEST_F(QwkCurrentPackets, ConferencesControlDatDoesNotList) {
  // Names alone after the count line: conferences 0, 1, 2.
  QwkPacket names;
  names.conference(0, "Main").conference(1, "Chat").conference(2, "Tech");
  names.letter(0, "A", "ALL", "One", "1\n");
  names.letter(1, "B", "ALL", "Two", "2\n");
  names.letter(2, "C", "ALL", "Three", "3\n");
  names.indexFiles = false;
  std::string control = QwkPacketBuilder(names).controlDat();
  for (const char* number : {"\r\n0\r\nMain", "\r\n1\r\nChat", "\r\n2\r\nTech"}) {
    size_t at = control.find(number);
    ASSERT_NE(at, std::string::npos);
    control.erase(at, 3);
  }
  const struct {
    const char* what;
    bool indexes;
    std::string control;  // empty: the builder's
    std::vector<int> counts;
    std::vector<std::string> numbers;
  } cases[] = {
      {"names only, scanned", false, control, {1, 1, 1}, {"0", "1", "2"}},
      {"names only, indexes", true, control, {1, 1, 1}, {"0", "1", "2"}},
  };
  for (const auto& c : cases) {
    QwkPacket p = names;
    p.indexFiles = c.indexes;
    orvtest::FileSet files = QwkPacketBuilder(p).files();
    files.put(QwkPacketBuilder(p).controlName(), c.control);
    clearDirectory(home.downwork());
    ASSERT_TRUE(files.writeTo(home.downwork()));
    ASSERT_TRUE(home.core().openService(home.downwork()));
    ASSERT_EQ(areas().count(), 4) << c.what;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(areas().info(i + 1).number(), c.numbers[static_cast<size_t>(i)]) << c.what;
      EXPECT_EQ(areas().info(i + 1).letterCount(), c.counts[static_cast<size_t>(i)]) << c.what;
    }
    EXPECT_EQ(areas().info(2).name(), "Chat") << c.what;
    close();
  }

  // Letters of conferences 7 and 5, which control.dat lacks, get areas of
  // their own after the listed ones, in number order, scanned or indexed.
  for (bool indexes : {false, true}) {
    QwkPacket p;
    p.conference(1, "General");
    p.letter(7, "A", "ALL", "Seven", "7\n");
    p.letter(1, "B", "ALL", "One", "1\n");
    p.letter(5, "C", "ALL", "Five", "5\n");
    p.indexFiles = indexes;
    open(p);
    ASSERT_EQ(areas().count(), 4) << indexes;
    EXPECT_EQ(areas().info(1).name(), "General");
    EXPECT_EQ(areas().info(2).number(), "5");
    EXPECT_EQ(areas().info(2).name(), "5");
    EXPECT_EQ(areas().info(3).number(), "7");
    EXPECT_EQ(areas().info(3).letterCount(), 1);
    EXPECT_EQ(openArea(3).subject(), "Seven");
    close();
  }
}

TEST_F(QwkCurrentPackets, PersonalScanUsesTheLongRecipient) {
  QwkPacket p;
  p.userName = "A User With A Rather Long Name";
  p.conference(1, "General");
  QwkPacket::Letter& l = p.letter(1, "SAM", p.userName.substr(0, 25), "Hi", "Hello.\n");
  l.headerLines = {"To: a user with a rather long name"};
  p.letter(1, "SAM", "ALL", "News", "News.\n");
  p.personalIndex = false;
  home.config().set(SLOT_PERSONAL_AREA, nullptr);
  open(p);
  ASSERT_EQ(areas().info(1).number(), "PERS");
  EXPECT_EQ(areas().info(1).letterCount(), 1);
  close();
}

}  // namespace
