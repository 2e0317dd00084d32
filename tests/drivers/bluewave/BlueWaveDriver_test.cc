// Reading Blue Wave packets through the mail core: areas and their flags,
// the personal scan, headers, texts with their kludges, and damaged files.

#include "drivers/bluewave/BlueWaveDriver.h"

#include <gtest/gtest.h>

#include <string>

#include "config/Config.h"
#include "core/MailFlags.h"
#include "drivers/DriverSet.h"
#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "status/StatusStore.h"
#include "tests/support/BlueWavePacket.h"
#include "tests/support/CoreHome.h"
#include "tests/support/FileChecks.h"

using namespace orv;

using orvtest::BlueWavePacket;
using orvtest::BlueWavePacketBuilder;

namespace {

// Builds Blue Wave packets in memory, writes them into the home's work directory and reads them
// back through the mail core. After open() succeeds, letters() selects an area and gives its
// letters. Two numberings are in use: the core's area list starts with the reply area, followed by
// the personal area if the option is on, while the status store counts the driver's own areas from
// 0. An area of the packet is therefore one lower in the store than in the list.
class BlueWaveReading : public ::testing::Test {
 protected:
  // Set before a packet is opened, since the area list is built from it. With "Yes" the first area
  // of the packet is number 2 in the core's list, with "No" it is number 1.
  BlueWaveReading() { home.options().set(SLOT_PERSONAL_AREA, "Yes"); }

  // Writes the packet's files into "downwork" and opens them.
  bool open(const BlueWavePacket& p) { return open(BlueWavePacketBuilder(p).files()); }
  // A failed write is reported but does not stop the test, so callers wrap open() in ASSERT_TRUE
  // before they touch areas or letters.
  bool open(const orvtest::FileSet& files) {
    EXPECT_TRUE(files.writeTo(home.downwork()));
    return home.core().openService(home.downwork()).ok();
  }
  AreaSet& areas() { return *home.core().areas(); }
  // The area must be selected before its letters are opened. The result is the core's current
  // letter set, so fetch it again after changing areas.
  LetterSet& letters(int area) {
    areas().select(area);
    areas().openLetters();
    return *home.core().letters();
  }
  // The cast is unchecked: call this only after a Blue Wave packet has been opened.
  BlueWaveDriver& driver() {
    return *static_cast<BlueWaveDriver*>(home.core().drivers()->readingDriver());
  }

  // A packet with a netmail area, an Internet area, a read-only alias area
  // and an area without letters.
  static BlueWavePacket fourAreas() {
    // Each reference returned by area() is finished with before the next area is added, so nothing
    // depends on earlier ones staying in place. Of the three letters, the first goes to the login
    // name, the second to the alias in lower case and the third to ALL, which makes two personal
    // letters.
    BlueWavePacket p;
    p.area("1", "NETMAIL", "Private netmail").netmail = true;
    auto& inet = p.area("2", "INET.MAIL", "Internet e-mail");
    inet.internet = true;
    inet.netmail = true;
    auto& ro = p.area("3", "ANNOUNCE", "Announcements");
    ro.canPost = false;
    ro.alias = true;
    p.area("4", "EMPTY", "Nothing here");
    p.letter("1", "ANN", "JOHN DOE", "Netmail", "Hello John\n");
    p.letter("2", "bob@example.org", "johnny", "Mail", "Hi\n");
    p.letter("3", "SAM SYSOP", "ALL", "News", "News\n");
    return p;
  }

