// Orvandel - tests/e2e/Compose_test.cc
// Writing letters in a real terminal with a scripted editor: a reply in a
// QWK packet and the reply packet it ends up in, replies of an earlier run
// edited, moved and deleted, new letters, replies in other areas and
// forwards, an editor that changes nothing, and letters saved to files.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "core/Version.h"
#include "mail/MailCore.h"
#include "platform/Files.h"
#include "tests/support/Archiver.h"
#include "tests/support/FileChecks.h"
#include "tests/support/QwkPacket.h"
#include "tests/support/QwkReplyPacket.h"
#include "tests/support/Tmux.h"

using namespace orv;

namespace {

using orvtest::ArchiveKind;
using orvtest::Archiver;
using orvtest::QwkPacket;
using orvtest::QwkPacketBuilder;

// Plays a user at an 80 by 24 terminal: keys go to the reader through tmux, a small shell script
// stands in for the editor, and the results are read from the screen and from the files left in a
// temporary home. The fixture's tests run start() first, which lays out packet, taglines and
// settings before the reader is launched, and then walk from window to window. Each key is sent
// once the window it belongs to has been seen, because the reader draws at its own pace. Reply
// packets are unpacked after the save questions are answered and cut into 128-byte blocks for
// checking. The Demo test at the end brings its own home and terminal.
class ComposeE2e : public testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp() also keeps the test body from running. The archive tools are needed at
    // both ends, to pack MYBBS.QWK and to unpack the replies.
    if (!Archiver::available(ArchiveKind::Zip)) GTEST_SKIP() << "zip and unzip are not installed";
  }

  // The packet MYBBS.QWK: conference 1 "General" with a letter to the user
  // and one to all, conference 2 "Chat" with one letter.
  void writePacket() {
    QwkPacket p;
    p.bbsId = "MYBBS";
    p.conference(1, "General").conference(2, "Chat");
    // The subject has 30 characters, but a QWK header holds 25, so the reader shows "A subject of
    // thirty chara". A reply puts "Re: " in front and cuts again: 4 + 21 characters give "Re: A
    // subject of thirty c". The "--- Tosser" line is there to see what quoting, forwarding and
    // saving make of a foreign tear line.
    p.letter(1, "ALICE SMITH", "JOHN DOE", "A subject of thirty characters",
             "Hello John,\nhow are you?\n--- Tosser\n")
        .number = 7;
    // The "... " line is the tagline that the Ctrl-T test takes out of this letter. The numbers 7
    // and 8 fix the order of the two letters in General, since the tests sort by number.
    p.letter(1, "SYSOP", "ALL", "Rules", "Be nice.\n... Sysop's saying\n").number = 8;
    p.letter(2, "BOB", "ALL", "Chat topic", "Anyone here?\n").number = 9;
    // The placeholder file brings the directory into being before the archive is written into it.
    home.writeFile("orvnd/down/.keep", "");
    orvtest::ToolResult r = Archiver::writePacket(QwkPacketBuilder(p).files(), ArchiveKind::Zip,
                                                  home.file("orvnd/down/MYBBS.QWK"));
    ASSERT_TRUE(r.ok()) << r.message;
  }

  // The editor: a script with this body; the letter file is "$1".
  std::string editorScript(const std::string& body) {
    const std::string path = home.file("editor.sh");
    // EXPECT and not ASSERT: the ASSERT macros return without a value, so they compile in void
    // functions alone, and this one returns the path.
    EXPECT_TRUE(orvtest::writeScript(path, body + "\n"));
    return path;
  }

  // Starts the reader with the editor appending a line, two taglines and
  // the rc text extra.
  void start(const std::string& editorBody = "printf 'Editor line.\\n' >> \"$1\"",
             const std::string& extra = "") {
    writePacket();
    home.writeFile("orvnd/taglines", "Tagline number one\nTagline number two\n");
    // Sorting by number puts letter 7 first, so Enter in the letter list opens it and Right leads
    // to letter 8. Without the personal area, Enter in the area list lands in General, as
    // openGeneral() expects.
    home.writeRc("editor: " + editorScript(editorBody) +
                 "\nSortLettersBy: Number\nPersonalArea: No\n" + extra);
    // Alt-D runs a shell that notes it ran and ends at once.
    const std::string shell = home.file("shell.sh");
    ASSERT_TRUE(orvtest::writeScript(shell, "echo ran >> \"$HOME/shell-ran\"\n"));
    ASSERT_TRUE(tmux.startReader(home, 80, 24, {{"SHELL", shell}}));
    // The error output is printed along with the screen because a reader that fails at startup may
    // have drawn nothing.
    ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
  }

  // Opens the packet and its first area with unread letters.
  void openGeneral() {
    tmux.sendKeys({"p"});
    // The packet list pads the name to eight columns, so "MYBBS" is followed by three blanks
    // before the dot.
    ASSERT_TRUE(tmux.waitFor("MYBBS   .QWK")) << tmux.screen();
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitFor("Letters in General")) << tmux.screen();
  }

  std::string line(const std::string& text) const {
    // The topmost line with the text wins. With no match the result is empty, so a find() on it
    // fails the check and does not stop the test.
    for (const std::string& l : tmux.screenLines())
      if (l.find(text) != std::string::npos) return l;
    return "";
  }

  // The MYBBS.msg of the reply packet, "" when there is none.
  std::string replyMessages() {
    TempHome unpacked;
    // Unpacks into a temporary home of its own, so nothing from an earlier call can be mistaken
    // for the current packet. An archive that is not there gives "", which callers expecting
    // replies must rule out themselves.
    if (!Archiver::extract(home.file("orvnd/up/MYBBS.rep"), unpacked.path()).ok()) return "";
    return unpacked.readFile("MYBBS.msg");
  }

  // Polls until done() holds, for up to five seconds.
  static bool waitUntil(const std::function<bool()>& done) {
    // 250 rounds of 20 ms make the five seconds. The call after the loop still counts a change
    // that came during the last sleep.
    for (int i = 0; i < 250; ++i) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
  }

  // Leaves viewer, letter list and area list, answering the lastread and
  // the reply questions with yes; back in the packet list.
  void leaveAndSave() {
    // Must be called from the viewer, after a letter of the packet has been read and a reply
    // stored, or one of the two questions would not come and the wait for it would fail. The
    // packet list at the end is the sign that saving is over and replyMessages() may look at the
    // archive.
    tmux.sendKeys({"q"});
    ASSERT_TRUE(tmux.waitFor("Letters in ")) << tmux.screen();
    tmux.sendKeys({"q"});
    ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
    tmux.sendKeys({"q"});
    ASSERT_TRUE(tmux.waitFor("Save lastread pointers?")) << tmux.screen();
    tmux.sendKeys({"y"});
    ASSERT_TRUE(tmux.waitFor("Save new replies?")) << tmux.screen();
    tmux.sendKeys({"y"});
    ASSERT_TRUE(tmux.waitFor("MYBBS   .QWK")) << tmux.screen();
  }
  // Leaves the tagline window without a tagline.
  void noTagline() {
    // The window opens after the editor has ended, so this wait covers the editor's run too.
    // Waiting until it is gone keeps the next keys from landing in it. The letter is stored all
    // the same, without a "... " line.
    ASSERT_TRUE(tmux.waitFor("Select Tagline")) << tmux.screen();
    tmux.sendKeys({"Escape"});
    ASSERT_TRUE(tmux.waitForGone("Select Tagline")) << tmux.screen();
  }
  // The text blocks of reply i (from 0) of a reply packet's messages.
  static std::string replyText(const std::string& msg, int i) {
    // Block 0 belongs to the packet itself, so the first reply starts at 128. Each reply is a
    // header block followed by text blocks, and the six characters at offset 116 give the number
    // of blocks, header included. With 3 blocks in reply 0, its text is the 256 bytes from 256 on,
    // and reply 1 starts at 128 + 3 * 128 = 512. Past the last reply the result is "", which tells
    // a caller that there is no such reply. The text keeps the padding of its last block, so
    // callers compare the beginning.
    size_t at = 128;
    for (;; --i) {
      if (at + 128 > msg.size()) return "";
      long blocks = std::atol(msg.substr(at + 116, 6).c_str());
      if (i == 0) return msg.substr(at + 128, (blocks - 1) * 128);
      at += blocks * 128;
    }
  }
  static std::string conference(const std::string& msg, int i) {
    // The same walk over the block counts as in replyText(), so the replies before i must exist.
    // In a reply, the seven characters at offset 1 hold the conference number, padded with blanks:
    // " 2     " for Chat.
    size_t at = 128;
    for (; i > 0; --i) at += std::atol(msg.substr(at + 116, 6).c_str()) * 128;
    return at + 8 <= msg.size() ? msg.substr(at + 1, 7) : "";
  }

  // The tear line names the system the test runs on, so the expected text is put together at run
  // time.
  static std::string version() { return versionText(false, platform::systemName()); }

  // Declared before tmux so that it outlives it: members are destroyed in reverse order, and the
  // reader works on the files in this directory.
  TempHome home;
  Tmux tmux;
};

