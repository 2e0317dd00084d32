// Orvandel - tests/e2e/Lists_test.cc
// The list screens in a real terminal: the Demo service, packets in the
// packet list, their areas and letters, deleting packets, the reply
// manager and the address book.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <thread>

#include "config/Config.h"
#include "mail/AreaSet.h"
#include "mail/MailCore.h"
#include "platform/Files.h"
#include "tests/support/CoreHome.h"
#include "tests/support/FileChecks.h"
#include "tests/support/Tmux.h"

using namespace orv;

namespace {

// The expected screens depend on the contents of this packet: seven letters in all, three of them
// in General Chat, and six rows in the area list with the reply area counted.
const std::string kSample = ORV_SOURCE_DIR "/samples/HARBOUR.QWK";

// A local time as a time value.
std::time_t localTime(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  // A negative value lets mktime find out whether summer time applies on that day. With the
  // offsets above, March 2024 is passed as year 124 and month 2.
  t.tm_isdst = -1;
  return std::mktime(&t);
}

// A failed status call counts as a missing file, which is all the deletion checks need to know.
bool exists(const std::string& path) {
  platform::FileStatus status;
  return platform::statFile(path, &status);
}

// There is no SetUp here: a test first puts its packets and other files into home and then calls
// start(), so the reader finds them from its first screen on. The helpers fall into two kinds:
// line() and row() look at the screen once, while waitUntil() and waitForOrder() poll it for
// changes that the mere presence of a text can't show, such as marks, counts and order.
class ListsTest : public testing::Test {
 protected:
  // Starts the reader with rc as its rc file and waits for the service list.
  void start(const std::string& rc = "") {
    // The rc file has to be there before the program starts; an empty one leaves the settings at
    // their defaults.
    home.writeRc(rc);
    ASSERT_TRUE(tmux.startReader(home));
    ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
  }

  // Puts the sample QWK packet into the packet directory as name, with the
  // given modification time.
  std::string putPacket(const std::string& name, std::time_t mtime) {
    const std::string relative = "orvnd/down/" + name;
    home.writeFile(relative, orvtest::readWhole(kSample));
    const std::string path = home.file(relative);
    // The time is set after the write, which would otherwise stamp the file with the present time.
    platform::setFileTimes(path, mtime);
    return path;
  }

  // The screen line holding text ("" when none does).
  std::string line(const std::string& text) const {
    // The first match from the top wins, so the text must not occur higher up in a title or
    // another row.
    for (const std::string& l : tmux.screenLines())
      if (l.find(text) != std::string::npos) return l;
    return "";
  }
  // The row of the screen holding text, -1 when none does.
  int row(const std::string& text) const {
    // Rows count from 0 at the top, as the index into screenLines().
    std::vector<std::string> lines = tmux.screenLines();
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  }
  // Polls until the condition holds on the screen.
  bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000) const {
    // With the default of 5000 ms there are 250 tries 20 ms apart, and a last one after the final
    // sleep. The time the condition itself takes is not counted.
    for (int waited = 0; waited < timeoutMs; waited += 20) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return condition();
  }
  // Waits until text a stands above text b.
  bool waitForOrder(const std::string& a, const std::string& b) const {
    // Both rows must be found first: a missing a would be -1 and so seem to stand above b. Rows
    // are read afresh on each try because the list may be redrawn in between.
    return waitUntil([&] {
      int ra = row(a), rb = row(b);
      return ra >= 0 && rb >= 0 && ra < rb;
    });
  }

  void quit() {
    // Must be called at the service list, where q brings up the question; a test first works its
    // way back there.
    tmux.sendKeys({"q"});
    ASSERT_TRUE(tmux.waitFor("Do you really want to quit Orvandel?")) << tmux.screen();
    tmux.sendKeys({"y"});
    ASSERT_TRUE(tmux.waitForExit());
    EXPECT_EQ(tmux.exitStatus(), 0);
    EXPECT_EQ(tmux.errorOutput(), "");
  }

  TempHome home;
  Tmux tmux;
};

