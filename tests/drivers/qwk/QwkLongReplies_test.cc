// Replies to packets of current BBS programs: the long fields in HEADERS.DAT
// (one section per reply at its header's offset), QWKE lines where the
// packet used them, "@REPLY:" for threading, UTF-8 where the BBS writes it,
// the letter pi in code page 437, and a reopened reply packet saved again.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/Config.h"
#include "core/AreaSet.h"
#include "core/FileUtil.h"
#include "core/LetterInfo.h"
#include "core/LetterSet.h"
#include "core/MailCore.h"
#include "drivers/DriverSet.h"
#include "drivers/ReplyDriver.h"
#include "drivers/qwk/QwkHeadersDat.h"
#include "platform/Files.h"
#include "tests/support/Archiver.h"
#include "tests/support/CoreHome.h"
#include "tests/support/FileChecks.h"
#include "tests/support/QwkPacket.h"
#include "tests/support/TempDir.h"

namespace {

using orvtest::ArchiveKind;
using orvtest::Archiver;
using orvtest::QwkPacket;
using orvtest::QwkPacketBuilder;

// 36 characters: too long for the 25 of the header block, short enough for the 71 of the long
// fields.
const std::string kLongTo = "Bartholomew Featherstonehaugh-Smythe";
const std::string kSubject60 = "Re: A subject line of sixty characters, far more than 25 ok";
// Code page 437 has the u umlaut and the sharp s, but neither the dash nor the check mark. Text
// with these two needs UTF-8 or loses them to '?'.
const std::string kGruesse = "Gr\xc3\xbc\xc3\x9f" "e \xe2\x80\x94 \xe2\x9c\x93";  // Grüße — ✓

// Areas after opening: 0 replies, 1 General (conference 1).
QwkPacket packet(bool headersDat, bool qwke, bool utf8) {
  QwkPacket p;
  p.conference(1, "General");
  // The header block gets only the first 25 characters; the whole name is found in the Sender or
  // From line alone.
  QwkPacket::Letter& a = p.letter(1, kLongTo.substr(0, 25), "ALL", "Hello", "");
  // Replies name the letter they answer by this number, and the driver looks up its message id: 7
  // leads to <7.abc@bbs>.
  a.number = 7;
  a.rawText = true;
  // QWKE-style software gives the id as a kludge line, too.
  a.text = (qwke ? "From: " + kLongTo + "\n@MSGID: <7.abc@bbs>\n" : std::string()) + "Hello all.\n";
  if (headersDat) {
    // Only this letter follows the utf8 argument; letter 8 says false every time. So a single
    // UTF-8 section must be enough to let replies go out in UTF-8.
    a.headerLines = {std::string("Utf8: ") + (utf8 ? "true" : "false"), "Sender: " + kLongTo,
                     "Message-ID: <7.abc@bbs>"};
  }
  QwkPacket::Letter& b = p.letter(1, "CAROL", "ALL", "News", "News.\n");
  b.number = 8;
  if (headersDat) b.headerLines = {"Utf8: false", "Message-ID: <8.def@bbs>"};
  return p;
}

// A test opens a built packet, adds replies, saves them with makeReplyPacket and looks at the
// files through unpackRep and unpacked. Opening the packet once more reads the saved replies back,
// since MYBBS.rep stays in the reply directory between openings.
class QwkLongReplies : public ::testing::Test {
 protected:
  // A personal area would take index 1 and move General to 2, but the tests and addReply count on
  // General being area 1.
  QwkLongReplies() { home.config().set(SLOT_PERSONAL_AREA, "No"); }
  // A failed ASSERT leaves only this function, not the test that called it.
  void openPacket(const QwkPacket& p) {
    orvtest::ToolResult r = Archiver::writePacket(QwkPacketBuilder(p).files(), ArchiveKind::Zip,
                                                  joinPath(home.packetDir(), "MYBBS.QWK"));
    ASSERT_TRUE(r.ok()) << r.message;
    ASSERT_EQ(home.core().openPacket("MYBBS.QWK"), OPEN_OK);
  }
  // Gives up the open letters before the packet; a reference from replies() must not be used after
  // this.
  void close() {
    home.core().setLetters(nullptr);
    home.core().close();
  }
  AreaSet& areas() { return *home.core().areas(); }
  // Leaves the reply area selected. The reference holds until the next replies() or close().
  LetterSet& replies() {
    home.core().setLetters(nullptr);
    areas().select(0);
    areas().openLetters();
    return *home.core().letters();
  }
  // A reply as the composer hands it over, its fields and text in `coding`.
  void addReply(const std::string& to, const std::string& subject, const std::string& text,
                int replyTo = 0, TextCoding coding = TextCoding::Cp437) {
    // The counter gives each reply a text file of its own (1.1, 1.2, ...), so a second reply can't
    // overwrite the text of one not yet packed.
    std::string file = home.put("work/1." + std::to_string(++files_), text);
    int remembered = areas().current();
    // The reply is added with General selected; the caller's selection comes back afterwards, and
    // the reply area is refreshed to take in the new letter.
    areas().select(1);
    LetterInfo header(home.core(), 0, "JOHN DOE", to.c_str(), subject.c_str(), "", 0, replyTo, 1,
                      0, false, nullptr, home.core().drivers()->replyDriver());
    // The coding has to be set before the driver gets the header, which is why the header is built
    // here.
    header.setCoding(coding);
    // The length counts bytes, not characters, which matters for UTF-8 texts.
    home.core().drivers()->replyDriver()->addReply(header, file, static_cast<long>(text.size()));
    areas().select(remembered);
    areas().refreshReplyArea();
  }
  // The files of MYBBS.rep, unpacked.
  std::vector<std::string> unpackRep() {
    // A fresh directory each time, so no file of an earlier unpacking can show up in the list.
    unpacked_ = std::make_unique<TempDir>();
    orvtest::ToolResult r =
        Archiver::extract(joinPath(home.replyDir(), "MYBBS.rep"), unpacked_->path());
    EXPECT_TRUE(r.ok()) << r.message;
    return orvtest::sortedNames(unpacked_->path());
  }
  std::string unpacked(const std::string& name) const { return unpacked_->read(name); }
  // The header block of reply k (from 0) of msg, whose replies take blocks[k] blocks each.
  static std::string field(const std::string& msg, long offset, size_t at, size_t length) {
    // offset is where the reply's header block starts in the file, at the place within that block.
    return msg.substr(static_cast<size_t>(offset) + at, length);
  }

