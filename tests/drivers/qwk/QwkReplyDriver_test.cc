// The QWK reply driver through the mail core: replies added, deleted and
// written as BBSID.rep with the packet's own archiver, read back by the next
// opening, and the backup that keeps the previous reply packet.

#include "drivers/qwk/QwkReplyDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/Config.h"
#include "core/FileUtil.h"
#include "core/MailFlags.h"
#include "drivers/DriverSet.h"
#include "drivers/Unpacker.h"
#include "drivers/qwk/QwkHeadersDat.h"
#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "platform/Files.h"
#include "tests/support/Archiver.h"
#include "tests/support/CoreHome.h"
#include "tests/support/FileChecks.h"
#include "tests/support/QwkPacket.h"
#include "tests/support/QwkReplyPacket.h"
#include "tests/support/TempDir.h"

using namespace orv;

namespace {

using orvtest::ArchiveKind;
using orvtest::Archiver;
using orvtest::QwkPacket;
using orvtest::QwkPacketBuilder;
using orvtest::QwkReplyPacket;
using orvtest::QwkReplyPacketBuilder;

// Areas after opening: 0 replies, 1 General (conference 1), 2 Net (12).
QwkPacket twoConferences() {
  // Letter number 7 is the one the replies of the tests refer to with replyTo. The conference
  // numbers 1 and 12 differ from the area numbers 1 and 2, so a mix-up of the two is noticed in
  // Net.
  QwkPacket p;
  p.conference(1, "General").conference(12, "Net");
  p.letter(1, "ALICE", "ALL", "Hello", "Hello all.\n").number = 7;
  p.letter(12, "BOB", "ALL", "Routing", "Anyone?\n");
  return p;
}

// Holds a home with its own directories and drives the mail core as the program would: open a
// packet, add replies, make the reply packet, then unpack it to look at its bytes or open the
// packet again to read it back. Reply numbers count from 1, while LetterSet::select() counts from
// 0.
class QwkReplies : public ::testing::Test {
 protected:
  // Packs the packet as MYBBS.QWK into the packet directory and opens it.
  void openPacket(const QwkPacket& p, ArchiveKind kind = ArchiveKind::Zip) {
    orvtest::ToolResult r = Archiver::writePacket(QwkPacketBuilder(p).files(), kind,
                                                  joinPath(home.packetDir(), "MYBBS.QWK"));
    // ASSERT leaves only this helper, not the test that called it, so a test goes on after a
    // failure here.
    ASSERT_TRUE(r.ok()) << r.message;
    ASSERT_TRUE(home.core().openPacket("MYBBS.QWK").ok());
  }
  // The letter set belongs to the open packet and is let go before the packet is closed.
  void close() {
    home.core().setLetters(nullptr);
    home.core().close();
  }
  AreaSet& areas() { return *home.core().areas(); }
  // Opens area 0 afresh, so that the set shows replies added or killed since the last call. A
  // reference from an earlier call must not be used after it.
  LetterSet& replies() {
    home.core().setLetters(nullptr);
    areas().select(0);
    areas().openLetters();
    return *home.core().letters();
  }
  // A reply as the composer hands it over: its text in a file of the work directory.
  void addReply(int area, const std::string& to, const std::string& subject,
                const std::string& text, int replyTo = 0, unsigned attributes = 0) {
    // The counter makes each name unique: two replies to area 1 become 1.1 and 1.2. Without it the
    // second text would overwrite the first before the packet is made.
    std::string file =
        home.put("work/" + std::to_string(area) + "." + std::to_string(++files_), text);
    areas().addReply(
        PendingLetter{area, "JOHN DOE", to, subject, replyTo, attributes, false, {}, file},
        static_cast<long>(text.size()));
  }
  std::string repPath(const std::string& name = "MYBBS.rep") const {
    return joinPath(home.replyDir(), name);
  }
  // The files of an archive, unpacked into a fresh directory.
  std::vector<std::string> unpack(const std::string& packet) {
    // Replaces the directory of the call before, so files of an earlier archive cannot be mistaken
    // for those of this one.
    unpacked_ = std::make_unique<TempDir>();
    orvtest::ToolResult r = Archiver::extract(packet, unpacked_->path());
    EXPECT_TRUE(r.ok()) << r.message;
    return orvtest::sortedNames(unpacked_->path());
  }
  // Reads from the archive unpacked last; unpack() must have run before, as there is no directory
  // until then.
  std::string unpacked(const std::string& name) const { return unpacked_->read(name); }

