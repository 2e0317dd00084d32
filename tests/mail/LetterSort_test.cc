// Sorting the letters of an area, on a QWK packet opened as a directory.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "tests/support/CoreHome.h"
#include "tests/support/QwkPacket.h"

using namespace orv;

namespace {

TEST(LetterSort, BySubjectIgnoringCaseTiesInDriverOrder) {
  CoreHome home;
  orvtest::QwkPacket p;
  p.conference(0, "Main").conference(1, "Chat");
  // The order of these calls is the driver order that the ties below fall back on: "hello",
  // "HELLO" and "Hello" are letters 0, 2 and 4.
  for (const char* subject : {"hello", "Beta", "HELLO", "alpha", "Hello"})
    p.letter(1, "ALICE", "ALL", subject, "text\n");
  home.makeDir("svc");
  ASSERT_TRUE(orvtest::QwkPacketBuilder(p).files().writeTo(home.path("svc")));
  ASSERT_TRUE(home.core().openFile(home.path("svc"), false).ok());

  AreaSet& areas = *home.core().areas();
  // Stays -1 when no area has the name, so the assertion after the loop ends the test before
  // select() gets a bad index.
  int chat = -1;
  for (int i = 0; i < areas.count(); ++i)
    if (areas.info(i).name() == "Chat") chat = i;
  ASSERT_GE(chat, 0);
  areas.select(chat);
  areas.openLetters();
  LetterSet& letters = *home.core().letters();
  ASSERT_EQ(letters.count(), 5);

  // Reads the set by position on each call, so the same lambda shows the order after either sort.
  auto subjects = [&letters] {
    std::vector<std::string> s;
    for (int i = 0; i < letters.count(); ++i) s.push_back(std::string(letters.info(i).subject()));
    return s;
  };
  // False asks for subject order. With case counted, "Beta" and "HELLO" would come before "alpha".
  letters.sort(false);
  EXPECT_EQ(subjects(), (std::vector<std::string>{"alpha", "Beta", "hello", "HELLO", "Hello"}));
  // True brings back driver order, even from a set already sorted by subject.
  letters.sort(true);
  EXPECT_EQ(subjects(), (std::vector<std::string>{"hello", "Beta", "HELLO", "alpha", "Hello"}));
}

// Subjects alike in their first bytes, shorter than others, or with bytes
// above 127 are ordered by the whole subject, case ignored.
TEST(LetterSort, LongAndSimilarSubjects) {
  CoreHome home;
  orvtest::QwkPacket p;
  p.conference(0, "Main");
  // With case ignored, "Meeting tomorrow" and "meeting Today" share ten bytes and differ only at
  // the eleventh, "m" against "d".
  const std::vector<std::string> given = {"Meeting tomorrow", "meeting Today", "Meeting",
                                          "MEETING tomorrow", "Meet",          "\x82t\x82",
                                          "meeting tomorrow", "zebra",         ""};
  for (const std::string& subject : given) p.letter(0, "ALICE", "ALL", subject, "text\n");
  home.makeDir("svc");
  ASSERT_TRUE(orvtest::QwkPacketBuilder(p).files().writeTo(home.path("svc")));
  ASSERT_TRUE(home.core().openFile(home.path("svc"), false).ok());
  AreaSet& areas = *home.core().areas();
  int main = -1;
  for (int i = 0; i < areas.count(); ++i)
    if (areas.info(i).name() == "Main") main = i;
  ASSERT_GE(main, 0);
  areas.select(main);
  areas.openLetters();
  LetterSet& letters = *home.core().letters();
  letters.sort(false);
  std::vector<std::string> sorted;
  for (int i = 0; i < letters.count(); ++i)
    sorted.push_back(std::string(letters.info(i).subject()));
  // The empty subject comes first and "Meet" before "Meeting", since a prefix sorts before the
  // longer text. The three spellings of "meeting tomorrow" keep their given order, 0, 3, 6. Byte
  // 0x82 is 130 unsigned, after "z" at 122; compared as a signed char it would be negative and
  // come before the letters.
  EXPECT_EQ(sorted, (std::vector<std::string>{"", "Meet", "Meeting", "meeting Today",
                                              "Meeting tomorrow", "MEETING tomorrow",
                                              "meeting tomorrow", "zebra", "\x82t\x82"}));
}

}  // namespace
