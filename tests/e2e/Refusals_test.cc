// The reader in a terminal on input it must not open as it is, and on a
// home it shares: a message, never a hang, a silent overwrite or a
// half-written file.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "status/LetterStatusFile.h"
#include "tests/support/Archiver.h"
#include "tests/support/FileChecks.h"
#include "tests/support/Mbox.h"
#include "tests/support/QwkPacket.h"
#include "tests/support/ReaderSteps.h"
#include "tests/support/SmallFilesystem.h"
#include "tests/support/TempDir.h"
#include "tests/support/Tmux.h"

using namespace orv;

namespace {

using orvtest::ArchiveKind;
using orvtest::Archiver;
using std::string;

// The files of every work directory of the reader below dir (TMPDIR).
std::vector<string> workFiles(const string& dir) {
  // Walks three levels: the work directories in dir, the directories inside them, and the files in
  // those. A result reads "sub/file" without the work directory's name, so a test needn't know
  // that name. Empty directories add nothing, so an empty result says that no files are there, not
  // that the directories are gone.
  std::vector<string> out;
  for (const string& work : orvtest::sortedNames(dir))
    for (const string& sub : orvtest::sortedNames(dir + "/" + work))
      for (const string& f : orvtest::sortedNames(dir + "/" + work + "/" + sub))
        out.push_back(sub + "/" + f);
  return out;
}

// The fixture holds just the home; each test makes its own Tmux. That lets a test run two readers
// on one home, or mount a disk over the terminal's temporary directory before the reader starts.
// Packets and directories are put into the home first, then start() is called.
class RefusalsE2e : public testing::Test {
 protected:
  void SetUp() override {
    if (!Archiver::available(ArchiveKind::Zip)) GTEST_SKIP() << "zip and unzip are not installed";
  }

  // The directory must exist already. The 3000 x's take the letter's text past the 2K that one
  // test sets as UnpackLimit, so shortening them would let that packet through.
  void putPacket(const string& dir) {
    orvtest::QwkPacket p;
    p.bbsId = "MYBBS";
    p.conference(1, "General");
    p.letter(1, "ALICE SMITH", "JOHN DOE", "Hello there",
             "Hello John,\nhow are you?\n" + string(3000, 'x') + "\n");
    ASSERT_TRUE(Archiver::writePacket(orvtest::QwkPacketBuilder(p).files(), ArchiveKind::Zip,
                                      dir + "/MYBBS.QWK")
                    .ok());
  }

  // The editor is a script that appends one line to the file it is given, so "Editor line." in a
  // reply shows that the editor ran on it. The text in rc goes last and must end its own lines. A
  // failed ASSERT in here leaves this helper alone: the test body goes on and fails at a later
  // wait.
  void start(Tmux& t, const string& rc) {
    string editor = home.file("editor.sh");
    ASSERT_TRUE(orvtest::writeScript(editor, "printf 'Editor line.\\n' >> \"$1\"\n"));
    home.writeRc("editor: " + editor + "\nPersonalArea: No\n" + rc);
    ASSERT_TRUE(t.startReader(home));
    ASSERT_TRUE(t.waitFor("Services available")) << t.screen() << t.errorOutput();
  }

  // Stops right after Enter and does not wait for the area list, since its callers look for
  // different things next: an unpacker's output, a refusal or the areas.
  void openPacket(Tmux& t) {
    t.sendKeys({"p"});
    ASSERT_TRUE(t.waitFor("MYBBS   .QWK")) << t.screen();
    t.sendKeys({"Enter"});
  }
  // The reply packet's text.
  string replies() { return orvtest::replyPacketText(home.file("orvnd/up/MYBBS.rep")); }

  // Expects the service list on the screen, where q brings up the quit question. In other lists q
  // goes back one step, so a test has to return here first.
  void quit(Tmux& t) {
    t.sendKeys({"q"});
    ASSERT_TRUE(t.waitFor("Do you really want to quit Orvandel?")) << t.screen();
    t.sendKeys({"y"});
    ASSERT_TRUE(t.waitForExit()) << t.screen();
  }