TEST_F(ListsTest, DemoServiceAreasAndLetters) {
  start();
  tmux.sendKeys({"d"});
  ASSERT_TRUE(tmux.waitFor("Message Areas (2)")) << tmux.screen();
  // A count of zero is drawn as a dot, here for a reply area without letters.
  EXPECT_NE(line("REPLY  Letters written by you").find("."), std::string::npos);
  const std::string testArea = line("Test Area");
  EXPECT_NE(testArea.find(" 51 "), std::string::npos) << testArea;
  EXPECT_NE(tmux.screen().find("Type: Demo Echo"), std::string::npos) << tmux.screen();

  tmux.sendKeys({"Enter"});  // the cursor stands on the area with unread letters
  ASSERT_TRUE(tmux.waitFor("Letters in Test Area")) << tmux.screen();
  EXPECT_NE(line("Msg#").find("Subject"), std::string::npos);
  EXPECT_NE(tmux.screen().find("Info  1"), std::string::npos);
  // End goes to the last row, where letter number 1, "Test Message", stands; the marks tested next
  // belong to it.
  tmux.sendKeys({"End"});
  ASSERT_TRUE(tmux.waitFor("Test Message")) << tmux.screen();
  // U and M on the last letter change its marks and leave the cursor there.
  tmux.sendKeys({"u"});
  // The subject is on the screen already, so waiting for it would prove nothing. The condition
  // looks at the columns before the number, where the star is the read mark.
  EXPECT_TRUE(waitUntil([&] {
    return line("Test Message").find("│  *     1 ") != std::string::npos;
  })) << tmux.screen();
  tmux.sendKeys({"m"});
  EXPECT_TRUE(waitUntil([&] {
    // M fills the first column and the star of U stays: the two marks are kept apart.
    return line("Test Message").find("│M *     1 ") != std::string::npos;
  })) << tmux.screen();

  // No save question is answered on the way out, although U has changed a mark: the Demo service
  // leads straight back to the services.
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitForGone("Letters in Test Area"));
  ASSERT_TRUE(tmux.waitFor("Message Areas (2)"));
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitForGone("Message Areas (2)"));
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen();
  quit();
}

TEST_F(ListsTest, PacketAreasAndLettersWithoutChanges) {
  // A fixed time makes the date column predictable: the format below gives "05 Mar 2024 09:07".
  const std::time_t when = localTime(2024, 3, 5, 9, 7);
  putPacket("HARBOUR.QWK", when);
  start();
  tmux.sendKeys({"p"});
  ASSERT_TRUE(tmux.waitFor("HARBOUR .QWK")) << tmux.screen();
  char date[32];
  std::tm local{};
  localtime_r(&when, &local);
  std::strftime(date, sizeof date, "%d %b %Y %H:%M", &local);
  // Taken from the file, so that the expected column follows the sample.
  const std::string size = std::to_string(orvtest::readWhole(kSample).size());
  const std::string before = line("HARBOUR .QWK");
  EXPECT_NE(before.find(date), std::string::npos) << before;
  // Nothing but blanks between the size and the edge of the box: the packet has not been opened
  // yet, so its letters are not counted.
  EXPECT_NE(before.find(size + "                 │"), std::string::npos)
      << before;  // no counts yet
  EXPECT_NE(line("Packet").find("Unread Total"), std::string::npos);

  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Message Areas (6)")) << tmux.screen();
  const std::string screen = tmux.screen();
  for (const char* text : {"REPLY  Letters written by you", "Info on HARBOUR.QWK and Area",
                           "BBS: Harbour Light BBS", "Sysop: Mary Keel ", "Type: QWK Personal"})
    EXPECT_NE(screen.find(text), std::string::npos) << text << "\n" << screen;
  // The first number is the total, the second the unread letters; all three are still unread.
  const std::string chat = line("General Chat");
  EXPECT_NE(chat.find("      3        3"), std::string::npos) << chat;

  // The cursor starts on the personal area and passes Main Board on its way to General Chat. Both
  // of these are echo areas, so it is the title of the letter list that confirms the right one was
  // reached.
  tmux.sendKeys({"Down", "Down"});
  ASSERT_TRUE(tmux.waitFor("Type: QWK Echo")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in General Chat")) << tmux.screen();
  // By subject first, then O gives the number order.
  EXPECT_TRUE(waitForOrder("Saturday meeting", "Winter storm")) << tmux.screen();
  tmux.sendKeys({"o"});
  // 1203 is "Saturday meeting", which stood first by subject; by number 1201 comes above it.
  EXPECT_TRUE(waitForOrder("1201", "1203")) << tmux.screen();

  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitForGone("Letters in General Chat"));
  tmux.sendKeys({"q"});
  // Nothing changed: no question, straight back to the packets, which now
  // show the counts.
  ASSERT_TRUE(tmux.waitForGone("Message Areas (6)")) << tmux.screen();
  ASSERT_TRUE(tmux.waitFor("HARBOUR .QWK")) << tmux.screen();
  // Looked for once the packet list is back, when a question would already have stopped the way
  // there.
  EXPECT_EQ(tmux.screen().find("Save lastread pointers?"), std::string::npos);
  // Opening the packet counted its letters: 7 unread of 7, as no letter was read.
  EXPECT_NE(line("HARBOUR .QWK").find(size + "        7     7"), std::string::npos)
      << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Services available"));
  quit();
  // The statistics are kept for the next run.
  EXPECT_EQ(orvtest::readWhole(home.file("orvnd/stats")).size(), 20u);
}

