// Orvandel - tests/letters/LetterFile_test.cc

#include "letters/LetterFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "config/RunCommand.h"
#include "status/DisplayCharset.h"
#include "tests/support/FileChecks.h"
#include "tests/support/TempDir.h"

using namespace orv;

namespace {

// Works on real files in a temporary directory and checks what the letter functions leave there:
// names, bytes, permissions and times. A letter's file gets its name from newReplyFile, has its
// bytes changed between character sets by convertFile or runEditor, and is compared with an
// earlier snapshot by changedSince. Small shell scripts play the editor, so the edit is known in
// advance. The rest covers the text put under a letter, the signature file and the question about
// characters that cannot be stored.
TEST(LetterFileTest, NewReplyFileTakesTheFirstFreeName) {
  TempDir dir;
  dir.write("12.001", "taken");
  EXPECT_EQ(newReplyFile(dir.path(), "12"), dir.file("12.002"));
  // The call before created an empty 12.002, so the same request moves on to 003; two replies
  // cannot end up sharing a name.
  EXPECT_EQ(newReplyFile(dir.path(), "12"), dir.file("12.003"));
  EXPECT_EQ(dir.read("12.001"), "taken");
  EXPECT_EQ(orvtest::sizeOf(dir.file("12.002")), 0);
  struct stat st;
  ASSERT_EQ(stat(dir.file("12.002").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The area number is cut to 8 characters and cannot leave the directory.
  EXPECT_EQ(newReplyFile(dir.path(), "ABCDEFGHIJ"), dir.file("ABCDEFGH.001"));
  // Character by character: the leading dot becomes '_', the second dot stays, the slash becomes
  // '_' and "up" is kept.
  EXPECT_EQ(newReplyFile(dir.path(), "../up"), dir.file("_._up.001"));
}

TEST(LetterFileTest, OutOfReplyFilenames) {
  TempDir dir;
  for (int i = 1; i <= 999; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "7.%03d", i);
    dir.write(name, "");
  }
  // Every ending from 001 to 999 is taken, and the empty string is how the caller learns of it.
  EXPECT_EQ(newReplyFile(dir.path(), "7"), "");
}

TEST(LetterFileTest, ConvertFileTranslatesAndKeepsTheTime) {
  TempDir dir;
  // 15 bytes go in: E9, the Latin-1 e with acute, turns into 82 in code page 437, and dropping the
  // CR leaves the 14 bytes convertFile reports.
  const std::string path = dir.write("1.001", "caf\xE9\r\nline two\n");
  ASSERT_TRUE(orvtest::setMtime(path, 1000000000));
  DisplayCharset latin1Console(true);
  // Saving on a Latin-1 console stores code page 437; CR LF becomes LF.
  EXPECT_EQ(convertFile(path, true, latin1Console, false), 14);
  EXPECT_EQ(dir.read("1.001"), "caf\x82\nline two\n");
  EXPECT_EQ(orvtest::mtimeOf(path), 1000000000);
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "the letter stays readable by its owner only";
  // Preparing shows the stored text on the console again.
  EXPECT_EQ(convertFile(path, false, latin1Console, false), 14);
  EXPECT_EQ(dir.read("1.001"), "caf\xE9\nline two\n");
  // Nothing to read: nothing changes.
  EXPECT_EQ(convertFile(dir.file("missing"), true, latin1Console, false), 0);
  EXPECT_FALSE(orvtest::exists(dir.file("missing")));
  EXPECT_EQ(orvtest::sortedNames(dir.path()), std::vector<std::string>{"1.001"});
}

TEST(LetterFileTest, ChangesWithinTheSameSecondCount) {
  TempDir dir;
  const std::string path = dir.write("1.001", "quote\n");
  ASSERT_TRUE(orvtest::setMtime(path, 1000000000));
  FileSnapshot before = snapshotFile(path);
  EXPECT_FALSE(changedSince(path, before));
  dir.write("1.001", "quote\nmore\n");
  // Writing moved the time on, so it is set back to the second in the snapshot. The size still
  // tells the two apart: 6 bytes before, 11 now.
  ASSERT_TRUE(orvtest::setMtime(path, 1000000000));
  EXPECT_TRUE(changedSince(path, before));
  // A new snapshot takes the size out of the comparison, so the next check rests on the time: one
  // second later counts as a change even with the same bytes.
  before = snapshotFile(path);
  ASSERT_TRUE(orvtest::setMtime(path, 1000000001));  // saved unchanged
  EXPECT_TRUE(changedSince(path, before));
}

TEST(LetterFileTest, Endings) {
  const std::string v = "Orvandel/Linux 0.08";
  const std::optional<std::string> sig = std::string("Alpha\n"), tag = std::string("Be nice");
  const std::optional<std::string> none;
  // An echo letter gets the tagline after "... " and, if its format has tear lines, "--- " and the
  // version. Netmail outside the internet gets nothing. An internet letter gets one block under
  // "-- ": the signature, or the tagline when there is no signature.
  struct {
    const char* name;
    bool internet, netmail, tearLine;
    std::optional<std::string> signature, tagline;
    std::string endings;
  } cases[] = {
      {"echo with tagline", false, false, true, none, tag, "\n... Be nice\n--- " + v + "\n"},
      {"echo without tagline", false, false, true, none, none, "\n--- " + v + "\n"},
      {"echo of a format without tear lines", false, false, false, none, tag, "\n... Be nice\n"},
      {"netmail", false, true, true, sig, tag, ""},
      {"internet with signature", true, false, true, sig, tag, "\n-- \nAlpha\n"},
      {"internet, tagline as signature", true, false, true, none, tag, "\n-- \nBe nice\n"},
      {"internet netmail with signature", true, true, true, sig, none, "\n-- \nAlpha\n"},
      {"internet without either", true, true, true, none, none, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(endingsText(c.internet, c.netmail, c.tearLine, c.signature, c.tagline, v), c.endings)
        << c.name;
  EXPECT_TRUE(wantsTagline(false, false, true));
  EXPECT_FALSE(wantsTagline(false, true, false));
  EXPECT_TRUE(wantsTagline(true, true, false));
  EXPECT_FALSE(wantsTagline(true, false, true));
}

TEST(LetterFileTest, EditorGetsThePathAsOneArgument) {
  TempDir dir;
  const std::string script = dir.file("ed");
  ASSERT_TRUE(orvtest::writeScript(script, "printf 'edited\\n' >> \"$1\"\n"));
  // The apostrophe, blanks, $(x) and semicolon all mean something to a shell. Unquoted, the path
  // would be split or partly run, and $1 would not name this file.
  const std::string path = dir.write("it's $(x) a;b.001", "quote\n");
  EXPECT_EQ(runEditor(consoleTerminal(), script, path), 0);
  EXPECT_EQ(dir.read("it's $(x) a;b.001"), "quote\nedited\n");
}

// The editor on a UTF-8 terminal: what it was shown (copied to "seen") and
// what the file holds after it.
TEST(LetterFileTest, EditorOnAUtf8TerminalWorksInUtf8) {
  // In the first row 82 and C4 reach the editor as C3 A9 and E2 94 80, and the added C3 BC and C3
  // 9F are stored as 81 and E1. In the third, a character without a place becomes '?', while the
  // lone E9, not valid UTF-8, stays. In the last, 81 and 9D must survive the trip as C2 81 and C2
  // 9D.
  struct {
    const char* name;
    bool utf8, latin1;
    std::string letter;      // console bytes handed over
    std::string editorAdds;  // bytes the editor appends ("" changes nothing)
    // Some strings in the rows are split before an 'e' because a hex escape takes in every hex
    // digit that follows it.
    std::string seen, after;
  } cases[] = {
      {"code page 437", true, false, "\x01PID: x\n AS> Caf\x82 \xC4\n",
       "Gr\xC3\xBC\xC3\x9F"
       "e\n",
       "\x01PID: x\n AS> Caf\xC3\xA9 \xE2\x94\x80\n",
       "\x01PID: x\n AS> Caf\x82 \xC4\nGr\x81\xE1"
       "e\n"},
      {"Latin-1 console", true, true, " AS> Caf\xE9\n",
       "Gr\xC3\xBC\xC3\x9F"
       "e \xE2\x82\xAC\n",
       " AS> Caf\xC3\xA9\n",
       " AS> Caf\xE9\nGr\xFC\xDF"
       "e \x80\n"},
      {"character outside the set, bytes that are not UTF-8", true, false, "",
       "\xE6\x97\xA5 \xE9\n", "", "? \xE9\n"},
      {"not a UTF-8 terminal", false, false, " AS> Caf\x82\n", "Gr\xC3\xBC\n", " AS> Caf\x82\n",
       " AS> Caf\x82\nGr\xC3\xBC\n"},
      {"unchanged", true, false, " AS> Caf\x82 \xC4\n", "", " AS> Caf\xC3\xA9 \xE2\x94\x80\n",
       " AS> Caf\x82 \xC4\n"},
      {"unchanged, Latin-1 C1 codes", true, true, "\x81\x9D\x80\n", "",
       "\xC2\x81\xC2\x9D\xE2\x82\xAC\n", "\x81\x9D\x80\n"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    ASSERT_TRUE(orvtest::writeWhole(dir.file("adds"), c.editorAdds));
    const std::string script = dir.file("ed");
    // The copy comes before the append; otherwise "seen" would hold the editor's own additions as
    // well.
    ASSERT_TRUE(orvtest::writeScript(
        script, "cp \"$1\" '" + dir.file("seen") + "'\n" +
                    (c.editorAdds.empty() ? "" : "cat '" + dir.file("adds") + "' >> \"$1\"\n")));
    // In a new directory the name is 1.001, which the checks below count on. The file also has its
    // 0600 mode from here, so the text is written into it afterwards.
    const std::string path = newReplyFile(dir.path(), "1");
    ASSERT_TRUE(orvtest::writeWhole(path, c.letter));
    ASSERT_TRUE(orvtest::setMtime(path, 1000000000));
    const FileSnapshot before = snapshotFile(path);

    EXPECT_EQ(runEditor(consoleTerminal(), script, path, c.utf8, c.latin1), 0) << c.name;
    EXPECT_EQ(dir.read("seen"), c.seen) << c.name;
    EXPECT_EQ(dir.read("1.001"), c.after) << c.name;
    // An editor that changes nothing leaves the file as it was, time
    // included, so the letter still counts as not edited.
    EXPECT_EQ(changedSince(path, before), !c.editorAdds.empty()) << c.name;
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << c.name;
    // A working copy made for the editor would show up here as a fifth name. "adds" is listed even
    // when it is empty.
    EXPECT_EQ(orvtest::sortedNames(dir.path()),
              (std::vector<std::string>{"1.001", "adds", "ed", "seen"}))
        << c.name;
  }
}

TEST(Signature, OnlyARegularFileThatFitsIsUsed) {
  TempDir dir;
  const std::string plain = dir.write("plain", "-- \nJohn\n");
  const std::string fifo = dir.file("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // an open of it would wait for ever
  const std::string large = dir.write("large", "");
  ASSERT_EQ(::truncate(large.c_str(), kSignatureLimit + 1), 0);
  EXPECT_EQ(readSignature(plain.c_str()), std::optional<std::string>("-- \nJohn\n"));
  EXPECT_EQ(readSignature(fifo.c_str()), std::nullopt);
  EXPECT_EQ(readSignature(large.c_str()), std::nullopt);
  EXPECT_EQ(readSignature(dir.file("missing").c_str()), std::nullopt);
  EXPECT_EQ(readSignature(""), std::nullopt);
}

// Characters the letter's set cannot hold: the question is asked with them;
// No gives the letter back to the editor as the user left it, Yes stores it
// with '?' for them.
TEST(LetterFileTest, CharactersOutsideTheSetAreAskedFor) {
  // The check mark occurs twice but is listed once, in order of first appearance. The e with acute
  // is left out because code page 437 has it.
  EXPECT_EQ(charactersOutsideConsole("ok \xE2\x9C\x93 \xE6\x97\xA5 \xE2\x9C\x93 \xC3\xA9", false),
            U"\u2713\u65E5");
  EXPECT_EQ(charactersOutsideConsole("\xE2\x82\xAC", true), U"");  // Latin-1's 0x80
  EXPECT_EQ(charactersOutsideConsole("\xE2\x82\xAC \xE9", false), U"\u20AC");

  TempDir dir;
  // The first run adds a check mark; the second one, when there is one,
  // sees the mark (copied to "again") and replaces it.
  const std::string script = dir.file("ed");
  ASSERT_TRUE(orvtest::writeScript(
      script, "if [ -e '" + dir.file("ran") + "' ]; then cp \"$1\" '" + dir.file("again") +
                  "'; sed -i 's/\xE2\x9C\x93/ok/' \"$1\"; else touch '" + dir.file("ran") +
                  "'; printf 'Done \\342\\234\\223 caf\\303\\251\\n' >> \"$1\"; fi\n"));
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    // Leftovers of the No round would mislead the Yes round: "ran" would make its first run act as
    // a second one, and "again" would look like proof of a second run.
    orvtest::removeAll(dir.file("ran"));
    orvtest::removeAll(dir.file("again"));
    const std::string path = dir.write("1.001", "quote\n");
    std::vector<std::u32string> asked;
    const LostCharacters ask = [&](const std::u32string& lost) {
      asked.push_back(lost);
      return yes;
    };
    EXPECT_EQ(runEditor(consoleTerminal(), script, path, true, false, ask), 0);
    // One question in both rounds: after No, the second run turns the mark into "ok", so nothing
    // is left to ask about.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], U"\u2713");
    if (yes) {
      EXPECT_EQ(dir.read("1.001"), "quote\nDone ? caf\x82\n");
      EXPECT_FALSE(orvtest::exists(dir.file("again")));
    } else {
      EXPECT_EQ(dir.read("again"), "quote\nDone \xE2\x9C\x93 caf\xC3\xA9\n");
      EXPECT_EQ(dir.read("1.001"), "quote\nDone ok caf\x82\n");
    }
  }
  EXPECT_EQ(unsendableQuestion(U"\u2713\u65E5"),
            "U+2713 U+65E5 cannot be sent in this area. Send with ? instead?");
  // Four characters are given and three are named: three codes of 6, two blanks and three dots
  // make the 23 characters compared.
  EXPECT_EQ(unsendableQuestion(U"\u2713\u65E5\u672C\U0001F600").substr(0, 23),
            "U+2713 U+65E5 U+672C...");
}

}  // namespace