  TempHome home;
};

TEST_F(RefusalsE2e, AReadOnlyPacketIsListedAndOpenedAndItsReadStatusKept) {
  if (!Archiver::available(ArchiveKind::Zip)) GTEST_SKIP() << "zip and unzip are not installed";
  home.writeFile("orvnd/down/.keep", "");
  putPacket(home.file("orvnd/down"));
  const string packet = home.file("orvnd/down/MYBBS.QWK");
  // Mode bits do not stop root from writing, so under root the comparison with the bytes in before
  // is what would show a write.
  ASSERT_EQ(::chmod(packet.c_str(), 0444), 0);
  const string before = orvtest::readWhole(packet);
  Tmux tmux;
  start(tmux, "");
  orvtest::openPacketFromList(tmux, "MYBBS   .QWK");
  orvtest::readLastAreasLetter(tmux, "General", "Hello there");
  orvtest::backToAreaList(tmux, "General");
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Save lastread pointers?")) << tmux.screen();
  tmux.sendKeys({"y"});
  ASSERT_TRUE(
      tmux.waitFor("Packet is read-only: its read status is kept by the reader (MYBBS.QWK)"))
      << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("MYBBS   .QWK")) << tmux.screen();
  // The message box is closed and the packet list is back; the notice must not come up a second
  // time.
  EXPECT_EQ(tmux.screen().find("its read status is kept"), string::npos) << "said once";
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen();
  quit(tmux);
  EXPECT_EQ(orvtest::readWhole(packet), before);
}

TEST_F(RefusalsE2e, AReadOnlyPacketDirectoryIsListedForAUserWhoIsNotRoot) {
  if (::geteuid() != 0) GTEST_SKIP() << "runs the reader as another user with setpriv: needs root";
  if (Archiver::findInPath("setpriv").empty()) GTEST_SKIP() << "setpriv is not installed";
  if (!Archiver::available(ArchiveKind::Zip)) GTEST_SKIP() << "zip and unzip are not installed";
  home.writeFile("orvnd/down/.keep", "");
  putPacket(home.file("orvnd/down"));
  // Everything the reader needs in the home is written before the chown below, so that it belongs
  // to the other user as well.
  home.writeRc("PersonalArea: No\n");
  // Becomes the reader's TMPDIR. It is handed to the other user together with the home, as that
  // user needs a place to unpack into.
  TempDir tmp;
  const string user = "65534";  // nobody
  ASSERT_EQ(
      std::system(("chown -R " + user + ":" + user + " '" + home.path() + "' '" + tmp.path() + "'")
                      .c_str()),
      0);
  const string down = home.file("orvnd/down");
  const string packet = down + "/MYBBS.QWK";
  // The packet itself stays writable for its owner. What mode 0555 forbids is making, renaming or
  // removing names in the directory, so no new copy can be put in the packet's place.
  ASSERT_EQ(::chmod(down.c_str(), 0555), 0);
  const string before = orvtest::readWhole(packet);
  Tmux tmux;
  // The command is spelled out here because setpriv has to run the reader. Clearing the groups
  // drops root's supplementary groups, which could otherwise still grant access.
  ASSERT_TRUE(tmux.start(
      home, {"setpriv", "--reuid=" + user, "--regid=" + user, "--clear-groups", Tmux::readerPath()},
      80, 24, {{"TMPDIR", tmp.path()}}));
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
  orvtest::openPacketFromList(tmux, "MYBBS   .QWK");
  orvtest::readLastAreasLetter(tmux, "General", "Hello there");
  orvtest::backToAreaList(tmux, "General");
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Save lastread pointers?")) << tmux.screen();
  tmux.sendKeys({"y"});
  ASSERT_TRUE(tmux.waitFor("Packet is read-only: its read status is kept by the reader"))
      << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("MYBBS   .QWK")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen();
  quit(tmux);
  EXPECT_EQ(orvtest::readWhole(packet), before);
  // No temporary file of a failed save may stay beside the packet.
  EXPECT_EQ(orvtest::sortedNames(down), (std::vector<string>{".keep", "MYBBS.QWK"}));
  ::chmod(down.c_str(), 0755);
}

