// Orvandel - tests/letters/LetterComposer_test.cc
// Letters written through the composer in a QWK packet: the header, the
// letter file with its quote, the editor, the endings and the stored reply.

#include "letters/LetterComposer.h"

#include <algorithm>

#include "core/MailFlags.h"
#include "tests/letters/ComposeFixture.h"

using namespace orv;

namespace {

// Follows letters from the reply target set on the viewer to the reply stored in the packet. The
// usual order is to open a letter, set target and recipient, queue the keys for the header, and
// then let the host perform the action composeLetter returns. Keys, tagline choice and answers
// have to be in place beforehand, because they are consumed while the letter is being written. The
// outcome is read back from the reply area and the work directory, along with what the host noted.
// Unless a test replaces it, the editor script appends "My answer." to the file.
const std::string kEnter = "\r";

// Takes the version from the core, so the expected texts hold for whatever version is built.
std::string tearLine(MailCore& core) { return "--- " + core.version() + "\n"; }

TEST_F(ComposeTest, ReplyQuotesTheLetter) {
  LetterSet& letters = openLetter(GENERAL, 0);
  ASSERT_EQ(letters.from(), "ALICE SMITH");
  const UnsavedChanges& unsaved = core().unsaved();
  // Read after the letter is opened, so that the later comparison counts only what composing adds.
  const int statusChanges = unsaved.statusChanges();
  viewer->setReplyTarget(GENERAL, REPLY_QUOTE);
  viewer->setRecipient(letters.from(), NetAddress());
  // Index 0 is "Be nice" from the fixture's tagline file. The choice is made when the host is told
  // to show the tagline window.
  chooseTagline(0);
  terminal.type(kEnter);  // the header as it is offered
  host.perform(composer->composeLetter());

  ASSERT_EQ(replyCount(), 1);
  Stored r = reply(0);
  EXPECT_EQ(r.from, "JOHN DOE");
  EXPECT_EQ(r.to, "ALICE SMITH");
  // "Re: " uses 4 of the 25 characters, which leaves 21 of the old subject.
  EXPECT_EQ(r.subject, "Re: A subject of thirty c");  // cut to the area's 25
  EXPECT_EQ(r.area, GENERAL);
  EXPECT_EQ(r.replyTo, 7);
  // The lines carry the initials of ALICE SMITH, the empty one included. The tagline is quoted,
  // but "--- Tosser" is left out, and the only tear line is the composer's own at the end.
  EXPECT_EQ(r.text,
            "-=> ALICE SMITH wrote to JOHN DOE <=-\n"
            "\n"
            "\n"
            " AS> Hello John,\n"
            " AS> how are you?\n"
            " AS> > an older quote\n"
            " AS> \n"
            " AS> ... Quoted tagline\n"
            "My answer.\n"
            "\n"
            "... Be nice\n" +
                tearLine(core()));
  EXPECT_GT(unsaved.replyChanges(), 0);
  EXPECT_GT(unsaved.statusChanges(), statusChanges);
  EXPECT_TRUE(letters.status() & 0x0002) << "the answered letter is marked replied";
  EXPECT_EQ(host.switched, std::vector<int>{static_cast<int>(ScreenId::Taglines)});
  EXPECT_EQ(host.infos, std::vector<std::string>{"Saving letter..."});
  EXPECT_FALSE(viewer->recipient());
  EXPECT_EQ(areas().current(), GENERAL) << "the area list's area is current again";
}

TEST_F(ComposeTest, QuoteHeaderOptionAndOmitReplyRe) {
  // @f gives the first name, @S the subject and @N a line end. The composer ends the header with a
  // line end too, hence the empty line before the quote.
  config().set(SLOT_QUOTE_HEADER, "@f wrote on @S:@N");
  config().set(SLOT_OMIT_REPLY_RE, "Yes");
  config().set(SLOT_SKIP_TAGLINE_BOX, "Yes");
  LetterSet& letters = openLetter(GENERAL, 0);
  viewer->setReplyTarget(GENERAL, REPLY_QUOTE);
  viewer->setRecipient(letters.from(), NetAddress());
  terminal.type(kEnter);
  host.perform(composer->composeLetter());
  ASSERT_EQ(replyCount(), 1);
  Stored r = reply(0);
  // Without "Re: " all 25 characters go to the old subject.
  EXPECT_EQ(r.subject, "A subject of thirty chara");
  const std::string start = "ALICE wrote on A subject of thirty chara:\n\n AS> Hello John,\n";
  EXPECT_EQ(r.text.substr(0, start.size()), start);
  // SkipTaglineBox: no window, and no tagline was ever chosen.
  EXPECT_TRUE(host.switched.empty());
  // 12 is the length of "My answer." with its two line ends, so the comparison shows that no
  // tagline slipped in before the tear line.
  EXPECT_EQ(r.text.substr(r.text.size() - tearLine(core()).size() - 12),
            "My answer.\n\n" + tearLine(core()));
}

TEST_F(ComposeTest, ReplyToAPrivateLetterStartsPrivate) {
  config().set(SLOT_SKIP_TAGLINE_BOX, "Yes");
  LetterSet& letters = openLetter(GENERAL, 1);
  ASSERT_TRUE(letters.isPrivate());
  viewer->setReplyTarget(GENERAL, REPLY_QUOTE);
  viewer->setRecipient(letters.from(), NetAddress());
  terminal.type(kEnter);
  host.perform(composer->composeLetter());
  ASSERT_EQ(replyCount(), 1);
  // No key for the private flag was typed, so it can only come from the answered letter.
  EXPECT_EQ(reply(0).attributes, unsigned(ATTR_PRIVATE));
  // Initials of a one-word name: its first two letters.
  EXPECT_NE(reply(0).text.find(" SY> Be nice.\n"), std::string::npos);
}

TEST_F(ComposeTest, NewLetterInAnotherArea) {
  config().set(SLOT_SKIP_TAGLINE_BOX, "Yes");
  // The viewer stays closed and the host stands in the letter list, so a new letter must work
  // without a letter on screen.
  openLetter(GENERAL, 0, false);
  viewer->setReplyTarget(NET, 0);
  // To is "All"; the empty subject has to be typed.
  terminal.type("New topic" + kEnter);
  host.perform(composer->composeLetter());
  ASSERT_EQ(replyCount(), 1);
  Stored r = reply(0);
  EXPECT_EQ(r.to, "All");
  EXPECT_EQ(r.subject, "New topic");
  EXPECT_EQ(r.area, NET);
  EXPECT_EQ(r.replyTo, 0);
  EXPECT_EQ(r.text, "My answer.\n\n" + tearLine(core()));
  // The file is named after conference number 12 and not after the area's index, which is 3.
  EXPECT_EQ(workFiles(), std::vector<std::string>{"12.001"});
}

TEST_F(ComposeTest, ReplyInAnotherAreaNamesTheOriginalArea) {
  config().set(SLOT_SKIP_TAGLINE_BOX, "Yes");
  LetterSet& letters = openLetter(GENERAL, 0);
  viewer->setReplyTarget(NET, REPLY_QUOTE | REPLY_CROSS);
  viewer->setRecipient(letters.from(), NetAddress());
  terminal.type(kEnter);
  host.perform(composer->composeLetter());
  ASSERT_EQ(replyCount(), 1);
  Stored r = reply(0);
  EXPECT_EQ(r.area, NET);
  // The line about the original area comes before the quote header, with an empty line between
  // them.
  const std::string start =
      " * Reply to message originally in General\n\n"
      "-=> ALICE SMITH wrote to JOHN DOE <=-\n";
  EXPECT_EQ(r.text.substr(0, start.size()), start);
}

TEST_F(ComposeTest, Forward) {
  config().set(SLOT_SKIP_TAGLINE_BOX, "Yes");
  LetterSet& letters = openLetter(GENERAL, 0);
  viewer->setReplyTarget(NET, REPLY_FORWARD);
  terminal.type(kEnter);
  host.perform(composer->composeLetter());
  ASSERT_EQ(replyCount(), 1);
  Stored r = reply(0);
  EXPECT_EQ(r.to, "All");
  EXPECT_EQ(r.subject, "A subject of thirty chara");
  // The body goes in without quote marks. Its tear line is changed to "-!- Tosser", which leaves
  // the composer's own as the only real one in the letter. The date is read from the letter set,
  // so its format is not fixed here.
  const std::string expected =
      " * Forward from area General\n\n * Originally on: " + letters.date() +
      "\n"
      " * Originally by: ALICE SMITH\n"
      " * Originally to: JOHN DOE\n"
      " * Original subj: A subject of thirty chara\n"
      "\n"
      "Hello John,\n"
      "how are you?\n"
      "> an older quote\n"
      "\n"
      "... Quoted tagline\n"
      "-!- Tosser\n"
      "\n"
      " * End of Forward\n"
      "My answer.\n"
      "\n" +
      tearLine(core());
  EXPECT_EQ(r.text, expected);
}

TEST_F(ComposeTest, CancelledHeaderWritesNothing) {
  LetterSet& letters = openLetter(GENERAL, 0);
  // A target other than the open area, so that the check on the current area at the end can tell
  // whether it was set back.
  viewer->setReplyTarget(NET, REPLY_QUOTE);
  viewer->setRecipient(letters.from(), NetAddress());
  terminal.type("\x1b");
  host.perform(composer->composeLetter());
  EXPECT_EQ(replyCount(), 0);
  EXPECT_TRUE(workFiles().empty());
  EXPECT_FALSE(viewer->recipient());
  EXPECT_EQ(areas().current(), GENERAL);
}

TEST_F(ComposeTest, UnchangedLetterAsksWhetherToCancel) {
  config().set(SLOT_SKIP_TAGLINE_BOX, "Yes");
  editor(":");  // leaves the file as it is
  struct {
    const char* name;
    // Passed to the host in order: 1 is Yes, 0 is No and -1 is Escape. In the last case two
    // Escapes run the editor twice more, and the third question is answered No, which stores the
    // letter.
    std::deque<int> answers;
    int stored;
    int questions;
  } cases[] = {
      {"Yes cancels", {1}, 0, 1},
      {"No stores the file as it is", {0}, 1, 1},
      {"Escape runs the editor again", {-1, -1, 0}, 1, 3},
  };
  // Stored replies pile up over the cases, so each case is judged by the difference: 0, then 1,
  // then 1 again.
  int before = 0;
  for (const auto& c : cases) {
    openLetter(GENERAL, 0);
    host.answers = c.answers;
    host.questions.clear();
    viewer->setReplyTarget(GENERAL, REPLY_QUOTE);
    terminal.type(kEnter);
    host.perform(composer->composeLetter());
    EXPECT_EQ(replyCount() - before, c.stored) << c.name;
    EXPECT_EQ(static_cast<int>(host.questions.size()), c.questions) << c.name;
    for (const std::string& q : host.questions) EXPECT_EQ(q, "Letter was not edited! Cancel?");
    before = replyCount();
  }
  // The cancelled letter's file is gone, the stored ones stay.
  EXPECT_EQ(workFiles(), (std::vector<std::string>{"1.001", "1.002"}));
}

TEST_F(ComposeTest, EditorRunAgainAfterEscapeCanStillEdit) {
  config().set(SLOT_SKIP_TAGLINE_BOX, "Yes");
  // The first run changes nothing, the second appends a line.
  editor("if [ -e \"$1.seen\" ]; then echo second >> \"$1\"; else : > \"$1.seen\"; fi");
  openLetter(GENERAL, 0);
  host.answers = {-1};
  viewer->setReplyTarget(GENERAL, REPLY_QUOTE);
  terminal.type(kEnter);
  host.perform(composer->composeLetter());
  ASSERT_EQ(replyCount(), 1);
  // The second run changed the file, so the question is not put again.
  EXPECT_EQ(host.questions.size(), 1u);
  EXPECT_NE(reply(0).text.find("second\n"), std::string::npos);
}

TEST_F(ComposeTest, PersonalAreaIsReadOnly) {
  ASSERT_TRUE(areas().info(PERSONAL).flags() & AREA_READONLY);
  LetterSet& letters = openLetter(PERSONAL, 0);
  viewer->setReplyTarget(PERSONAL, REPLY_QUOTE);
  viewer->setRecipient(letters.from(), NetAddress());
  // No key has been typed: the refusal has to come before the header is offered.
  host.perform(composer->composeLetter());
  EXPECT_EQ(host.infos, std::vector<std::string>{"Sorry, this is a read-only area."});
  EXPECT_EQ(replyCount(), 0);
  EXPECT_EQ(areas().current(), PERSONAL);
  EXPECT_FALSE(viewer->recipient());
}

// R and O on a letter of the personal area answer in the letter's own area,
// as D would with that area chosen: no cross-area line in the quote.
TEST_F(ComposeTest, PersonalAreaAnswersInTheLettersOwnArea) {
  config().set(SLOT_SKIP_TAGLINE_BOX, "Yes");
  // Connects the viewer's keys to the composer, so that handleKey returns the composer's action
  // for R and O.
  viewer->setActions(composer.get());
  struct {
    int key;
    const char* to;
  } cases[] = {{'R', "ALICE SMITH"}, {'O', "JOHN DOE"}};
  int stored = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<char>(c.key));
    openLetter(PERSONAL, 0);
    host.infos.clear();
    terminal.type(kEnter);
    host.perform(viewer->handleKey(c.key));
    // Counts the replies of both rounds, and guards the read of the newest one at stored - 1.
    ASSERT_EQ(replyCount(), ++stored);
    Stored r = reply(stored - 1);
    EXPECT_EQ(r.area, GENERAL);
    EXPECT_EQ(r.to, c.to);
    // The number of the letter in its own area, which must survive being reached through the
    // personal area.
    EXPECT_EQ(r.replyTo, 7);
    EXPECT_EQ(r.text.find("originally in"), std::string::npos);
    EXPECT_EQ(std::count(host.infos.begin(), host.infos.end(), "Sorry, this is a read-only area."),
              0);
    EXPECT_EQ(areas().current(), PERSONAL);
  }
}

}  // namespace