TEST_F(ListsTest, ReadLettersLeaveTheUnreadListAndAreSaved) {
  putPacket("HARBOUR.QWK", localTime(2024, 3, 5, 9, 7));
  start();
  tmux.sendKeys({"p"});
  ASSERT_TRUE(tmux.waitFor("HARBOUR .QWK"));
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Message Areas (6)"));
  tmux.sendKeys({"Down", "Down"});
  ASSERT_TRUE(tmux.waitFor("Type: QWK Echo"));
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in General Chat"));
  // Enter opens the letter under the cursor, so the order has to be settled before it is pressed.
  ASSERT_TRUE(waitForOrder("Saturday meeting", "Winter storm"));
  tmux.sendKeys({"Enter"});  // reads "Saturday meeting"
  ASSERT_TRUE(tmux.waitFor("the users' meeting is on Saturday")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Letters in General Chat"));
  // Only the unread letters are listed; L lists all, the read one marked.
  ASSERT_TRUE(tmux.waitForGone("Saturday meeting")) << tmux.screen();
  tmux.sendKeys({"l"});
  ASSERT_TRUE(tmux.waitFor("Saturday meeting")) << tmux.screen();
  EXPECT_NE(line("Saturday meeting").find("  *  1203"), std::string::npos) << tmux.screen();
  tmux.sendKeys({"l"});
  ASSERT_TRUE(tmux.waitForGone("Saturday meeting")) << tmux.screen();

  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitForGone("Letters in General Chat"));
  // The total stays 3 and the unread count falls from 3 to 2.
  EXPECT_NE(line("General Chat").find("      3        2"), std::string::npos) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Save lastread pointers?")) << tmux.screen();
  tmux.sendKeys({"y"});
  ASSERT_TRUE(tmux.waitFor("HARBOUR .QWK")) << tmux.screen();
  // One letter of 7 was read and saved, which makes 6 unread of 7.
  EXPECT_TRUE(waitUntil([&] {
    return line("HARBOUR .QWK").find("    6     7") != std::string::npos;
  })) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Services available"));
  quit();
}

