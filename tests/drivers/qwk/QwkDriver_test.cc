// The QWK reading driver through the mail core: areas from control.dat, the
// letters found through the index files or by scanning, headers, texts and
// the status file.

#include "drivers/qwk/QwkDriver.h"

#include <gtest/gtest.h>

#include <string>

#include "config/Config.h"
#include "core/FileUtil.h"
#include "core/MailFlags.h"
#include "drivers/DriverSet.h"
#include "letters/BodyLayout.h"
#include "letters/BodyLines.h"
#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "status/StatusStore.h"
#include "tests/support/ByteRecord.h"
#include "tests/support/CoreHome.h"
#include "tests/support/FileChecks.h"
#include "tests/support/QwkPacket.h"

using namespace orv;

namespace {

using orvtest::QwkPacket;
using orvtest::QwkPacketBuilder;

// Three conferences; letters 0, 2 and 4 are addressed to the user.
QwkPacket threeConferences() {
  QwkPacket p;
  p.sysop = "Jane Doe, Sysop";
  p.conference(0, "Main Board").conference(7, "Local Chat").conference(12, "Netmail");
  p.letter(0, "ALICE", "JOHN DOE", "Hello", "Hi John!\n");
  p.letter(0, "BOB", "ALL", "News", "Nothing new.\n");
  p.letter(12, "CAROL", "john doe", "RE: Lunch", "At noon.\n");
  p.letter(12, "DAVE", "ALL", "Meeting", "Friday.\n");
  p.letter(12, "ERIN", "John Doe", "Late", "Sorry.\n");
  return p;
}

class QwkDriverTest : public ::testing::Test {
 protected:
  // Puts the packet's files into the down work directory and opens them.
  void open(const QwkPacket& p) { open(QwkPacketBuilder(p).files()); }
  void open(const orvtest::FileSet& files) {
    clearDirectory(home.downwork());
    ASSERT_TRUE(files.writeTo(home.downwork()));
    ASSERT_TRUE(home.core().openService(home.downwork()).ok());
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
  // Letter counts of the areas after the reply area, "PERS" first when there.
  std::vector<std::string> layout() {
    std::vector<std::string> out;
    for (int i = 1; i < areas().count(); ++i) {
      out.push_back(areas().info(i).number() + ":" + std::to_string(areas().info(i).letterCount()));
    }
    return out;
  }

  CoreHome home;
};

TEST_F(QwkDriverTest, AreasFollowControlDat) {
  open(threeConferences());
  EXPECT_STREQ(home.core().drivers()->formatName(), "QWK");
  EXPECT_EQ(home.core().drivers()->formatFlags(), 6);
  EXPECT_STREQ(home.core().session().systemName.c_str(), "Orvandel Test BBS");
  EXPECT_STREQ(home.core().session().sysopName.c_str(), "Jane Doe");
  EXPECT_STREQ(home.core().session().loginName.c_str(), "JOHN DOE");
  EXPECT_STREQ(home.core().session().aliasName.c_str(), "JOHN DOE");

  ASSERT_EQ(areas().count(), 5);
  EXPECT_EQ(areas().info(0).kindName(), "QWK Replies");
  const AreaInfo& pers = areas().info(1);
  EXPECT_EQ(pers.number(), "PERS");
  EXPECT_EQ(pers.name(), "PERSONAL");
  EXPECT_EQ(pers.title(), "Letters addressed to you");
  EXPECT_EQ(pers.kindName(), "QWK Personal");
  EXPECT_EQ(pers.flags(), 0x45u);
  EXPECT_EQ(pers.letterCount(), 3);
  EXPECT_EQ(pers.personalCount(), 0);

  const struct {
    int area;
    const char* number;
    const char* name;
    unsigned flags;
    int letters;
  } cases[] = {
      {2, "0", "Main Board", AREA_ACTIVE, 2},
      {3, "7", "Local Chat", 0, 0},
      {4, "12", "Netmail", AREA_ACTIVE, 3},
  };
  for (const auto& c : cases) {
    const AreaInfo& a = areas().info(c.area);
    EXPECT_EQ(a.number(), c.number);
    EXPECT_EQ(a.name(), c.name);
    EXPECT_EQ(a.title(), c.name);
    EXPECT_EQ(a.kindName(), "QWK");
    EXPECT_EQ(a.flags(), c.flags) << c.name;
    EXPECT_EQ(a.letterCount(), c.letters) << c.name;
    EXPECT_EQ(a.personalCount(), 0);
    EXPECT_EQ(a.maxNameLength(), 25);
    EXPECT_EQ(a.maxSubjectLength(), 25);
  }
  close();
}

TEST_F(QwkDriverTest, PersonalAreaByIndexFilesAndOption) {
  const struct {
    const char* what;
    bool indexFiles;
    bool personalIndex;
    const char* option;  // PersonalArea, nullptr: unset
    std::vector<std::string> layout;
  } cases[] = {
      // Without personal.ndx the headers are scanned for letters to the user.
      {"000/012.ndx, no personal.ndx", true, false, nullptr, {"PERS:3", "0:2", "7:0", "12:3"}},
      {"personal.ndx", true, true, nullptr, {"PERS:3", "0:2", "7:0", "12:3"}},
      {"personal.ndx, option No", true, true, "No", {"0:2", "7:0", "12:3"}},
      {"no personal.ndx, option yes", true, false, "yes", {"PERS:3", "0:2", "7:0", "12:3"}},
      {"no personal.ndx, option No", true, false, "No", {"0:2", "7:0", "12:3"}},
      {"no index files: scanned", false, false, nullptr, {"PERS:3", "0:2", "7:0", "12:3"}},
      {"no index files, option off", false, false, "off", {"0:2", "7:0", "12:3"}},
  };
  for (const auto& c : cases) {
    QwkPacket p = threeConferences();
    p.indexFiles = c.indexFiles;
    p.personalIndex = c.personalIndex;
    home.options().set(SLOT_PERSONAL_AREA, c.option);
    open(p);
    EXPECT_EQ(layout(), c.layout) << c.what;
    close();
  }

  // Nobody writes to the user: the scan finds nothing and there is no
  // personal area unless the option asks for one, and then it is empty.
  for (const char* option : {static_cast<const char*>(nullptr), "Yes"}) {
    QwkPacket p = threeConferences();
    p.personalIndex = false;
    for (QwkPacket::Letter& l : p.letters) l.to = "ALL";
    home.options().set(SLOT_PERSONAL_AREA, option);
    open(p);
    if (option) {
      EXPECT_EQ(layout(), (std::vector<std::string>{"PERS:0", "0:2", "7:0", "12:3"}));
      EXPECT_EQ(areas().info(1).flags(), 0x41u);
    } else {
      EXPECT_EQ(layout(), (std::vector<std::string>{"0:2", "7:0", "12:3"}));
    }
    close();
  }
  home.options().set(SLOT_PERSONAL_AREA, nullptr);
}

TEST_F(QwkDriverTest, IndexFileNames) {
  QwkPacket p = threeConferences();
  p.personalIndex = false;
  // 0.ndx is no index of conference 0; 000.ndx is.
  // (ALICE's letter to the user stays in the personal area, found by the
  // scan of the headers.)
  p.paddedIndexNames = false;
  open(p);
  EXPECT_EQ(layout(), (std::vector<std::string>{"PERS:3", "0:0", "7:0", "12:3"}));
  close();

  p.paddedIndexNames = true;
  p.upperCaseNames = false;
  open(p);
  EXPECT_EQ(layout(), (std::vector<std::string>{"PERS:3", "0:2", "7:0", "12:3"}));
  close();

  // Records past the end of messages.dat or naming the packet header block
  // are left out; a stray file is not used; the letters of an index of a
  // conference control.dat lacks go to their own conferences (here 0).
  orvtest::FileSet files = QwkPacketBuilder(p).files();
  std::string* index = files.find("012.ndx");
  ASSERT_NE(index, nullptr);
  *index += std::string("\x00\x00\x00\x81\x0C", 5) + std::string("\x00\x00\x7A\x8A\x0C", 5);
  files.put("099.ndx", files.get("000.ndx"));
  files.put("notes.ndx", files.get("000.ndx"));
  open(files);
  EXPECT_EQ(layout(), (std::vector<std::string>{"PERS:3", "0:2", "7:0", "12:3"}));
  close();
}

TEST_F(QwkDriverTest, HeaderFields) {
  QwkPacket p;
  p.conference(3, "Chat");
  QwkPacket::Letter& a = p.letter(3, "A SENDER NAME THAT IS LONG", "JOHN DOE", "RE: Lunch", "x\n");
  a.status = '*';
  a.number = 4711;
  a.replyTo = 4700;
  a.date = "12-31-99";
  a.time = "23:59";
  p.letter(3, "B", "ALL", "Re:No blank", "y\n").status = '+';
  p.letter(3, "C", "ALL", "Plain", "z\n").status = '-';
  open(p);
  LetterSet& l = openArea(2);
  ASSERT_EQ(l.count(), 3);
  EXPECT_EQ(l.from(), "A SENDER NAME THAT IS LON");
  EXPECT_EQ(l.to(), "JOHN DOE");
  EXPECT_EQ(l.subject(), "Lunch");
  EXPECT_EQ(l.date(), "12-31-99 23:59");
  EXPECT_EQ(l.number(), 4711);
  EXPECT_EQ(l.replyTo(), 4700);
  EXPECT_TRUE(l.isPrivate());
  EXPECT_FALSE(l.latin1());
  EXPECT_FALSE(l.netAddress().format(false).has_value());
  l.select(1);
  EXPECT_EQ(l.subject(), "Re:No blank");
  EXPECT_TRUE(l.isPrivate());
  l.select(2);
  EXPECT_FALSE(l.isPrivate());
  EXPECT_EQ(l.number(), 3) << "the builder numbers letters by their place";
  close();
}

TEST_F(QwkDriverTest, LettersOfAnAreaFarApartListAsThoseClose) {
  // The letters of conference 1, in a packet of their own and with long
  // letters of conference 2 between them: short and long ones (one past
  // what a list reads in one piece), UTF-8 and code page 437 letters whose
  // first bytes outside ASCII stand far into the text, the file's last.
  const std::string filler(2000, 'x');
  const std::string late = std::string(3000, 'a') + "\n";
  const struct {
    const char* from;
    const char* subject;
    std::string text;
  } ones[] = {
      {"ANN", "Short", "One line.\n"},
      {"BOB", "Late UTF-8", late + "caf\xC3\xA9\n"},
      {"CAROL", "Late 437", late + "caf\x82\n"},
      {"DAVE", "Long", std::string(20000, 'l') + "\n"},
      {"ERIN", "Last", "The end.\n"},
  };
  auto packet = [&](bool apart) {
    QwkPacket p;
    p.conference(1, "Near").conference(2, "Between");
    for (const auto& o : ones) {
      if (apart)
        for (int k = 0; k < 6; ++k) p.letter(2, "FILL", "ALL", "Filler", filler + "\n");
      p.letter(1, o.from, "ALL", o.subject, o.text);
    }
    return p;
  };
  std::vector<std::string> seen[2];
  std::vector<TextCoding> codings;
  for (bool apart : {false, true}) {
    open(packet(apart));
    LetterSet& l = openArea(areas().count() - 2);
    ASSERT_EQ(l.count(), 5);
    for (int i = 0; i < l.count(); ++i) {
      l.select(i);
      seen[apart].push_back(l.from() + "|" + l.to() + "|" + l.subject() + "|" + l.date() + "|" +
                            std::to_string(static_cast<int>(l.coding())));
      seen[apart].push_back(l.body());
      if (apart) codings.push_back(l.coding());
    }
    close();
  }
  EXPECT_EQ(seen[1], seen[0]);
  // The set of a letter is told from its whole text.
  EXPECT_EQ(codings,
            (std::vector<TextCoding>{TextCoding::Cp437, TextCoding::Utf8, TextCoding::Cp437,
                                     TextCoding::Cp437, TextCoding::Cp437}));
}

TEST_F(QwkDriverTest, LetterTexts) {
  const std::string full(128, 'F');
  const struct {
    const char* what;
    std::string stored;  // the text bytes as messages.dat holds them
    std::string shown;
  } cases[] = {
      {"header only", "", ""},
      {"0xE3 line ends, blank padding", "One\xE3Two\xE3", "One\nTwo"},
      {"fills its block exactly", full, full},
      {"CR LF and zero bytes",
       std::string("a\r\xE3"
                   "b\0c",
                   6),
       "a\nb c"},
      {"trailing blank lines", "end\xE3\xE3   \xE3", "end"},
      {"soft CR kept",
       "so\x8D"
       "ft",
       "so\x8D"
       "ft"},
  };
  QwkPacket p;
  p.conference(1, "General");
  for (const auto& c : cases) {
    QwkPacket::Letter& l = p.letter(1, "A", "ALL", c.what, c.stored);
    l.rawText = true;
  }
  open(p);
  LetterSet& l = openArea(1);
  ASSERT_EQ(l.count(), static_cast<int>(std::size(cases)));
  for (size_t i = 0; i < std::size(cases); ++i) {
    l.select(static_cast<int>(i));
    EXPECT_EQ(l.body(), cases[i].shown) << cases[i].what;
  }
  close();

  home.options().set(SLOT_STRIP_SOFT_CR, "Yes");
  open(p);
  LetterSet& s = openArea(1);
  s.select(5);
  EXPECT_EQ(s.body(), "soft");
  close();
}

TEST_F(QwkDriverTest, Latin1HintAndOriginAddress) {
  QwkPacket p;
  p.conference(1, "Fido");
  p.letter(1, "A", "ALL", "Latin",
           "\x01"
           "CHRS: LATIN-1 2\nCaf\xE9\n");
  p.letter(1, "B", "ALL", "Origin", "Text\n--- \n * Origin: Far away (2:240/1.5)\n");
  p.letter(1, "C", "ALL", "Phone", "Text\n * Origin: Call us (555-1234)\n");
  open(p);
  LetterSet& l = openArea(1);
  l.body();
  EXPECT_TRUE(l.latin1());
  l.select(1);
  l.body();
  EXPECT_FALSE(l.latin1());
  EXPECT_EQ(l.netAddress().format(false).value_or(""), "2:240/1.5");
  l.select(2);
  l.body();
  EXPECT_FALSE(l.netAddress().format(false).has_value());
  EXPECT_FALSE(l.netAddress().format(true).has_value());
  close();
}

// A header is taken only where it is plausible: a block count that lies
// (too small, 0, negative, no number, past the end of the file) makes no
// text block a header and invents no area; the scan goes on block by block.
TEST_F(QwkDriverTest, LyingBlockCountsInventNothing) {
  const struct {
    const char* field;
    std::vector<std::string> subjects;  // the letters of General, in order
  } cases[] = {
      {"1     ", {"First", "Lying", "Last"}},  // taken, with no text
      {"0     ", {"First", "Last"}},          {"-5    ", {"First", "Last"}},
      {"ABCDEF", {"First", "Last"}},          {"  2 x ", {"First", "Last"}},
      {"99    ", {"First", "Last"}},
  };
  for (const auto& c : cases) {
    QwkPacket p;
    p.indexFiles = false;
    p.conference(1, "General");
    p.letter(1, "A", "ALL", "First", "one\n");
    // Text blocks that begin as a header would: a blank, then blanks at the
    // conference field (conference 8224) where a header has its number.
    std::string text = std::string(128, ' ') + " 12 lti-conf parsing.\n" + std::string(200, ' ');
    p.letter(1, "B", "ALL", "Lying", text).blockField = c.field;
    p.letter(1, "C", "ALL", "Last", "three\n");
    orvtest::FileSet files = QwkPacketBuilder(p).files();
    std::string* messages = files.find("MESSAGES.DAT");
    ASSERT_NE(messages, nullptr);
    messages->insert(128, std::string(128, '\0'));  // a block of zeros before the first letter
    open(files);
    EXPECT_EQ(layout(),
              (std::vector<std::string>{"PERS:0", "1:" + std::to_string(c.subjects.size())}))
        << c.field;
    LetterSet& l = openArea(1);
    for (size_t i = 0; i < c.subjects.size() && i < static_cast<size_t>(l.count()); ++i) {
      l.select(static_cast<int>(i));
      EXPECT_EQ(l.subject(), c.subjects[i]) << c.field;
      EXPECT_EQ(l.body(), c.subjects[i] == "First"  ? "one"
                          : c.subjects[i] == "Last" ? "three"
                                                    : "")
          << c.field;
    }
    close();
  }
}

// A broken index makes the packet read by a scan of messages.dat: every
// letter once, in the area of its own conference, none invented.
TEST_F(QwkDriverTest, BrokenIndexesAreReadByScanning) {
  using orvtest::mbfBytes;
  auto record = [](long block, int conference) {
    return mbfBytes(static_cast<uint32_t>(block)) + std::string(1, static_cast<char>(conference));
  };
  // Letters at header blocks 2 (conference 1, two blocks), 4 (1), 6 (2, to
  // the user) and 8 (2).
  QwkPacket p;
  p.conference(1, "General").conference(2, "Chat");
  p.letter(1, "ALICE", "ALL", "First", std::string(100, 'a') + "\n" + std::string(100, 'b'));
  p.letter(1, "BOB", "ALL", "Second", "two\n");
  p.letter(2, "CAROL", "JOHN DOE", "Third", "three\n");
  p.letter(2, "DAVE", "ALL", "Fourth", "four\n");
  const std::vector<std::string> scanned = {"PERS:1", "1:2", "2:2"};
  const struct {
    const char* what;
    const char* file;
    std::string records;
    std::vector<std::string> layout;
  } cases[] = {
      {"sound indexes", nullptr, "", scanned},
      {"entries at the text blocks", "001.NDX", record(3, 1) + record(5, 1), scanned},
      {"an entry past the end", "001.NDX", record(2, 1) + record(4, 1) + record(400, 1), scanned},
      {"an entry at the packet header", "002.NDX", record(1, 2) + record(6, 2) + record(8, 2),
       scanned},
      {"an entry at a letter of another conference", "002.NDX", record(4, 2) + record(8, 2),
       scanned},
      {"personal.ndx at a text block", "PERSONAL.NDX", record(3, 1), scanned},
      {"an index that lists a letter twice",
       "001.NDX",
       record(2, 1) + record(2, 1),
       {"PERS:1", "1:1", "2:2"}},
  };
  for (const auto& c : cases) {
    orvtest::FileSet files = QwkPacketBuilder(p).files();
    if (c.file) files.put(c.file, c.records);
    open(files);
    EXPECT_EQ(layout(), c.layout) << c.what;
    LetterSet& general = openArea(2);
    EXPECT_EQ(general.from(), "ALICE") << c.what;
    EXPECT_EQ(general.body(), std::string(100, 'a') + "\n" + std::string(100, 'b')) << c.what;
    if (general.count() > 1) {
      general.select(1);
      EXPECT_EQ(general.subject(), "Second") << c.what;
    }
    LetterSet& personal = openArea(1);
    EXPECT_EQ(personal.from(), "CAROL") << c.what;
    EXPECT_EQ(personal.globalArea(), 3) << c.what;
    close();
  }
}

TEST_F(QwkDriverTest, PersonalLettersShareTheirConferenceStatus) {
  QwkPacket p = threeConferences();
  p.indexFiles = false;  // no index files at all: the personal area by scanning
  p.personalIndex = false;
  open(p);
  EXPECT_EQ(layout(), (std::vector<std::string>{"PERS:3", "0:2", "7:0", "12:3"}));
  LetterSet& pers = openArea(1);
  ASSERT_EQ(pers.count(), 3);
  // The third personal letter is the third letter of Netmail.
  pers.select(2);
  EXPECT_EQ(pers.from(), "ERIN");
  EXPECT_EQ(pers.globalArea(), 4);
  EXPECT_EQ(pers.currentInfo().index(), 2);
  EXPECT_EQ(pers.body(), "Sorry.");
  pers.markRead();
  LetterSet& net = openArea(4);
  net.select(2);
  EXPECT_TRUE(net.isRead());
  net.select(0);
  EXPECT_FALSE(net.isRead());
  close();
}

TEST_F(QwkDriverTest, PersonalLetterMissingFromItsConferenceIndex) {
  QwkPacket p = threeConferences();
  p.letters[4].inIndex = false;  // ERIN's letter: only in personal.ndx
  open(p);
  EXPECT_EQ(layout(), (std::vector<std::string>{"PERS:3", "0:2", "7:0", "12:2"}));
  LetterSet& pers = openArea(1);
  pers.select(2);
  EXPECT_EQ(pers.from(), "ERIN");
  EXPECT_EQ(pers.globalArea(), 1) << "it stays a letter of the personal area";
  EXPECT_EQ(pers.body(), "Sorry.");
  pers.markRead();
  EXPECT_TRUE(pers.isRead());
  close();
}

// Netmail as Synchronet puts it into the e-mail conference 0: the sender's
// address from SenderNetAddr or from a From field of Name@zone:net/node, the
// sender shown as Name@address there; N finds conference 0.
TEST_F(QwkDriverTest, NetmailThroughTheEmailConference) {
  QwkPacket p;
  p.conference(0, "E-mail").conference(1, "Echo");
  p.letter(0, "Frank Netmail@2:345/6.7", "JOHN DOE", "Plain", "x\n");
  p.letter(0, "Frank Netmail", "JOHN DOE", "Section", "x\n").headerLines = {
      "Sender: Frank Netmail", "SenderNetAddr: 2:345/6.7"};
  p.letter(0, "someone@example.com", "JOHN DOE", "Internet", "x\n");
  p.letter(0, "Sysop", "JOHN DOE", "Local", "x\n");
  p.letter(0, "Bad@2:345", "JOHN DOE", "No node", "x\n");
  p.letter(1, "Erin Fidonaut", "ALL", "Echo", "x\n").headerLines = {"Sender: Erin Fidonaut",
                                                                    "SenderNetAddr: 1:234/5"};
  p.letter(1, "QWKnet User", "ALL", "QWKnet", "x\n").headerLines = {"SenderNetAddr: VERT"};
  home.options().set(SLOT_PERSONAL_AREA, "No");
  open(p);
  ASSERT_EQ(areas().count(), 3);
  EXPECT_TRUE(areas().info(1).addressInTo()) << "conference 0";
  EXPECT_FALSE(areas().info(2).addressInTo());
  EXPECT_EQ(areas().info(1).flags(), unsigned(AREA_ACTIVE)) << "no netmail area of FTN kind";
  int netmail = -2;
  EXPECT_TRUE(areas().findNetmailArea(netmail));
  EXPECT_EQ(netmail, 1);

  const struct {
    int area, letter;
    const char* from;
    const char* address;
  } cases[] = {
      {1, 0, "Frank Netmail@2:345/6.7", "2:345/6.7"},
      {1, 1, "Frank Netmail@2:345/6.7", "2:345/6.7"},
      {1, 2, "someone@example.com", ""},
      {1, 3, "Sysop", ""},
      {1, 4, "Bad@2:345", ""},
      {2, 0, "Erin Fidonaut", "1:234/5"},  // an echo keeps the name alone
      {2, 1, "QWKnet User", ""},
  };
  for (const auto& c : cases) {
    LetterSet& l = openArea(c.area);
    l.select(c.letter);
    EXPECT_EQ(l.from(), c.from) << c.from;
    EXPECT_EQ(l.netAddress().format(false).value_or(""), c.address) << c.from;
  }
  close();

  // Without conference 0, N has nowhere to go.
  QwkPacket echo;
  echo.conference(1, "Echo");
  echo.letter(1, "Erin", "ALL", "Echo", "x\n");
  open(echo);
  EXPECT_FALSE(areas().findNetmailArea(netmail));
  close();
}

// TOREADER.EXT gives the areas' rules on private letters.
TEST_F(QwkDriverTest, AreaRulesOfToReaderExt) {
  QwkPacket p;
  p.conference(1, "Either").conference(2, "Private").conference(3, "Public");
  p.conference(4, "Read only").conference(5, "Unlisted");
  orvtest::FileSet files = QwkPacketBuilder(p).files();
  files.put("TOREADER.EXT",
            "ALIAS JOHN\r\nAREA 1 aXwL\r\narea 2 aPwLH\r\nAREA   3  pOwEH\nAREA 4 aXrL\r\n"
            "AREA x P\r\nAREA 5\r\n");
  open(files);
  const struct {
    int area;
    unsigned flags;
  } cases[] = {
      {1, 0}, {2, AREA_NO_PUBLIC}, {3, AREA_NO_PRIVATE}, {4, AREA_READONLY}, {5, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(areas().info(c.area + 1).flags() & ~unsigned(AREA_ACTIVE), c.flags)
        << areas().info(c.area + 1).name();
  }
  close();
}

// A letter of the e-mail conference whose subject names a file of the
// packet has it attached; the packet's own files never are.
TEST_F(QwkDriverTest, AttachmentsNamedBySubject) {
  QwkPacket p;
  p.conference(0, "E-mail").conference(1, "General");
  p.letter(0, "Sysop", "JOHN DOE", "REPORT.TXT", "Here it is.\n");
  p.letter(0, "Sysop", "JOHN DOE", "a.zip b.txt missing.txt", "Two.\n");
  p.letter(0, "Sysop", "JOHN DOE", "CONTROL.DAT", "x\n");
  p.letter(0, "Sysop", "JOHN DOE", "../etc/passwd", "x\n");
  p.letter(0, "Sysop", "JOHN DOE", "Just a subject", "x\n");
  p.letter(1, "Alice", "ALL", "REPORT.TXT", "Not e-mail.\n");
  home.options().set(SLOT_PERSONAL_AREA, "No");
  orvtest::FileSet files = QwkPacketBuilder(p).files();
  files.put("report.txt", "the report\n");
  files.put("A.ZIP", std::string("PK\3\4", 4));
  files.put("b.txt", "bee");
  open(files);
  MailDriver& driver = *home.core().drivers()->readingDriver();
  const struct {
    int area, letter;
    std::vector<std::string> names;
    std::vector<std::string> data;
  } cases[] = {
      {1, 0, {"report.txt"}, {"the report\n"}},
      {1, 1, {"A.ZIP", "b.txt"}, {std::string("PK\3\4", 4), "bee"}},
      {1, 2, {}, {}},
      {1, 3, {}, {}},
      {1, 4, {}, {}},
      {2, 0, {}, {}},
  };
  for (const auto& c : cases) {
    LetterSet& l = openArea(c.area);
    l.select(c.letter);
    const LetterInfo& info = l.currentInfo();
    std::vector<Attachment> got = driver.attachments(info);
    ASSERT_EQ(got.size(), c.names.size()) << l.subject();
    for (size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].name, c.names[k]);
      EXPECT_EQ(got[k].size, c.data[k].size());
      std::string data;
      EXPECT_TRUE(driver.attachmentData(info, static_cast<int>(k), &data).ok());
      EXPECT_EQ(data, c.data[k]);
    }
    std::string data;
    EXPECT_FALSE(driver.attachmentData(info, static_cast<int>(got.size()), &data).ok());
  }
  close();
}

TEST_F(QwkDriverTest, StatusFileHoldsTheConferencesOnly) {
  QwkPacket p;
  p.bbsId = "STATBBS";
  p.conference(1, "One").conference(2, "Two");
  for (int i = 0; i < 3; ++i) p.letter(1, "A", "JOHN DOE", "x", "x\n");
  for (int i = 0; i < 2; ++i) p.letter(2, "A", "ALL", "y", "y\n");
  open(p);
  ASSERT_EQ(areas().info(1).number(), "PERS");
  LetterSet& one = openArea(2);
  one.select(1);
  one.setStatus(0x0107);
  StatusStore* store = home.core().drivers()->statusStoreOf(home.core().drivers()->readingDriver());
  const StatusSave saved = store->save();
  ASSERT_TRUE(saved.status.ok());
  EXPECT_EQ(saved.file, "STATBBS.xti");
  std::string xti = orvtest::readWhole(joinPath(home.downwork(), "STATBBS.xti"));
  EXPECT_EQ(xti, std::string("\0\0\x07\x01\0\0\0\0\0\0", 10));
  close();

  // The next opening of the packet with that file reads the words back.
  orvtest::FileSet files = QwkPacketBuilder(p).files();
  files.put("STATBBS.XTI", xti);
  open(files);
  LetterSet& again = openArea(2);
  again.select(1);
  EXPECT_EQ(again.status(), 0x0F07u);
  again.select(0);
  EXPECT_EQ(again.status(), 0u);
  close();
}

TEST(QwkFileStem, IdentifierNamesStayInTheirDirectory) {
  const struct {
    const char* id;
    const char* packet;
    const char* stem;
  } cases[] = {
      {"MYBBS", "X.QWK", "MYBBS"},
      {"ABCDEFGHIJ", "", "ABCDEFGH"},
      {"ID  ", "", "ID"},
      {"../../ev", "", "_._.._ev"},
      {"..", "", "_."},
      {"a/b", "", "a_b"},
      {"a\\b\tc", "", "a_b_c"},
      {"-rf", "", "_rf"},
      {"", "/home/u/down/HARBOUR.QWK", "HARBOUR"},
      {"  ", "", "QWK"},
  };
  for (const auto& c : cases) EXPECT_EQ(QwkDriver::makeFileStem(c.id, c.packet), c.stem) << c.id;
}

const std::string kGruesse =
    "Gr\xc3\xbc\xc3\x9f"
    "e \xe2\x80\x94 \xe2\x9c\x93";  // Grüße — ✓
const std::string kLongName = "Bartholomew Featherstonehaugh-Smythe";
const std::string kLongSubject = "A rather long subject line that exceeds twenty-five chars";

// QWK as current BBS programs write it: headers.dat, QWKE and kludge lines
// at the top of a text, UTF-8 letters (flagged or not), control.dat lists of
// names alone and letters of conferences control.dat does not list.
class QwkCurrentPackets : public QwkDriverTest {
 protected:
  // No personal area: area 1 is the first conference.
  QwkCurrentPackets() { home.options().set(SLOT_PERSONAL_AREA, "No"); }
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
};

// The letters ENiGMA-style software writes: headers.dat with Sender and
// Utf8, QWKE lines for the long fields, kludges, UTF-8 with LF line ends.
QwkPacket currentPacket() {
  QwkPacket p;
  p.userName = "Orvandel Tester";
  p.conference(1000, "General");
  QwkPacket::Letter& a =
      p.letter(1000, kLongName.substr(0, 25), "Orvandel Tester", kLongSubject.substr(0, 25), "");
  a.rawText = true;
  a.text = "From: " + kLongName + "\nSubject: " + kLongSubject +
           "\n@MSGID: <2.abc@bbs>\n@TZ: 1000\n" + kGruesse + "\nSecond line.\n";
  a.headerLines = {"Utf8: true", "Sender: " + kLongName, "Subject: " + kLongSubject,
                   "To: Orvandel Tester", "Message-ID: <2.abc@bbs>"};
  // The header block holds Latin-1 bytes, headers.dat code page 437.
  QwkPacket::Letter& b =
      p.letter(1000, "Zo\xeb \xc5ngstr\xf6m", "All", "\xdcmlaut", "Plain text.\n");
  b.headerLines = {"Utf8: false",
                   "Sender: Zo\x89 \x8fngstr\x94m-\x9a"
                   "berl\x84"
                   "ufer",
                   "Subject: \x9amlaut subject \xe1tra\xe1"
                   "e"};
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
                                   "\n@MSGID: <2.abc@bbs>\n@TZ: 1000\n" + kGruesse +
                                   "\nSecond line.\n");

