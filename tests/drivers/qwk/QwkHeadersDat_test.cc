// Tests of headers.dat, the long To/From/Subject texts current BBS programs
// add to packets and reply packets.

#include "drivers/qwk/QwkHeadersDat.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// A section is named by the hexadecimal offset of its letter's header, so find() takes a number
// and the case of the hex digits does not matter. Keys are matched in any letter case, and CR LF
// and bare LF both end a line.
TEST(QwkHeadersDat, SectionsByHeaderOffset) {
  QwkHeadersDat h;
  h.parse(
      "[80]\r\nMessage-ID: <4.1@testbbs>\r\nSubject: This is a very long subject!!!\r\n"
      "To: All\r\nFROM: Felonius\r\n\r\n[1a0]\nsubject:  Second\tone \n[zz]\nSubject: lost\n");
  const QwkHeadersDat::Fields* f = h.find(0x80);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->subject, "This is a very long subject!!!");
  EXPECT_EQ(f->to, "All");
  EXPECT_EQ(f->from, "Felonius");
  // The value loses its outer blanks and its tab becomes a blank. The name [zz] is no hex number,
  // so the Subject under it must be dropped; if it fell to the section before, "lost" would
  // replace this subject.
  const QwkHeadersDat::Fields* g = h.find(0x1A0);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->subject, "Second one");
  EXPECT_EQ(h.find(0x100), nullptr);
}

TEST(QwkHeadersDat, SenderUtf8AndMessageId) {
  QwkHeadersDat h;
  // Some literals are split before an "e" because a hex escape takes every hex digit that follows:
  // "\x9fe" would be one escape, not two characters.
  h.parse(
      "[80]\r\nUtf8: true\r\nSender: Zo\xc3\xab\r\nFrom: Someone else\r\n"
      "Message-ID: <1.a@bbs>\r\n"
      "[100]\r\nFrom: Only From\r\nUtf8: no\r\n"
      "[180]\r\nUtf8: YES\r\n[200]\r\nUtf8: 1\r\n"
      "[280]\r\nSubject: Gr\xc3\xbc\xc3\x9f"
      "e\r\n"
      "[300]\r\nSubject: Gr\x81\xe1"
      "e\r\n"
      "[380]\r\nUtf8:            true\r\nSubject = a: b = c\r\n");
  const QwkHeadersDat::Fields* a = h.find(0x80);
  ASSERT_NE(a, nullptr);
  // From comes after Sender in the section, so the last key read must not simply win.
  EXPECT_EQ(a->from, "Zo\xc3\xab") << "Sender wins over From";
  EXPECT_EQ(a->messageId, "<1.a@bbs>");
  EXPECT_EQ(a->utf8, std::optional<bool>(true));
  EXPECT_EQ(h.find(0x100)->from, "Only From");
  EXPECT_EQ(h.find(0x100)->utf8, std::optional<bool>(false));
  // YES and 1 count as true just as "true" does.
  EXPECT_TRUE(h.find(0x180)->textIsUtf8());
  EXPECT_TRUE(h.find(0x200)->textIsUtf8());
  // Without the key the texts' own bytes decide.
  EXPECT_TRUE(h.find(0x280)->textIsUtf8());
  // 0x81 is a continuation byte in UTF-8 and cannot follow "r", so these bytes are not UTF-8; 0xC3
  // 0xBC in the section before is a valid pair.
  EXPECT_FALSE(h.find(0x300)->textIsUtf8());
  EXPECT_TRUE(h.anyUtf8());
  // The first ':' or '=' ends the key, and later ones belong to the value.
  EXPECT_EQ(h.find(0x380)->subject, "a: b = c") << "'=' as the separator, blanks after ':'";
  EXPECT_EQ(h.find(0x380)->utf8, std::optional<bool>(true));

  QwkHeadersDat none;
  none.parse("[80]\r\nUtf8: false\r\nSubject: x\r\n");
  EXPECT_FALSE(none.anyUtf8());
}