TEST_F(ListsTest, PacketsOfTheSameTimeKeepTheirOwnCounts) {
  // Two copies of one packet, as a BBS that stamps its packets by the
  // minute may make them; only the one that was read has counts.
  const std::time_t when = localTime(2024, 3, 5, 9, 7);
  putPacket("HARBOUR.QWK", when);
  // Same contents, same size and same time: the name is what is left to tell the two packets
  // apart.
  putPacket("SECOND.QWK", when);
  start("SortPacketsBy: Name\n");
  tmux.sendKeys({"p"});
  ASSERT_TRUE(tmux.waitFor("SECOND  .QWK")) << tmux.screen();
  // Enter is about to open the top row, which must be HARBOUR for the rest of the test to hold.
  ASSERT_LT(row("HARBOUR .QWK"), row("SECOND  .QWK")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Message Areas (6)"));
  tmux.sendKeys({"Down", "Down", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in General Chat"));
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("the users' meeting is on Saturday")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Letters in General Chat"));
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitForGone("Letters in General Chat"));
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Save lastread pointers?")) << tmux.screen();
  tmux.sendKeys({"y"});
  ASSERT_TRUE(waitUntil([&] {
    return line("HARBOUR .QWK").find("    6     7") != std::string::npos;
  })) << tmux.screen();
  // Checked after the new counts have appeared in the other row, so it is not passed merely by
  // looking too early.
  EXPECT_EQ(line("SECOND  .QWK").find("    6     7"), std::string::npos) << tmux.screen();
  // The next run tells them apart as well.
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Services available"));
  quit();
  // A second terminal on the same home: its counts can come only from what the first run stored.
  // The helper line() reads the first terminal, hence the loop over the screen of this one.
  Tmux again;
  ASSERT_TRUE(again.startReader(home));
  ASSERT_TRUE(again.waitFor("Services available"));
  again.sendKeys({"p"});
  ASSERT_TRUE(again.waitFor("SECOND  .QWK")) << again.screen();
  std::string harbour, second;
  for (const std::string& l : again.screenLines()) {
    if (l.find("HARBOUR .QWK") != std::string::npos) harbour = l;
    if (l.find("SECOND  .QWK") != std::string::npos) second = l;
  }
  EXPECT_NE(harbour.find("    6     7"), std::string::npos) << again.screen();
  EXPECT_EQ(second.find("    6     7"), std::string::npos) << again.screen();
}

TEST_F(ListsTest, DeletingPacketsAndTheLastOne) {
  const std::string first = putPacket("HARBOUR.QWK", localTime(2024, 3, 5, 9, 7));
  // A day newer than HARBOUR.QWK, so that the order by name and the order by newest date are
  // opposite and the O key has a visible effect.
  const std::string second = putPacket("SECOND.QWK", localTime(2024, 3, 6, 10, 0));
  start("DrawSortMark: Yes\n");
  tmux.sendKeys({"p"});
  ASSERT_TRUE(tmux.waitFor("SECOND  .QWK")) << tmux.screen();
  EXPECT_TRUE(waitForOrder("HARBOUR .QWK", "SECOND  .QWK"));  // by name
  // The arrow stands at the column sorted by and points down for rising names; after O it points
  // up at the date, for newest first.
  EXPECT_NE(line("Packet").find("Packet(↓)"), std::string::npos) << line("Packet");
  tmux.sendKeys({"o"});  // newest first, the mark at the date
  EXPECT_TRUE(waitForOrder("SECOND  .QWK", "HARBOUR .QWK")) << tmux.screen();
  EXPECT_NE(line("Packet").find("Date(↑)"), std::string::npos) << line("Packet");

  // The question names the packet under the cursor, which after the new order is SECOND.QWK.
  tmux.sendKeys({"k"});
  ASSERT_TRUE(tmux.waitFor("Do you really want to delete SECOND.QWK?")) << tmux.screen();
  tmux.sendKeys({"n"});
  ASSERT_TRUE(tmux.waitForGone("Do you really want to delete"));
  // The file itself is looked at, not just the list: No must leave it on the disk.
  EXPECT_TRUE(exists(second));
  tmux.sendKeys({"k"});
  ASSERT_TRUE(tmux.waitFor("Do you really want to delete SECOND.QWK?"));
  tmux.sendKeys({"y"});
  // The cursor is left on the remaining packet, as the next K shows by asking about HARBOUR.QWK.
  ASSERT_TRUE(tmux.waitForGone("SECOND  .QWK")) << tmux.screen();
  EXPECT_FALSE(exists(second));
  EXPECT_NE(tmux.screen().find("HARBOUR .QWK"), std::string::npos);

  tmux.sendKeys({"k"});
  ASSERT_TRUE(tmux.waitFor("Do you really want to delete HARBOUR.QWK?"));
  tmux.sendKeys({"y"});
  // The last packet gone: back to the services.
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen();
  EXPECT_FALSE(exists(first));
  EXPECT_EQ(tmux.screen().find("HARBOUR"), std::string::npos);
  // With an empty packet directory P gives a message in place of a list, and Enter leads back to
  // the services.
  tmux.sendKeys({"p"});
  ASSERT_TRUE(tmux.waitFor("No packets found"));
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForGone("No packets found"));
  quit();
}

TEST_F(ListsTest, AreaListKeysOnABlueWavePacket) {
  home.writeFile("orvnd/down/NORTHWND.MO1",
                 orvtest::readWhole(ORV_SOURCE_DIR "/samples/NORTHWND.MO1"));
  start();
  tmux.sendKeys({"p"});
  ASSERT_TRUE(tmux.waitFor("NORTHWND.MO1"));
  tmux.sendKeys({"Enter"});
  // The short list leaves out the area without letters; L shows it.
  ASSERT_TRUE(tmux.waitFor("Message Areas (6)")) << tmux.screen();
  EXPECT_EQ(tmux.screen().find("New files"), std::string::npos);
  EXPECT_NE(line("Area#").find("Total   Unread   Personal"), std::string::npos) << tmux.screen();
  EXPECT_NE(tmux.screen().find("Type: Blue Wave Netmail"), std::string::npos) << tmux.screen();
  tmux.sendKeys({"l"});
  ASSERT_TRUE(tmux.waitFor("Message Areas (7)")) << tmux.screen();
  // Three dots for total, unread and personal: the area has no letters, which is why the short
  // list left it out.
  const std::string files = line("New files");
  EXPECT_NE(files.find("      .        .          .   "), std::string::npos) << files;

  // Right stops at areas with letters and stays on the last row at the end.
  tmux.sendKeys({"Right"});
  ASSERT_TRUE(tmux.waitFor("Type: Blue Wave Echo")) << tmux.screen();
  // The short list has 6 rows, one of them the reply area, which leaves 5 areas with letters. The
  // cursor began on the first of these, the netmail area, so four steps in all reach the fifth.
  tmux.sendKeys({"Right", "Right", "Right"});
  ASSERT_TRUE(tmux.waitFor("Type: Blue Wave Email")) << tmux.screen();
  tmux.sendKeys({"Right"});
  ASSERT_TRUE(tmux.waitForGone("Type: Blue Wave Email")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("Type: Blue Wave Echo"), std::string::npos);

  // I takes the information box away and gives the list three more rows.
  const int bottom = row("Info on NORTHWND.MO1 and Area");
  tmux.sendKeys({"i"});
  ASSERT_TRUE(tmux.waitForGone("Info on NORTHWND.MO1")) << tmux.screen();
  EXPECT_EQ(tmux.screen().find("BBS:"), std::string::npos);
  EXPECT_TRUE(waitUntil([&] { return row("└────") == bottom + 3; })) << tmux.screen();
  tmux.sendKeys({"i"});
  ASSERT_TRUE(tmux.waitFor("BBS: Northwind Point BBS"));

  // A new letter in a netmail area first asks for the recipient.
  tmux.sendKeys({"Home", "Down"});
  ASSERT_TRUE(tmux.waitFor("Type: Blue Wave Netmail"));
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in FidoNet netmail")) << tmux.screen();
  tmux.sendKeys({"e"});
  ASSERT_TRUE(tmux.waitFor("Quit addressbook")) << tmux.screen();
  // Leaving the book with q takes no entry, so the letter has no recipient yet.
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitForGone("Quit addressbook"));
  // Without a recipient from the book the header box asks for one; Escape
  // gives the letter up.
  ASSERT_TRUE(tmux.waitFor("Addr:")) << tmux.screen();
  tmux.sendKeys({"Escape"});
  ASSERT_TRUE(tmux.waitForGone("Addr:")) << tmux.screen();
  ASSERT_TRUE(tmux.waitFor("Letters in FidoNet netmail"));
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitForGone("Letters in FidoNet netmail"));
  // No letter was opened and the new one was given up, so there is nothing to save and no question
  // to answer.
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("NORTHWND.MO1"));
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Services available"));
  quit();
}

