// Orvandel - tests/e2e/JamBase_test.cc
// A JAM message base in a real terminal: in the file list, opened, a letter
// read with its kludges hidden and shown, the lastread pointers saved into
// the user's .jlr record, and letters answered: kept in the reply area (one
// killed there) until the base is left, then written into the base and
// named in the tosser's scan list.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "core/FileUtil.h"
#include "drivers/jam/JamBase.h"
#include "drivers/jam/JamText.h"
#include "tests/support/FileChecks.h"
#include "tests/support/JamArea.h"
#include "tests/support/TempHome.h"
#include "tests/support/Tmux.h"

using namespace orv;
using orvtest::JamArea;

namespace {

// SetUp lays two JAM areas on disk, writes an rc file that points at them and starts the reader,
// so a test body begins at the service list. The helpers press keys and then wait for text of the
// screen that should follow, which keeps the next key from reaching the wrong screen. What the
// reader wrote is checked apart from the screen: stored() reads the base through JamBase, and the
// other files are read from home.
class JamBaseE2e : public testing::Test {
 protected:
  void SetUp() override {
    home.writeFile("jam/notes.txt", "");  // makes the directory
    JamArea general;
    JamArea::Message& a = general.message("Alice Example", "All", "Tea on Friday",
                                          "Who brings the tea on Friday?\n\n"
                                          " * Origin: Harbour Point (2:240/7)\n");
    // The answer test expects this string again as the replyid of the stored answer, so the two
    // must change together.
    a.msgid = "2:240/7 11111111";
    a.origin = "2:240/7";
    a.kludge("TID: Tosser 1.0");
    // The value is stored without its name; the reader puts "SEEN-BY: " in front when it shows the
    // kludges.
    a.subfields.emplace_back(2001u, "240/7 8");  // SEEN-BY
    general.message("Bob Builder", "John Doe", "Your boat", "Your boat is ready.\n").origin =
        "2:240/8";
    general.message("Carol Sender", "All", "Minutes", "The minutes of the meeting.\n");
    std::string error;
    // A fatal failure in SetUp keeps googletest from running the test body, so no test types into
    // a reader that has no base.
    ASSERT_TRUE(orvtest::JamAreaBuilder(general).files("general").writeTo(home.file("jam"), &error))
        << error;
    JamArea netmail;
    netmail.message("Dave Long", "John Doe", "Hello", "A netmail.\n").attribute =
        orvtest::kJamTypeNet;
    ASSERT_TRUE(orvtest::JamAreaBuilder(netmail).files("netmail").writeTo(home.file("jam"), &error))
        << error;

    const std::string editor = home.file("editor.sh");
    // The script appends its line to the file it gets as $1 and ends at once, so an answer needs
    // no typing. The doubled backslash leaves the \n for the shell's printf to turn into a line
    // end.
    ASSERT_TRUE(orvtest::writeScript(editor, "printf 'Count me in.\\n' >> \"$1\"\n"));
    // Sorting by number puts the tea letter on top, which the Home and Enter keys of the tests
    // rely on. UserName and Address come back later in the lastread record and in the MSGID of the
    // answer.
    home.writeRc("JamMsgBase: " + home.file("jam") + "\nUserName: John Doe\nAddress: 2:240/1.5\n" +
                 "editor: " + editor + "\nSkipTaglineBox: Yes\nSortLettersBy: Number\n" +
                 "LongLetterList: Yes\n");
    ASSERT_TRUE(tmux.startReader(home));
    ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
  }

