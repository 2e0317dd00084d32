// Tests of reading a JAM message base through the mail core: its areas,
// letters and texts, the personal area, damaged bases, and the read state
// kept in the .jlr lastread records and the reader's own status file.

#include "drivers/jam/JamDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AreaInfo.h"
#include "core/FileUtil.h"
#include "core/LetterInfo.h"
#include "core/MailFlags.h"
#include "drivers/jam/JamWriter.h"
#include "platform/SharedFile.h"
#include "status/StatusStore.h"
#include "tests/drivers/jam/JamFixture.h"

using namespace orv;
using orvtest::JamArea;

namespace {

// Tests describe their bases by file stem in the bases map and then call open(). Anything that
// shapes the files or the session, such as lastRead or personalArea, has to be set before that
// call. Afterwards areas() and letters() show what the driver made of the files, and record()
// looks at the .jlr on disk without going through the driver.
class JamDriverTest : public JamFixture {
 protected:
  // The .jlr record of the name in area stem: lastRead, highRead; -1, -1
  // when there is none.
  std::pair<long, long> record(const std::string& stem, const std::string& name) {
    const std::string jlr = file(stem + ".jlr");
    // A record is 16 bytes, and the bound keeps a cut one at the end from being read past the
    // data. An empty file runs the loop zero times and gives -1, -1.
    for (size_t at = 0; at + 16 <= jlr.size(); at += 16) {
      // The record is found by the CRC of the user's name in its first four bytes; the two message
      // numbers are at offsets 8 and 12.
      if (readLE32(jlr.data() + at) == orvtest::jamNameCrc(name))
        return {readLE32(jlr.data() + at + 8), readLE32(jlr.data() + at + 12)};
    }
    return {-1, -1};
  }
  void readLetter(LetterSet& set, int i) { set.markRead(i); }
};

TEST_F(JamDriverTest, TheAreasAreTheBasesOfTheDirectory) {
  bases["general"].message("A", "B", "one", "x\n");
  bases["general"].message("A", "B", "two", "x\n");
  // Naming a stem is enough to create its entry, here a base without messages.
  bases["empty"];
  open();
  EXPECT_EQ(core().drivers()->formatName(), std::string("JAM"));
  EXPECT_TRUE(core().drivers()->hasReplyDriver());
  EXPECT_EQ(core().session().systemName, "JAM Message Base");
  EXPECT_EQ(core().session().loginName, "John Doe");
  // The reply area always comes first at index 0, so the two bases are at 1 and 2, which are also
  // the numbers they show.
  ASSERT_EQ(areas().count(), 3);
  EXPECT_EQ(areas().info(0).kindName(), "JAM Replies");
  const AreaInfo& empty = areas().info(1);
  EXPECT_EQ(empty.number(), "1");
  EXPECT_EQ(empty.name(), "empty");
  EXPECT_EQ(empty.title(), "empty");
  EXPECT_EQ(empty.kindName(), "JAM");
  EXPECT_EQ(empty.flags(), 0u) << "an empty base is listed but not active";
  const AreaInfo& general = areas().info(2);
  EXPECT_EQ(general.number(), "2");
  EXPECT_EQ(general.letterCount(), 2);
  EXPECT_EQ(general.flags(), static_cast<unsigned>(AREA_ACTIVE));
  EXPECT_EQ(general.maxNameLength(), 35);
  EXPECT_EQ(general.maxSubjectLength(), 71);
}

TEST_F(JamDriverTest, HeadersBecomeLetters) {
  JamArea& a = bases["general"];
  // A message's number is this base number plus its place in the index, so the single message here
  // is number 100.
  a.baseMsgNum = 100;
  JamArea::Message& m = a.message("Bj\xc3\xb6rn", "All",
                                  "Re: Gr\xc3\xbc\xc3\x9f"
                                  "e",
                                  "text\n");
  m.kludge("CHRS: UTF-8 4");
  m.origin = "2:240/7";
  m.replyTo = 99;
  m.dateWritten = 1705320000 + 3661;  // 15 Jan 24, 13:01:01 as written
  // Five bits go in but four attributes are expected below: the echo type tells the kind of
  // message and is no attribute of the letter.
  m.attribute = orvtest::kJamTypeEcho | orvtest::kJamPrivate | orvtest::kJamLocal |
                orvtest::kJamSent | orvtest::kJamCrash;
  open();
  LetterSet& set = letters(1);
  ASSERT_EQ(set.count(), 1);
  const LetterInfo& l = set.info(0);
  EXPECT_EQ(l.number(), 100);
  EXPECT_EQ(l.from(), "Bj\xc3\xb6rn");
  EXPECT_EQ(l.to(), "All");
  // The "Re: " in front of the stored subject is taken off.
  EXPECT_EQ(l.subject(),
            "Gr\xc3\xbc\xc3\x9f"
            "e");
  EXPECT_EQ(l.date(), "15 Jan 24  13:01:01");
  EXPECT_EQ(l.replyTo(), 99);
  EXPECT_EQ(l.attributes(),
            static_cast<unsigned>(ATTR_PRIVATE | ATTR_LOCAL | ATTR_SENT | ATTR_CRASH));
  EXPECT_EQ(l.coding(), TextCoding::Utf8) << "the CHRS kludge names the set";
  EXPECT_EQ(l.netAddress().format(false).value_or(""), "2:240/7");
  // The kludge is kept apart from the text in the base; the body puts it in front as a line
  // starting with Ctrl-A. The newline that ends the text is dropped.
  EXPECT_EQ(body(set, 0),
            "\x01"
            "CHRS: UTF-8 4\ntext");
}

// The set named by the kludge decides how name and text are read. Latin-1 stays as it is, CP866 is
// recoded to UTF-8, and a UTF-8 claim that the bytes contradict falls back to CP437, as does a
// letter without a kludge. In the "TID: CHRS: UTF-8" row the kludge is a TID, so the set named
// inside its value must not count.
TEST_F(JamDriverTest, TheSetTheKludgesNameAsInTheOtherFidoNetTexts) {
  const struct {
    const char* kludge;  // nullptr: none
    const char* from;    // and the text, in the set named
    TextCoding coding;
    const char* shown;  // the name and text as the reader has them
  } cases[] = {
      {"CHRS: UTF-8 4", "Bj\xc3\xb6rn", TextCoding::Utf8, "Bj\xc3\xb6rn"},
      {"CHRS: LATIN-1 2", "Bj\xf6rn", TextCoding::Latin1, "Bj\xf6rn"},
      {"CHARSET: ISO-8859-1", "Bj\xf6rn", TextCoding::Latin1, "Bj\xf6rn"},
      {"CHRS: CP866 2", "\x8f\xe0\xa8\xa2\xa5\xe2", TextCoding::Utf8,
       "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82"},
      {"CHRS: UTF-8 4", "Bj\xf6rn", TextCoding::Cp437, "Bj\xf6rn"},  // no UTF-8 at all
      {"TID: CHRS: UTF-8", "Bj\x94rn", TextCoding::Cp437, "Bj\x94rn"},
      {nullptr, "Bj\x94rn", TextCoding::Cp437, "Bj\x94rn"},
  };
  JamArea& a = bases["general"];
  for (const auto& c : cases) {
    JamArea::Message& m = a.message(c.from, "All", "Hello", std::string(c.from) + "\n");
    if (c.kludge) m.kludge(c.kludge);
  }
  open();
  LetterSet& set = letters(1);
  ASSERT_EQ(set.count(), static_cast<int>(std::size(cases)));
  for (int i = 0; i < set.count(); ++i) {
    // The messages were added in the order of the table, so letter i belongs to row i.
    const auto& c = cases[i];
    const std::string kludge = c.kludge ? c.kludge : "none";
    EXPECT_EQ(set.info(i).coding(), c.coding) << kludge;
    EXPECT_EQ(set.info(i).from(), c.shown) << kludge;
    const std::string text = body(set, i);
    // The body starts with the kludge line, so the comparison begins after the first newline.
    EXPECT_EQ(text.substr(text.find('\n') + 1), c.kludge ? c.shown : text) << kludge;
    // lastBody() tells of the text fetched last, so body() has to be called for this letter first.
    EXPECT_EQ(set.lastBody().coding, c.coding) << kludge;
    EXPECT_TRUE(set.lastBody().colorCodes) << "Ctrl-A colour codes as in the packets";
  }
}

// Of eight messages, numbers 1, 6, 7 and 8 are listed. A message whose header cannot be found is
// dropped, but one whose header is sound and whose text is not stays in the list, so that its
// sender and subject can still be seen.
TEST_F(JamDriverTest, DeletedUnindexedAndCutMessagesArePassedOver) {
  JamArea& a = bases["general"];
  a.message("A", "B", "first", "1\n");
  a.message("A", "B", "deleted", "2\n").attribute |= orvtest::kJamDeleted;
  a.message("A", "B", "not indexed", "3\n").indexed = false;
  a.message("A", "B", "nowhere", "4\n").headerOffset = 999999;
  // The offset is inside the file but six bytes past the 1024-byte base header, where no message
  // header starts. The message before it covers an offset beyond the end.
  a.message("A", "B", "no header", "5\n").headerOffset = 1030;
  a.message("A", "B", "text cut", "6\n").textOffset = 5000;
  // So near the 32-bit limit that adding an offset of 16 or more would wrap to a small number, so
  // a plain check of the sum in 32 bits would let it through.
  a.message("A", "B", "text too long", "7\n").textLength = 0xFFFFFFF0u;
  a.message("A", "B", "last", "8\n");
  open();
  LetterSet& set = letters(1);
  ASSERT_EQ(set.count(), 4);
  EXPECT_EQ(set.info(0).subject(), "first");
  EXPECT_EQ(set.info(1).subject(), "text cut");
  EXPECT_EQ(set.info(3).subject(), "last");
  EXPECT_EQ(set.info(3).number(), 8) << "numbers are the index records'";
  EXPECT_EQ(body(set, 3), "8");
  // The text that is not there: an empty text, and said so.
  for (int i : {1, 2}) {
    EXPECT_EQ(body(set, i), "");
    // Taken once per letter, so each pass sees the failure of its own body() call.
    const Status failure = core().drivers()->takeFailure();
    EXPECT_EQ(failure.text(), "Could not get next letter.");
    EXPECT_EQ(failure.file(), home.path("jam/general.jdt"));
  }
  // The cut index records are told when the base opens.
  const std::vector<std::string> notices = core().takeNotices();
  ASSERT_EQ(notices.size(), 1u);
  // The two are "nowhere" and "no header". Deleted and unindexed messages are no damage and are
  // not counted, and cut texts are reported when they are read.
  EXPECT_EQ(notices[0], "2 messages of the JAM base could not be read (cut or damaged).");
}

TEST_F(JamDriverTest, ABaseWithoutItsBaseHeaderDoesNotOpen) {
  bases["general"].message("A", "B", "first", "1\n");
  writeBases();
  // Three bytes, too short for a base header and with the wrong signature. The sound base beside
  // it does not help: one broken base makes the opening of the directory fail, and no areas are
  // left.
  home.put("jam/broken.jhr", "JAN");
  home.options().set(SLOT_JAM_MSG_BASE, baseDir());
  const Status opened = core().openFile(baseDir(), false);
  EXPECT_EQ(opened.text(), "The JAM base has no base header.");
  EXPECT_EQ(opened.file(), home.path("jam/broken.jhr"));
  EXPECT_EQ(core().areas(), nullptr);
}

// One netmail message is enough to make "mixed" a netmail area, although its first message is an
// echo.
TEST_F(JamDriverTest, TheNetmailAreaByItsMessageTypes) {
  bases["echo"].message("A", "B", "echo", "x\n");
  bases["mixed"].message("A", "B", "echo", "x\n");
  bases["mixed"].message("A", "B", "net", "x\n").attribute = orvtest::kJamTypeNet;
  bases["netmail"];  // empty: its name says it
  open();
  EXPECT_FALSE(areas().isNetmail(area("echo")));
  EXPECT_TRUE(areas().isNetmail(area("mixed")));
  EXPECT_TRUE(areas().isNetmail(area("netmail")));
}

TEST_F(JamDriverTest, ThePersonalAreaByTheRecipient) {
  // Has to be set before open(), and moves the bases up by one: replies at 0, the personal area at
  // 1, "a" at 2 and "b" at 3.
  personalArea = true;
  JamArea& a = bases["a"];
  a.message("X", "JOHN DOE", "by name", "1\n");
  // The index CRC is that of John Doe but the header names somebody else, so the letter is not
  // personal: a name in the header outweighs the CRC.
  a.message("X", "John Doer", "other", "2\n").indexCrc = orvtest::jamNameCrc("john doe");
  // With no recipient in the header the CRC is all there is to go by, and it is enough.
  a.message("X", "", "by index", "3\n").indexCrc = orvtest::jamNameCrc("John Doe");
  // A tosser that keyed the index wrongly: the name still tells.
  bases["b"].message("X", "john doe", "wrong crc", "4\n").indexCrc = 0x12345678u;
  open();
  ASSERT_EQ(areas().count(), 4);
  const AreaInfo& pers = areas().info(1);
  EXPECT_EQ(pers.number(), "PERS");
  EXPECT_EQ(pers.kindName(), "JAM Personal");
  EXPECT_EQ(pers.flags(), static_cast<unsigned>(AREA_PERSONAL | AREA_READONLY | AREA_ACTIVE));
  // Two letters from "a" and one from "b", in the order of their areas.
  EXPECT_EQ(pers.letterCount(), 3);
  EXPECT_EQ(areas().info(2).personalCount(), 2);
  LetterSet& set = letters(1);
  ASSERT_EQ(set.count(), 3);
  EXPECT_EQ(set.info(0).subject(), "by name");
  EXPECT_EQ(set.info(1).subject(), "by index");
  EXPECT_EQ(set.info(2).subject(), "wrong crc");
  EXPECT_EQ(set.info(2).globalArea(), 3) << "a personal letter is its own area's letter";
  EXPECT_EQ(body(set, 2), "4");
  EXPECT_TRUE(set.status(0) & STATUS_PERSONAL);
  LetterSet& own = letters(2);
  EXPECT_FALSE(own.status(1) & STATUS_PERSONAL);
}

TEST_F(JamDriverTest, TheLastreadRecordGivesTheReadLetters) {
  JamArea& a = bases["general"];
  for (int i = 1; i <= 4; ++i) a.message("A", "B", "m" + std::to_string(i), "x\n");
  // Each entry is a name, its last read and its highest read number. The user's record is second
  // and in lower case, so it must be found by name and not by place. Its 2 marks letters 1 and 2
  // as read and leaves two unread.
  a.lastRead = {{"Somebody Else", 4, 4}, {"john doe", 2, 3}};
  open();
  LetterSet& set = letters(1);
  ASSERT_EQ(set.count(), 4);
  EXPECT_TRUE(set.status(0) & STATUS_READ);
  EXPECT_TRUE(set.status(1) & STATUS_READ);
  EXPECT_FALSE(set.status(2) & STATUS_READ) << "HighReadMsg does not say which were read";
  EXPECT_FALSE(set.status(3) & STATUS_READ);
  EXPECT_EQ(areas().unreadCount(1), 2);
}

// Letter 1 is read by the old record, and 2, 3 and 5 are read here. The last read number is the
// end of the unbroken run, 3, and the highest is 5. That 4 is unread, 5 is read and 4 is marked
// does not fit the record and has to come from the status file.
TEST_F(JamDriverTest, SavingTheLastreadPointersWritesTheUsersRecord) {
  JamArea& a = bases["general"];
  for (int i = 1; i <= 5; ++i) a.message("A", "B", "m" + std::to_string(i), "x\n");
  a.lastRead = {{"Somebody Else", 1, 1}, {"John Doe", 1, 1}};
  bases["other"].message("A", "B", "untouched", "x\n");
  bases["other"].lastRead = {{"John Doe", 0, 1}};  // a HighReadMsg the letters do not show
  open();
  {
    LetterSet& set = letters(area("general"));
    readLetter(set, 1);
    readLetter(set, 2);
    readLetter(set, 4);  // read past an unread one
    // status() and setStatus() without an index act on the selected letter, so the selection has
    // to come first.
    set.select(3);
    set.setStatus(set.status() | STATUS_MARKED);
  }
  ASSERT_EQ(core().readStatusDue().kind, SaveDue::Kind::Ask);
  ASSERT_TRUE(core().leaveReadStatus(true).ok());
  EXPECT_EQ(record("general", "John Doe"), std::make_pair(3L, 5L));
  EXPECT_EQ(record("general", "Somebody Else"), std::make_pair(1L, 1L));
  // Two records of 16 bytes: a third one would mean that the user's had been appended.
  EXPECT_EQ(file("general.jlr").size(), 32u) << "the user's record is written over";
  EXPECT_EQ(record("other", "John Doe"), std::make_pair(0L, 1L))
      << "an area whose letters were not read keeps its record";
  // Closed so that the states checked below come from the files and not from the letters in
  // memory.
  core().close();

  // What the record cannot hold comes back from the status file.
  open();
  LetterSet& set = letters(area("general"));
  EXPECT_TRUE(set.status(2) & STATUS_READ);
  EXPECT_FALSE(set.status(3) & STATUS_READ);
  EXPECT_TRUE(set.status(3) & STATUS_MARKED);
  EXPECT_TRUE(set.status(4) & STATUS_READ);
}

TEST_F(JamDriverTest, AMissingRecordIsMadeAndNoWritesNothing) {
  JamArea& a = bases["general"];
  a.message("A", "B", "m1", "x\n");
  a.message("A", "B", "m2", "x\n");
  a.writeLastRead = false;  // no .jlr at all
  open();
  readLetter(letters(1), 0);
  readLetter(letters(1), 1);
  ASSERT_TRUE(core().leaveReadStatus(false).ok());
  // Reading the .jlr back gives nothing: declining to save must not leave a record behind.
  EXPECT_EQ(home.read("jam/general.jlr"), "");
  core().close();

  open();
  // The letters have to be read again, as their state was given up with the refusal above.
  readLetter(letters(1), 0);
  readLetter(letters(1), 1);
  ASSERT_TRUE(core().leaveReadStatus(true).ok());
  EXPECT_EQ(record("general", "John Doe"), std::make_pair(2L, 2L));
}

TEST_F(JamDriverTest, ABaseInUseKeepsItsRecord) {
  JamArea& a = bases["general"];
  a.message("A", "B", "m1", "x\n");
  a.lastRead = {{"John Doe", 0, 0}};
  open();
  readLetter(letters(1), 0);
  // Another program holds the base's lock.
  platform::SharedFile other(home.path("jam/general.jhr"), platform::SharedFile::Mode::Write);
  ASSERT_EQ(other.lock(0, 1, 0), platform::SharedFile::Locked::Yes);
  // The wait is a setting shared by all tests of the program. It is shortened so that the refusal
  // comes soon, and put back right after the save, before any check.
  JamWriter::lockWaitMillis() = 200;
  const Status saved = core().leaveReadStatus(true);
  JamWriter::lockWaitMillis() = 5000;
  EXPECT_EQ(saved.message(),
            "The JAM base " + home.path("jam/general") + " is in use by another program");
  EXPECT_EQ(record("general", "John Doe"), std::make_pair(0L, 0L));
}

// Three kinds of link have to make one tree. Sails names Boats by number, Ropes names Sails by
// message id, and Oars names nobody and is reached from Boats through reply1st to 2 and from there
// through replyNext to 3.
TEST_F(JamDriverTest, ThreadsByMessageIdsAndByTheReplyLinks) {
  JamArea& a = bases["general"];
  JamArea::Message& root = a.message("A", "All", "Boats", "1\n");
  root.msgid = "1:1/1 00000001";
  root.reply1st = 2;
  JamArea::Message& linked = a.message("B", "A", "Sails", "2\n");
  linked.replyTo = 1;
  linked.replyNext = 3;
  linked.msgid = "1:1/2 00000002";
  a.message("C", "A", "Oars", "3\n");                              // only the chain names it
  a.message("D", "B", "Ropes", "4\n").replyid = "1:1/2 00000002";  // only its REPLYID
  a.message("E", "All", "Weather", "5\n");
  open();
  LetterSet& set = letters(1);
  ASSERT_EQ(set.count(), 5);
  // Being next in the chain makes Oars a sibling of Sails and not its answer, so both have letter
  // 1 as parent.
  EXPECT_EQ(set.info(2).replyTo(), 1) << "the chain's answer answers the chain's first letter";
  set.sort(LetterSet::Order::Thread);
  std::vector<std::string> order;
  for (int k = 0; k < set.visibleCount(); ++k) {
    // The position k in the sorted list is turned into the letter's index, which info() and
    // depth() take.
    const int i = set.visibleLetter(k);
    order.push_back(std::string(set.info(i).subject()) + "/" + std::to_string(set.depth(i)));
  }
  // Ropes comes before Oars although both follow Sails: a branch is shown to its end before the
  // next sibling.
  EXPECT_EQ(order,
            (std::vector<std::string>{"Boats/0", "Sails/1", "Ropes/2", "Oars/1", "Weather/0"}));
}

}  // namespace