  CoreHome home;
  int files_ = 0;
  // Keeps the unpacked files on disk until the next unpack() or the end of the test.
  std::unique_ptr<TempDir> unpacked_;
};

// The same fixture, run once for each archiver.
class QwkReplyArchivers : public QwkReplies, public ::testing::WithParamInterface<ArchiveKind> {};

// Saves three replies that cover the edge cases of the block count (a short text, an empty one,
// and one that fills its block exactly), checks the bytes, then opens the packet again and
// compares the fields.
TEST_P(QwkReplyArchivers, ReplyPacketLayoutAndReadBack) {
  ArchiveKind kind = GetParam();
  if (!Archiver::available(kind)) GTEST_SKIP() << Archiver::kindName(kind) << " not installed";
  openPacket(twoConferences(), kind);
  // 127 characters and the line feed make 128, exactly one block.
  const std::string full = std::string(127, 'x') + "\n";
  addReply(2, "BOB", "A subject longer than twenty-five", "Line one\nLine two\n", 7, ATTR_PRIVATE);
  addReply(1, "ALL", "Empty", "");
  addReply(1, "ALICE", "Full", full);
  ASSERT_EQ(areas().info(0).letterCount(), 3);
  // The driver stamps each reply with its own date. The dates are taken from the area before
  // saving, since the expected file has to hold the same ones.
  LetterSet& r = replies();
  std::vector<std::string> dates;
  for (int i = 0; i < r.count(); ++i) {
    r.select(i);
    dates.push_back(r.date());
  }
  ASSERT_TRUE(areas().makeReplyPacket().ok());

  EXPECT_EQ(Archiver::detect(repPath()), kind) << "packed with the packet's own archiver";
  ASSERT_EQ(unpack(repPath()), std::vector<std::string>{"MYBBS.msg"});
  std::string msg = unpacked("MYBBS.msg");
  // Block 0, then header and one text block for BOB, the header alone for the empty text, and
  // header and one block for the full one: 6 blocks, 768 bytes.
  ASSERT_EQ(msg.size(), 128u * (1 + 2 + 1 + 2));

  // Block for block what a reply packet holds.
  QwkReplyPacket expected;
  expected.bbsId = "MYBBS";
  QwkReplyPacket::Reply& a =
      expected.reply(12, "BOB", "A subject longer than twe", "Line one\nLine two\n");
  // The returned reference is used to set what the reply() call has no argument for.
  a.replyTo = 7;
  a.isPrivate = true;
  expected.reply(1, "ALL", "Empty", "");
  expected.reply(1, "ALICE", "Full", full);
  for (size_t i = 0; i < dates.size(); ++i) {
    ASSERT_EQ(dates[i].size(), 14u) << dates[i];
    // A date such as "07-01-26 02:44" has the day in characters 0 to 7, a blank, and the time from
    // 9 on.
    expected.replies[i].date = dates[i].substr(0, 8);
    expected.replies[i].time = dates[i].substr(9, 5);
  }
  EXPECT_EQ(msg, QwkReplyPacketBuilder(expected).msgFile());

  // The offsets below are written out by hand, so a mistake the driver and the test's own builder
  // had in common would still be seen. Block 0 is the identifier, filled up with blanks.
  EXPECT_EQ(msg.substr(0, 128), "MYBBS" + std::string(123, ' '));
  const std::string first = msg.substr(128, 128);
  EXPECT_EQ(first[0], '*');
  // In a reply packet the number field of the header holds the conference, 12, not a letter
  // number. It stands again as a little-endian binary number at offset 123.
  EXPECT_EQ(first.substr(1, 7), " 12    ");
  EXPECT_EQ(first.substr(108, 8), " 7      ");
  // The block count includes the header: 18 characters of text take one block, so the field says
  // 2.
  EXPECT_EQ(first.substr(116, 6), "2     ");
  EXPECT_EQ(first[122], '\xE1');
  // The length is given because the second byte is zero and would end a plain literal.
  EXPECT_EQ(first.substr(123, 2), std::string("\x0C\x00", 2));
  // Each line feed becomes 0xE3, and the rest of the block is blanks.
  EXPECT_EQ(msg.substr(256, 19), "Line one\xE3Line two\xE3 ");
  // BOB's reply takes the blocks at 128 and 256, so the next header is at 384. With no text block
  // after it, the third one follows at 512.
  const std::string empty = msg.substr(384, 128);
  EXPECT_EQ(empty.substr(116, 6), "1     ") << "an empty text is its header alone";
  EXPECT_EQ(empty.substr(108, 8), std::string(8, ' '));
  EXPECT_EQ(msg.substr(512 + 116, 6), "2     ");
  // The text of the third reply starts at 640, so 767 is the last byte of its block and of the
  // file. There must be no further block of mere padding.
  EXPECT_EQ(msg[767], '\xE3') << "128 characters ending in a line feed fill one block";
  close();

  // The next opening reads the same replies back.
  ASSERT_TRUE(home.core().openPacket("MYBBS.QWK").ok());
  // The subject comes back cut to 25 characters, as this packet has neither headers.dat nor QWKE
  // lines to hold the rest. The line end that closes a text is not part of the body.
  LetterSet& back = replies();
  ASSERT_EQ(back.count(), 3);
  EXPECT_EQ(back.to(), "BOB");
  EXPECT_EQ(back.subject(), "A subject longer than twe");
  EXPECT_EQ(back.replyTo(), 7);
  EXPECT_TRUE(back.isPrivate());
  EXPECT_EQ(back.globalArea(), 2);
  EXPECT_EQ(back.date(), dates[0]);
  EXPECT_EQ(back.body(), "Line one\nLine two");
  back.select(1);
  EXPECT_EQ(back.globalArea(), 1);
  EXPECT_EQ(back.body(), "");
  back.select(2);
  EXPECT_EQ(back.body(), std::string(127, 'x'));
  close();
}

INSTANTIATE_TEST_SUITE_P(Archivers, QwkReplyArchivers,
                         ::testing::Values(ArchiveKind::Zip, ArchiveKind::Arj, ArchiveKind::Lha),
                         [](const ::testing::TestParamInfo<ArchiveKind>& info) {
                           // The name becomes part of the test's name, where gtest takes only
                           // letters, digits and underscores.
                           return std::string(Archiver::kindName(info.param));
                         });

// Works on replies read back from a saved packet, so the text files that must vanish are the ones
// the driver unpacked itself.
TEST_F(QwkReplies, DeletingTheLastReplyDeletesThePacket) {
  openPacket(twoConferences());
  addReply(1, "ALL", "One", "first\n");
  addReply(1, "ALL", "Two", "second\n");
  ASSERT_TRUE(areas().makeReplyPacket().ok());
  ASSERT_TRUE(orvtest::exists(repPath()));
  close();

  ASSERT_TRUE(home.core().openPacket("MYBBS.QWK").ok());
  ASSERT_EQ(areas().info(0).letterCount(), 2);
  std::string firstFile = areas().replyFile(1);
  std::string secondFile = areas().replyFile(2);
  // Killing reply 1 moves "Two" up to number 1, and its file must move with it: replyFile(1) then
  // names the former second file.
  areas().killReply(1);
  EXPECT_FALSE(orvtest::exists(firstFile)) << "a deleted reply's text file goes with it";
  LetterSet& left = replies();
  ASSERT_EQ(left.count(), 1);
  EXPECT_EQ(left.subject(), "Two");
  EXPECT_EQ(areas().replyFile(1), secondFile);
  areas().killReply(1);
  EXPECT_FALSE(orvtest::exists(secondFile));
  EXPECT_EQ(areas().info(0).letterCount(), 0);
  // With no reply left, saving removes the packet instead of writing an empty one, and still
  // reports success.
  EXPECT_TRUE(areas().makeReplyPacket().ok());
  EXPECT_FALSE(orvtest::exists(repPath()));
  EXPECT_TRUE(orvtest::sortedNames(home.replyDir()).empty());
  // With no replies and no packet there is nothing to do.
  EXPECT_TRUE(areas().makeReplyPacket().ok());
  close();
}

// Makes saving fail at two stages, at reading a reply's text and at running the packer. Each time
// the earlier packet must stay byte for byte, with no partial file beside it.
TEST_F(QwkReplies, FailedWriteKeepsThePreviousPacket) {
  openPacket(twoConferences());
  addReply(1, "ALL", "Kept", "kept\n");
  ASSERT_TRUE(areas().makeReplyPacket().ok());
  const std::string before = orvtest::readWhole(repPath());
  ASSERT_FALSE(before.empty());

  // A reply whose text file has gone.
  addReply(1, "ALL", "Lost", "lost\n");
  std::string lost = areas().replyFile(2);
  ASSERT_TRUE(orvtest::exists(lost));
  // The reply stays in the list while its text is gone, so the failure comes up only when the
  // packet is made.
  std::remove(lost.c_str());
  EXPECT_FALSE(areas().makeReplyPacket().ok());
  EXPECT_EQ(orvtest::readWhole(repPath()), before);
  EXPECT_EQ(orvtest::sortedNames(home.replyDir()), std::vector<std::string>{"MYBBS.rep"});
  EXPECT_TRUE(orvtest::sortedNames(home.upwork()).empty());

  // A packer that fails.
  areas().killReply(2);
  addReply(1, "ALL", "Again", "again\n");
  // The command "false" does nothing and ends with an error status, which stands for any failing
  // archiver.
  home.options().set(SLOT_ZIP_COMPRESS, "false");
  EXPECT_FALSE(areas().makeReplyPacket().ok());
  EXPECT_EQ(orvtest::readWhole(repPath()), before);
  EXPECT_EQ(orvtest::sortedNames(home.replyDir()), std::vector<std::string>{"MYBBS.rep"});
  close();
}

// A reply packet that cannot be read may still hold replies, so the driver must neither write over
// it nor delete it. Opening the QWK packet itself still works, with an empty reply area.
TEST_F(QwkReplies, PacketThatCannotBeUnpackedIsNotReplaced) {
  const std::string junk = "not an archive at all";
  home.put("orvnd/up/MYBBS.rep", junk);
  openPacket(twoConferences());
  EXPECT_EQ(areas().info(0).letterCount(), 0);
  addReply(1, "ALL", "New", "new\n");
  EXPECT_FALSE(areas().makeReplyPacket().ok());
  areas().killReply(1);
  // With no replies left, saving would normally delete the packet. Here it has to fail instead,
  // since the file's contents were never read.
  EXPECT_FALSE(areas().makeReplyPacket().ok());
  EXPECT_EQ(orvtest::readWhole(repPath()), junk);
  close();
}

TEST_F(QwkReplies, ExistingPacketUnderAnotherLetterCase) {
  QwkReplyPacket stored;
  stored.bbsId = "MYBBS";
  stored.upperCaseName = true;
  stored.reply(12, "BOB", "Earlier", "Written before.\n");
  ASSERT_TRUE(Archiver::writePacket(QwkReplyPacketBuilder(stored).files(), ArchiveKind::Zip,
                                    repPath("MYBBS.REP"))
                  .ok());
  openPacket(twoConferences());
  LetterSet& r = replies();
  ASSERT_EQ(r.count(), 1);
  EXPECT_EQ(r.subject(), "Earlier");
  EXPECT_EQ(r.globalArea(), 2);
  EXPECT_EQ(r.body(), "Written before.");

  addReply(1, "ALL", "Later", "Written now.\n");
  ASSERT_TRUE(areas().makeReplyPacket().ok());
  EXPECT_EQ(orvtest::sortedNames(home.replyDir()), std::vector<std::string>{"MYBBS.REP"});
  ASSERT_EQ(unpack(repPath("MYBBS.REP")), std::vector<std::string>{"MYBBS.MSG"});
  // Block 0 and two blocks for each of the two replies: the earlier one is carried over, not
  // replaced.
  EXPECT_EQ(unpacked("MYBBS.MSG").size(), 128u * 5);
  close();
}

// Conference 99 is not in the packet. Its reply is kept and shown with area 0, the reply area
// itself, as a mark that it has no area to go to; the reply to conference 12 is not affected.
TEST_F(QwkReplies, ReplyToAConferenceThePacketNoLongerHas) {
  QwkReplyPacket stored;
  stored.reply(99, "BOB", "Gone", "x\n");
  stored.reply(12, "BOB", "Here", "y\n");
  ASSERT_TRUE(
      Archiver::writePacket(QwkReplyPacketBuilder(stored).files(), ArchiveKind::Zip, repPath())
          .ok());
  openPacket(twoConferences());
  LetterSet& r = replies();
  ASSERT_EQ(r.count(), 2);
  EXPECT_EQ(r.globalArea(), 0);
  r.select(1);
  EXPECT_EQ(r.globalArea(), 2);
  home.core().setLetters(nullptr);
  // One reply without an area is enough to make this false.
  EXPECT_FALSE(areas().allRepliesHaveArea());
  close();
}

// The personal area shifts the numbers: while the packet is open Net is area 3, and after the
// reopening, without a personal area, it is area 2. The reply must follow its conference, 12, not
// the area number it was added with.
TEST_F(QwkReplies, ReopenedFromTheReplyManager) {
  QwkPacket p = twoConferences();
  p.letter(1, "CAROL", "JOHN DOE", "For you", "Personal.\n");
  openPacket(p);
  ASSERT_EQ(areas().info(1).number(), "PERS");
  addReply(3, "BOB", "Answer", "An answer.\n");  // Net, after the personal area
  ASSERT_TRUE(areas().makeReplyPacket().ok());
  close();
  // With the packet gone, the opening can rely only on the info file and the reply packet.
  std::remove(joinPath(home.packetDir(), "MYBBS.QWK").c_str());

  ASSERT_TRUE(home.core().unpacker().isInfoFile("MYBBS.inf"));
  EXPECT_EQ(home.core().unpacker().infoReplyExtension("MYBBS.inf"), "rep");
  ASSERT_TRUE(home.core().openReply("MYBBS.inf").ok());
  // The conferences of control.dat without letters, no personal area, and
  // the replies.
  ASSERT_EQ(areas().count(), 3);
  EXPECT_EQ(areas().info(1).name(), "General");
  EXPECT_EQ(areas().info(1).letterCount(), 0);
  EXPECT_EQ(areas().info(2).name(), "Net");
  LetterSet& r = replies();
  ASSERT_EQ(r.count(), 1);
  // Added to area 3, found in area 2.
  EXPECT_EQ(r.globalArea(), 2);
  EXPECT_EQ(r.body(), "An answer.");
  close();
}

// The identifier is used to build file names, and it comes from the packet. In "../x" the leading
// dot and the slash become underscores, which gives "_._x".
TEST_F(QwkReplies, IdentifierFromThePacketStaysInTheReplyDirectory) {
  QwkPacket p = twoConferences();
  p.bbsId = "../x";
  openPacket(p);
  addReply(1, "ALL", "Escape", "no\n");
  ASSERT_TRUE(areas().makeReplyPacket().ok());
  EXPECT_EQ(orvtest::sortedNames(home.replyDir()), std::vector<std::string>{"_._x.rep"});
  // This is where "../x.rep" would land, one level above the reply directory.
  EXPECT_FALSE(orvtest::exists(home.path("orvnd/x.rep")));
  ASSERT_EQ(unpack(repPath("_._x.rep")), std::vector<std::string>{"_._x.msg"});
  EXPECT_EQ(unpacked("_._x.msg").substr(0, 5), "../x ") << "block 0 keeps the identifier";
  close();
}

TEST_F(QwkReplies, OnlyThisPacketsFilesArePacked) {
  // Something another service left in the up work directory.
  home.put("work/upwork/STRAY.TXT", "not ours");
  // The stray file is already in the work directory when the packet is opened and must not end up
  // in the archive.
  openPacket(twoConferences());
  addReply(1, "ALL", "Mine", "mine\n");
  ASSERT_TRUE(areas().makeReplyPacket().ok());
  EXPECT_EQ(unpack(repPath()), std::vector<std::string>{"MYBBS.msg"});
  close();
}

// Wrong input from two sides: reply numbers that do not exist, and reply packets that unpack well
// but cannot be read.
TEST_F(QwkReplies, DamagedReplyPacketAndBadReplyNumbersEndNothing) {
  openPacket(twoConferences());
  addReply(1, "ALL", "One", "one\n");
  // A number outside the replies kills nothing and is said.
  for (int n : {2, 0}) {
    // With one reply, 2 is just past the end and 0 just before the start. The error is not
    // returned by killReply() but fetched with takeFailure(), which the loop does after each call.
    areas().killReply(n);
    EXPECT_EQ(home.core().drivers()->takeFailure().message(), "Could not kill letter.") << n;
  }
  EXPECT_EQ(areas().info(0).letterCount(), 1);
  // The reply was never saved, so the reply directory is empty when the damaged packet is put
  // there.
  close();

  // A damaged reply packet: the packet does not open, the error names the
  // reply packet, and the reply packet stays as it was.
  QwkReplyPacket stored;
  // The header claims 9 blocks, but the file ends after the header and one block of text.
  stored.reply(1, "BOB", "Bad", "x\n").blockField = "9     ";
  ASSERT_TRUE(
      Archiver::writePacket(QwkReplyPacketBuilder(stored).files(), ArchiveKind::Zip, repPath())
          .ok());
  std::string before = orvtest::readWhole(repPath());
  Status s = home.core().openPacket("MYBBS.QWK");
  EXPECT_EQ(s.message(), "Could not get reply. (" + repPath() + ")");
  // The failed opening leaves no packet open.
  EXPECT_EQ(home.core().areas(), nullptr);
  EXPECT_EQ(orvtest::readWhole(repPath()), before);
  EXPECT_EQ(orvtest::sortedNames(home.upwork()), std::vector<std::string>{});

  // This archive is sound but lacks MYBBS.msg, which gives a different message from the one for
  // damaged contents.
  orvtest::FileSet noMsg;
  noMsg.put("OTHER.TXT", "x");
  ASSERT_TRUE(Archiver::writePacket(noMsg, ArchiveKind::Zip, repPath()).ok());
  s = home.core().openPacket("MYBBS.QWK");
  EXPECT_EQ(s.message(), "Could not open reply file. (" + repPath() + ")");
  home.core().close();
}

// Longer than the 25 characters of a header field but within the 71 that packets with long fields
// allow.
const std::string kLongTo = "Bartholomew Featherstonehaugh-Smythe";
const std::string kSubject60 = "Re: A subject line of sixty characters, far more than 25 ok";
// The u umlaut and the sharp s exist in code page 437, the dash and the check mark do not.
// Converted to that set, the text becomes "Gr\x81\xe1" "e ? ?".
const std::string kGruesse =
    "Gr\xc3\xbc\xc3\x9f"
    "e \xe2\x80\x94 \xe2\x9c\x93";  // Grüße — ✓

// Areas after opening: 0 replies, 1 General (conference 1).
QwkPacket packet(bool headersDat, bool qwke, bool utf8) {
  // Builds one letter that shows the traits under test, number 7, and a plain one, number 8. The
  // utf8 argument has an effect only together with headersDat, as it sets no more than the Utf8
  // key.
  QwkPacket p;
  p.conference(1, "General");
  // The header holds the first 25 characters of the name; the full one is given in a QWKE From
  // line, in headers.dat, in both or nowhere.
  QwkPacket::Letter& a = p.letter(1, kLongTo.substr(0, 25), "ALL", "Hello", "");
  a.number = 7;
  a.rawText = true;
  // QWKE-style software gives the id as a kludge line, too.
  a.text = (qwke ? "From: " + kLongTo + "\n@MSGID: <7.abc@bbs>\n" : std::string()) + "Hello all.\n";
  if (headersDat) {
    // The sender is named with the key Sender alone, so reply sections must use that key, too.
    a.headerLines = {std::string("Utf8: ") + (utf8 ? "true" : "false"), "Sender: " + kLongTo,
                     "Message-ID: <7.abc@bbs>"};
  }
  QwkPacket::Letter& b = p.letter(1, "CAROL", "ALL", "News", "News.\n");
  b.number = 8;
  // This letter says false even if the first says true: one flagged letter is enough for the BBS
  // to count as one that writes UTF-8.
  if (headersDat) b.headerLines = {"Utf8: false", "Message-ID: <8.def@bbs>"};
  return p;
}

// Replies to packets of current BBS programs: the long fields in HEADERS.DAT
// (one section per reply at its header's offset), QWKE lines where the
// packet used them, "@REPLY:" for threading, UTF-8 where the BBS writes it,
// the letter pi in code page 437, and a reopened reply packet saved again.
class QwkLongReplies : public QwkReplies {
 protected:
  // Without a personal area General is always area 1, the number addCoded() uses.
  QwkLongReplies() { home.options().set(SLOT_PERSONAL_AREA, "No"); }
  // A reply to area 1 as the composer hands it over, its fields and text in `coding`.
  void addCoded(const std::string& to, const std::string& subject, const std::string& text,
                int replyTo = 0, TextCoding coding = TextCoding::Cp437) {
    std::string file = home.put("work/1." + std::to_string(++files_), text);
    areas().addReply(PendingLetter{1, "JOHN DOE", to, subject, replyTo, 0, false, {}, file, coding},
                     static_cast<long>(text.size()));
  }
  std::vector<std::string> unpackRep() { return unpack(repPath()); }
  // Cuts a field out of the header that starts at `offset`. The tests use 21 for To and 71 for
  // Subject, both 25 characters wide.
  static std::string field(const std::string& msg, long offset, size_t at, size_t length) {
    return msg.substr(static_cast<size_t>(offset) + at, length);
  }
};

// The first reply has its header at 0x80 and one text block at 0x100, so the second header is at
// 0x180. The sections must carry these two offsets, as nothing else ties them to the replies.
TEST_F(QwkLongReplies, HeadersDatSectionsAtTheReplyOffsets) {
  openPacket(packet(true, false, false));
  EXPECT_EQ(areas().info(1).maxSubjectLength(), 71);
  addCoded(kLongTo, kSubject60, "First.\n", 7);
  addCoded("ALL", "Short", std::string(200, 'x') + "\n", 8);
  ASSERT_TRUE(areas().makeReplyPacket().ok());
  ASSERT_EQ(unpackRep(), (std::vector<std::string>{"HEADERS.DAT", "MYBBS.msg"}));
  const std::string msg = unpacked("MYBBS.msg");
  // Block 0, header and one block for "First.", header and two blocks for the 201 characters of
  // the second text.
  ASSERT_EQ(msg.size(), 128u * (1 + 2 + 3));
  // The header block keeps the 25-character fields of the classic format.
  EXPECT_EQ(field(msg, 0x80, 21, 25), kLongTo.substr(0, 25));
  EXPECT_EQ(field(msg, 0x80, 71, 25), kSubject60.substr(0, 25));
  // No @REPLY: the packet gave its ids in headers.dat only.
  EXPECT_EQ(field(msg, 0x100, 0, 7), "First.\xe3");

  QwkHeadersDat h;
  const std::string headers = unpacked("HEADERS.DAT");
  h.parse(headers);
  const QwkHeadersDat::Fields* a = h.find(0x80);
  const QwkHeadersDat::Fields* b = h.find(0x180);
  ASSERT_NE(a, nullptr) << headers;
  ASSERT_NE(b, nullptr) << headers;
  EXPECT_EQ(a->to, kLongTo);
  EXPECT_EQ(a->subject, kSubject60);
  EXPECT_EQ(a->from, "JOHN DOE");
  // replyTo is only a letter number, 7. The driver looks up that letter's Message-ID and writes it
  // as the thread reference.
  EXPECT_EQ(a->inReplyTo, "<7.abc@bbs>");
  EXPECT_EQ(b->inReplyTo, "<8.def@bbs>");
  EXPECT_EQ(a->utf8, std::optional<bool>(false));
  EXPECT_EQ(b->utf8, std::optional<bool>(false));
  close();

  // The next opening shows the long fields.
  openPacket(packet(true, false, false));
  // The header block has just 25 characters of each field, so the full ones can come only from
  // HEADERS.DAT.
  LetterSet& r = replies();
  ASSERT_EQ(r.count(), 2);
  EXPECT_EQ(r.to(), kLongTo);
  EXPECT_EQ(r.subject(), kSubject60);
  EXPECT_EQ(r.body(), "First.");
  close();
}

// A packet with QWKE lines and no headers.dat gets the long fields both ways, as lines at the top
// of the text and in a HEADERS.DAT.
TEST_F(QwkLongReplies, QwkeLinesAndReplyKludgeWhereThePacketUsedThem) {
  openPacket(packet(false, true, false));
  EXPECT_EQ(areas().info(1).maxNameLength(), 71) << "QWKE lines: long fields";
  addCoded(kLongTo, kSubject60, "Text.\n", 7);
  addCoded("ALL", "Short", "Other.\n");
  ASSERT_TRUE(areas().makeReplyPacket().ok());
  ASSERT_EQ(unpackRep(), (std::vector<std::string>{"HEADERS.DAT", "MYBBS.msg"}));
  const std::string msg = unpacked("MYBBS.msg");
  // The order is fixed: the field lines first, then @REPLY, then the text, each line ended with
  // 0xE3. The sender's name fits its field, so there is no From line.
  const std::string top =
      "To: " + kLongTo + "\xe3Subject: " + kSubject60 + "\xe3@REPLY: <7.abc@bbs>\xe3Text.\xe3";
  EXPECT_EQ(msg.substr(0x100, top.size()), top);
  // Fields that fit get no QWKE line.
  long second = 0x80 + 128 * (1 + static_cast<long>((top.size() + 127) / 128));
  EXPECT_EQ(msg.substr(static_cast<size_t>(second) + 128, 7), "Other.\xe3");
  close();

  // Read back, the lines are the fields again, not text.
  openPacket(packet(false, true, false));
  LetterSet& r = replies();
  EXPECT_EQ(r.to(), kLongTo);
  EXPECT_EQ(r.subject(), kSubject60);
  EXPECT_EQ(r.body(), "Text.");
  close();
}

// A reply goes out in UTF-8 only if the BBS writes UTF-8 and the reply has characters code page
// 437 lacks. One Utf8 key covers both fields and text, so a check mark in the subject alone
// switches the text over, too. UTF-8 texts keep their line feeds, while the others end lines with
// 0xE3, a byte that also occurs inside UTF-8 characters.
TEST_F(QwkLongReplies, Utf8WhereTheBbsWritesIt) {
  const std::string check = " \xe2\x9c\x93";
  const struct {
    const char* what;
    bool utf8Bbs;
    std::string subject, text;
    bool utf8Out;
    std::string subjectOut;
    std::string written;  // the text blocks' start
  } cases[] = {
      {"UTF-8 BBS, characters outside code page 437", true, kSubject60 + check, kGruesse + "\n",
       true, kSubject60 + check, kGruesse + "\n"},
      {"UTF-8 BBS, only the subject needs UTF-8", true, kSubject60 + check, "plain\n", true,
       kSubject60 + check, "plain\n"},
      {"UTF-8 BBS, code page 437 is enough", true, kSubject60,
       "Gr\xc3\xbc\xc3\x9f"
       "e\n",
       false, kSubject60,
       "Gr\x81\xe1"
       "e\xe3"},
      {"code page 437 BBS", false, kSubject60 + check, kGruesse + "\n", false, kSubject60 + " ?",
       "Gr\x81\xe1"
       "e ? ?\xe3"},
  };
  for (const auto& c : cases) {
    home.core().close();
    // A reply packet left from the case before would be read in on opening, and its reply would
    // take the place at 0x80.
    platform::removeFile(repPath());
    openPacket(packet(true, false, c.utf8Bbs));
    // The composer's text is UTF-8 in all the cases; the choice of the written set is left to the
    // driver.
    addCoded(kLongTo, c.subject, c.text, 0, TextCoding::Utf8);
    ASSERT_TRUE(areas().makeReplyPacket().ok()) << c.what;
    unpackRep();
    const std::string msg = unpacked("MYBBS.msg");
    EXPECT_EQ(msg.substr(0x100, c.written.size()), c.written) << c.what;
    QwkHeadersDat h;
    h.parse(unpacked("HEADERS.DAT"));
    ASSERT_NE(h.find(0x80), nullptr) << c.what;
    EXPECT_EQ(h.find(0x80)->utf8, std::optional<bool>(c.utf8Out)) << c.what;
    EXPECT_EQ(h.find(0x80)->subject, c.subjectOut) << c.what;
    // The header block is code page 437 either way.
    EXPECT_EQ(field(msg, 0x80, 71, 25), kSubject60.substr(0, 25)) << c.what;

    // Read back as it was written.
    close();
    openPacket(packet(true, false, c.utf8Bbs));
    LetterSet& r = replies();
    EXPECT_EQ(r.currentInfo().utf8(), c.utf8Out) << c.what;
    // The body has no closing line end, so one is added for the comparison. For code page 437 the
    // final 0xE3 of the written bytes is turned into a line feed first; the letters stay in that
    // set.
    EXPECT_EQ(r.body() + "\n",
              c.utf8Out ? c.text : std::string(c.written).replace(c.written.size() - 1, 1, "\n"))
        << c.what;
    close();
  }
}

// The byte 0xE3 is the letter pi in code page 437 and also the line end of QWK. Written as it is,
// it would break the line after the "2", so the driver spells it "pi".
TEST_F(QwkLongReplies, PiIsNoLineEnd) {
  openPacket(packet(false, false, false));
  addCoded("ALL", "Circles", "2\xe3r is the length.\n");
  LetterSet& r = replies();
  // The reply area shows the replacement before anything is saved, so the user sees what will be
  // sent.
  EXPECT_EQ(r.body(), "2pir is the length.") << "shown as it is written";
  ASSERT_TRUE(areas().makeReplyPacket().ok());
  ASSERT_EQ(unpackRep(), std::vector<std::string>{"MYBBS.msg"})
      << "a classic packet: no HEADERS.DAT";
  EXPECT_EQ(unpacked("MYBBS.msg").substr(0x100, 21), "2pir is the length.\xe3 ");
  close();

  // Nor in a QWKE line.
  platform::removeFile(repPath());
  openPacket(packet(false, true, false));
  // Longer than 25 characters, so it needs a QWKE line, where a raw 0xE3 would cut the subject off
  // after "2".
  const std::string subject = "The circle: 2\xe3r, the length of its line, and more";
  addCoded("ALL", subject, "Text.\n");
  ASSERT_TRUE(areas().makeReplyPacket().ok());
  unpackRep();
  const std::string qwke =
      "Subject: The circle: 2pir, the length of its line, and more\xe3Text.\xe3";
  EXPECT_EQ(unpacked("MYBBS.msg").substr(0x100, qwke.size()), qwke);
  close();
}

// Three replies of two blocks each have their headers at 0x80, 0x180 and 0x280. After the first is
// killed the others move up by 0x100, and the sections must be made anew from the replies; a
// HEADERS.DAT carried over from the old packet would give them the wrong names.
TEST_F(QwkLongReplies, ReopenedPacketSavedAgainCarriesOnlyWhatItWrites) {
  openPacket(packet(true, false, false));
  addCoded("Alpha Reader With A Long Name", "First subject, long enough to need headers", "One.\n");
  addCoded("Beta Reader With A Long Name", "Second subject, long enough to need headers", "Two.\n");
  addCoded("Gamma Reader With A Long Name", "Third subject, long enough to need headers",
           "Three.\n");
  ASSERT_TRUE(areas().makeReplyPacket().ok());
  close();

  openPacket(packet(true, false, false));
  areas().killReply(1);
  ASSERT_TRUE(areas().makeReplyPacket().ok());
  ASSERT_EQ(unpackRep(), (std::vector<std::string>{"HEADERS.DAT", "MYBBS.msg"}));
  QwkHeadersDat h;
  h.parse(unpacked("HEADERS.DAT"));
  ASSERT_NE(h.find(0x80), nullptr);
  ASSERT_NE(h.find(0x180), nullptr);
  EXPECT_EQ(h.find(0x80)->to, "Beta Reader With A Long Name");
  EXPECT_EQ(h.find(0x180)->to, "Gamma Reader With A Long Name");
  // The new file is 640 bytes long, which is 0x280, so a section with this offset would point past
  // its end.
  EXPECT_EQ(h.find(0x280), nullptr) << "no section of the killed reply is left";
  const std::string msg = unpacked("MYBBS.msg");
  EXPECT_EQ(msg.size(), 128u * 5);
  EXPECT_EQ(field(msg, 0x80, 21, 25), "Beta Reader With A Long N");
  EXPECT_EQ(field(msg, 0x180, 21, 25), "Gamma Reader With A Long ");
  close();

  openPacket(packet(true, false, false));
  LetterSet& r = replies();
  ASSERT_EQ(r.count(), 2);
  EXPECT_EQ(r.subject(), "Second subject, long enough to need headers");
  r.select(1);
  EXPECT_EQ(r.subject(), "Third subject, long enough to need headers");
  EXPECT_EQ(r.body(), "Three.");
  close();
}

// Saves once with the packet present and once without it. The second save has to know from the
// stored files alone that long fields and UTF-8 are allowed.
TEST_F(QwkLongReplies, ReopenedFromTheReplyManagerKeepsWhatTheBbsTakes) {
  openPacket(packet(true, false, true));
  addCoded(kLongTo, kSubject60, "First.\n", 7);
  ASSERT_TRUE(areas().makeReplyPacket().ok());
  close();
  std::remove(joinPath(home.packetDir(), "MYBBS.QWK").c_str());

  // Without the packet: long fields, UTF-8, and the long fields read back.
  ASSERT_TRUE(home.core().openReply("MYBBS.inf").ok());
  EXPECT_EQ(areas().info(1).maxSubjectLength(), 71);
  EXPECT_EQ(areas().replyCoding(1), TextCoding::Utf8);
  LetterSet& r = replies();
  ASSERT_EQ(r.count(), 1);
  EXPECT_EQ(r.to(), kLongTo);
  EXPECT_EQ(r.subject(), kSubject60);
  home.core().setLetters(nullptr);
  // The dash and the check mark force UTF-8 for this reply.
  addCoded("ALL", "A second subject that is longer than the header", kGruesse + "\n", 0,
           TextCoding::Utf8);
  ASSERT_TRUE(areas().makeReplyPacket().ok());
  unpackRep();
  QwkHeadersDat h;
  h.parse(unpacked("HEADERS.DAT"));
  ASSERT_NE(h.find(0x80), nullptr);
  ASSERT_NE(h.find(0x180), nullptr);
  // Letter 7 is no longer there to look up, so the id has to be taken from the stored reply and
  // written again.
  EXPECT_EQ(h.find(0x80)->inReplyTo, "<7.abc@bbs>") << "the first reply keeps its thread";
  EXPECT_EQ(h.find(0x180)->subject, "A second subject that is longer than the header");
  EXPECT_EQ(h.find(0x180)->utf8, std::optional<bool>(true));
  close();
}

// A BBS that writes its letters in UTF-8 without a word (ViSiON-3): found
// so, it gets UTF-8 replies as one whose headers.dat says so.
TEST_F(QwkLongReplies, Utf8LettersWithoutAWordGetUtf8Replies) {
  // These packets have no headers.dat, so the bytes of the letters are the only clue. ASCII reads
  // the same in both sets and proves nothing, so code page 437 stays the choice.
  const struct {
    const char* what;
    std::string letter;
    TextCoding coding;
  } cases[] = {
      {"a UTF-8 letter",
       "Gr\xc3\xbc\xc3\x9f"
       "e aus M\xc3\xbcnchen.\xe3",
       TextCoding::Utf8},
      {"a code page 437 letter",
       "Gr\x81\xe1"
       "e.\xe3",
       TextCoding::Cp437},
      {"ASCII only", "Hello.\xe3", TextCoding::Cp437},
  };
  for (const auto& c : cases) {
    home.core().close();
    platform::removeFile(repPath());
    QwkPacket p;
    p.conference(1, "General");
    QwkPacket::Letter& l = p.letter(1, "FRANK", "ALL", "Hello", c.letter);
    l.rawText = true;
    openPacket(p);
    EXPECT_EQ(areas().replyCoding(1), c.coding) << c.what;
    // The composer hands the reply over in that set.
    const bool utf8 = c.coding == TextCoding::Utf8;
    const std::string text = utf8 ? kGruesse + "\n"
                                  : std::string(
                                        "Gr\x81\xe1"
                                        "e ? ?\n");
    addCoded("FRANK", "Hello", text, 0, c.coding);
    ASSERT_TRUE(areas().makeReplyPacket().ok()) << c.what;
    // Nothing in the packet calls for long fields, so none are written, not even to flag the
    // UTF-8.
    ASSERT_EQ(unpackRep(), std::vector<std::string>{"MYBBS.msg"}) << c.what;
    const std::string msg = unpacked("MYBBS.msg");
    // The two sets also differ in the line end: a line feed in UTF-8, 0xE3 in code page 437.
    const std::string written = utf8 ? kGruesse + "\n"
                                     : std::string(
                                           "Gr\x81\xe1"
                                           "e ? ?\xe3");
    EXPECT_EQ(msg.substr(0x100, written.size()), written) << c.what;
    close();

    // Read back in the set it was written in.
    openPacket(p);
    LetterSet& r = replies();
    ASSERT_EQ(r.count(), 1) << c.what;
    // With no key to go by, the set is recognised from the reply's own bytes.
    EXPECT_EQ(r.currentInfo().utf8(), c.coding == TextCoding::Utf8) << c.what;
    if (c.coding == TextCoding::Utf8) {
      EXPECT_EQ(r.body(), kGruesse) << c.what;
    }
    close();
  }
}

// What the packet allowed survives a reopen from the reply manager, whose
// stand-in packet has no letters, and a second save: the QWKE lines, the
// long limits, UTF-8 found in the letters, and the key the packet's
// headers.dat names the sender with.
TEST_F(QwkLongReplies, ReopenedPacketKeepsWhatThePacketAllowed) {
  const std::string longSubject = "A second subject that is longer than the header";
  // Each case stands for another mix of traits. Where the packet had no headers.dat to show its
  // sender key, both Sender and From are expected.
  const struct {
    const char* what;
    QwkPacket packet;
    bool qwke;  // the second reply opens with a QWKE Subject: line
    bool headersDat;
    const char* senderKey;  // the key of the sender in HEADERS.DAT ("" for none)
    bool bothKeys;          // Sender and From (the packet had no headers.dat to tell)
    TextCoding coding;
  } cases[] = {
      {"QWKE lines, no headers.dat", packet(false, true, false), true, true, "Sender: JOHN DOE",
       true, TextCoding::Cp437},
      {"Sender in headers.dat", packet(true, false, false), false, true, "Sender: JOHN DOE", false,
       TextCoding::Cp437},
      {"Sender and QWKE lines, UTF-8", packet(true, true, true), true, true, "Sender: JOHN DOE",
       false, TextCoding::Utf8},
      {"From in headers.dat",
       [] {
         QwkPacket p = packet(false, false, false);
         // These lines name the sender with From only, so the replies have to do the same, even
         // after the packet is gone.
         p.letters[0].headerLines = {"From: Alice", "Subject: Hello"};
         return p;
       }(),
       false, true, "From: JOHN DOE", false, TextCoding::Cp437},
      {"unflagged UTF-8 letters",
       [] {
         QwkPacket p = packet(false, false, false);
         p.letters[0].text =
             "Gr\xc3\xbc\xc3\x9f"
             "e.\n";
         return p;
       }(),
       false, false, "", false, TextCoding::Utf8},
  };
  for (const auto& c : cases) {
    home.core().close();
    platform::removeFile(repPath());
    // The info file keeps the traits of the packet opened before, so it is removed along with the
    // reply packet between cases.
    platform::removeFile(joinPath(home.options().inf, "MYBBS.inf"));
    openPacket(c.packet);
    // Noted while the real packet is open, to be compared with what the reopened one allows.
    const int limit = areas().info(1).maxSubjectLength();
    addCoded("ALL", "First", "One.\n");
    ASSERT_TRUE(areas().makeReplyPacket().ok()) << c.what;
    close();
    std::remove(joinPath(home.packetDir(), "MYBBS.QWK").c_str());

    ASSERT_TRUE(home.core().openReply("MYBBS.inf").ok()) << c.what;
    EXPECT_EQ(areas().info(1).maxSubjectLength(), limit) << c.what;
    EXPECT_EQ(areas().replyCoding(1), c.coding) << c.what;
    // Cut to the limit as the composer would do, so that a case without long fields gets a subject
    // that fits its header.
    addCoded("ALL", longSubject.substr(0, static_cast<size_t>(limit)), kGruesse + "\n", 0,
             c.coding);
    ASSERT_TRUE(areas().makeReplyPacket().ok()) << c.what;
    unpackRep();
    const std::string msg = unpacked("MYBBS.msg");
    const std::string qwke = "Subject: " + longSubject;
    // The first reply takes 0x80 and 0x100, the second has its header at 0x180 and its text at
    // 0x200. Comparing the match with c.qwke also catches a line written where the packet used
    // none.
    EXPECT_EQ(msg.substr(0x200, qwke.size()) == qwke, c.qwke) << c.what << ": " << msg;
    if (c.coding == TextCoding::Utf8) {
      const std::string text = (c.qwke ? qwke + "\n" : std::string()) + kGruesse + "\n";
      EXPECT_EQ(msg.substr(0x200, text.size()), text) << c.what;
    }
    if (c.headersDat) {
      const std::string headers = unpacked("HEADERS.DAT");
      EXPECT_NE(headers.find(std::string("[180]\r\n")), std::string::npos) << c.what;
      EXPECT_NE(headers.find(c.senderKey), std::string::npos) << c.what << ": " << headers;
      // "From:" is not part of "Sender:", so the two searches do not disturb each other.
      const bool both = headers.find("Sender:") != std::string::npos &&
                        headers.find("From:") != std::string::npos;
      EXPECT_EQ(both, c.bothKeys) << c.what << ": " << headers;
    }
    close();
  }
}

}  // namespace