  std::string line(const std::string& text) const {
    for (const std::string& l : tmux.screenLines())
      if (l.find(text) != std::string::npos) return l;
    // An empty line holds no text, so an EXPECT_NE on a find in it fails with the screen printed
    // instead of reading past anything.
    return "";
  }
  // The file list, then the base's area list.
  void openBase() {
    // Must be called at the service list. The 3 counts the reply area, general and netmail.
    tmux.sendKeys({"f"});
    ASSERT_TRUE(tmux.waitFor("JAM Message Base")) << tmux.screen();
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitFor("Message Areas (3)")) << tmux.screen();
  }
  // From the area list into the letters of general (after the reply area).
  void openGeneral() {
    // Home makes the step independent of where the cursor stood: the reply area is the first row
    // and general the second.
    tmux.sendKeys({"Home", "Down", "Enter"});
    ASSERT_TRUE(tmux.waitFor("Letters in general")) << tmux.screen();
  }
  // The messages of the base general, deleted ones left out.
  std::vector<JamFields> stored() const {
    // A base that can't be read gives an empty list and a message with an unreadable header is
    // skipped, so either shows up as a wrong size in the caller. The files are opened anew at each
    // call, which lets a test look at the base while the reader is still running.
    std::vector<JamFields> out;
    JamBase base(home.file("jam/general"));
    if (!base.read(nullptr).ok()) return out;
    for (const JamBase::Message& m : base.messages()) {
      JamHeader h;
      std::vector<JamSubfield> f;
      if (base.readHeader(m, &h, &f)) out.push_back(JamFields::of(f));
    }
    return out;
  }
  // Must be called at the file list: the first q leaves it for the services, the second asks
  // whether to quit.
  void quit() {
    tmux.sendKeys({"q"});
    ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen();
    tmux.sendKeys({"q"});
    ASSERT_TRUE(tmux.waitFor("Do you really want to quit Orvandel?")) << tmux.screen();
    tmux.sendKeys({"y"});
    ASSERT_TRUE(tmux.waitForExit());
    EXPECT_EQ(tmux.exitStatus(), 0);
    EXPECT_EQ(tmux.errorOutput(), "");
  }

  // Members are destroyed in reverse order, so the terminal goes before the home its reader works
  // in.
  TempHome home;
  Tmux tmux;
};

TEST_F(JamBaseE2e, ALetterIsReadAndTheLastreadRecordSaved) {
  openBase();
  EXPECT_NE(line("general").find(" 3 "), std::string::npos) << tmux.screen();
  EXPECT_NE(tmux.screen().find("Type: JAM"), std::string::npos) << tmux.screen();
  openGeneral();
  tmux.sendKeys({"Home", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Who brings the tea on Friday?")) << tmux.screen();
  EXPECT_NE(line("From:").find("Alice Example"), std::string::npos) << tmux.screen();
  // Checked before X is pressed, so the same strings found afterwards show that X brought them in.
  EXPECT_EQ(tmux.screen().find("MSGID"), std::string::npos) << "kludges are hidden";
  EXPECT_EQ(tmux.screen().find("SEEN-BY"), std::string::npos) << tmux.screen();
  // X shows the letter as it stands: the subfields' kludges as control lines.
  tmux.sendKeys({"x"});
  ASSERT_TRUE(tmux.waitFor("MSGID: 2:240/7 11111111")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("TID: Tosser 1.0"), std::string::npos) << tmux.screen();
  EXPECT_NE(tmux.screen().find("SEEN-BY: 240/7 8"), std::string::npos) << tmux.screen();
  // The second x hides the kludges again, then q leaves the letter.
  tmux.sendKeys({"x", "q"});
  ASSERT_TRUE(tmux.waitFor("Letters in general")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Message Areas (3)")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Save lastread pointers?")) << tmux.screen();
  tmux.sendKeys({"y"});
  ASSERT_TRUE(tmux.waitFor("File or Database")) << tmux.screen();

  // The user's record: the letter before the first unread one.
  const std::string jlr = home.readFile("jam/general.jlr");
  // Sixteen bytes are one record of four 32-bit little-endian numbers, so a second user's record
  // would fail here.
  ASSERT_EQ(jlr.size(), 16u);
  // The checksum is taken over the name in lower case, although the rc file says "John Doe".
  EXPECT_EQ(readLE32(jlr.data()), orvtest::jamNameCrc("john doe"));
  // Letter 1 was read and letter 2 is the first unread one, so both the last read and the highest
  // read number are 1.
  EXPECT_EQ(readLE32(jlr.data() + 8), 1u);
  EXPECT_EQ(readLE32(jlr.data() + 12), 1u);
  // No letter of netmail was opened, so saving leaves nothing there for this user.
  EXPECT_EQ(home.readFile("jam/netmail.jlr"), "");

  // Opened again, the letter read is read.
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Message Areas (3)")) << tmux.screen();
  // One of the three letters was read, which leaves 2 unread.
  EXPECT_NE(line("general").find(" 2 "), std::string::npos) << "unread" << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("File or Database")) << tmux.screen();
  quit();
}