TEST_F(ComposeE2e, ReplyGoesIntoTheReplyPacket) {
  start();
  openGeneral();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Subj: A subject of thirty chara")) << tmux.screen();
  tmux.sendKeys({"r"});
  ASSERT_TRUE(tmux.waitFor("Subj: Re: A subject of thirty c")) << tmux.screen();
  // The box has the two names of the letter swapped: its addressee now writes to its sender.
  EXPECT_NE(line("From: JOHN DOE").find("From: JOHN DOE"), std::string::npos) << tmux.screen();
  EXPECT_NE(line("  To: ALICE SMITH").find("To: ALICE SMITH"), std::string::npos);
  EXPECT_NE(tmux.screen().find("Stat:"), std::string::npos);
  EXPECT_NE(tmux.screen().find("Ctrl-P: Private"), std::string::npos);
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Select Tagline")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("E: Manual enter tagline"), std::string::npos) << tmux.screen();
  // The list starts on the first tagline, so one Down picks "Tagline number two", which must turn
  // up in the stored text.
  tmux.sendKeys({"Down", "Enter"});
  ASSERT_TRUE(tmux.waitForGone("Select Tagline")) << tmux.screen();
  ASSERT_TRUE(tmux.waitFor("Subj: A subject of thirty chara")) << tmux.screen();
  // The viewer is back on the original letter, which now carries the mark of having been answered.
  EXPECT_NE(line("Stat:").find("Replied"), std::string::npos) << tmux.screen();

  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Letters in General")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Save lastread pointers?")) << tmux.screen();
  tmux.sendKeys({"y"});
  ASSERT_TRUE(tmux.waitFor("The content of the reply area has changed. Save new replies?"))
      << tmux.screen();
  tmux.sendKeys({"y"});
  ASSERT_TRUE(tmux.waitForGone("Message Areas")) << tmux.screen();
  ASSERT_TRUE(tmux.waitFor("MYBBS   .QWK")) << tmux.screen();

  const std::string msg = replyMessages();
  // The file consists of whole 128-byte blocks. At least two are needed before the header at 128
  // can be cut out below.
  ASSERT_EQ(msg.size() % 128, 0u) << msg;
  ASSERT_GE(msg.size(), 256u);
  const std::string header = msg.substr(128, 128);
  EXPECT_EQ(header.substr(1, 7), " 1     ") << "conference 1";
  // The name and subject fields are 25 characters wide and filled with blanks: 11 + 14 here, 8 +
  // 17 for the sender. The subject fills its field completely.
  EXPECT_EQ(header.substr(21, 25), "ALICE SMITH" + std::string(14, ' '));
  EXPECT_EQ(header.substr(46, 25), "JOHN DOE" + std::string(17, ' '));
  EXPECT_EQ(header.substr(71, 25), "Re: A subject of thirty c");
  // The reference field ties the reply to the letter it answers, number 7 in writePacket().
  EXPECT_EQ(header.substr(108, 8), " 7      ");
  // QWK ends its lines with the byte 0xE3. The quote prefix is made of the sender's initials, and
  // the "--- Tosser" line is left out of the quote. The literals are split after \xE3 on purpose:
  // a hex escape swallows all hex digits that follow, so "\xE3Editor" in one piece would take in
  // the "Ed".
  const std::string text =
      "-=> ALICE SMITH wrote to JOHN DOE <=-\xE3\xE3\xE3"
      " AS> Hello John,\xE3"
      " AS> how are you?\xE3"
      "Editor line.\xE3"
      "\xE3"
      "... Tagline number two\xE3"
      "--- " +
      version() + "\xE3";
  // Compared over the length of the expected text, because padding fills the rest of the block.
  EXPECT_EQ(msg.substr(256, text.size()), text);

  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Services available"));
  tmux.sendKeys({"Escape"});
  ASSERT_TRUE(tmux.waitFor("Do you really want to quit Orvandel?"));
  tmux.sendKeys({"y"});
  ASSERT_TRUE(tmux.waitForExit());
  EXPECT_EQ(tmux.errorOutput(), "");
}