TEST(QwkHeadersDat, ReplySectionsReadBack) {
  QwkHeadersDat::Fields f;
  f.from = "JOHN DOE";
  f.to = "Bartholomew Featherstonehaugh-Smythe";
  f.subject = "A subject that is much longer than twenty-five characters";
  f.inReplyTo = "<2.x@bbs>";
  std::string text = QwkHeadersDat::section(0x280, f);
  EXPECT_EQ(text.compare(0, 7, "[280]\r\n"), 0) << text;
  EXPECT_NE(text.find("Utf8: false\r\n"), std::string::npos) << "every section says it";
  f.utf8 = true;
  // The sections stand in falling order, 0x280 before 0x80, and the lookup must not depend on the
  // order.
  text += QwkHeadersDat::section(0x80, f);

  QwkHeadersDat h;
  h.parse(text);
  for (long offset : {0x280L, 0x80L}) {
    const QwkHeadersDat::Fields* g = h.find(offset);
    ASSERT_NE(g, nullptr) << offset;
    EXPECT_EQ(g->from, f.from);
    EXPECT_EQ(g->to, f.to);
    EXPECT_EQ(g->subject, f.subject);
    EXPECT_EQ(g->inReplyTo, f.inReplyTo);
    // The flag was set between the two calls of section(), so only the one at 0x80 carries true.
    EXPECT_EQ(g->utf8, std::optional<bool>(offset == 0x80));
  }
}

TEST(QwkHeadersDat, SynchronetKeys) {
  QwkHeadersDat h;
  h.parse(
      "[80]\r\nUtf8 = false\r\nFormat = flowed\r\nSender: Frank Netmail\r\n"
      "SenderNetAddr: 2:345/6.7\r\n\r\n"
      "[180]\r\nFormat: Flowed; DelSp=Yes\r\n[280]\r\nFormat: fixed\r\n");
  ASSERT_NE(h.find(0x80), nullptr);
  EXPECT_TRUE(h.find(0x80)->flowed);
  EXPECT_EQ(h.find(0x80)->senderNetAddr, "2:345/6.7");
  // "Flowed; DelSp=Yes" still counts: letter case and the parameter after the semicolon are
  // ignored.
  EXPECT_TRUE(h.find(0x180)->flowed);
  EXPECT_FALSE(h.find(0x280)->flowed);
  EXPECT_EQ(h.find(0x280)->senderNetAddr, "");
}

// Replies name the sender with the key the packet's own sections use.
TEST(QwkHeadersDat, SenderKeyOfTheDialect) {
  using Dialect = QwkHeadersDat::Dialect;
  // The expected lines run on to "To:", so an unwanted From after Sender breaks the match; in the
  // From case they start at Utf8 to rule out a Sender line before it. A packet with neither key
  // gets both.
  const struct {
    const char* what;
    const char* packet;
    Dialect dialect;
    const char* lines;  // the sender's lines of a reply section
  } cases[] = {
      {"Sender", "[80]\r\nSender: A\r\n[100]\r\nTo: B\r\n", Dialect::Sender, "Sender: JOHN\r\nTo:"},
      {"From", "[80]\r\nFrom: A\r\n", Dialect::From, "Utf8: false\r\nFrom: JOHN\r\nTo:"},
      {"both keys", "[80]\r\nSender: A\r\nFrom: A\r\n", Dialect::Both,
       "Sender: JOHN\r\nFrom: JOHN\r\nTo:"},
      {"neither", "[80]\r\nSubject: x\r\n", Dialect::Both, "Sender: JOHN\r\nFrom: JOHN\r\nTo:"},
  };
  for (const auto& c : cases) {
    QwkHeadersDat h;
    h.parse(c.packet);
    EXPECT_EQ(h.dialect(), c.dialect) << c.what;
    QwkHeadersDat::Fields f;
    f.from = "JOHN";
    std::string section = QwkHeadersDat::section(0x80, f, h.dialect());
    EXPECT_NE(section.find(c.lines), std::string::npos) << c.what << ": " << section;
  }
}

// The stand-in headers.dat keeps what a packet allowed, and tells it back.
TEST(QwkHeadersDat, StandInTellsTheTraitsBack) {
  using Dialect = QwkHeadersDat::Dialect;
  // All 24 combinations are run, so a trait that is lost or that leaks into another shows up.
  for (bool utf8 : {false, true}) {
    for (bool longFields : {false, true}) {
      for (bool qwke : {false, true}) {
        for (Dialect d : {Dialect::Both, Dialect::Sender, Dialect::From}) {
          QwkHeadersDat::Traits t;
          t.utf8 = utf8;
          t.longFields = longFields;
          t.qwkeLines = qwke;
          t.dialect = d;
          QwkHeadersDat h;
          h.parse(QwkHeadersDat::standIn(t));
          const QwkHeadersDat::Traits back = h.traits();
          EXPECT_EQ(back.utf8, utf8);
          EXPECT_EQ(back.longFields, longFields);
          EXPECT_EQ(back.qwkeLines, qwke);
          EXPECT_EQ(back.dialect, d);
          // 0x80 is where a first letter's header would stand, right after the 128 bytes of block
          // 0.
          EXPECT_EQ(h.find(0x80), nullptr) << "no letter's section";
        }
      }
    }
  }
}

}  // namespace