  CoreHome home;
};

TEST_F(BlueWaveReading, AreasCarryTheirFlagsCountsAndLimits) {
  BlueWavePacket p = fourAreas();
  p.fromToLength = 30;
  p.subjectLength = 60;
  ASSERT_TRUE(open(p));
  EXPECT_STREQ(home.core().drivers()->formatName(), "Blue Wave");
  EXPECT_EQ(home.core().drivers()->formatFlags(), 1);
  EXPECT_STREQ(home.core().session().loginName.c_str(), "JOHN DOE");
  EXPECT_STREQ(home.core().session().aliasName.c_str(), "JOHNNY");
  EXPECT_STREQ(home.core().session().sysopName.c_str(), "Sam Sysop");
  EXPECT_STREQ(home.core().session().systemName.c_str(), "Orvandel Test BBS");

  // In the order of the core's list: replies, personal, then the packet's areas as they were
  // added. The personal area counts 2 letters, one each from NETMAIL and INET.MAIL, and those
  // still count in their own areas. EMPTY has no letters and also lacks AREA_ACTIVE.
  struct {
    const char* number;
    const char* name;
    const char* title;
    const char* kind;
    unsigned flags;
    int letters, personal;
  } want[] = {
      {"REPLY", "REPLIES", "Letters written by you", "Blue Wave Replies", 0x06, 0, 0},
      {"PERS", "PERSONAL", "Letters addressed to you", "Blue Wave Personal", 0x45, 2, 2},
      {"1", "NETMAIL", "Private netmail", "Blue Wave", AREA_ACTIVE | AREA_NETMAIL, 1, 1},
      {"2", "INET.MAIL", "Internet e-mail", "Blue Wave", AREA_ACTIVE | AREA_NETMAIL | AREA_INTERNET,
       1, 1},
      {"3", "ANNOUNCE", "Announcements", "Blue Wave", AREA_ACTIVE | AREA_ALIAS | AREA_READONLY, 1,
       0},
      {"4", "EMPTY", "Nothing here", "Blue Wave", 0, 0, 0},
  };
  // Stops here on a wrong count, because the loop asks for areas 0 to 5.
  ASSERT_EQ(areas().count(), 6);
  for (int i = 0; i < 6; ++i) {
    const AreaInfo& a = areas().info(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(a.number(), want[i].number);
    EXPECT_EQ(a.name(), want[i].name);
    EXPECT_EQ(a.title(), want[i].title);
    EXPECT_EQ(a.kindName(), want[i].kind);
    EXPECT_EQ(a.flags(), want[i].flags);
    EXPECT_EQ(a.letterCount(), want[i].letters);
    EXPECT_EQ(a.personalCount(), want[i].personal);
    // The limits come from the packet; the reply area at 0 is left out of this check.
    if (i > 0) {
      EXPECT_EQ(a.maxNameLength(), 30);
      EXPECT_EQ(a.maxSubjectLength(), 60);
    }
  }
}

TEST_F(BlueWaveReading, PersonalScanIgnoresCaseAndTrailingBlanksNotLeadingOnes) {
  BlueWavePacket p;
  p.area("1", "GENERAL", "General");
  p.area("2", "OTHER", "Other");
  // Matches JOHN DOE once case and trailing blanks are ignored. The next letter, with a blank in
  // front, does not, and "JOHN DOES" below shows that the whole name must match, not just its
  // beginning.
  p.letter("1", "A", "john doe   ", "one", "1\n");
  p.letter("1", "B", " JOHN DOE", "two", "2\n");
  p.letter("1", "C", "ALL", "three", "3\n");
  // Matches through the alias, not the login name.
  p.letter("2", "D", "Johnny", "four", "4\n");
  p.letter("2", "E", "JOHN DOES", "five", "5\n");
  ASSERT_TRUE(open(p));
  EXPECT_EQ(areas().info(1).letterCount(), 2);
  EXPECT_EQ(areas().info(2).personalCount(), 1);
  EXPECT_EQ(areas().info(3).personalCount(), 1);

  // Letters keep the packet's order here: "one" from GENERAL, then "four" from OTHER.
  LetterSet& pers = letters(1);
  ASSERT_EQ(pers.count(), 2);
  pers.select(0);
  EXPECT_EQ(pers.subject(), "one");
  pers.select(1);
  EXPECT_EQ(pers.subject(), "four");
  EXPECT_EQ(pers.body(), "4");  // the text of the letter it duplicates
  // Lets go of the letter set before the status store is examined.
  home.core().setLetters(nullptr);

  // The letters found are marked personal in their own areas.
  StatusStore& store = *home.core().drivers()->statusStoreOf(&driver());
  // Store numbers: area 0 is the personal area, so 1 is GENERAL and 2 is OTHER. Letters count from
  // 0 within each area.
  EXPECT_EQ(store.getStatus(1, 0), STATUS_PERSONAL);
  EXPECT_EQ(store.getStatus(1, 1), 0u);
  EXPECT_EQ(store.getStatus(1, 2), 0u);
  EXPECT_EQ(store.getStatus(2, 0), STATUS_PERSONAL);
  EXPECT_EQ(store.getStatus(2, 1), 0u);
}

TEST_F(BlueWaveReading, WithoutThePersonalAreaOptionThereIsNone) {
  home.options().set(SLOT_PERSONAL_AREA, "No");
  ASSERT_TRUE(open(fourAreas()));
  // The reply area and the four of the packet.
  ASSERT_EQ(areas().count(), 5);
  EXPECT_EQ(areas().info(1).name(), "NETMAIL");
  // Without a personal area the driver's own numbering starts with NETMAIL, so the store indexes
  // below are one lower than in the other tests.
  EXPECT_EQ(areas().info(1).localIndex(), 0);
  // Personal letters are still marked in their areas.
  StatusStore& store = *home.core().drivers()->statusStoreOf(&driver());
  EXPECT_EQ(store.getStatus(0, 0), STATUS_PERSONAL);
  // ANNOUNCE, whose only letter is addressed to ALL.
  EXPECT_EQ(store.getStatus(2, 0), 0u);
}

TEST_F(BlueWaveReading, DeclaredRecordLengthsAreHonoured) {
  struct {
    // Zeros must be read like the usual lengths. The second case declares every record longer than
    // the format's own structure, so a reader that steps by fixed sizes would land inside the
    // padding.
    unsigned header, area, mix, fti;
  } cases[] = {{0, 0, 0, 0}, {1300, 96, 20, 200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    // A home for each case, so no file or open service carries over from the one before.
    CoreHome h;
    h.options().set(SLOT_PERSONAL_AREA, "Yes");
    BlueWavePacket p = fourAreas();
    p.headerLength = c.header;
    p.areaLength = c.area;
    p.mixLength = c.mix;
    p.ftiLength = c.fti;
    ASSERT_TRUE(BlueWavePacketBuilder(p).files().writeTo(h.downwork()));
    ASSERT_TRUE(h.core().openService(h.downwork()).ok());
    AreaSet& a = *h.core().areas();
    ASSERT_EQ(a.count(), 6);
    // The last area record is found only if the header and each area before it were stepped over
    // by their declared lengths.
    EXPECT_EQ(a.info(5).name(), "EMPTY");
    EXPECT_EQ(a.info(4).letterCount(), 1);
    a.select(4);
    a.openLetters();
    LetterSet& l = *h.core().letters();
    ASSERT_EQ(l.count(), 1);
    // This is the third letter of the packet, so its header lies behind two others; a wrong header
    // length would show another subject or none.
    EXPECT_EQ(l.subject(), "News");
    EXPECT_EQ(l.body(), "News");
    // The letter set is released before the core closes the service it reads from.
    h.core().setLetters(nullptr);
    h.core().close();
  }
}

TEST_F(BlueWaveReading, MixRecordsMatchAreaNumbersIgnoringCase) {
  BlueWavePacket p;
  p.area("ab", "FIRST", "First");
  p.letter("AB", "X", "ALL", "matched", "t\n");
  p.letter("ZZ", "X", "JOHN DOE", "orphan", "t\n");  // an area the .inf does not have
  ASSERT_TRUE(open(p));
  // Replies, personal and FIRST; the unknown area "ZZ" adds none.
  ASSERT_EQ(areas().count(), 3);
  EXPECT_EQ(areas().info(2).letterCount(), 1);
  EXPECT_EQ(areas().info(1).letterCount(), 0);  // the orphan is not personal mail
}

TEST_F(BlueWaveReading, HeadersBecomeLetters) {
  BlueWavePacket p;
  p.area("1", "NETMAIL", "Netmail").netmail = true;
  auto& inet = p.area("2", "NEWS", "Newsgroup");
  inet.internet = true;
  // The tab in the sender's name must come out as a blank, and the "RE: " in front of the subject
  // is taken off.
  auto& l = p.letter("1", "ANN\tOTHER", "JOHN DOE", "RE: Meeting", "x\n");
  l.number = 4711;
  l.replyTo = 4700;
  l.attributes = ATTR_PRIVATE | ATTR_CRASH;
  l.zone = 2;
  l.net = 240;
  l.node = 35;
  l.date = "02 Feb 24  08:09:10";
  p.letter("2", "bob@example.org", "ALL", "Re:no blank", "y\n");
  ASSERT_TRUE(open(p));

  LetterSet& net = letters(2);
  ASSERT_EQ(net.count(), 1);
  EXPECT_EQ(net.from(), "ANN OTHER");
  EXPECT_EQ(net.to(), "JOHN DOE");
  EXPECT_EQ(net.subject(), "Meeting");
  EXPECT_EQ(net.date(), "02 Feb 24  08:09:10");
  EXPECT_EQ(net.number(), 4711);
  EXPECT_EQ(net.replyTo(), 4700);
  EXPECT_EQ(net.attributes(), ATTR_PRIVATE | ATTR_CRASH);
  EXPECT_FALSE(net.latin1());
  // Built from zone, net and node of the header, as this is a netmail area.
  EXPECT_EQ(net.netAddress().format(false), std::optional<std::string>("2:240/35"));
  home.core().setLetters(nullptr);

  LetterSet& news = letters(3);
  ASSERT_EQ(news.count(), 1);
  // Without a blank after the colon, "Re:" is not taken as a reply mark and stays in the subject.
  EXPECT_EQ(news.subject(), "Re:no blank");
  EXPECT_EQ(news.number(), 1);  // the builder numbers letters by their place
  // Letters of an Internet area count as Latin-1 with no charset line in the text; the netmail
  // letter above does not.
  EXPECT_TRUE(news.latin1());
  EXPECT_EQ(news.netAddress().format(false), std::nullopt);
}

TEST_F(BlueWaveReading, TextsFollowTheDatRules) {
  struct {
    const char* text;
    const char* lineEnd;
    // With raw set, the builder takes the text as given; otherwise the newlines are written as
    // lineEnd.
    bool raw;
    bool strip;
    // Whatever line end the packet uses, the body has plain newlines and none at its end. The byte
    // 8D is a soft line break mark: it goes when strip is on and stays otherwise.
    const char* shown;
  } cases[] = {
      {"Line one\nLine two\n\n\n", "\r\n", false, false, "Line one\nLine two"},
      {"Line one\nLine two\n", "\r", false, false, "Line one\nLine two"},
      {"Line one\nLine two\n", "\n", false, false, "Line one\nLine two"},
      {" ", "\r\n", true, false, ""},  // a text of one blank
      {"soft\x8d\r\nwrap", "\r\n", true, true, "soft\nwrap"},
      {"soft\x8d\r\nwrap", "\r\n", true, false, "soft\x8d\nwrap"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CoreHome h;
    h.options().set(SLOT_STRIP_SOFT_CR, c.strip ? "Yes" : "No");
    BlueWavePacket p;
    p.lineEnd = c.lineEnd;
    p.area("1", "GENERAL", "General");
    auto& l = p.letter("1", "A", "ALL", "s", c.text);
    l.rawText = c.raw;
    // Raw text gets no opening blank from the builder, so it is put in front here.
    if (c.raw) l.text = std::string(" ") + c.text;
    ASSERT_TRUE(BlueWavePacketBuilder(p).files().writeTo(h.downwork()));
    ASSERT_TRUE(h.core().openService(h.downwork()).ok());
    AreaSet& a = *h.core().areas();
    // Area 1, not 2 as in the fixture: this home does not switch the personal area on.
    a.select(1);
    a.openLetters();
    EXPECT_EQ(h.core().letters()->body(), c.shown);
    h.core().setLetters(nullptr);
    h.core().close();
  }
}

TEST_F(BlueWaveReading, TheOpeningBlankGivesItsPlaceToTheByteAfterTheText) {
  BlueWavePacket p;
  p.area("1", "GENERAL", "General");
  // No opening blank: exactly the declared bytes, nothing of the next text.
  p.letter("1", "A", "ALL", "a", "abc").rawText = true;
  // Stored as " Hello" but declared 5 long: the blank is skipped and the
  // fifth letter is read in its place.
  p.letter("1", "A", "ALL", "b", "Hello").textLengthField = 5;
  // Declared with its blank: the byte taken after it is the next text's
  // blank, which the trailing trim removes; after the last text there is
  // no byte to take.
  p.letter("1", "A", "ALL", "c", "Second");
  p.letter("1", "A", "ALL", "d", "Last");
  ASSERT_TRUE(open(p));
  LetterSet& set = letters(2);
  ASSERT_EQ(set.count(), 4);
  // For "Second" the declared length is 7 with its blank. The reader skips the blank and still
  // takes 7 bytes, "Second" and the blank that opens the next text, and the trim leaves 6.
  const char* const shown[] = {"abc", "Hello", "Second", "Last"};
  for (int i = 0; i < 4; ++i) {
    set.select(i);
    EXPECT_EQ(set.body(), shown[i]) << i;
  }
}

TEST_F(BlueWaveReading, KludgesSetTheCharsetAndTheSendersAddress) {
  BlueWavePacket p;
  p.area("1", "FIDO.ECHO", "Echo");
  // The address is put together from two places: 2:240/1 from the Origin line and point 5 from
  // FMPT, giving 2:240/1.5.
  p.letter("1", "A", "ALL", "point", "\001FMPT 5\nHello\n--- x\n * Origin: The BBS (2:240/1)\n");
  auto& l = p.letter("1", "B", "ALL", "addressed", "Hi\n * Origin: Elsewhere (3:100/2.9)\n");
  // The header says 1:1/1, but the Origin line names 3:100/2.9, and that one wins.
  l.zone = 1;
  l.net = 1;
  l.node = 1;
  p.letter("1", "C", "ALL", "latin", "\001CHRS: LATIN-1 2\nCaf\xe9\n");
  // Parentheses alone are not enough: "1990" has no zone, net or node, so no address results.
  p.letter("1", "D", "ALL", "not an address", "Hi\n * Origin: Since (1990)\n");
  ASSERT_TRUE(open(p));
  LetterSet& set = letters(2);
  ASSERT_EQ(set.count(), 4);
  struct {
    // A null pointer means that no address is expected.
    const char* address;
    bool latin1;
  } want[] = {{"2:240/1.5", false}, {"3:100/2.9", false}, {nullptr, true}, {nullptr, false}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    set.select(i);
    // The text has to be read first, because the address comes from lines inside it. The returned
    // body itself is not needed.
    set.body();
    std::optional<std::string> a = set.netAddress().format(false);
    if (want[i].address)
      EXPECT_EQ(a, std::optional<std::string>(want[i].address));
    else
      EXPECT_EQ(a, std::nullopt);
    EXPECT_EQ(set.latin1(), want[i].latin1);
    EXPECT_EQ(set.netAddress().format(true), std::nullopt);
  }
}

TEST_F(BlueWaveReading, ListsShowLatin1NamesBeforeTheTextIsRead) {
  BlueWavePacket p;
  p.area("1", "FIDO.ECHO", "Echo");
  // The sender and subject hold 8-bit bytes, but what they mean is told only by the CHRS line
  // inside the text.
  p.letter("1", "J\xf6rg", "ALL", "Caf\xe9", "\001CHRS: LATIN-1 2\nCaf\xe9\n");
  p.letter("1", "A", "ALL", "Caf\x82", "code page 437\n");
  ASSERT_TRUE(open(p));
  // No body() is called in this test; the charset must be known from info() alone, as a letter
  // list would ask for it.
  LetterSet& set = letters(2);
  ASSERT_EQ(set.count(), 2);
  EXPECT_TRUE(set.info(0).latin1()) << "before the viewer has seen the text";
  EXPECT_FALSE(set.info(1).latin1());
}

// A CHRS line that names another set than Latin-1: UTF-8 is read as it is,
// a set of the system's converter (here CP866 and KOI8-R) in UTF-8, an
// unknown one as code page 437; the names and subject with the text.
TEST_F(BlueWaveReading, CharsetLinesNameTheSetOfTextAndFields) {
  BlueWavePacket p;
  p.area("1", "FIDO.ECHO", "Echo");
  // The literals are split after \x9F because a hex escape takes in all hex digits that follow,
  // and the "e" would become part of it.
  p.letter("1", "J\xC3\xB6rg", "ALL",
           "Gr\xC3\xBC\xC3\x9F"
           "e",
           "\001CHRS: UTF-8 4\nGr\xC3\xBC\xC3\x9F"
           "e \xE2\x9C\x93\n");
  p.letter("1", "\x88\xA2\xA0\xAD", "ALL", "\x8F\xE0\xA8\xA2\xA5\xE2",
           "\001CHRS: CP866 2\n\x8F\xE0\xA8\xA2\xA5\xE2\n");
  // Uses the keyword CHARSET instead of CHRS and gives no level number; both forms must be
  // understood.
  p.letter("1", "A", "ALL", "koi8", "\001CHARSET: KOI8-R\n\xF0\xD2\xC9\xD7\xC5\xD4\n");
  p.letter("1", "B", "ALL", "Caf\x82", "\001CHRS: NO-SUCH-SET 2\nCaf\x82\n");
  ASSERT_TRUE(open(p));
  LetterSet& set = letters(2);
  ASSERT_EQ(set.count(), 4);
  const std::string privet = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";  // Привет
  EXPECT_EQ(set.info(0).coding(), TextCoding::Utf8) << "before the text is read";
  EXPECT_EQ(set.info(1).coding(), TextCoding::Utf8);
  // Names are converted together with the text: the four CP866 bytes become eight bytes of UTF-8.
  EXPECT_EQ(set.info(1).from(), "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD");  // Иван
  EXPECT_EQ(set.info(1).subject(), privet);
  struct {
    TextCoding coding;
    std::string line;
  } want[] = {{TextCoding::Utf8,
               "Gr\xC3\xBC\xC3\x9F"
               "e \xE2\x9C\x93"},
              {TextCoding::Utf8, privet},
              {TextCoding::Utf8, privet},
              {TextCoding::Cp437, "Caf\x82"}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    set.select(i);
    const std::string text = set.body();
    EXPECT_EQ(set.coding(), want[i].coding);
    // Only searched for, so the test does not fix what else the body may show around the line.
    EXPECT_NE(text.find(want[i].line), std::string::npos) << text;
  }
}

TEST_F(BlueWaveReading, TextPlacesPastTheDatFileAreCutNotTrusted) {
  BlueWavePacket p;
  p.area("1", "GENERAL", "General");
  p.letter("1", "A", "ALL", "fine", "first text\n");
  // Far beyond the end of the file: the packet still opens and this one letter has an empty body.
  p.letter("1", "A", "ALL", "offset past the end", "x\n").textOffsetField = 0x7FFFFFF0;
  // The largest 32-bit value. Added to any offset above 0 it overflows 32 bits, and read as signed
  // it is -1, so the length must be limited by what is left of the file.
  p.letter("1", "A", "ALL", "length past the end", "last\n").textLengthField = 0xFFFFFFFF;
  ASSERT_TRUE(open(p));
  LetterSet& set = letters(2);
  ASSERT_EQ(set.count(), 3);
  set.select(0);
  EXPECT_EQ(set.body(), "first text");
  set.select(1);
  EXPECT_EQ(set.body(), "");
  set.select(2);
  EXPECT_EQ(set.body(), "last");  // cut at the end of the file
}

TEST_F(BlueWaveReading, PacketIdentifierNamesTheFilesUnlessItLeavesTheDirectory) {
  BlueWavePacket p;
  p.area("1", "GENERAL", "General");
  p.letter("1", "A", "ALL", "s", "t\n");
  p.packetId = "../x";
  ASSERT_TRUE(open(p));
  // An identifier with a path in it is ignored and the name of the .INF file is used instead.
  EXPECT_EQ(driver().baseName(), "MYBBS");

  // A packet whose files are named by its identifier, not by the .inf file.
  p.packetId = "OTHER";
  orvtest::FileSet files = BlueWavePacketBuilder(p).files();
  orvtest::FileSet renamed;
  // The builder names its files MYBBS whatever the identifier says, so they are renamed by hand.
  // Only the .INF keeps its name; the others become "other" in lower case, while the identifier is
  // in capitals.
  renamed.put("MYBBS.INF", files.get("MYBBS.INF"));
  for (const char* ext : {"MIX", "FTI", "DAT"})
    renamed.put(std::string("other.") + ext, files.get(std::string("MYBBS.") + ext));
  CoreHome h;
  ASSERT_TRUE(renamed.writeTo(h.downwork()));
  ASSERT_TRUE(h.core().openService(h.downwork()).ok());
  EXPECT_EQ(static_cast<BlueWaveDriver*>(h.core().drivers()->readingDriver())->baseName(), "OTHER");
  // The letter is counted only if the renamed files were found.
  EXPECT_EQ(h.core().areas()->info(1).letterCount(), 1);
}

TEST_F(BlueWaveReading, StatusFileLeavesOutThePersonalArea) {
  ASSERT_TRUE(open(fourAreas()));
  StatusStore& store = *home.core().drivers()->statusStoreOf(&driver());
  // Driver areas: 0 personal, 1 NETMAIL, 2 INET.MAIL, 3 ANNOUNCE, 4 EMPTY.
  store.setStatus(2, 0, 0x0101);
  // The letter of ANNOUNCE. Together with the mark set on INET.MAIL it gives two changed words,
  // next to the one NETMAIL got when the packet was opened.
  store.setStatus(3, 0, 0x0003);
  const StatusSave saved = store.save();
  ASSERT_TRUE(saved.status.ok());
  // The file takes the packet's base name with the ending .xti.
  ASSERT_EQ(saved.file, "MYBBS.xti");
  // One word per letter of the packet's own areas; the personal letter of
  // NETMAIL keeps its personal bit.
  EXPECT_EQ(orvtest::readWhole(home.downwork() + "/MYBBS.xti"),
            std::string("\x04\x00\x01\x01\x03\x00", 6));
  // Closed and opened again, so the values below come from the saved file and not from memory.
  home.core().close();

  ASSERT_TRUE(home.core().openService(home.downwork()).ok());
  StatusStore& again = *home.core().drivers()->statusStoreOf(&driver());
  EXPECT_EQ(again.getStatus(1, 0), STATUS_PERSONAL);
  EXPECT_EQ(again.getStatus(2, 0), 0x0F01u);  // a mark reads back as all four mark bits
  EXPECT_EQ(again.getStatus(3, 0), 0x0003u);
}

// Damaged packets are refused with the driver's message.
TEST_F(BlueWaveReading, MissingOrShortPacketFilesAreRefused) {
  BlueWavePacket p;
  p.area("1", "GENERAL", "General");
  p.letter("1", "A", "ALL", "s", "t\n");
  BlueWavePacketBuilder b(p);
  // b.files() gives a separate set on each call, so damage done for one case does not show in
  // another.
  auto without = [&](const char* name) {
    orvtest::FileSet f = b.files();
    f.remove(name);
    return f;
  };
  // With cut, the file ends at byte "at" and "bytes" is not used. Otherwise "bytes" overwrites as
  // many bytes from "at" on, and the size stays the same. The named file must exist, as the
  // pointer from find() is used unchecked.
  auto changed = [&](const char* name, size_t at, const std::string& bytes, bool cut) {
    orvtest::FileSet f = b.files();
    std::string* content = f.find(name);
    if (cut)
      content->resize(at);
    else
      content->replace(at, bytes.size(), bytes);
    return f;
  };
  // The .INF is cut one byte short of its 1230-byte header. In the .MIX record, the two bytes at 6
  // raise the number of letters to 65535, far more than the .FTI holds, and the four at 10 move
  // the first header to byte 1, so that the last one runs past the end.
  struct {
    orvtest::FileSet files;
    const char* message;
  } cases[] = {
      {without("MYBBS.MIX"), "Could not open mix file."},
      {without("MYBBS.FTI"), "Could not open fti file."},
      {without("MYBBS.DAT"), "Could not open dat file."},
      {changed("MYBBS.INF", 1229, "", true), "Could not read inf file."},
      {changed("MYBBS.MIX", 6, "\xff\xff", false), "Could not read fti file."},
      {changed("MYBBS.MIX", 10, "\x01\x00\x00\x00", false), "Could not read fti file."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    CoreHome h;
    ASSERT_TRUE(c.files.writeTo(h.downwork()));
    // Said, naming the service, and nothing is opened.
    Status s = h.core().openService(h.downwork());
    EXPECT_EQ(s.message(), std::string(c.message) + " (" + h.downwork() + ")");
    // After a refusal there is no area list at all, not an empty one.
    EXPECT_EQ(h.core().areas(), nullptr);
  }
}

// The thread order finds FidoNet replies by their ^AMSGID and ^AREPLY lines.
TEST_F(BlueWaveReading, ThreadsFollowTheMsgidAndReplyLines) {
  BlueWavePacket p;
  p.area("1", "GENERAL", "General chat");
  // Answers a1, the id of ANN's letter, which comes later in the packet; looking only at earlier
  // letters would not find it.
  p.letter("1", "BOB", "ANN", "Boats", "\x01MSGID: 2:240/2 b2\n\x01REPLY: 2:240/1 a1\nYes.\n");
  p.letter("1", "CAROL", "ALL", "Boats", "\x01MSGID: 2:240/3 c3\nA new one.\n");
  p.letter("1", "ANN", "ALL", "Boats", "\x01MSGID: 2:240/1 a1\nWho has one?\n");
  // A reply that lost its REPLY line: its "Re: " puts it under its subject.
  p.letter("1", "DAN", "CAROL", "Re: Boats", "\x01MSGID: 2:240/4 d4\nMe.\n");
  ASSERT_TRUE(open(p));
  // Looked up by name, so the test does not depend on which areas come before it.
  int general = -1;
  for (int i = 0; i < areas().count(); ++i)
    if (areas().info(i).name() == "GENERAL") general = i;
  ASSERT_GE(general, 0);
  LetterSet& set = letters(general);
  set.sort(LetterSet::Order::Thread);
  // One entry per letter in thread order: the depth, 0 for the start of a thread, and the sender.
  std::vector<std::string> shown;
  for (int i = 0; i < set.count(); ++i)
    shown.push_back(std::to_string(set.depth(i)) + " " + std::string(set.info(i).from()));
  // CAROL's letter has an id of its own and answers none: a thread of its
  // own, before ANN's, which comes later in the packet. DAN's goes under the
  // first letter of the subject.
  EXPECT_EQ(shown, (std::vector<std::string>{"0 CAROL", "1 DAN", "0 ANN", "1 BOB"}));
}

}  // namespace
