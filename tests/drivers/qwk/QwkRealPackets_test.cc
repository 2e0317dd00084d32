// QWK packets and a reply packet written by other software (../shared/realdata).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/Config.h"
#include "core/FileUtil.h"
#include "core/MailFlags.h"
#include "drivers/DriverSet.h"
#include "drivers/qwk/QwkControl.h"
#include "letters/BodyLayout.h"
#include "letters/BodyLines.h"
#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "tests/support/Archiver.h"
#include "tests/support/CoreHome.h"
#include "tests/support/FileChecks.h"
#include "tests/support/TempDir.h"

using namespace orv;

namespace {

class QwkRealPackets : public ::testing::Test {
 protected:
  AreaSet& areas() { return *home.core().areas(); }
  LetterSet& openArea(int area) {
    areas().select(area);
    areas().openLetters();
    return *home.core().letters();
  }

  // The text as the viewer shows it outside the raw view, and as a quote.
  static std::string shown(const std::string& body) {
    LayoutOptions o;
    o.width = 200;
    std::string out;
    for (const TextLine& l : layoutBody(body, o).lines) out += l.text + "\n";
    return out;
  }
  static std::string quoted(const std::string& body) {
    LayoutOptions o;
    o.width = 73;
    return bodyLinesText(layoutBody(body, o).lines, true, "BF");
  }