TEST_F(ListsTest, FileListShowsTheConfiguredFiles) {
  home.writeFile("mail/harbour.mbox",
                 orvtest::readWhole(ORV_SOURCE_DIR "/samples/mail/harbour.mbox"));
  start("UnixMail: " + home.file("mail/harbour.mbox") + "\n");
  tmux.sendKeys({"f"});
  ASSERT_TRUE(tmux.waitFor("File or Database")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("Unix Mail File"), std::string::npos);
  // UnixMail is the one file configured, so the list must not offer a base of another kind.
  EXPECT_EQ(tmux.screen().find("Hudson Message Base"), std::string::npos);
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("Type: Unix Email"), std::string::npos) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitForGone("Message Areas"));
  ASSERT_TRUE(tmux.waitFor("Unix Mail File"));
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Services available"));
  quit();
}

// A reply packet of the sample packet, written as a run before this one
// would have written it.
class ReplyManagerTest : public ListsTest {
 protected:
  // The mail core is run in this process to make the files, and the reader is not started here;
  // the test does that itself with rc(). The steps depend on each other: the packet must be open
  // before a reply can be added to its areas, and the reply packet is made from those areas before
  // close().
  void SetUp() override {
    core.put("orvnd/down/HARBOUR.QWK", orvtest::readWhole(kSample));
    ASSERT_TRUE(core.core().openPacket("HARBOUR.QWK").ok());
    const std::string text = core.put("work/reply.txt", "See you on Saturday.\n");
    // The letter answers number 1203, "Saturday meeting". The 21 equals the bytes of the text with
    // its line end, so it has to change with the text.
    core.core().areas()->addReply(
        PendingLetter{2, "JOHN DOE", "ERIN EVANS", "Saturday meeting", 1203, 0, false, {}, text},
        21);
    ASSERT_TRUE(core.core().areas()->makeReplyPacket().ok());
    core.core().close();
    replyPacket = core.replyDir() + "/HARBOUR.rep";
    infoFile = core.infDir() + "/HARBOUR.inf";
    // Both files must exist now, or the later checks that they are gone would pass without the
    // reader having deleted anything.
    ASSERT_TRUE(exists(replyPacket));
    ASSERT_TRUE(exists(infoFile));
  }
  std::string rc() const {
    // The files lie in the home of core, not in the one the reader is started with, so the three
    // directories are named outright. DrawReplyMark gives the "~" that the test looks for.
    return "packet: " + core.packetDir() + "\nreply: " + core.replyDir() +
           "\ninf: " + core.infDir() + "\nDrawReplyMark: Yes\n";
  }

