// Moving the cursor in a letter list of 50,000 letters: every step redraws
// at most the two rows that change, also where the view scrolls by a line.

#include "lists/LetterList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/UiController.h"
#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "screen/Keys.h"
#include "tests/support/CoreHome.h"
#include "tests/support/QwkPacket.h"
#include "tests/support/TestTerminal.h"

using namespace orv;

namespace {

// The real letter list, with the rows it draws recorded.
class CountingLetterList : public LetterList {
 public:
  using LetterList::LetterList;
  void drawLine(int row) override {
    rows.push_back(row);
    LetterList::drawLine(row);
  }
  std::string rowText(int row) const { return frame_->list.textAt(row); }
  std::vector<int> rows;
};

TEST(LetterListRows, CursorMovesInALargeListRedrawTwoRows) {
  TestTerminal terminal;
  ASSERT_TRUE(terminal.screen().started());
  CoreHome home;
  const int kLetters = 50000;
  orvtest::QwkPacket p;
  p.conference(1, "Large");
  char subject[32];
  for (int i = 0; i < kLetters; ++i) {
    std::snprintf(subject, sizeof subject, "Subject %05d", i);
    p.letter(1, "ALICE", "ALL", subject, "text\n");
  }
  home.makeDir("qwk");
  ASSERT_TRUE(orvtest::QwkPacketBuilder(p).files().writeTo(home.path("qwk")));
  ASSERT_TRUE(home.core().openFile(home.path("qwk"), false).ok());
  AreaSet& areas = *home.core().areas();
  int large = -1;
  for (int i = 0; i < areas.count(); ++i)
    if (areas.info(i).letterCount() == kLetters && areas.info(i).name() == "Large") large = i;
  ASSERT_GE(large, 0);
  areas.select(large);
  areas.openLetters();
  ASSERT_EQ(home.core().letters()->count(), kLetters);

  {
    UiController ui(home.core());  // draws nothing: there is no terminal of its own
    CountingLetterList list(ui, home.core(), ui.letterWindow());
    list.readSortOptions();
    list.setPageScroll(false);
    list.open();
    const int page = list.pageLines();
    ASSERT_GT(page, 2);
    EXPECT_EQ(list.rows.size(), static_cast<size_t>(page)) << "opening draws the page";

    // Down through two pages and back up: inside the view and where it
    // scrolls by one line, only the rows of the old and the new cursor.
    auto step = [&](int key, int times) {
      for (int i = 0; i < times; ++i) {
        list.rows.clear();
        int before = list.cursor();
        list.processKey(key);
        ASSERT_NE(list.cursor(), before);
        EXPECT_LE(list.rows.size(), 2u) << "cursor " << list.cursor();
        EXPECT_NE(
            list.rowText(list.cursor() - list.top())
                .find("Subject " + std::string(5 - std::to_string(list.cursor()).size(), '0') +
                      std::to_string(list.cursor())),
            std::string::npos)
            << "the cursor row shows letter " << list.cursor();
      }
    };
    step(KEY_DOWN, 2 * page);
    EXPECT_EQ(list.top(), page + 1);
    step(KEY_UP, 2 * page);
    EXPECT_EQ(list.top(), 0);

    // The same at the far end of the list.
    list.processKey(KEY_END);
    EXPECT_EQ(list.cursor(), kLetters - 1);
    step(KEY_UP, page + 3);
    list.close();
  }
  home.core().setLetters(nullptr);
  home.core().close();
}

}  // namespace
