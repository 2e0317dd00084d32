// Orvandel - tests/letters/LetterSaver_test.cc
// Letters appended to a file in the save directory.

#include "letters/LetterSaver.h"

#include "tests/letters/ComposeFixture.h"
#include "tests/support/ScopedEnv.h"

using namespace orv;

namespace {

// Types a file name into the test terminal, has the chosen letters appended to that file and
// compares what stands there. save() queues the keys first, because the name is asked for while
// saveLetters runs; saved() reads the result back from the save directory. Beside the file, the
// tests look at the return value, the errors the host collected and which letter is current
// afterwards.
class LetterSaving : public ComposeTest {
 protected:
  bool save(SaveChoice choice, const std::string& keys) {
    terminal.type(keys);
    return saveLetters(choice);
  }
  std::string saved(const std::string& name) { return home.read("orvnd/save/" + name); }
};

const std::string kRule = std::string(75, '=') + "\n";
const std::string kDashes = std::string(75, '-') + "\n";

TEST_F(LetterSaving, ThisLetterInTheSavedForm) {
  openLetter(GENERAL, 0);
  EXPECT_TRUE(save(SaveChoice::This, "letters.txt\r"));
  const std::string first = "\n" + kRule +
                            "  BBS: Orvandel Test BBS\n"
                            " Area: General\n"
                            " Date: 01-15-24 12:00\n"
                            " From: ALICE SMITH\n"
                            "   To: JOHN DOE\n"
                            " Subj: A subject of thirty chara\n" +
                            kDashes +
                            "Hello John,\n"
                            "how are you?\n"
                            "> an older quote\n"
                            "\n"
                            "... Quoted tagline\n"
                            "-!- Tosser\n";
  EXPECT_EQ(saved("letters.txt"), first);

  // S again offers the name typed last; the private letter has a Stat line.
  openLetter(GENERAL, 1);
  EXPECT_TRUE(save(SaveChoice::This, "\r"));
  EXPECT_EQ(composer->saver().fileName(), "letters.txt");
  const std::string all = saved("letters.txt");
  ASSERT_EQ(all.substr(0, first.size()), first);
  EXPECT_NE(
      all.find(" From: SYSOP\n   To: ALL\n Subj: Rules\n Stat: Pvt \n" + kDashes + "Be nice.\n"),
      std::string::npos);
}

TEST_F(LetterSaving, GroupsOfLetters) {
  LetterSet& letters = openLetter(GENERAL, 0, false);
  // Nothing marked: the error, and no empty file left behind.
  EXPECT_FALSE(save(SaveChoice::Marked, "marked.txt\r"));
  EXPECT_EQ(host.errors, std::vector<std::string>{"No marked message found"});
  EXPECT_FALSE(orvtest::exists(home.path("orvnd/save/marked.txt")));
  EXPECT_EQ(letters.current(), 0);

  letters.select(1);
  // Or-ing keeps the other status bits; setting 0x0100 is enough for the letter to count as
  // marked.
  letters.setStatus(letters.status() | 0x0100);
  // Back to letter 0, so that finding letter 1 current afterwards is the work of the save. The
  // bare Enter below takes marked.txt, the name typed for the save that failed.
  letters.select(0);
  EXPECT_TRUE(save(SaveChoice::Marked, "\r"));
  std::string marked = saved("marked.txt");
  EXPECT_NE(marked.find(" Subj: Rules\n"), std::string::npos);
  EXPECT_EQ(marked.find("ALICE"), std::string::npos);
  EXPECT_EQ(letters.current(), 1) << "the last letter written is current";

  // Personal: the letters to the user's name.
  EXPECT_TRUE(save(SaveChoice::Personal, "personal.txt\r"));
  // Letter 0 is addressed to JOHN DOE, the user, and letter 1 to ALL, so one of the two is
  // expected.
  std::string personal = saved("personal.txt");
  EXPECT_NE(personal.find(" From: ALICE SMITH\n"), std::string::npos);
  EXPECT_EQ(personal.find("SYSOP"), std::string::npos);

  // Listed: every letter of the list, in list order.
  EXPECT_TRUE(save(SaveChoice::Listed, "listed.txt\r"));
  std::string listed = saved("listed.txt");
  size_t alice = listed.find(" From: ALICE SMITH"), sysop = listed.find(" From: SYSOP");
  // Both positions are checked first because npos is the largest size_t: a missing SYSOP letter
  // would pass the comparison below.
  ASSERT_NE(alice, std::string::npos);
  ASSERT_NE(sysop, std::string::npos);
  EXPECT_LT(alice, sysop);
}

TEST_F(LetterSaving, NoLetterLeavesAnExistingFileAsItWas) {
  openLetter(GENERAL, 0, false);
  // An empty file is the hard case: its size cannot tell it from one that the save has just
  // created and must not leave behind.
  home.put("orvnd/save/old.txt", "");
  EXPECT_FALSE(save(SaveChoice::Marked, "old.txt\r"));
  EXPECT_TRUE(orvtest::exists(home.path("orvnd/save/old.txt")));
}

TEST_F(LetterSaving, EscapeAndUnusableFiles) {
  openLetter(GENERAL, 0);
  EXPECT_FALSE(save(SaveChoice::This, "x.txt\x1b"));
  EXPECT_TRUE(orvtest::sortedNames(home.path("orvnd/save")).empty());
  EXPECT_TRUE(host.errors.empty());
  // The field holds 54 characters: the names stay short whatever TMPDIR is.
  EXPECT_FALSE(save(SaveChoice::This, "/no such dir/x.txt\r"));
  // The path and the system's reason.
  EXPECT_EQ(host.errors,
            std::vector<std::string>{
                "Could not append to file (/no such dir/x.txt: No such file or directory)"});
  // A name from the home directory is used as it stands.
  orvtest::ScopedEnv env;
  // The ~ now stands for the test's own root, so the file is expected there and not under
  // orvnd/save.
  env.set("HOME", home.root());
  EXPECT_TRUE(save(SaveChoice::This, "~/elsewhere.txt\r"));
  EXPECT_NE(home.read("elsewhere.txt").find("ALICE SMITH"), std::string::npos);
}

TEST_F(LetterSaving, ReplyAreaLetter) {
  // The keys typed below answer the subject and nothing else, so the tagline box is switched off
  // before the letter is composed.
  config().set(SLOT_SKIP_TAGLINE_BOX, "Yes");
  openLetter(GENERAL, 0, false);
  viewer->setReplyTarget(NET, 0);
  terminal.type("To the net\r");
  host.perform(composer->composeLetter());
  openLetter(REPLIES, 0);
  EXPECT_TRUE(save(SaveChoice::This, "replies.txt\r"));
  std::string text = saved("replies.txt");
  EXPECT_NE(text.find(" Area: Net (Reply)\n"), std::string::npos);
  EXPECT_NE(text.find(" Subj: To the net\n"), std::string::npos);
  // The tear line is saved as "-!- ", while endingsText writes it as "--- ".
  EXPECT_NE(text.find("My answer.\n\n-!- " + core().version() + "\n"), std::string::npos);
}

}  // namespace