  CoreHome core;
  std::string replyPacket, infoFile;
};

TEST_F(ReplyManagerTest, ListsReopensAndKillsSystems) {
  start(rc());
  tmux.sendKeys({"r"});
  ASSERT_TRUE(tmux.waitFor("Harbour Light BBS")) << tmux.screen();
  EXPECT_NE(line("Harbour Light BBS").find("~ HARBOUR"), std::string::npos) << tmux.screen();
  EXPECT_NE(line("System").find("System"), std::string::npos);

  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  const std::string replies = line("REPLY  Letters written by you");
  // Opening the system brings back the letter from the reply packet: one in the reply area.
  EXPECT_NE(replies.find("      1 "), std::string::npos) << tmux.screen();
  // ! writes the reply packet again at once.
  platform::removeFile(replyPacket);
  // The packet was removed just before, so finding it again below shows that this key wrote it.
  tmux.sendKeys({"!"});
  ASSERT_TRUE(tmux.waitFor("This will overwrite any existing replies. Continue?")) << tmux.screen();
  tmux.sendKeys({"y"});
  ASSERT_TRUE(tmux.waitForGone("This will overwrite any existing replies.")) << tmux.screen();
  EXPECT_TRUE(waitUntil([&] { return exists(replyPacket); }));
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitForGone("Message Areas")) << tmux.screen();
  ASSERT_TRUE(tmux.waitFor("Harbour Light BBS"));

  tmux.sendKeys({"k"});
  ASSERT_TRUE(tmux.waitFor("Which files do you want to delete?")) << tmux.screen();
  const std::string buttons = line("[System]");
  for (const char* b : {"System", "Reply", "Both", "Quit"})
    EXPECT_NE(buttons.find(b), std::string::npos) << buttons;
  // Both files are checked after this, since Quit stands beside buttons that delete one or both.
  tmux.sendKeys({"q"});  // Quit deletes nothing
  ASSERT_TRUE(tmux.waitForGone("Which files do you want to delete?"));
  EXPECT_TRUE(exists(replyPacket));
  EXPECT_TRUE(exists(infoFile));

  tmux.sendKeys({"k"});
  ASSERT_TRUE(tmux.waitFor("Which files do you want to delete?"));
  tmux.sendKeys({"r"});  // only the reply packet; the system stays
  // The mark goes with the reply packet, while the row stays because the info file is still there;
  // two blanks then stand before the name.
  ASSERT_TRUE(tmux.waitForGone("~ HARBOUR")) << tmux.screen();
  EXPECT_FALSE(exists(replyPacket));
  EXPECT_TRUE(exists(infoFile));
  EXPECT_NE(line("Harbour Light BBS").find("  HARBOUR"), std::string::npos);

  tmux.sendKeys({"k"});  // without a reply packet only the confirmation
  ASSERT_TRUE(tmux.waitFor("Do you really want to delete system file HARBOUR?")) << tmux.screen();
  tmux.sendKeys({"y"});
  // That was the last system, so the list closes and the services come back, as with the last
  // packet.
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen();
  EXPECT_FALSE(exists(infoFile));
  quit();
}

