// Orvandel - tests/letters/Utf8Files_test.cc
// A UTF-8 letter in the files the reader writes: quoted into a reply,
// forwarded, saved; and the letter files of replies stored as UTF-8.

#include <gtest/gtest.h>

#include "config/RunCommand.h"
#include "core/Utf8.h"
#include "letters/FileLines.h"
#include "letters/LetterFile.h"
#include "letters/LetterSaver.h"
#include "tests/letters/ComposeFixture.h"
#include "tests/support/TempDir.h"

using namespace orv;

namespace {

const std::string kName = "J\xC3\x9CRGEN M\xC3\x9CLLER";  // JÜRGEN MÜLLER
const std::string kSubject =
    "Gr\xC3\xBC\xC3\x9F"
    "e \xE2\x9C\x93";                                                 // Grüße ✓
const std::string kText = "Hall\xC3\xB6 \xE6\x97\xA5\xE6\x9C\xAC\n";  // Hallö 日本

// The packet's first letter is UTF-8, as a driver of a system that writes
// UTF-8 hands it over. The packet itself says its letters are code page 437
// (a packet with UTF-8 letters gets UTF-8 replies), so that its replies are.
class Utf8FilesTest : public ComposeTest {
 protected:
  void openService() override {
    orvtest::QwkPacket p;
    p.conference(1, "General");
    p.letter(1, kName, "JOHN DOE", kSubject, kText + "--- Tosser\n").headerLines = {"Utf8: false"};
    openPacket(p);
  }
  LetterSet& openUtf8Letter() {
    LetterSet& set = openLetter(areaNamed("General"), 0, false);
    set.currentInfo().setCoding(TextCoding::Utf8);
    host.state_ = static_cast<int>(ScreenId::Letter);
    viewer->open(true);
    return set;
  }
};

// A code page 437 reply (every classic system) takes the quote and the
// fields in code page 437: one reply never mixes sets.
TEST_F(Utf8FilesTest, QuoteIntoACodePage437ReplyIsConverted) {
  LetterSet& letters = openUtf8Letter();
  ASSERT_EQ(letters.from(), kName);
  viewer->setReplyTarget(areaNamed("General"), REPLY_QUOTE);
  viewer->setRecipient(letters.from(), NetAddress());
  chooseTagline(0);
  terminal.type("\r");  // the header as it is offered
  host.perform(composer->composeLetter());
  ASSERT_EQ(replyCount(), 1);
  Stored r = reply(0);
  EXPECT_EQ(r.to, "J\x9ARGEN M\x9ALLER");
  EXPECT_EQ(r.subject,
            "Re: Gr\x81\xE1"
            "e ?");
  EXPECT_EQ(r.text.substr(0, r.text.find("My answer.")),
            "-=> J\x9ARGEN M\x9ALLER wrote to JOHN DOE <=-\n\n\n"
            " JM> Hall\x94 ??\n");
}

TEST_F(Utf8FilesTest, ForwardInTheReplysSet) {
  openUtf8Letter();
  struct {
    TextCoding fileCoding;
    std::string from, subject, text;
  } cases[] = {
      {TextCoding::Utf8, kName, kSubject, kText},
      {TextCoding::Cp437, "J\x9ARGEN M\x9ALLER",
       "Gr\x81\xE1"
       "e ?",
       "Hall\x94 ??\n"},
  };
  for (const auto& c : cases) {
    const std::string path = home.path("work/fwd.001");
    composer->saver().writeForward(path, c.fileCoding);
    const std::string file = orvtest::readWhole(path);
    EXPECT_NE(file.find(" * Originally by: " + c.from + "\n"), std::string::npos) << file;
    EXPECT_NE(file.find(" * Original subj: " + c.subject + "\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\n\n" + c.text + "-!- Tosser\n"), std::string::npos) << file;
  }
}

TEST_F(Utf8FilesTest, SavedLetterKeepsItsCharacters) {
  openUtf8Letter();
  terminal.type("utf8.txt\r");
  ASSERT_TRUE(saveLetters(SaveChoice::This));
  const std::string saved = home.read("orvnd/save/utf8.txt");
  EXPECT_NE(saved.find(" From: " + kName + "\n   To: JOHN DOE\n Subj: " + kSubject + "\n"),
            std::string::npos)
      << saved;
  EXPECT_NE(saved.find(kText + "-!- Tosser\n"), std::string::npos) << saved;
  EXPECT_TRUE(isValidUtf8(saved));
}

// A code page 437 letter saved with S: in UTF-8 on a terminal that shows
// Unicode (so that it and a UTF-8 letter never mix sets in one file), in
// code page 437 elsewhere, as before; its subject as written.
class Cp437SaveTest : public ComposeTest {
 protected:
  void openService() override {
    orvtest::QwkPacket p;
    p.conference(1, "General");
    p.letter(1, "HANS M\x9aLLER", "JOHN DOE", "Re: Caf\x82", "Caf\x82 au lait\n");
    openPacket(p);
  }
};

TEST_F(Cp437SaveTest, SavedInUtf8OnAUnicodeTerminal) {
  struct {
    bool unicode;
    const char* file;
    std::string from, subject, text;
  } cases[] = {
      {true, "unicode.txt", "HANS M\xC3\x9CLLER", "Re: Caf\xC3\xA9", "Caf\xC3\xA9 au lait\n"},
      {false, "console.txt", "HANS M\x9ALLER", "Re: Caf\x82", "Caf\x82 au lait\n"},
  };
  for (const auto& c : cases) {
    host.charset_.setUnicodeTerminal(c.unicode);
    openLetter(areaNamed("General"), 0, false);
    host.state_ = static_cast<int>(ScreenId::Letter);
    viewer->open(true);
    terminal.type(std::string(c.file) + "\r");
    ASSERT_TRUE(saveLetters(SaveChoice::This)) << c.file;
    const std::string saved = home.read(std::string("orvnd/save/") + c.file);
    EXPECT_NE(saved.find(" From: " + c.from + "\n"), std::string::npos) << saved;
    // The subject as written, its "Re: " too.
    EXPECT_NE(saved.find(" Subj: " + c.subject + "\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find(c.text), std::string::npos) << saved;
    EXPECT_EQ(isValidUtf8(saved), c.unicode) << c.file;
  }
}

// What goes into a letter file of each coding, from letters of each set.
TEST(LetterFileText, EachTextInTheFilesSet) {
  DisplayCharset pc(false), latin1Console(true), toggled(false);
  toggled.setTranslationToggle(true);
  struct {
    const char* name;
    const DisplayCharset& charset;
    std::string text;
    TextCoding coding, fileCoding;
    std::string want;
  } cases[] = {
      {"code page 437 into its own file", pc, "Caf\x82", TextCoding::Cp437, TextCoding::Cp437,
       "Caf\x82"},
      {"Latin-1 into a code page 437 file", pc, "Caf\xE9", TextCoding::Latin1, TextCoding::Cp437,
       "Caf\x82"},
      {"code page 437 on a Latin-1 console", latin1Console, "Caf\x82", TextCoding::Cp437,
       TextCoding::Cp437, "Caf\xE9"},
      {"UTF-8 into a code page 437 file", pc, "Caf\xC3\xA9 \xE2\x9C\x93", TextCoding::Utf8,
       TextCoding::Cp437, "Caf\x82 ?"},
      {"UTF-8 on a Latin-1 console", latin1Console, "Caf\xC3\xA9", TextCoding::Utf8,
       TextCoding::Cp437, "Caf\xE9"},
      {"UTF-8 into a UTF-8 file", pc, "\xE6\x97\xA5\xFF", TextCoding::Utf8, TextCoding::Utf8,
       "\xE6\x97\xA5\xEF\xBF\xBD"},
      {"code page 437 into a UTF-8 file", pc, "Caf\x82 \xC4", TextCoding::Cp437, TextCoding::Utf8,
       "Caf\xC3\xA9 \xE2\x94\x80"},
      {"Latin-1 into a UTF-8 file", pc, "Caf\xE9", TextCoding::Latin1, TextCoding::Utf8,
       "Caf\xC3\xA9"},
      {"the toggle takes code page 437 as Latin-1", toggled, "Caf\xE9", TextCoding::Cp437,
       TextCoding::Utf8, "Caf\xC3\xA9"},
      {"the toggle leaves UTF-8 alone", toggled, "Caf\xC3\xA9", TextCoding::Utf8, TextCoding::Utf8,
       "Caf\xC3\xA9"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(letterFileText(c.text, c.coding, c.fileCoding, c.charset), c.want) << c.name;
}

// A UTF-8 letter file: handed to the editor as it is, and taken back as
// UTF-8, a byte the editor left that is not UTF-8 read as a console byte.
TEST(LetterFileText, Utf8FilesGoThroughTheEditorAsTheyAre) {
  TempDir dir;
  const std::string script = dir.file("ed");
  ASSERT_TRUE(orvtest::writeScript(
      script, "cp \"$1\" '" + dir.file("seen") +
                  "'\nprintf 'Gr\\303\\274\\303\\237e \\342\\234\\223 \\201\\r\\n' >> \"$1\"\n"));
  const std::string path = newReplyFile(dir.path(), "1");
  const std::string handed = " JM> Hall\xC3\xB6 \xE6\x97\xA5\n";
  ASSERT_TRUE(orvtest::writeWhole(path, handed));
  EXPECT_EQ(runEditor(consoleTerminal(), script, path, TextCoding::Utf8), 0);
  EXPECT_EQ(dir.read("seen"), handed);
  DisplayCharset pc(false);
  const std::string stored = handed +
                             "Gr\xC3\xBC\xC3\x9F"
                             "e \xE2\x9C\x93 \xC3\xBC\n";
  EXPECT_EQ(convertFile(path, true, pc, TextCoding::Utf8), static_cast<long>(stored.size()));
  EXPECT_EQ(dir.read("1.001"), stored);
  // Taken up again for editing, it stays UTF-8.
  EXPECT_EQ(convertFile(path, false, pc, TextCoding::Utf8), static_cast<long>(stored.size()));
  EXPECT_EQ(dir.read("1.001"), stored);
  // A code page 437 file on a UTF-8 terminal still goes through UTF-8.
  ASSERT_TRUE(orvtest::writeWhole(path, "Caf\x82\n"));
  EXPECT_EQ(runEditor(consoleTerminal(), script, path, TextCoding::Cp437), 0);
  EXPECT_EQ(dir.read("seen"), Screen::unicode() ? "Caf\xC3\xA9\n" : "Caf\x82\n");
}

}  // namespace

// A recipient taken from a UTF-8 address book carries its set: into a code
// page 437 reply a name that set can hold goes converted, whatever set the
// shown letter has; one it cannot hold is refused, naming the character.
TEST_F(Utf8FilesTest, AUtf8RecipientGoesIntoACodePage437ReplyOrIsRefused) {
  struct {
    const char* what;
    bool utf8Letter;
    std::string name;
    std::string to;     // the stored To; empty: refused
    std::string error;  // part of the refusal
  } cases[] = {
      {"code page 437 letter", false, "M\xC3\xBCller", "M\x81ller", ""},
      {"UTF-8 letter", true, "M\xC3\xBCller", "M\x81ller", ""},
      {"outside code page 437", false, "\xC5\x81ukasz \xE6\x97\xA5", "", "U+0141"},
  };
  for (const auto& c : cases) {
    if (c.utf8Letter) {
      openUtf8Letter();
    } else {
      openLetter(areaNamed("General"), 0, false);
      host.state_ = static_cast<int>(ScreenId::Letter);
      viewer->open(true);
    }
    const int before = replyCount();
    host.errors.clear();
    viewer->setReplyTarget(areaNamed("General"), 0);
    viewer->setRecipient(c.name, NetAddress(), TextCoding::Utf8);
    chooseTagline(0);
    if (!c.to.empty()) terminal.type("Hi\r");  // a subject; the rest as offered
    host.perform(composer->composeLetter());
    if (c.to.empty()) {
      EXPECT_EQ(replyCount(), before) << c.what;
      ASSERT_EQ(host.errors.size(), 1u) << c.what;
      EXPECT_NE(host.errors[0].find(c.error), std::string::npos) << host.errors[0];
      EXPECT_FALSE(viewer->recipient()) << c.what;
    } else {
      ASSERT_EQ(replyCount(), before + 1) << c.what;
      EXPECT_EQ(reply(before).to, c.to) << c.what;
    }
    viewer->close();
  }
}
