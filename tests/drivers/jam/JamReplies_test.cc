// Tests of answering into a JAM message base: what saving the replies
// writes into the area's files, the reply links and the scan lists, the
// replies changed or killed after a save, and what a base in use, a full
// disk or a missing Address leave.

#include "drivers/jam/JamReplyDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FileUtil.h"
#include "core/LetterInfo.h"
#include "core/MailFlags.h"
#include "core/Version.h"
#include "drivers/jam/JamBase.h"
#include "drivers/jam/JamFormat.h"
#include "drivers/jam/JamText.h"
#include "drivers/jam/JamWriter.h"
#include "platform/Entries.h"
#include "platform/Files.h"
#include "platform/SharedFile.h"
#include "tests/drivers/jam/JamFixture.h"
#include "tests/support/SmallFilesystem.h"

using namespace orv;
using orvtest::JamArea;

namespace {

// One message of a base as the files hold it.
struct Stored {
  JamHeader header;
  // Worked out from subfields by JamFields::of; the raw list is kept beside it.
  JamFields fields;
  std::vector<JamSubfield> subfields;
  // Lines end in CR here, as in the .jdt file, not in LF.
  std::string text;
  // Comes from the .jdx record, not from the header, so a test can check that the two files agree.
  uint32_t indexCrc = 0;
};

// Starts each test with an echo area of two linked letters and a netmail area of one. SetUp only
// describes them; the files are written by the first open() or by writeBases(), so a test may
// still add bases before that.
class JamRepliesTest : public JamFixture {
 protected:
  void SetUp() override {
    JamArea& general = bases["general"];
    JamArea::Message& first = general.message("Alice", "All", "Tea", "Who wants tea?\n");
    first.msgid = "2:240/7 11111111";
    first.origin = "2:240/7";
    // Letter 1 names 2 as its first answer and 2 points back to 1. A further answer to letter 1
    // therefore has to be hung on the end of an existing chain.
    first.reply1st = 2;
    JamArea::Message& second = general.message("Bob", "Alice", "Re: Tea", "Me.\n");
    second.replyTo = 1;
    second.msgid = "2:240/8 22222222";
    JamArea& netmail = bases["netmail"];
    JamArea::Message& n = netmail.message("Carol", "John Doe", "Hi", "A netmail.\n");
    n.attribute = orvtest::kJamTypeNet;
    n.origin = "1:105/42";
    n.msgid = "1:105/42 33333333";
  }

  // Writes a reply to global area target with text, as the composer hands
  // it over; replyTo answers that letter (shown first, as a quote shows it).
  void reply(int target, const std::string& text, int answerArea = -1, int answerIndex = -1,
             unsigned attributes = 0, const std::string& to = "Alice") {
    // 0 stands for a letter that answers nothing, and is also what the header then holds.
    int replyTo = 0;
    if (answerArea >= 0) {
      LetterSet& set = letters(answerArea);
      body(set, answerIndex);
      // The link is made by message number, not by the index the caller gave: index 0 of "general"
      // is number 1.
      replyTo = set.info(answerIndex).number();
    }
    PendingLetter p;
    p.target = target;
    p.from = "John Doe";
    p.to = to;
    p.subject = "Re: Tea";
    p.replyTo = replyTo;
    p.attributes = attributes;
    p.netmail = areas().isNetmail(target);
    // Netmail replies all go to the address Carol's letter came from.
    if (p.netmail) p.address.parse("1:105/42");
    // The counter gives each reply a file of its own, so replies waiting for the same save do not
    // overwrite each other's text.
    p.path = home.put("work/reply." + std::to_string(++replies_), text);
    // The text goes to the file byte for byte, so the caller must pass it in this coding: UTF-8
    // for an area that takes it, code page 437 otherwise.
    p.coding = areas().replyCoding(target);  // as the composer writes it
    areas().addReply(p, static_cast<long>(text.size()));
  }
  // Every message of the base stem, deleted ones too, in index order.
  std::vector<Stored> stored(const std::string& stem) {
    // Reads the files afresh and not through the open mail core, so the result is what is on disk,
    // including letters marked deleted.
    JamBase base(home.path("jam/" + stem));
    EXPECT_TRUE(base.read(nullptr).ok());
    std::vector<Stored> out;
    const std::string jdx = file(stem + ".jdx");
    // An index record is 8 bytes: the CRC of the receiver's name, then the offset of the header in
    // the .jhr. 24 bytes give three messages; an incomplete record at the end is not read.
    for (size_t at = 0; at + 8 <= jdx.size(); at += 8) {
      JamBase::Message m;
      m.headerOffset = readLE32(jdx.data() + at + 4);
      Stored s;
      s.indexCrc = readLE32(jdx.data() + at);
      EXPECT_TRUE(base.readHeader(m, &s.header, &s.subfields));
      EXPECT_TRUE(base.readText(s.header, &s.text));
      s.fields = JamFields::of(s.subfields);
      out.push_back(s);
    }
    return out;
  }
  // Reads a little-endian number at byte offset at of the .jhr: 8 is the modification counter, 12
  // the active messages, 20 the base message number. The file must hold at least at + 4 bytes.
  uint32_t baseField(const std::string& stem, size_t at) {
    return readLE32(file(stem + ".jhr").data() + at);
  }
  // Goes straight to the area set, without passing through the core as saveRepliesOnLeaving()
  // does.
  Status save() { return areas().makeReplyPacket(); }