  CoreHome home;
};

TEST_F(QwkRealPackets, TestBbs) {
  if (!orvtest::bringRealFile("TESTBBS.QWK", home.packetDir()))
    GTEST_SKIP() << "no " << orvtest::kRealData;
  ASSERT_TRUE(home.core().openPacket("TESTBBS.QWK").ok());
  EXPECT_STREQ(home.core().session().systemName.c_str(), "Another Fine ViSiON/3 BBS");
  EXPECT_STREQ(home.core().session().sysopName.c_str(), "felonius");
  EXPECT_STREQ(home.core().session().loginName.c_str(), "felonius");
  // The reply area, then the conferences in control.dat order; 001.NDX and
  // no PERSONAL.NDX: no personal area.
  ASSERT_EQ(areas().count(), 3);
  EXPECT_EQ(areas().info(1).number(), "1");
  EXPECT_EQ(areas().info(1).name(), "General Discussion");
  EXPECT_EQ(areas().info(1).letterCount(), 1);
  EXPECT_EQ(areas().info(1).flags(), unsigned(AREA_ACTIVE));
  EXPECT_EQ(areas().info(2).number(), "0");
  EXPECT_EQ(areas().info(2).name(), "Private Mail");
  EXPECT_EQ(areas().info(2).letterCount(), 0);

  LetterSet& letters = openArea(1);
  ASSERT_EQ(letters.count(), 1);
  EXPECT_EQ(letters.from(), "Felonius");
  EXPECT_EQ(letters.to(), "All");
  // The subject field holds 25 characters; headers.dat has all of it.
  EXPECT_EQ(letters.subject(), "This is a very long subject!!!");
  EXPECT_EQ(letters.date(), "07-01-26 02:44");
  EXPECT_EQ(letters.number(), 4);
  EXPECT_EQ(letters.body(), "Did this long subject line come through?");
  home.core().setLetters(nullptr);
  home.core().close();
}

TEST_F(QwkRealPackets, Vision3WithPersonalIndex) {
  if (!orvtest::bringRealFile("VISION3.QWK", home.packetDir()))
    GTEST_SKIP() << "no " << orvtest::kRealData;
  ASSERT_TRUE(home.core().openPacket("VISION3.QWK").ok());
  // A sysop line that is only "SysOp" stays as it is.
  EXPECT_STREQ(home.core().session().sysopName.c_str(), "SysOp");
  EXPECT_STREQ(home.core().session().loginName.c_str(), "testuser");
  ASSERT_EQ(areas().count(), 4);
  EXPECT_EQ(areas().info(1).number(), "PERS");
  EXPECT_EQ(areas().info(1).flags(), unsigned(AREA_PERSONAL | AREA_READONLY | AREA_ACTIVE));
  EXPECT_EQ(areas().info(1).letterCount(), 1);
  EXPECT_EQ(areas().info(2).name(), "Email");
  EXPECT_EQ(areas().info(2).letterCount(), 0);
  EXPECT_EQ(areas().info(3).name(), "General");
  EXPECT_EQ(areas().info(3).letterCount(), 2);

  LetterSet& general = openArea(3);
  ASSERT_EQ(general.count(), 2);
  EXPECT_EQ(general.subject(), "Welcome");
  EXPECT_EQ(general.to(), "TestUser");
  EXPECT_TRUE(general.isPersonal()) << "the login name compares without letter case";
  EXPECT_EQ(general.body(), "Welcome to ViSiON/3.\nEnjoy your stay.");
  general.select(1);
  EXPECT_EQ(general.from(), "Alice");
  EXPECT_EQ(general.body(), "First post!");
  EXPECT_FALSE(general.isRead());
  home.core().setLetters(nullptr);

  // The personal letter is the conference's first letter: reading it there
  // marks it read in General.
  LetterSet& personal = openArea(1);
  ASSERT_EQ(personal.count(), 1);
  EXPECT_EQ(personal.globalArea(), 3);
  EXPECT_EQ(personal.currentInfo().index(), 0);
  EXPECT_EQ(personal.body(), "Welcome to ViSiON/3.\nEnjoy your stay.");
  personal.markRead();
  home.core().setLetters(nullptr);
  LetterSet& again = openArea(3);
  EXPECT_TRUE(again.isRead());
  home.core().setLetters(nullptr);
  home.core().close();
}

TEST_F(QwkRealPackets, Vision3ReplyPacketComesBackAsItsReplies) {
  if (!orvtest::bringRealFile("VISION3.QWK", home.packetDir()) ||
      !orvtest::bringRealFile("VISION3.REP", home.replyDir())) {
    GTEST_SKIP() << "no " << orvtest::kRealData;
  }
  ASSERT_TRUE(home.core().openPacket("VISION3.QWK").ok());
  ASSERT_EQ(areas().info(0).letterCount(), 1);
  LetterSet& replies = openArea(0);
  EXPECT_EQ(replies.from(), "TestUser");
  EXPECT_EQ(replies.to(), "SysOp");
  EXPECT_EQ(replies.subject(), "Re: Welcome");
  EXPECT_EQ(replies.date(), "03-05-26 12:00");
  EXPECT_EQ(replies.globalArea(), 3) << "conference 1, General";
  EXPECT_EQ(replies.body(), "Thanks for the welcome!\nGlad to be here.");
  home.core().setLetters(nullptr);

  // A new reply goes into the same file, under its own name, with the
  // earlier one kept; the next opening shows both.
  std::string text = home.put("work/3.001", "Second thoughts.\n");
  areas().addReply(PendingLetter{3, "testuser", "Alice", "Hello world", 2, 0, false, {}, text}, 17);
  ASSERT_TRUE(areas().makeReplyPacket().ok());
  EXPECT_EQ(orvtest::sortedNames(home.replyDir()), std::vector<std::string>{"VISION3.REP"});
  home.core().close();
  ASSERT_TRUE(home.core().openPacket("VISION3.QWK").ok());
  LetterSet& both = openArea(0);
  ASSERT_EQ(both.count(), 2);
  EXPECT_EQ(both.subject(), "Re: Welcome");
  both.select(1);
  EXPECT_EQ(both.to(), "Alice");
  EXPECT_EQ(both.replyTo(), 2);
  EXPECT_EQ(both.body(), "Second thoughts.");
  home.core().setLetters(nullptr);
  home.core().close();
}

// ENiGMA's packet: headers.dat with Sender and Utf8, QWKE lines, @MSGID and
// @TZ kludges, UTF-8 letters with LF line ends, conferences 0 and 1000-1002.
TEST_F(QwkRealPackets, EnigmaUtf8) {
  if (!orvtest::bringRealFile("ENIGMA.QWK", home.packetDir()))
    GTEST_SKIP() << "no " << orvtest::kRealData;
  ASSERT_TRUE(home.core().openPacket("ENIGMA.QWK").ok());
  ASSERT_EQ(areas().count(), 6);
  EXPECT_EQ(areas().info(1).number(), "PERS");
  EXPECT_EQ(areas().info(2).number(), "1000");
  EXPECT_EQ(areas().info(5).number(), "0");
  EXPECT_EQ(areas().info(2).maxSubjectLength(), 71);

  LetterSet& general = openArea(2);
  ASSERT_EQ(general.count(), 3);
  EXPECT_EQ(general.subject(), "Welcome to the board");
  EXPECT_EQ(shown(general.body()), "Hello everyone.\nThis is plain ASCII.\n");
  general.select(1);
  EXPECT_EQ(general.from(), "Bartholomew Featherstonehaugh-Smythe");
  EXPECT_EQ(general.subject(), "A rather long subject line that exceeds twenty-five chars");
  EXPECT_TRUE(general.currentInfo().utf8());
  const std::string second =
      "Gr\xc3\xbc\xc3\x9f"
      "e, na\xc3\xaf"
      "ve caf\xc3\xa9 \xe2\x80\x94 \xe2\x9c\x93\n"
      "Second line: \xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e and \xe2\x82\xacuro.\n";
  EXPECT_EQ(shown(general.body()), second);
  EXPECT_EQ(quoted(general.body()).find("MSGID"), std::string::npos);
  EXPECT_EQ(quoted(general.body()).find("Subject:"), std::string::npos);
  EXPECT_EQ(quoted(general.body()).compare(0, 7, " BF> Gr"), 0);
  general.select(2);
  EXPECT_EQ(general.to(), "Bartholomew Featherstonehaugh-Smythe");
  // "Re: " goes, as from every QWK subject.
  EXPECT_EQ(general.subject(), "A rather long subject line that exceeds twenty-five chars");
  EXPECT_EQ(general.currentInfo().coding(), TextCoding::Cp437) << "its section says Utf8: false";
  EXPECT_EQ(shown(general.body()),
            "CP437-only text: Gr\x81\xe1"
            "e, na\x8bve caf\x82.\nBox: \xb0\xb1\xb2\xb3\xb4\n");
  home.core().setLetters(nullptr);

  LetterSet& retro = openArea(4);
  ASSERT_EQ(retro.count(), 2);
  // headers.dat in code page 437 where the header block has Latin-1 bytes.
  EXPECT_EQ(retro.from(),
            "Zo\x89 \x8fngstr\x94m-\x9a"
            "berl\x84"
            "ufer");
  retro.select(1);
  EXPECT_EQ(retro.from(),
            "J\xc3\xbcrgen M\xc3\xbcller-L\xc3\xbc"
            "denscheidt \xe2\x9c\x93 Sysop");
  EXPECT_EQ(retro.subject(),
            "Gr\xc3\xbc\xc3\x9f"
            "e aus K\xc3\xb6ln \xe2\x80\x94 ein sehr langer Betreff \xe2\x9c\x93");
  EXPECT_EQ(shown(retro.body()),
            "Body in UTF-8: Gr\xc3\xbc\xc3\x9f"
            "e \xe2\x80\x94 \xe2\x9c\x93 \xe2\x98\xba\n");
  home.core().setLetters(nullptr);
  home.core().close();
}

// The same letters forced to code page 437: QWKE lines, 0xE3 line ends.
TEST_F(QwkRealPackets, EnigmaCodePage437) {
  if (!orvtest::bringRealFile("ENIGMA-CP437.QWK", home.packetDir()))
    GTEST_SKIP() << "no " << orvtest::kRealData;
  ASSERT_TRUE(home.core().openPacket("ENIGMA-CP437.QWK").ok());
  LetterSet& general = openArea(2);
  general.select(1);
  EXPECT_EQ(general.from(), "Bartholomew Featherstonehaugh-Smythe");
  EXPECT_EQ(general.subject(), "A rather long subject line that exceeds twenty-five chars");
  EXPECT_EQ(general.currentInfo().coding(), TextCoding::Cp437);
  EXPECT_EQ(shown(general.body()),
            "Gr\x81\xe1"
            "e, na\x8bve caf\x82 ? ?\nSecond line: ??? and ?uro.\n");
  home.core().setLetters(nullptr);
  LetterSet& retro = openArea(4);
  retro.select(1);
  EXPECT_EQ(retro.from(),
            "J\x81rgen M\x81ller-L\x81"
            "denscheidt ? Sysop");
  home.core().setLetters(nullptr);
  home.core().close();
}

// ViSiON-3's packet: a long subject in headers.dat, CR LF texts, an
// unflagged UTF-8 letter with 0xE3 line ends in conference 300.
TEST_F(QwkRealPackets, Vision3LongSubjectAndUtf8) {
  if (!orvtest::bringRealFile("V3TEST.QWK", home.packetDir()))
    GTEST_SKIP() << "no " << orvtest::kRealData;
  ASSERT_TRUE(home.core().openPacket("V3TEST.QWK").ok());
  // The files of the packet carry no time of their own (the DOS epoch): the
  // reply manager dates the packet by the date line of control.dat.
  EXPECT_EQ(fileTime(joinPath(home.options().inf, "V3TEST.inf")),
            QwkControl::parsePacketDate("12-21-2026,01:40"));
  ASSERT_EQ(areas().count(), 5);
  LetterSet& general = openArea(2);
  ASSERT_EQ(general.count(), 3);
  general.select(2);
  EXPECT_EQ(general.subject(), "A subject that is much longer than twenty-five characters");
  EXPECT_EQ(general.from(), "Bob Jones");
  home.core().setLetters(nullptr);
  LetterSet& big = openArea(4);
  ASSERT_EQ(big.count(), 1);
  EXPECT_TRUE(big.currentInfo().utf8());
  EXPECT_EQ(big.body(),
            "Gr\xc3\xbc\xc3\x9f"
            "e aus M\xc3\xbcnchen (UTF-8).\n---\n * Origin: Somewhere (1:2/3)");
  EXPECT_EQ(big.netAddress().format(false).value_or(""), "1:2/3");
  home.core().setLetters(nullptr);
  home.core().close();
}

// ViSiON-3's reply packet: its headers.dat gives the long subjects; the reply
// to conference 7, which the packet lacks, shows in area 0. Saved again, it
// holds the new BBSID.msg and a headers.dat that matches it.
TEST_F(QwkRealPackets, Vision3ReplyPacketWithHeadersDat) {
  if (!orvtest::bringRealFile("V3TEST.QWK", home.packetDir()) ||
      !orvtest::bringRealFile("V3TEST.REP", home.replyDir())) {
    GTEST_SKIP() << "no " << orvtest::kRealData;
  }
  ASSERT_TRUE(home.core().openPacket("V3TEST.QWK").ok());
  LetterSet& replies = openArea(0);
  ASSERT_EQ(replies.count(), 6);
  EXPECT_EQ(replies.subject(), "Re: Welcome to the test BBS (long)");
  EXPECT_EQ(replies.to(), "SysOp");
  EXPECT_EQ(replies.body(), "Line one, CRLF.\nLine two, CRLF.");
  replies.select(5);
  EXPECT_EQ(replies.subject(), "Unknown conference 7");
  EXPECT_EQ(replies.globalArea(), 0);
  home.core().setLetters(nullptr);

  areas().killReply(2);
  ASSERT_TRUE(areas().makeReplyPacket().ok());
  TempDir out;
  orvtest::ToolResult r =
      orvtest::Archiver::extract(joinPath(home.replyDir(), "V3TEST.REP"), out.path());
  ASSERT_TRUE(r.ok()) << r.message;
  EXPECT_EQ(orvtest::sortedNames(out.path()),
            (std::vector<std::string>{"HEADERS.DAT", "V3TEST.MSG"}));
  std::string headers = out.read("HEADERS.DAT");
  // ViSiON-3 names the sender "From", and gets it so.
  EXPECT_EQ(headers.compare(0, 24, "[80]\r\nUtf8: false\r\nFrom:"), 0) << headers;
  EXPECT_EQ(headers.find("Sender:"), std::string::npos) << headers;
  EXPECT_NE(headers.find("Subject: Re: Welcome to the test BBS (long)\r\n"), std::string::npos);
  EXPECT_EQ(headers.find("Private note"), std::string::npos) << "the killed reply is gone";
  EXPECT_NE(headers.find("[180]\r\nUtf8: false\r\n"), std::string::npos);
  EXPECT_NE(headers.find("Subject: Empty body in conf 300\r\n"), std::string::npos);
  home.core().close();

  ASSERT_TRUE(home.core().openPacket("V3TEST.QWK").ok());
  LetterSet& again = openArea(0);
  ASSERT_EQ(again.count(), 5);
  EXPECT_EQ(again.subject(), "Re: Welcome to the test BBS (long)");
  again.select(1);
  EXPECT_EQ(again.subject(), "Empty body in conf 300");
  home.core().setLetters(nullptr);
  home.core().close();
}

// Synchronet's packet: the e-mail conference 0 with a netmail (sender
// 2:345/6.7 in SenderNetAddr and in the header block's From), area rules in
// TOREADER.EXT, Format = flowed, UTF-8 letters; the same letters packed with
// the classic options only give the same netmail sender.
TEST_F(QwkRealPackets, Synchronet) {
  for (const char* name : {"SYNCTEST.QWK", "SYNCTEST-PLAIN.QWK"}) {
    SCOPED_TRACE(name);
    if (!orvtest::bringRealFile(name, home.packetDir()))
      GTEST_SKIP() << "no " << orvtest::kRealData;
    const bool plain = std::string(name) == "SYNCTEST-PLAIN.QWK";
    ASSERT_TRUE(home.core().openPacket(name).ok());
    EXPECT_STREQ(home.core().session().systemName.c_str(), "Synchronet Test BBS");
    ASSERT_EQ(areas().count(), 7);
    const struct {
      const char* number;
      int letters;
      unsigned rules;
    } layout[] = {{"PERS", 4, 0},
                  {"0", 2, 0},
                  {"1001", 5, 0},
                  {"1002", 1, plain ? 0u : unsigned(AREA_NO_PUBLIC)},
                  {"1003", 1, plain ? 0u : unsigned(AREA_NO_PRIVATE)},
                  {"2001", 1, 0}};
    for (int i = 0; i < 6; ++i) {
      const AreaInfo& a = areas().info(i + 1);
      EXPECT_EQ(a.number(), layout[i].number);
      EXPECT_EQ(a.letterCount(), layout[i].letters) << a.number();
      EXPECT_EQ(a.flags() & (AREA_NO_PUBLIC | AREA_NO_PRIVATE), layout[i].rules) << a.number();
    }
    EXPECT_TRUE(areas().info(2).addressInTo());
    int netmail = -1;
    EXPECT_TRUE(areas().findNetmailArea(netmail));
    EXPECT_EQ(netmail, 2);

    MailDriver& driver = *home.core().drivers()->readingDriver();
    LetterSet& mail = openArea(2);
    ASSERT_EQ(mail.count(), 2);
    EXPECT_EQ(mail.from(), "Frank Netmail@2:345/6.7");
    EXPECT_EQ(mail.netAddress().format(false).value_or(""), "2:345/6.7");
    EXPECT_TRUE(mail.isPrivate());
    EXPECT_EQ(mail.body(), "Netmail body.");
    EXPECT_EQ(driver.letterBody(mail.currentInfo()).flowed, !plain);
    mail.select(1);
    EXPECT_EQ(mail.from(), "Sysop");
    EXPECT_FALSE(mail.netAddress().format(false).has_value());
    EXPECT_EQ(mail.subject(),
              plain ? "Local e-mail with a rathe" : "Local e-mail with a rather long subject line");
    home.core().setLetters(nullptr);

    LetterSet& echo = openArea(6);
    ASSERT_EQ(echo.count(), 1);
    EXPECT_EQ(echo.from(), "Erin Fidonaut");
    echo.body();
    EXPECT_EQ(echo.netAddress().format(false).value_or(""), "1:234/5");
    home.core().setLetters(nullptr);

    // The packet with HEADERS.DAT flags its UTF-8 letters and gets UTF-8
    // replies; the plain one writes code page 437 and gets it back.
    EXPECT_EQ(areas().replyCoding(3), plain ? TextCoding::Cp437 : TextCoding::Utf8);
    home.core().close();
  }
}

}  // namespace