  CoreHome home;
  int files_ = 0;
  std::unique_ptr<TempDir> unpacked_;
};

TEST_F(QwkLongReplies, HeadersDatSectionsAtTheReplyOffsets) {
  openPacket(packet(true, false, false));
  EXPECT_EQ(areas().info(1).maxSubjectLength(), 71);
  addReply(kLongTo, kSubject60, "First.\n", 7);
  // 201 bytes of text take 2 blocks, so this reply is 3 blocks long with its header; the first one
  // is 2.
  addReply("ALL", "Short", std::string(200, 'x') + "\n", 8);
  ASSERT_TRUE(areas().makeReplyPacket());
  ASSERT_EQ(unpackRep(), (std::vector<std::string>{"HEADERS.DAT", "MYBBS.msg"}));
  const std::string msg = unpacked("MYBBS.msg");
  // One block opens the file, so the first header is at 0x80 and the second at 0x80 + 2 * 128 =
  // 0x180.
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
  EXPECT_EQ(a->inReplyTo, "<7.abc@bbs>");
  EXPECT_EQ(b->inReplyTo, "<8.def@bbs>");
  EXPECT_EQ(a->utf8, std::optional<bool>(false));
  EXPECT_EQ(b->utf8, std::optional<bool>(false));
  close();

  // The next opening shows the long fields.
  openPacket(packet(true, false, false));
  LetterSet& r = replies();
  ASSERT_EQ(r.count(), 2);
  EXPECT_EQ(r.to(), kLongTo);
  EXPECT_EQ(r.subject(), kSubject60);
  EXPECT_EQ(r.body(), "First.");
  close();
}

TEST_F(QwkLongReplies, QwkeLinesAndReplyKludgeWhereThePacketUsedThem) {
  openPacket(packet(false, true, false));
  // The long limit holds here without any headers.dat in the packet.
  EXPECT_EQ(areas().info(1).maxNameLength(), 71) << "QWKE lines: long fields";
  addReply(kLongTo, kSubject60, "Text.\n", 7);
  addReply("ALL", "Short", "Other.\n");
  ASSERT_TRUE(areas().makeReplyPacket());
  // HEADERS.DAT is written for a packet that only used QWKE lines, too.
  ASSERT_EQ(unpackRep(), (std::vector<std::string>{"HEADERS.DAT", "MYBBS.msg"}));
  const std::string msg = unpacked("MYBBS.msg");
  const std::string top = "To: " + kLongTo + "\xe3Subject: " + kSubject60 +
                          "\xe3@REPLY: <7.abc@bbs>\xe3Text.\xe3";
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

TEST_F(QwkLongReplies, Utf8WhereTheBbsWritesIt) {
  const std::string check = " \xe2\x9c\x93";
  const struct {
    const char* what;
    bool utf8Bbs;
    std::string subject, text;
    // True only if the BBS writes UTF-8 and the subject or text has a character outside code page
    // 437. UTF-8 text keeps '\n' as its line end, because 0xE3 can be part of a UTF-8 character.
    bool utf8Out;
    std::string subjectOut;
    std::string written;  // the text blocks' start
  } cases[] = {
      {"UTF-8 BBS, characters outside code page 437", true, kSubject60 + check, kGruesse + "\n",
       true, kSubject60 + check, kGruesse + "\n"},
      {"UTF-8 BBS, only the subject needs UTF-8", true, kSubject60 + check, "plain\n", true,
       kSubject60 + check, "plain\n"},
      {"UTF-8 BBS, code page 437 is enough", true, kSubject60, "Gr\xc3\xbc\xc3\x9f" "e\n", false,
       kSubject60, "Gr\x81\xe1" "e\xe3"},
      {"code page 437 BBS", false, kSubject60 + check, kGruesse + "\n", false, kSubject60 + " ?",
       "Gr\x81\xe1" "e ? ?\xe3"},
  };
  for (const auto& c : cases) {
    home.core().close();
    // Otherwise the next opening would load the reply of the case before, and offset 0x80 would
    // show that one.
    platform::removeFile(joinPath(home.replyDir(), "MYBBS.rep"));
    openPacket(packet(true, false, c.utf8Bbs));
    // The reply is handed over in UTF-8 in every case; what goes into the packet is decided on
    // saving.
    addReply(kLongTo, c.subject, c.text, 0, TextCoding::Utf8);
    ASSERT_TRUE(areas().makeReplyPacket()) << c.what;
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
    // body() comes without the last line end, so one is added. For code page 437 the closing 0xE3
    // of written is turned into the '\n' it stands for.
    EXPECT_EQ(r.body() + "\n", c.utf8Out ? c.text : std::string(c.written).replace(c.written.size() - 1, 1, "\n"))
        << c.what;
    close();
  }
}

TEST_F(QwkLongReplies, PiIsNoLineEnd) {
  openPacket(packet(false, false, false));
  // 0xE3 is pi in code page 437 and also the QWK line end. Left as it is, it would break the line
  // after the "2", so it is spelled out.
  addReply("ALL", "Circles", "2\xe3r is the length.\n");
  LetterSet& r = replies();
  EXPECT_EQ(r.body(), "2pir is the length.") << "shown as it is written";
  ASSERT_TRUE(areas().makeReplyPacket());
  ASSERT_EQ(unpackRep(), std::vector<std::string>{"MYBBS.msg"}) << "a classic packet: no HEADERS.DAT";
  // 19 characters and the line end, then the first of the blanks that fill the block.
  EXPECT_EQ(unpacked("MYBBS.msg").substr(0x100, 21), "2pir is the length.\xe3 ");
  close();
}

TEST_F(QwkLongReplies, ReopenedPacketSavedAgainCarriesOnlyWhatItWrites) {
  openPacket(packet(true, false, false));
  addReply("Alpha Reader With A Long Name", "First subject, long enough to need headers", "One.\n");
  addReply("Beta Reader With A Long Name", "Second subject, long enough to need headers", "Two.\n");
  addReply("Gamma Reader With A Long Name", "Third subject, long enough to need headers", "Three.\n");
  ASSERT_TRUE(areas().makeReplyPacket());
  close();

  openPacket(packet(true, false, false));
  // killReply counts from 1, so this removes Alpha's reply; select() below counts from 0.
  areas().killReply(1);
  ASSERT_TRUE(areas().makeReplyPacket());
  ASSERT_EQ(unpackRep(), (std::vector<std::string>{"HEADERS.DAT", "MYBBS.msg"}));
  QwkHeadersDat h;
  h.parse(unpacked("HEADERS.DAT"));
  ASSERT_NE(h.find(0x80), nullptr);
  // Each reply takes 2 blocks, so the others move up by 0x100: Beta from 0x180 to 0x80, Gamma from
  // 0x280 to 0x180. Their sections must move with them.
  ASSERT_NE(h.find(0x180), nullptr);
  EXPECT_EQ(h.find(0x80)->to, "Beta Reader With A Long Name");
  EXPECT_EQ(h.find(0x180)->to, "Gamma Reader With A Long Name");
  EXPECT_EQ(h.find(0x280), nullptr) << "no section of the killed reply is left";
  const std::string msg = unpacked("MYBBS.msg");
  // The opening block and two replies of 2 blocks: 1 + 2 + 2.
  EXPECT_EQ(msg.size(), 128u * 5);
  EXPECT_EQ(field(msg, 0x80, 21, 25), "Beta Reader With A Long N");
  EXPECT_EQ(field(msg, 0x180, 21, 25), "Gamma Reader With A Long ");
  close();

  // Opened once more to show that the moved sections still belong to the right headers and texts.
  openPacket(packet(true, false, false));
  LetterSet& r = replies();
  ASSERT_EQ(r.count(), 2);
  EXPECT_EQ(r.subject(), "Second subject, long enough to need headers");
  r.select(1);
  EXPECT_EQ(r.subject(), "Third subject, long enough to need headers");
  EXPECT_EQ(r.body(), "Three.");
  close();
}

}  // namespace