  int replies_ = 0;
};

TEST_F(JamRepliesTest, SavingWritesTheReplyIntoItsArea) {
  open();
  const int general = area("general");
  // Taken before the save, as only its growth can be checked: other programs notice a changed base
  // by this counter.
  const uint32_t modCounter = baseField("general", 8);
  reply(general, "Me too.\n\n--- tear\n", general, 0);
  EXPECT_EQ(stored("general").size(), 2u) << "nothing is written before the replies are saved";
  ASSERT_EQ(core().repliesDue().kind, SaveDue::Kind::Ask);
  ASSERT_TRUE(core().saveRepliesOnLeaving().ok());

  const std::vector<Stored> all = stored("general");
  ASSERT_EQ(all.size(), 3u);
  const Stored& s = all[2];
  EXPECT_EQ(s.header.messageNumber, 3u);
  EXPECT_EQ(s.header.attribute, JAM_MSG_LOCAL | JAM_MSG_TYPEECHO);
  EXPECT_EQ(s.header.replyTo, 1u);
  EXPECT_EQ(s.fields.from, "John Doe");
  EXPECT_EQ(s.fields.to, "Alice");
  EXPECT_EQ(s.fields.subject, "Re: Tea");
  EXPECT_EQ(s.fields.origin, "2:240/1.5");
  // The address and a space are 10 characters, and the serial number adds 8. The search below
  // starts at 10 and finds nothing that is not a lower-case hex digit.
  ASSERT_EQ(s.fields.msgid.size(), std::string("2:240/1.5 ").size() + 8);
  EXPECT_EQ(s.fields.msgid.substr(0, 10), "2:240/1.5 ");
  EXPECT_EQ(s.fields.msgid.find_first_not_of("0123456789abcdef", 10), std::string::npos);
  EXPECT_EQ(s.header.msgidCrc, jamCrc(s.fields.msgid));
  EXPECT_EQ(s.fields.replyid, "2:240/7 11111111");
  EXPECT_EQ(s.header.replyCrc, jamCrc("2:240/7 11111111"));
  EXPECT_EQ(s.fields.pid, versionText(false, systemName()));
  // An offset such as 0200 has four characters; one west of Greenwich, such as -0500, has five.
  EXPECT_EQ(s.fields.tzutc.size() == 4 || s.fields.tzutc.size() == 5, true) << s.fields.tzutc;
  EXPECT_EQ(s.fields.kludges, std::vector<std::string>{"CHRS: CP437 2"});
  // Each LF has become a CR, and the Origin line follows the tear line the writer of the reply
  // typed.
  EXPECT_EQ(s.text, "Me too.\r\r--- tear\r * Origin: John Doe (2:240/1.5)\r");
  // The index is keyed by the receiver in lower case, here "Alice".
  EXPECT_EQ(s.indexCrc, jamCrc("alice"));
  // The answered letter's chain of answers goes on to the new one.
  EXPECT_EQ(all[0].header.reply1st, 2u);
  // Letter 1 already has a first answer, so its reply1st stays 2 and the new number goes into the
  // replyNext of letter 2.
  EXPECT_EQ(all[1].header.replyNext, 3u);
  EXPECT_EQ(baseField("general", 12), 3u) << "the active messages";
  EXPECT_GT(baseField("general", 8), modCounter);
  // The tosser is told which area to scan, once.
  EXPECT_EQ(file("echomail.jam"), baseDir() + "/general\n");
  EXPECT_EQ(file("netmail.jam"), "");

  reply(general, "And me.\n");
  ASSERT_TRUE(save().ok());
  ASSERT_EQ(stored("general").size(), 4u) << "only the new reply is written";
  EXPECT_EQ(stored("general")[3].header.replyTo, 0u);
  // The area was listed by the first save, and a second one must not add its line again.
  EXPECT_EQ(file("echomail.jam"), baseDir() + "/general\n");
  EXPECT_EQ(core().repliesDue().kind, SaveDue::Kind::Nothing);
}

// An area whose letters use UTF-8 takes UTF-8 replies: one that code page
// 437 holds is written in it as before, one that needs more in UTF-8 with
// a CHRS kludge that says so.
TEST_F(JamRepliesTest, UnicodeRepliesGoInUtf8WhereTheAreasLettersUseIt) {
  // Has to be added before open(), which writes the bases. The CHRS kludge of this letter is the
  // sign that the area uses UTF-8.
  bases["utf"]
      .message("Bj\xc3\xb6rn", "All", "Hallo",
               "Gr\xc3\xbc\xc3\x9f"
               "e\n")
      .kludge("CHRS: UTF-8 4");
  open();
  const int utf = area("utf"), general = area("general");
  EXPECT_EQ(areas().replyCoding(general), TextCoding::Cp437);
  ASSERT_EQ(areas().replyCoding(utf), TextCoding::Utf8);
  const std::string check = "\xE2\x9C\x93";  // a tick, beyond code page 437
  reply(utf,
        "Gr\xc3\xbc\xc3\x9f"
        "e " +
            check + "\n",
        -1, -1, 0, "J\xc3\xb6rg");
  reply(utf, "caf\xc3\xa9 only\n", -1, -1, 0, "J\xc3\xb6rg");
  // Area 0 is the reply area, which holds both letters until they are saved.
  LetterSet& mine = letters(0);
  ASSERT_EQ(mine.count(), 2);
  EXPECT_EQ(mine.info(0).coding(), TextCoding::Utf8) << "the reply area shows it as written";
  EXPECT_EQ(body(mine, 0),
            "Gr\xc3\xbc\xc3\x9f"
            "e " +
                check);
  ASSERT_TRUE(save().ok());

  const std::vector<Stored> all = stored("utf");
  // Index 0 is the letter the base began with, so the replies are at 1 and 2.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1].fields.kludges, std::vector<std::string>{"CHRS: UTF-8 4"});
  EXPECT_EQ(all[1].fields.to, "J\xc3\xb6rg");
  // The tick takes 3 bytes and the two umlaut letters 2 each: 11 bytes with the rest of the line,
  // and the CR makes 12.
  EXPECT_EQ(all[1].text.substr(0, 12),
            "Gr\xc3\xbc\xc3\x9f"
            "e " +
                check + "\r");
  EXPECT_EQ(all[2].fields.kludges, std::vector<std::string>{"CHRS: CP437 2"});
  // The name is converted along with the text: 0x94 is the o umlaut in code page 437, and 0x82
  // below is the e acute.
  EXPECT_EQ(all[2].fields.to, "J\x94rg");
  EXPECT_EQ(all[2].text.substr(0, 10), "caf\x82 only\r");
  // The first line is 10 bytes now that the e acute takes only one, so the Origin line starts
  // right behind it.
  EXPECT_EQ(all[2].text.find(" * Origin: John Doe (2:240/1.5)\r"), 10u);
}

TEST_F(JamRepliesTest, ANetmailGoesToItsAddressWithItsFlags) {
  open();
  const int netmail = area("netmail");
  ASSERT_TRUE(areas().isNetmail(netmail));
  reply(netmail, "Thanks.\n", netmail, 0, ATTR_PRIVATE | ATTR_CRASH | ATTR_KILLSENT, "Carol");
  ASSERT_TRUE(save().ok());
  const std::vector<Stored> all = stored("netmail");
  ASSERT_EQ(all.size(), 2u);
  const Stored& s = all[1];
  // The three flags chosen for the letter are carried over to their JAM bits; the writer adds the
  // local and netmail ones itself.
  EXPECT_EQ(s.header.attribute,
            JAM_MSG_LOCAL | JAM_MSG_TYPENET | JAM_MSG_PRIVATE | JAM_MSG_CRASH | JAM_MSG_KILLSENT);
  EXPECT_EQ(s.fields.origin, "2:240/1.5");
  EXPECT_EQ(s.fields.destination, "1:105/42");
  EXPECT_EQ(s.fields.replyid, "1:105/42 33333333");
  EXPECT_EQ(s.text, "Thanks.\r") << "a netmail has no Origin line";
  // Netmail is announced in a scan list of its own, and the echomail list stays empty.
  EXPECT_EQ(file("netmail.jam"), baseDir() + "/netmail\n");
  EXPECT_EQ(file("echomail.jam"), "");
}

TEST_F(JamRepliesTest, AnAnswerInAnotherAreaIsNotLinked) {
  open();
  reply(area("netmail"), "About your tea.\n", area("general"), 0, 0, "Alice");
  ASSERT_TRUE(save().ok());
  // The letter answered is number 1 in "general", but number 1 in "netmail" is Carol's. Copying
  // the number would link the reply to the wrong letter.
  const Stored s = stored("netmail")[1];
  EXPECT_EQ(s.fields.replyid, "2:240/7 11111111") << "the REPLY names the letter answered";
  EXPECT_EQ(s.header.replyTo, 0u) << "JAM links only within an area";
  // The chain in the other area is left alone too.
  EXPECT_EQ(stored("general")[1].header.replyNext, 0u);
}

TEST_F(JamRepliesTest, RepliesKilledOrChangedAfterASaveLeaveTheBase) {
  open();
  const int general = area("general");
  reply(general, "First.\n");
  reply(general, "Second.\n");
  ASSERT_TRUE(core().saveRepliesNow().ok());
  ASSERT_EQ(stored("general").size(), 4u);
  EXPECT_EQ(areas().letterCount(0), 2) << "saved, the replies stay in the reply area";

  // Replies count from 1 and close up when one goes: what was reply 2 is now reply 1, hence the
  // same number in the calls below.
  areas().killReply(1);
  // The second reply's text is changed in the editor.
  const std::string second = areas().replyFile(1);
  ASSERT_TRUE(platform::writeFile(second, "Second, changed.\n"));
  // 17 is the length of the new text with its line end.
  areas().replyTextEdited(1, 17, true);
  ASSERT_EQ(core().repliesDue().kind, SaveDue::Kind::Ask);
  ASSERT_TRUE(core().saveRepliesOnLeaving().ok());

  const std::vector<Stored> all = stored("general");
  // Two letters from the start, two from the first save and the changed reply. A letter taken back
  // is only marked deleted and keeps its index record, so the count never drops.
  ASSERT_EQ(all.size(), 5u);
  EXPECT_TRUE(all[2].header.attribute & JAM_MSG_DELETED) << "the killed reply";
  EXPECT_TRUE(all[3].header.attribute & JAM_MSG_DELETED) << "the changed reply as it was";
  EXPECT_EQ(all[4].text, "Second, changed.\r * Origin: John Doe (2:240/1.5)\r");
  // Five stored less the two deleted.
  EXPECT_EQ(baseField("general", 12), 3u) << "the active messages";
}

TEST_F(JamRepliesTest, ABaseInUseIsNotWrittenAndKeepsTheReplies) {
  open();
  reply(area("general"), "Me too.\n");
  const std::string jhr = file("general.jhr"), jdt = file("general.jdt");
  {
    // Plays the other program: it holds a lock on the .jhr until the end of this block, which is
    // why the second save below can succeed.
    platform::SharedFile tosser(home.path("jam/general.jhr"), platform::SharedFile::Mode::Write);
    ASSERT_EQ(tosser.lock(0, 1, 0), platform::SharedFile::Locked::Yes);
    // This setting is shared by the whole process. The wait is cut short so that the test does not
    // sit out the full time, and is set back before any check.
    JamWriter::lockWaitMillis() = 200;
    const Status saved = core().saveRepliesOnLeaving();
    JamWriter::lockWaitMillis() = 5000;
    EXPECT_EQ(saved.message(),
              "The JAM base " + home.path("jam/general") + " is in use by another program");
  }
  EXPECT_EQ(file("general.jhr"), jhr);
  EXPECT_EQ(file("general.jdt"), jdt);
  EXPECT_EQ(areas().letterCount(0), 1);
  EXPECT_EQ(core().repliesDue().kind, SaveDue::Kind::Ask) << "still unsaved: asked again";
  // Once the tosser is done, the save goes through.
  ASSERT_TRUE(core().saveRepliesOnLeaving().ok());
  // The two letters from the start and the reply once: the refused save left nothing behind.
  EXPECT_EQ(stored("general").size(), 3u);
}

// Letters in the base that the tosser is not told of would never leave.
TEST_F(JamRepliesTest, AScanListThatCannotBeWrittenIsWrittenAtTheNextSave) {
  open();
  const int general = area("general");
  home.makeDir("jam/echomail.jam");  // no file can be written there
  reply(general, "Me too.\n");
  const Status saved = save();
  // The save reports failure although the letter went into the base, since the tosser has not been
  // told of it.
  EXPECT_EQ(saved.text(), "Could not write the scan list");
  EXPECT_EQ(stored("general").size(), 3u) << "the letter is in the base";
  EXPECT_EQ(core().repliesDue().kind, SaveDue::Kind::Ask) << "still unsaved: asked again";
  ASSERT_TRUE(platform::removeDirectory(home.path("jam/echomail.jam")));
  // The second save has only the scan list left to do; it must remember that the letter itself is
  // already written.
  ASSERT_TRUE(save().ok());
  EXPECT_EQ(stored("general").size(), 3u) << "not written twice";
  EXPECT_EQ(file("echomail.jam"), baseDir() + "/general\n");
}

TEST_F(JamRepliesTest, AFullDiskTakesBackWhatWasWritten) {
  // Called directly, since open() would go on to open home/jam and this test needs the base in
  // another directory.
  writeBases();
  const std::string small = home.makeDir("small");
  SmallFilesystem fs(small, 64);
  if (!fs.mounted()) GTEST_SKIP() << "no file system of its own can be mounted here";
  // The copies are made after mounting, as a mount hides whatever the directory held before.
  for (const char* ext : {".jhr", ".jdt", ".jdx", ".jlr"})
    home.put("small/general" + std::string(ext), file("general" + std::string(ext)));
  home.options().set(SLOT_USER_NAME, userName);
  home.options().set(SLOT_ADDRESS, address);
  home.options().set(SLOT_JAM_MSG_BASE, small);
  ASSERT_TRUE(core().openFile(small, false).ok());
  // More than the blocks of the files have left.
  reply(area("general"), std::string(16000, 'x') + "\n");
  // Kept for comparison before the save. The text of the reply lies under work, outside the small
  // file system, so it cannot be lost with it.
  const std::string jhr = home.read("small/general.jhr"), jdt = home.read("small/general.jdt"),
                    jdx = home.read("small/general.jdx");
  // With no free block left, a short letter could still fit into the unused ends of the files'
  // last blocks; the 16000 characters above cannot.
  fs.fill();
  const Status saved = save();
  EXPECT_FALSE(saved.ok());
  EXPECT_NE(saved.message().find("No space left on device"), std::string::npos) << saved.message();
  // All three files must be as before, byte for byte: an index record or header without its text
  // would damage the base.
  EXPECT_EQ(home.read("small/general.jhr"), jhr);
  EXPECT_EQ(home.read("small/general.jdt"), jdt);
  EXPECT_EQ(home.read("small/general.jdx"), jdx);
  EXPECT_EQ(areas().letterCount(0), 1) << "the letter is kept";
}

TEST_F(JamRepliesTest, WithoutAnAddressTheBaseIsReadOnly) {
  const struct {
    const char* address;
    const char* notice;  // nullptr: none, the base is written
  } cases[] = {
      {"", "No Address is set: the JAM base is read only."},
      {"point five", "The Address point five is no FidoNet address: the JAM base is read only."},
      {"0:240/1", "The Address 0:240/1 is no FidoNet address: the JAM base is read only."},
      {"2:240/1.5", nullptr},
  };
  // The bases are written on the first pass only; later ones open the same files with another
  // Address. An empty one is passed on by open() as an unset option.
  for (const auto& c : cases) {
    address = c.address;
    open();
    // The Address counts for the whole base, so the echo and the netmail area must agree.
    EXPECT_EQ(areas().isReadOnly(area("general")), c.notice != nullptr) << c.address;
    EXPECT_EQ(areas().isReadOnly(area("netmail")), c.notice != nullptr) << c.address;
    // One notice is expected for the base, not one for each of its areas.
    const std::vector<std::string> notices = core().takeNotices();
    if (c.notice) {
      ASSERT_EQ(notices.size(), 1u) << c.address;
      EXPECT_EQ(notices[0], c.notice);
    } else {
      EXPECT_TRUE(notices.empty()) << c.address;
    }
    core().close();
  }
}

TEST_F(JamRepliesTest, TheFirstLetterOfAnAreaMakesItsBase) {
  writeBases();
  // The list names one area by its full path and one relative to the home directory. No files
  // exist yet for the second.
  const std::string list = home.put("areas.lst", "AREA \"GENERAL\" 2:240/1 JAM \"" + baseDir() +
                                                     "/general\"\n"
                                                     "AREA \"NEW.ECHO\" 2:240/1 JAM \"jam/new\"\n");
  home.options().set(SLOT_USER_NAME, userName);
  home.options().set(SLOT_ADDRESS, address);
  home.options().set(SLOT_JAM_AREAS, list);
  ASSERT_TRUE(core().openFile(list, true).ok());
  const int fresh = area("NEW.ECHO");
  // Rules out both -1, for an area not found, and 0, the reply area.
  ASSERT_GT(fresh, 0);
  // Missing files count as an empty area and not as an error.
  EXPECT_EQ(areas().letterCount(fresh), 0);
  reply(fresh, "The first.\n");
  ASSERT_TRUE(save().ok());
  const std::vector<Stored> all = stored("new");
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].header.messageNumber, 1u);
  EXPECT_EQ(all[0].text, "The first.\r * Origin: John Doe (2:240/1.5)\r");
  EXPECT_EQ(baseField("new", 12), 1u);
  // Message numbers start from this value, so the first letter, at index 0, is number 1.
  EXPECT_EQ(baseField("new", 20), 1u) << "BaseMsgNum";
  // The lastread file is made as well, though the letter itself puts nothing into it.
  EXPECT_TRUE(platform::isRegularEntry(home.path("jam/new.jlr")));
  // The scan list names the area as the list does.
  EXPECT_EQ(file("echomail.jam"), "jam/new\n");
}

}  // namespace