TEST_F(JamBaseE2e, AnswersWaitInTheReplyAreaAndGoIntoTheBase) {
  openBase();
  openGeneral();
  tmux.sendKeys({"Home", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Who brings the tea on Friday?")) << tmux.screen();
  // Two answers; the first is killed in the reply area.
  for (int i = 0; i < 2; ++i) {
    // Both rounds answer the same letter. Enter accepts the header box as it was filled in, the
    // editor script adds its line, and the letter is back on the screen.
    tmux.sendKeys({"r"});
    ASSERT_TRUE(tmux.waitFor("Subj: Re: Tea on Friday")) << tmux.screen();
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitFor("Who brings the tea on Friday?")) << tmux.screen();
  }
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Letters in general")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Message Areas (3)")) << tmux.screen();
  EXPECT_EQ(stored().size(), 3u) << "nothing is in the base yet";
  tmux.sendKeys({"Home", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in Letters written by you")) << tmux.screen();
  tmux.sendKeys({"Home", "k"});
  ASSERT_TRUE(tmux.waitFor("Are you sure you want to delete this letter?")) << tmux.screen();
  tmux.sendKeys({"y"});
  ASSERT_TRUE(tmux.waitForGone("Are you sure you want to delete")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Message Areas (3)")) << tmux.screen();

  // The two questions come one after the other and are answered differently, so the checks below
  // can tell that replies are written even when the lastread pointers are not.
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Save lastread pointers?")) << tmux.screen();
  tmux.sendKeys({"n"});
  ASSERT_TRUE(tmux.waitFor("Save new replies?")) << tmux.screen();
  tmux.sendKeys({"y"});
  ASSERT_TRUE(tmux.waitFor("File or Database")) << tmux.screen();

  const std::vector<JamFields> all = stored();
  // Three letters, plus two answers, less the one killed. The assertion also guards the index 3
  // used below.
  ASSERT_EQ(all.size(), 4u) << "the answer that was not killed";
  EXPECT_EQ(all[3].from, "John Doe");
  EXPECT_EQ(all[3].to, "Alice Example");
  EXPECT_EQ(all[3].subject, "Re: Tea on Friday");
  EXPECT_EQ(all[3].replyid, "2:240/7 11111111");
  // The first ten characters are the address of the rc file and a blank; what follows them in the
  // MSGID is not compared.
  EXPECT_EQ(all[3].msgid.substr(0, 10), "2:240/1.5 ");
  // The line is the path of the area without a file extension. Netmail got no letter and so is not
  // named.
  EXPECT_EQ(home.readFile("jam/echomail.jam"), home.file("jam") + "/general\n");
  EXPECT_EQ(home.readFile("jam/general.jlr"), "") << "No: no lastread record";
  quit();
}

// A base whose letters are in UTF-8: a letter read as UTF-8 and answered in
// it, the answer written into the base after a CHRS kludge that says so.
TEST(JamBaseUtf8E2e, AnAnswerToAUtf8LetterIsWrittenInUtf8) {
  // This test stands outside the fixture because it needs its own base and rc file in place before
  // the reader starts.
  TempHome home;
  home.writeFile("jam/notes.txt", "");
  JamArea area;
  // The literals are split after \x9f because a hex escape takes in all hex digits that follow,
  // and the "e" of the word is one.
  JamArea::Message& m = area.message("Bj\xc3\xb6rn Str\xc3\xb6m", "All",
                                     "Gr\xc3\xbc\xc3\x9f"
                                     "e",
                                     "Gr\xc3\xbc\xc3\x9f"
                                     "e aus K\xc3\xb6ln \xe2\x80\x94 ein Test.\n");
  m.kludge("CHRS: UTF-8 4");
  m.msgid = "2:240/7 11111111";
  std::string error;
  ASSERT_TRUE(orvtest::JamAreaBuilder(area).files("utf").writeTo(home.file("jam"), &error))
      << error;
  const std::string editor = home.file("editor.sh");
  // A tick: no character of code page 437.
  ASSERT_TRUE(orvtest::writeScript(editor, "printf 'Danke \\342\\234\\223\\n' >> \"$1\"\n"));
  home.writeRc("JamMsgBase: " + home.file("jam") + "\nUserName: John Doe\nAddress: 2:240/1.5\n" +
               "editor: " + editor + "\nSkipTaglineBox: Yes\n");
  Tmux tmux;
  ASSERT_TRUE(tmux.startReader(home));
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
  tmux.sendKeys({"f"});
  ASSERT_TRUE(tmux.waitFor("JAM Message Base")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Message Areas (2)")) << tmux.screen();
  tmux.sendKeys({"Home", "Down", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in utf")) << tmux.screen();
  tmux.sendKeys({"Home", "Enter"});
  ASSERT_TRUE(
      tmux.waitFor("Gr\xc3\xbc\xc3\x9f"
                   "e aus K\xc3\xb6ln \xe2\x80\x94 ein Test."))
      << tmux.screen();
  tmux.sendKeys({"r"});
  ASSERT_TRUE(
      tmux.waitFor("Subj: Re: Gr\xc3\xbc\xc3\x9f"
                   "e"))
      << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("ein Test.")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Letters in utf")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Message Areas (2)")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Save lastread pointers?")) << tmux.screen();
  tmux.sendKeys({"n"});
  ASSERT_TRUE(tmux.waitFor("Save new replies?")) << tmux.screen();
  tmux.sendKeys({"y"});
  ASSERT_TRUE(tmux.waitFor("File or Database")) << tmux.screen();

  // The reader is still running at the file list; the answer has to be in the base by then, not
  // just after the program ends.
  JamBase base(home.file("jam/utf"));
  ASSERT_TRUE(base.read(nullptr).ok());
  ASSERT_EQ(base.messages().size(), 2u);
  JamHeader h;
  std::vector<JamSubfield> f;
  std::string text;
  // readHeader fills h, which readText needs to find the text of the same message, so the order
  // matters.
  ASSERT_TRUE(base.readHeader(base.messages()[1], &h, &f));
  ASSERT_TRUE(base.readText(h, &text));
  const JamFields fields = JamFields::of(f);
  EXPECT_EQ(fields.to, "Bj\xc3\xb6rn Str\xc3\xb6m");
  EXPECT_EQ(fields.subject,
            "Re: Gr\xc3\xbc\xc3\x9f"
            "e");
  // Comparing the whole list also fails on a second CHRS or on another kludge beside it.
  EXPECT_EQ(fields.kludges, std::vector<std::string>{"CHRS: UTF-8 4"});
  // The three bytes are the octal 342 234 223 of the editor script. The carriage returns on both
  // sides show that the answer is a line of its own.
  EXPECT_NE(text.find("\rDanke \xe2\x9c\x93\r"), std::string::npos) << text;
  EXPECT_NE(text.find("K\xc3\xb6ln \xe2\x80\x94"), std::string::npos) << "the quote" << text;
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Do you really want to quit Orvandel?")) << tmux.screen();
  tmux.sendKeys({"y"});
  ASSERT_TRUE(tmux.waitForExit());
  EXPECT_EQ(tmux.errorOutput(), "");
}

}  // namespace