TEST_F(ComposeE2e, RepliesOfAnEarlierRunAreEditedMovedAndDeleted) {
  orvtest::QwkReplyPacket earlier;
  earlier.bbsId = "MYBBS";
  // This packet has to lie in the upload directory before MYBBS.QWK is opened, since its letters
  // are to appear in the reply area.
  earlier.reply(1, "ALICE SMITH", "Re: Hello", "Old text\n");
  home.writeFile("orvnd/up/.keep", "");
  ASSERT_TRUE(Archiver::writePacket(orvtest::QwkReplyPacketBuilder(earlier).files(),
                                    ArchiveKind::Zip, home.file("orvnd/up/MYBBS.rep"))
                  .ok());
  start();
  tmux.sendKeys({"p"});
  ASSERT_TRUE(tmux.waitFor("MYBBS   .QWK")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  tmux.sendKeys({"Home", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in Letters written by you")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Old text")) << tmux.screen();

  // E: the header again, then the editor on the text.
  tmux.sendKeys({"e"});
  ASSERT_TRUE(tmux.waitFor("Subj: Re: Hello")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  // Editing a stored reply goes straight back to the letter; this path has no tagline window to
  // answer.
  ASSERT_TRUE(tmux.waitFor("Editor line.")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("Old text"), std::string::npos);
  EXPECT_NE(tmux.screen().find("in: General"), std::string::npos) << tmux.screen();

  // D: the same to another area, chosen in the little area list.
  tmux.sendKeys({"d"});
  ASSERT_TRUE(tmux.waitFor("Chat")) << tmux.screen();
  // The chooser starts on General, the reply's area, so one Down reaches Chat.
  tmux.sendKeys({"Down", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Subj: Re: Hello")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("in: Chat")) << tmux.screen();

  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Letters in Letters written by you")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  tmux.sendKeys({"q"});
  // Nothing but the reply area was read, so the question about lastread pointers does not come
  // first, and leaveAndSave() would not fit here.
  ASSERT_TRUE(tmux.waitFor("Save new replies?")) << tmux.screen();
  tmux.sendKeys({"y"});
  ASSERT_TRUE(tmux.waitFor("MYBBS   .QWK")) << tmux.screen();
  std::string msg = replyMessages();
  // Three blocks are the packet's own, the reply's header and one block of text; the three lines
  // take 9 + 13 + 13 = 35 bytes. A second reply would need more, so the size also shows that the
  // move left no copy in General.
  ASSERT_EQ(msg.size(), 128u * 3) << msg;
  EXPECT_EQ(msg.substr(128 + 1, 7), " 2     ") << "moved to conference 2";
  const std::string twice =
      "Old text\xE3"
      "Editor line.\xE3"
      "Editor line.\xE3";
  EXPECT_EQ(msg.substr(256, twice.size()), twice) << "edited twice (E, then D)";

  // K: the reply is deleted; the reply area is empty and the area list is back.
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  tmux.sendKeys({"Home", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in Letters written by you")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Old text")) << tmux.screen();
  tmux.sendKeys({"k"});
  ASSERT_TRUE(tmux.waitFor("Are you sure you want to delete this letter?")) << tmux.screen();
  tmux.sendKeys({"y"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Save new replies?")) << tmux.screen();
  tmux.sendKeys({"y"});
  ASSERT_TRUE(tmux.waitFor("MYBBS   .QWK")) << tmux.screen();
  // Holds whether the reply packet is gone or was written again without the reply, as
  // replyMessages() gives "" for a missing one.
  EXPECT_EQ(replyMessages().find("Old text"), std::string::npos);
}

// All three letters start from letter 7 and are stored in the order of writing, so they are
// replies 0, 1 and 2 in the checks at the end.
TEST_F(ComposeE2e, NewLetterReplyElsewhereAndForward) {
  start();
  openGeneral();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Subj: A subject of thirty chara")) << tmux.screen();

  // E: a new letter; the area chooser starts on the letter's area.
  tmux.sendKeys({"e"});
  ASSERT_TRUE(tmux.waitFor("Chat")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("  To: All")) << tmux.screen();
  tmux.type("Fresh");
  ASSERT_TRUE(tmux.waitFor("Subj: Fresh")) << tmux.screen();
  // Alt-D: a shell, then the box again with the field as it was.
  tmux.sendKeys({"M-d"});
  // The shell runs on its own time, so its note is polled for. The exact content also shows that
  // it ran once.
  EXPECT_TRUE(waitUntil([&] { return home.readFile("shell-ran") == "ran\n"; }));
  ASSERT_TRUE(tmux.waitFor("Subj: Fresh")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("  To: All"), std::string::npos) << tmux.screen();
  // Typed after the return from the shell: the stored subject "Fresh topic" proves that both the
  // text and the cursor position came through.
  tmux.type(" topic");
  tmux.sendKeys({"Enter"});
  noTagline();

  // D: a reply in another area.
  ASSERT_TRUE(tmux.waitFor("Subj: A subject of thirty chara")) << tmux.screen();
  tmux.sendKeys({"d"});
  ASSERT_TRUE(tmux.waitFor("Chat")) << tmux.screen();
  tmux.sendKeys({"Down", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Subj: Re: A subject of thirty c")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  noTagline();

  // F: a forward to another area.
  ASSERT_TRUE(tmux.waitFor("Subj: A subject of thirty chara")) << tmux.screen();
  tmux.sendKeys({"f"});
  ASSERT_TRUE(tmux.waitFor("Chat")) << tmux.screen();
  tmux.sendKeys({"Down", "Enter"});
  ASSERT_TRUE(tmux.waitFor("  To: All")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  noTagline();
  ASSERT_TRUE(tmux.waitFor("Subj: A subject of thirty chara")) << tmux.screen();
  leaveAndSave();

  const std::string msg = replyMessages();
  ASSERT_FALSE(msg.empty());
  EXPECT_EQ(conference(msg, 0), " 1     ");
  EXPECT_EQ(msg.substr(128 + 71, 25), "Fresh topic" + std::string(14, ' '));
  // The length adds up as 14 for "Editor line." with two line ends, 4 for "--- ", the version and
  // 1 for the last line end. With no tagline the tear line follows the empty line directly.
  EXPECT_EQ(replyText(msg, 0).substr(0, 14 + 4 + version().size() + 1),
            "Editor line.\xE3\xE3--- " + version() + "\xE3");

  EXPECT_EQ(conference(msg, 1), " 2     ");
  // A reply that leaves its area gets a line naming the original one above the usual quote.
  const std::string cross =
      " * Reply to message originally in General\xE3\xE3"
      "-=> ALICE SMITH wrote to JOHN DOE <=-\xE3\xE3\xE3 AS> Hello John,\xE3";
  EXPECT_EQ(replyText(msg, 1).substr(0, cross.size()), cross);

  EXPECT_EQ(conference(msg, 2), " 2     ");
  const std::string forward = replyText(msg, 2);
  // A forward carries the text without quote marks, between a head with the letter's data and an
  // end line. The foreign tear line is changed to "-!-", so it cannot pass for the tear line of
  // the new letter. The editor's line comes after the end line because the script appends to a
  // file that already holds the whole forward.
  const std::string start =
      " * Forward from area General\xE3\xE3 * Originally on: 01-15-24 12:00\xE3"
      " * Originally by: ALICE SMITH\xE3 * Originally to: JOHN DOE\xE3"
      " * Original subj: A subject of thirty chara\xE3\xE3"
      "Hello John,\xE3how are you?\xE3-!- Tosser\xE3\xE3 * End of Forward\xE3"
      "Editor line.\xE3";
  EXPECT_EQ(forward.substr(0, start.size()), start);
}

TEST_F(ComposeE2e, AnUnchangedLetterAsksFirst) {
  // This editor leaves the letter file alone and adds a line to "runs", so the test can count how
  // often it was started.
  start("echo run >> \"$HOME/runs\"");
  openGeneral();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Subj: A subject of thirty chara")) << tmux.screen();

  // Escape at the question runs the editor again; No stores the letter.
  tmux.sendKeys({"r"});
  ASSERT_TRUE(tmux.waitFor("Subj: Re: A subject of thirty c")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Letter was not edited! Cancel?")) << tmux.screen();
  EXPECT_EQ(home.readFile("runs"), "run\n");
  tmux.sendKeys({"Escape"});
  // The second run is awaited before the question, because the wait below could otherwise be
  // satisfied by the first question still standing on the screen.
  EXPECT_TRUE(waitUntil([&] { return home.readFile("runs") == "run\nrun\n"; }))
      << home.readFile("runs");
  ASSERT_TRUE(tmux.waitFor("Letter was not edited! Cancel?")) << tmux.screen();
  tmux.sendKeys({"n"});
  noTagline();

  // Yes stores nothing.
  ASSERT_TRUE(tmux.waitFor("Subj: A subject of thirty chara")) << tmux.screen();
  tmux.sendKeys({"r"});
  ASSERT_TRUE(tmux.waitFor("Subj: Re: A subject of thirty c")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Letter was not edited! Cancel?")) << tmux.screen();
  tmux.sendKeys({"y"});
  ASSERT_TRUE(tmux.waitForGone("Letter was not edited! Cancel?")) << tmux.screen();
  // A cancelled letter must not get as far as the tagline choice.
  EXPECT_EQ(tmux.screen().find("Select Tagline"), std::string::npos);
  ASSERT_TRUE(tmux.waitFor("Subj: A subject of thirty chara")) << tmux.screen();
  leaveAndSave();

  const std::string msg = replyMessages();
  ASSERT_FALSE(msg.empty());
  // Asking for a reply behind the last one gives "", so the letter stored with No is alone in the
  // packet.
  EXPECT_EQ(replyText(msg, 1), "") << "one reply only";
  const std::string quote =
      "-=> ALICE SMITH wrote to JOHN DOE <=-\xE3\xE3\xE3 AS> Hello John,\xE3"
      " AS> how are you?\xE3\xE3--- " +
      version() + "\xE3";
  EXPECT_EQ(replyText(msg, 0).substr(0, quote.size()), quote);
}

TEST_F(ComposeE2e, SavingLetters) {
  start();
  openGeneral();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Subj: A subject of thirty chara")) << tmux.screen();
  tmux.sendKeys({"s"});
  ASSERT_TRUE(tmux.waitFor("Append to file:")) << tmux.screen();
  tmux.type("saved.txt");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForGone("Append to file:")) << tmux.screen();
  // A bare file name ends up in the save directory. The content is kept to show at the end that
  // the later steps did not touch the file.
  const std::string saved = home.readFile("orvnd/save/saved.txt");
  EXPECT_NE(saved.find("  BBS: Orvandel Test BBS\n Area: General\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find(" From: ALICE SMITH\n   To: JOHN DOE\n"), std::string::npos) << saved;
  // Saved letters have plain newlines, and the foreign tear line is changed here just as in a
  // forward.
  EXPECT_NE(saved.find("Hello John,\nhow are you?\n-!- Tosser\n"), std::string::npos) << saved;

  // The name typed last is offered again.
  tmux.sendKeys({"s"});
  ASSERT_TRUE(tmux.waitFor("<saved.txt")) << tmux.screen();
  tmux.sendKeys({"Escape"});
  ASSERT_TRUE(tmux.waitForGone("Append to file:")) << tmux.screen();

  // From the letter list: "Marked" with nothing marked.
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Letters in General")) << tmux.screen();
  tmux.sendKeys({"s"});
  ASSERT_TRUE(tmux.waitFor("Save which?")) << tmux.screen();
  tmux.sendKeys({"m"});
  ASSERT_TRUE(tmux.waitFor("Append to file:")) << tmux.screen();
  tmux.type("marked.txt");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("No marked message found")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForGone("No marked message found")) << tmux.screen();
  // The name is asked for before the search for marked letters, yet an empty result must not leave
  // an empty file behind.
  EXPECT_FALSE(orvtest::exists(home.file("orvnd/save/marked.txt")));
  EXPECT_EQ(home.readFile("orvnd/save/saved.txt"), saved);
}

TEST_F(ComposeE2e, TaglineOfALetterIsKept) {
  start();
  openGeneral();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Subj: A subject of thirty chara")) << tmux.screen();
  tmux.sendKeys({"Right"});
  ASSERT_TRUE(tmux.waitFor("Subj: Rules")) << tmux.screen();
  tmux.sendKeys({"C-t"});
  ASSERT_TRUE(tmux.waitFor("Enter new tagline:")) << tmux.screen();
  // The box comes up filled with the letter's own tagline, so Enter alone takes it over.
  EXPECT_NE(tmux.screen().find("Sysop's saying"), std::string::npos);
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForGone("Enter new tagline:")) << tmux.screen();
  EXPECT_EQ(home.readFile("orvnd/taglines"),
            "Tagline number one\nTagline number two\nSysop's saying\n");
  // Once more: it is there already.
  tmux.sendKeys({"C-t"});
  ASSERT_TRUE(tmux.waitFor("Enter new tagline:")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForGone("Enter new tagline:")) << tmux.screen();
  // T shows the list with it.
  tmux.sendKeys({"t"});
  ASSERT_TRUE(tmux.waitFor("Select Tagline")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("Sysop's saying"), std::string::npos);
  EXPECT_NE(tmux.screen().find("Q: Quit taglines"), std::string::npos);
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitForGone("Select Tagline")) << tmux.screen();
  ASSERT_TRUE(tmux.waitFor("Subj: Rules")) << tmux.screen();
  // Read after the second Ctrl-T: a tagline already in the file is not added twice, and looking
  // through the list changes nothing.
  EXPECT_EQ(home.readFile("orvnd/taglines"),
            "Tagline number one\nTagline number two\nSysop's saying\n");
}

// Not part of the fixture: the Demo needs no packet and no archive tools, so this test also runs
// where zip is not installed.
TEST(ComposeDemoE2e, ARepliesFileKeepsTheDemoRepliesForTheNextRun) {
  TempHome home;
  const std::string editor = home.file("editor.sh");
  ASSERT_TRUE(orvtest::writeScript(editor, "printf 'Demo reply text.\\n' >> \"$1\"\n"));
  home.writeRc("editor: " + editor + "\nSortLettersBy: Number\n");
  Tmux tmux;
  ASSERT_TRUE(tmux.startReader(home));
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
  tmux.sendKeys({"d"});
  ASSERT_TRUE(tmux.waitFor("Message Areas (2)")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in Test Area")) << tmux.screen();
  tmux.sendKeys({"Down", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Subj: Info  1")) << tmux.screen();
  tmux.sendKeys({"r"});
  ASSERT_TRUE(tmux.waitFor("Subj: Re: Info  1")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Select Tagline")) << tmux.screen();
  // Enter at once takes the first tagline. The test writes no tagline file, so the one expected
  // further down comes from the reader itself.
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForGone("Select Tagline")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Letters in Test Area")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Message Areas (2)")) << tmux.screen();
  tmux.sendKeys({"q"});  // no read status to keep in the Demo: only the replies
  ASSERT_TRUE(tmux.waitFor("The content of the reply area has changed. Save new replies?"))
      << tmux.screen();
  tmux.sendKeys({"y"});
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen();

  const std::string file = home.readFile("orvnd/up/demo.drs");
  // The file begins with five digits, followed by a 168-byte header and the text; something must
  // come after these 173 bytes.
  ASSERT_GT(file.size(), 5u + 168u);
  EXPECT_EQ(file.substr(0, 5), "00001");
  // The length is given because a string made from the bare literal would end at the NUL. With it,
  // the check covers the end of the name as well.
  EXPECT_EQ(file.substr(5, 4), std::string("You\0", 4));
  EXPECT_EQ(file.substr(5 + 36, 9), std::string("Orvandel\0", 9));
  EXPECT_EQ(file.substr(5 + 72, 11), std::string("Re: Info  1\0", 11));
  const std::string text =
      "-=> Orvandel wrote to All <=-\n\n\n Or> just a short note\nDemo reply text.\n\n"
      "... Orvandel, the new multi-platform, multi-format offline mail reader!\n--- " +
      versionText(false, platform::systemName()) + "\n";
  // Compares everything up to the end of the file, so nothing may follow the NUL that closes the
  // text: one reply, without padding.
  EXPECT_EQ(file.substr(5 + 168), text + std::string(1, '\0'));

  // Open again (a later run reads the same file): the reply is in the reply area.
  tmux.sendKeys({"d"});
  ASSERT_TRUE(tmux.waitFor("Message Areas (2)")) << tmux.screen();
  tmux.sendKeys({"Home", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in Letters written by you")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Demo reply text.")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("Subj: Re: Info  1"), std::string::npos) << tmux.screen();
}

}  // namespace
