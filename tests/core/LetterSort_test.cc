// Sorting the letters of an area, on a QWK packet opened as a directory.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AreaSet.h"
#include "core/LetterSet.h"
#include "core/MailCore.h"
#include "tests/support/CoreHome.h"
#include "tests/support/QwkPacket.h"

namespace {

// The five subjects differ in case so that a comparison by bytes would show: it would put "Beta"
// and "HELLO" before "alpha".
TEST(LetterSort, BySubjectIgnoringCaseTiesInDriverOrder) {
  CoreHome home;
  orvtest::QwkPacket p;
  p.conference(0, "Main").conference(1, "Chat");
  for (const char* subject : {"hello", "Beta", "HELLO", "alpha", "Hello"})
    p.letter(1, "ALICE", "ALL", subject, "text\n");
  home.makeDir("svc");
  ASSERT_TRUE(orvtest::QwkPacketBuilder(p).files().writeTo(home.path("svc")));
  ASSERT_EQ(home.core().openFile(home.path("svc"), false), 0);

  AreaSet& areas = *home.core().areas();
  // The area is found by name because its position in the list is not assumed; -1 makes the
  // assertion below stop the test.
  int chat = -1;
  for (int i = 0; i < areas.count(); ++i)
    if (areas.info(i).name() == "Chat") chat = i;
  ASSERT_GE(chat, 0);
  // The order matters: the area is selected, its letters are opened, and only then is the letter
  // set taken.
  areas.select(chat);
  areas.openLetters();
  LetterSet& letters = *home.core().letters();
  ASSERT_EQ(letters.count(), 5);

  // Reads through the reference at each call, so it shows the order of the moment.
  auto subjects = [&letters] {
    std::vector<std::string> s;
    for (int i = 0; i < letters.count(); ++i) s.push_back(letters.info(i).subject());
    return s;
  };
  // False sorts by subject. The three spellings of "hello" are equal and keep their packet order.
  letters.sort(false);
  EXPECT_EQ(subjects(), (std::vector<std::string>{"alpha", "Beta", "hello", "HELLO", "Hello"}));
  // True brings back the order of the packet, undoing the sort before it.
  letters.sort(true);
  EXPECT_EQ(subjects(), (std::vector<std::string>{"hello", "Beta", "HELLO", "alpha", "Hello"}));
}

}  // namespace