  // headers.dat is code page 437 where its section says Utf8: false, and it
  // wins over the header block though the two differ in character set.
  l.select(1);
  EXPECT_EQ(l.from(),
            "Zo\x89 \x8fngstr\x94m-\x9a"
            "berl\x84"
            "ufer");
  EXPECT_EQ(l.subject(),
            "\x9amlaut subject \xe1tra\xe1"
            "e");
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
    ASSERT_TRUE(home.core().openService(home.downwork()).ok());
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
  p.letter(300, "FRANK", "ALL", "Code page 437",
           "Gr\x81\xe1"
           "e\n");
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
      {TextCoding::Cp437,
       "Gr\x81\xe1"
       "e"},
      {TextCoding::Cp437, "plain"},
      {TextCoding::Cp437, std::string("Gr\xc3\xbc\xc3\x9f"
                                      "e \xe2\x80\x94 \xe2\x9c\x93")},
  };
  ASSERT_EQ(l.count(), 4);
  for (int i = 0; i < 4; ++i) {
    l.select(i);
    EXPECT_EQ(l.body(), expected[i].body) << i;
    EXPECT_EQ(l.currentInfo().coding(), expected[i].coding) << i;
  }
  // A UTF-8 letter's header fields are UTF-8 too: code page 437 made UTF-8,
  // or UTF-8 as the writer put it there.
  QwkPacket q;
  q.conference(1, "General");
  q.letter(1, "J\x81rgen", "ALL", "\xe3 r\xfd", kGruesse + "\n");
  q.letter(1, "J\xc3\xbcrgen", "ALL", kGruesse, kGruesse + "\n");
  open(q);
  LetterSet& m = openArea(1);
  EXPECT_TRUE(m.currentInfo().utf8());
  EXPECT_EQ(m.from(), "J\xc3\xbcrgen");
  EXPECT_EQ(m.subject(), "\xcf\x80 r\xc2\xb2");
  m.select(1);
  EXPECT_EQ(m.from(), "J\xc3\xbcrgen");
  EXPECT_EQ(m.subject(), kGruesse);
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
    ASSERT_TRUE(home.core().openService(home.downwork()).ok());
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
  home.options().set(SLOT_PERSONAL_AREA, nullptr);
  open(p);
  ASSERT_EQ(areas().info(1).number(), "PERS");
  EXPECT_EQ(areas().info(1).letterCount(), 1);
  close();
}

}  // namespace