TEST_F(RefusalsE2e, AFifoInPlaceOfTheReadMarksOfAMailboxIsToldAndLeftAlone) {
  orvtest::Mbox box;
  box.letter("Ann <ann@example.org>", "john@example.org", "Plain subject", "Nothing.\n");
  home.writeFile("mail/mbox", orvtest::MboxBuilder(box).text());
  home.writeFile("orvnd/inf/.keep", "");
  // The class is used here just to learn the path under which the reader looks for this mailbox's
  // marks; nothing is saved through it.
  const string marks = LetterStatusFile(home.file("orvnd/inf"), home.file("mail/mbox")).path();
  ASSERT_EQ(::mkfifo(marks.c_str(), 0600), 0);  // an open of it would wait for ever
  Tmux tmux;
  start(tmux, "UnixMail: " + home.file("mail/mbox") + "\n");
  tmux.sendKeys({"f"});
  ASSERT_TRUE(tmux.waitFor("File or Database")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("is not a regular file: left alone.")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  // The refusal concerns the marks alone: after it the mailbox still opens.
  ASSERT_TRUE(tmux.waitFor("Message Areas (1)")) << tmux.screen();
  tmux.sendKeys({"M-x"});
  ASSERT_TRUE(tmux.waitForExit()) << tmux.screen();
  struct stat st;
  // lstat looks at the name itself, so a symbolic link put in the fifo's place would not pass as
  // one.
  ASSERT_EQ(::lstat(marks.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(RefusalsE2e, DevicesAndFifosAsMailFilesGiveAMessageAndNoHang) {
  ASSERT_EQ(::mkfifo(home.file("pipe.mbox").c_str(), 0600), 0);
  // Two ways to hang: /dev/zero never comes to an end, and opening a fifo for reading blocks until
  // a writer appears. Each pass starts a fresh reader, with the rc file written anew for its path.
  for (const string& path : {string("/dev/zero"), home.file("pipe.mbox")}) {
    SCOPED_TRACE(path);
    Tmux tmux;
    start(tmux, "UnixMail: " + path + "\n");
    tmux.sendKeys({"f"});
    ASSERT_TRUE(tmux.waitFor("Unix Mail File")) << tmux.screen();
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitFor("Could not open file/database")) << tmux.screen();
    EXPECT_TRUE(tmux.waitFor("not a regular file")) << tmux.screen();
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitFor("Unix Mail File")) << tmux.screen();
    tmux.sendKeys({"q"});
    ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen();
    quit(tmux);
    EXPECT_EQ(tmux.exitStatus(), 0);
  }
}

TEST_F(RefusalsE2e, SigtermDuringALongUnpackEndsTheReaderAtOnce) {
  home.writeFile("orvnd/down/.keep", "");
  putPacket(home.file("orvnd/down"));
  // An unpacker that writes a file, says so, and then takes its time.
  string slow = home.file("slow-unzip.sh");
  // With exec, sleep takes over the shell's process, so no child is left running when the unpacker
  // is ended.
  ASSERT_TRUE(orvtest::writeScript(
      slow, "printf 'part' > PART.DAT\necho 'PART.DAT written.'\nexec sleep 60\n"));
  Tmux tmux;
  start(tmux, "zipUncompress: " + slow + "\n");
  openPacket(tmux);
  ASSERT_TRUE(tmux.waitFor("PART.DAT written.")) << tmux.screen();
  // Shows that there was something to remove; without this the empty directory at the end would
  // prove little.
  ASSERT_FALSE(workFiles(tmux.tempDir()).empty());
  const auto sent = std::chrono::steady_clock::now();
  ASSERT_TRUE(tmux.signal(SIGTERM));
  ASSERT_TRUE(tmux.waitForExit(3000)) << tmux.screen();
  // The unpacker has most of its 60 seconds still to go, so a reader that waited for it would be
  // far over this second.
  EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(1));
  // A status of 1 with a message means that the reader handled the signal and ended by itself.
  EXPECT_EQ(tmux.exitStatus(), 1);
  EXPECT_EQ(tmux.errorOutput(), "\nError: Terminated by a signal.\n\n");
  // Stricter than workFiles(), which would not notice an empty work directory left behind.
  EXPECT_EQ(orvtest::sortedNames(tmux.tempDir()), std::vector<string>{});
}

TEST_F(RefusalsE2e, APacketPastTheLimitIsRefusedBeforeAnythingIsWritten) {
  home.writeFile("orvnd/down/.keep", "");
  putPacket(home.file("orvnd/down"));
  Tmux tmux;
  start(tmux, "UnpackLimit: 2K\n");
  openPacket(tmux);
  ASSERT_TRUE(tmux.waitFor("Packet too large to unpack (MYBBS.QWK)")) << tmux.screen();
  // Looked at while the message is still up, before the reader goes on and could tidy away what it
  // had unpacked.
  EXPECT_EQ(workFiles(tmux.tempDir()), std::vector<string>{});
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("MYBBS   .QWK")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen();
  quit(tmux);
}

TEST_F(RefusalsE2e, ADiskThatFillsWhileUnpackingIsSaidAndLeavesNothing) {
  home.writeFile("orvnd/down/.keep", "");
  orvtest::QwkPacket p;
  p.bbsId = "MYBBS";
  p.conference(1, "General");
  p.letter(1, "ALICE SMITH", "JOHN DOE", "Hello there", "Hello John,\n");
  orvtest::FileSet files = orvtest::QwkPacketBuilder(p).files();
  // Fewer bytes than the work directory's disk has free, but each of these
  // files takes two of its 4 KiB blocks.
  for (int i = 0; i < 14; ++i) files.put("F" + std::to_string(i) + ".DAT", string(4097, 'x'));
  ASSERT_TRUE(
      Archiver::writePacket(files, ArchiveKind::Zip, home.file("orvnd/down/MYBBS.QWK")).ok());
  Tmux tmux;
  // Mounted before the reader starts, so that its work directory is made on this disk. The 14
  // files hold 14 * 4097 = 57358 bytes, which fit into 80 KiB, but at two blocks each they need 28
  // blocks, 112 KiB. Adding up sizes beforehand finds nothing wrong, and the disk fills during the
  // unpacking.
  SmallFilesystem fs(tmux.tempDir(), 80);
  if (!fs.mounted()) GTEST_SKIP() << "no small file system of our own can be mounted here";
  start(tmux, "");
  openPacket(tmux);
  ASSERT_TRUE(tmux.waitFor("Not enough disk space to unpack packet (MYBBS.QWK)")) << tmux.screen();
  EXPECT_EQ(workFiles(tmux.tempDir()), std::vector<string>{});
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("MYBBS   .QWK")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen();
  quit(tmux);
}

TEST_F(RefusalsE2e, TwoReadersOnOneHomeLoseNoReply) {
  home.writeFile("orvnd/down/.keep", "");
  home.writeFile("orvnd/up/.keep", "");
  putPacket(home.file("orvnd/down"));
  Tmux first;
  start(first, "");
  openPacket(first);
  // The first reader must be up and running before the second starts, as the order decides which
  // of them may save.
  ASSERT_TRUE(first.waitFor("Message Areas")) << first.screen();

  // The second reader is told, and may read but not answer.
  Tmux second;
  // Not through start(), which would write the rc file again and wait for the service list, while
  // this reader shows its message first.
  ASSERT_TRUE(second.startReader(home));
  ASSERT_TRUE(second.waitFor("Another Orvandel is using this home: nothing is saved in this one."))
      << second.screen();
  // Its work directory is not recorded in the home either: one line, the
  // first reader's.
  const string records = home.readFile("orvnd/.workdirs");
  EXPECT_EQ(std::count(records.begin(), records.end(), '\n'), 1) << records;
  second.sendKeys({"Enter"});
  ASSERT_TRUE(second.waitFor("Services available")) << second.screen();
  orvtest::openPacketFromList(second, "MYBBS   .QWK");
  orvtest::readLastAreasLetter(second, "General", "Hello there");
  second.sendKeys({"r"});  // refused before the header box
  ASSERT_TRUE(second.waitFor("Another Orvandel is using this home: replies cannot be written."))
      << second.screen();
  second.sendKeys({"Enter"});
  ASSERT_TRUE(second.waitForGone("replies cannot be written")) << second.screen();
  orvtest::backToAreaList(second, "General");
  second.sendKeys({"q"});
  ASSERT_TRUE(second.waitFor("MYBBS   .QWK")) << second.screen();  // no questions: nothing saved
  second.sendKeys({"q"});
  ASSERT_TRUE(second.waitFor("Services available")) << second.screen();
  quit(second);
  EXPECT_EQ(second.exitStatus(), 0);

  // The first one writes and saves its reply.
  orvtest::answerLastAreasLetter(first, "General", "Hello there");
  orvtest::passTaglineBox(first);
  orvtest::leaveSavingReplies(first, "General", "MYBBS   .QWK");
  EXPECT_NE(replies().find("Editor line."), string::npos);
}

TEST_F(RefusalsE2e, AFullDiskLeavesThePacketAndTheStatisticsAsTheyWere) {
  // The data directory on a small file system of its own.
  ASSERT_EQ(::mkdir(home.file("orvnd").c_str(), 0700), 0);
  // A mount hides what the directory held before, so the directories and files below are made
  // after it. They also have to be there before fill(), which leaves no room for new ones.
  SmallFilesystem fs(home.file("orvnd"), 256);
  if (!fs.mounted()) GTEST_SKIP() << "no small file system of our own can be mounted here";
  for (const char* dir : {"down", "up", "inf", "save"})
    ASSERT_EQ(::mkdir(home.file(string("orvnd/") + dir).c_str(), 0700), 0);
  home.writeFile("orvnd/taglines", "");
  putPacket(home.file("orvnd/down"));
  // Has to be the same time as in the record below, since the time is what ties that record to
  // this packet.
  ASSERT_TRUE(platform::setFileTimes(home.file("orvnd/down/MYBBS.QWK"), 1700000000));
  // A record of the packet keyed by its time alone: the reader would write
  // it anew, named after the packet.
  string stats(20, '\0');
  // The time as four bytes, lowest first: 1700000000 is 0x6553F100. The length is given because
  // the first byte is zero and would end a plain C string at once.
  stats.replace(0, 4, "\x00\xF1\x53\x65", 4);  // 1700000000
  stats[4] = stats[8] = 1;
  home.writeFile("orvnd/stats", stats);
  const string packet = home.readFile("orvnd/down/MYBBS.QWK");
  // Comes after the last file the test puts on this disk. The check that follows makes sure the
  // record got there whole.
  fs.fill();
  ASSERT_EQ(home.readFile("orvnd/stats"), stats);

  Tmux tmux;
  // The editor script and the rc file lie in the home outside orvnd, and the work directory in the
  // terminal's own temporary directory, so starting and unpacking still work with the data disk
  // full.
  start(tmux, "");
  orvtest::openPacketFromList(tmux, "MYBBS   .QWK");
  orvtest::readLastAreasLetter(tmux, "General", "Hello there");
  orvtest::backToAreaList(tmux, "General");
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Save lastread pointers?")) << tmux.screen();
  tmux.sendKeys({"y"});
  // The status cannot go into the packet: said, with the packet's path.
  ASSERT_TRUE(tmux.waitFor("Could not save lastread pointers")) << tmux.screen();
  EXPECT_TRUE(tmux.waitFor("MYBBS.QWK)")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("MYBBS   .QWK")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen();
  quit(tmux);
  EXPECT_EQ(tmux.exitStatus(), 0);
  EXPECT_EQ(home.readFile("orvnd/down/MYBBS.QWK"), packet);
  EXPECT_EQ(home.readFile("orvnd/stats"), stats);
  // The bytes above show the old packet whole; this shows that no partly written new one stays
  // beside it.
  EXPECT_EQ(orvtest::sortedNames(home.file("orvnd/down")), std::vector<string>{"MYBBS.QWK"});
}

TEST_F(RefusalsE2e, AnEditorThatCannotBeStartedIsNamedAndTheLetterKept) {
  home.writeFile("orvnd/down/.keep", "");
  home.writeFile("orvnd/up/.keep", "");
  putPacket(home.file("orvnd/down"));
  // Written by hand because start() would set an editor that works.
  home.writeRc("editor: /nonexistent/editor\nPersonalArea: No\n");
  Tmux tmux;
  ASSERT_TRUE(tmux.startReader(home));
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen();
  orvtest::openPacketFromList(tmux, "MYBBS   .QWK");
  orvtest::answerLastAreasLetter(tmux, "General", "Hello there");
  ASSERT_TRUE(tmux.waitFor("Could not run the editor: /nonexistent/editor")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  // The letter (its quote) is still there: the user decides.
  ASSERT_TRUE(tmux.waitFor("Letter was not edited! Cancel?")) << tmux.screen();
  // No to the cancelling keeps the letter, though no editor has touched it.
  tmux.sendKeys({"n"});
  orvtest::passTaglineBox(tmux);
  orvtest::leaveSavingReplies(tmux, "General", "MYBBS   .QWK");
  // This line comes from the quoted letter of putPacket(), so the quote was in the reply without
  // the editor's help.
  EXPECT_NE(replies().find("how are you?"), string::npos) << replies();
}

}  // namespace