TEST_F(ListsTest, AddressbookFromEveryList) {
  // An entry is a name line and an address line, with a blank line between entries. There is none
  // after the last one, which matters for the file contents expected below.
  home.writeFile("orvnd/address.bk", "Alpha Beta\n2:250/1\n\nGamma Delta\ngamma@example.org\n");
  putPacket("HARBOUR.QWK", localTime(2024, 3, 5, 9, 7));
  start();
  // Opens the address book over the screen named by waitText and leaves it
  // with q; pick says whether "P: Pick from letter" is offered.
  auto visit = [&](const char* waitText, bool pick) {
    tmux.sendKeys({"a"});
    ASSERT_TRUE(tmux.waitFor("Addressbook")) << waitText << "\n" << tmux.screen();
    const std::string screen = tmux.screen();
    EXPECT_NE(line("Alpha Beta").find("2:250/1"), std::string::npos) << screen;
    EXPECT_NE(line("Gamma Delta").find("gamma@example.org"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Q: Quit addressbook"), std::string::npos) << screen;
    // Comparing two truth values makes the check work both ways: the key must be offered over an
    // opened letter and must be missing over the lists.
    EXPECT_EQ(screen.find("P: Pick from letter") != std::string::npos, pick) << screen;
    tmux.sendKeys({"q"});
    // The book has to go first, because the text of the screen below may still be visible around
    // it.
    ASSERT_TRUE(tmux.waitForGone("Quit addressbook")) << waitText;
    ASSERT_TRUE(tmux.waitFor(waitText)) << tmux.screen();
  };
  visit("Services available", false);
  tmux.sendKeys({"p"});
  ASSERT_TRUE(tmux.waitFor("HARBOUR .QWK"));
  visit("HARBOUR .QWK", false);
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Message Areas (6)"));
  visit("Message Areas (6)", false);
  // One step down from the personal area is Main Board, whose letter carries the Origin line used
  // below.
  tmux.sendKeys({"Down"});
  ASSERT_TRUE(tmux.waitFor("Type: QWK Echo"));
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in Main Board"));
  visit("Letters in Main Board", false);
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Welcome to Harbour Light BBS!")) << tmux.screen();
  visit("Welcome to Harbour Light BBS!", true);

  // P adds the sender of the letter with its Origin address; Enter picks an
  // entry and leaves.
  tmux.sendKeys({"a"});
  ASSERT_TRUE(tmux.waitFor("P: Pick from letter"));
  tmux.sendKeys({"p"});
  ASSERT_TRUE(tmux.waitFor("MARY KEEL                       1:234/5")) << tmux.screen();
  // The entry is in the file while the book is still open. A blank line is put before it to part
  // it from the last entry, and another follows it.
  EXPECT_EQ(home.readFile("orvnd/address.bk"),
            "Alpha Beta\n2:250/1\n\nGamma Delta\ngamma@example.org\n\nMARY KEEL\n1:234/5\n\n");
  // Over a letter that is being read, taking an entry just closes the book and returns to that
  // letter.
  tmux.sendKeys({"Down", "Enter"});
  ASSERT_TRUE(tmux.waitForGone("Quit addressbook"));
  ASSERT_TRUE(tmux.waitFor("Welcome to Harbour Light BBS!"));

  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitForGone("Welcome to Harbour Light BBS!"));
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitForGone("Letters in Main Board"));
  tmux.sendKeys({"q"});
  // A letter was opened in Main Board, so this time the question does come; No leaves the pointers
  // unsaved.
  ASSERT_TRUE(tmux.waitFor("Save lastread pointers?")) << tmux.screen();
  tmux.sendKeys({"n"});
  ASSERT_TRUE(tmux.waitFor("HARBOUR .QWK"));
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Services available"));
  quit();
}

}  // namespace
