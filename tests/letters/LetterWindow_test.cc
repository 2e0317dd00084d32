// Orvandel - tests/letters/LetterWindow_test.cc
// The letter viewer on a test terminal with the Demo service: header, text,
// bottom line, scrolling, paging through the area, the toggles, marks and
// the keys that lead to writing letters.

#include "letters/LetterWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

#include "config/Config.h"
#include "core/MailFlags.h"
#include "core/Utf8.h"
#include "letters/LetterActions.h"
#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "platform/ReadAt.h"
#include "screen/Action.h"
#include "screen/ColorKey.h"
#include "screen/Keys.h"
#include "screen/ScreenHost.h"
#include "status/DisplayCharset.h"
#include "tests/support/BlueWavePacket.h"
#include "tests/support/CoreHome.h"
#include "tests/support/HudsonBase.h"
#include "tests/support/Mbox.h"
#include "tests/support/QwkPacket.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestTerminal.h"

using namespace orv;

namespace {

// A controller that records what the viewer asks of it and what it answers
// to its keys.
class FakeHost : public ScreenHost {
 public:
  int screen = 7;
  DisplayCharset displayCharset;
  std::vector<std::string> calls;
  int chooseAnswer = 1;
  int pickAnswer = -1;
  std::string ansiText, ansiTitle;
  bool ansiLatin1 = false;
  bool beep = false;

  DisplayCharset& charset() override { return displayCharset; }
  int choose(const char* message, const char* const*, int) override {
    calls.push_back(std::string("choose ") + message);
    return chooseAnswer;
  }
  void requestBeep() override { beep = true; }

  // Carries out what the viewer answered, as the controller would, and
  // records it; the little area list answers pickAnswer.
  void perform(const Action& action) {
    for (const Action::Item& item : action.items()) {
      switch (item.step) {
        case Action::Step::Back: calls.push_back("back"); break;
        case Action::Step::SwitchTo:
          calls.push_back("switchTo " + std::to_string(static_cast<int>(item.screen)));
          break;
        case Action::Step::Popup:
          if (item.screen == ScreenId::LittleAreaList) {
            calls.push_back("pickArea " + std::to_string(item.value));
            if (item.then) perform(item.then(pickAnswer));
          } else {
            calls.push_back("switchTo " + std::to_string(static_cast<int>(item.screen)));
            if (item.then) perform(item.then(1));
          }
          break;
        case Action::Step::Redisplay:
          calls.push_back(std::string("redisplay ") + (item.value ? "1" : "0"));
          break;
        case Action::Step::ToggleTranslation: calls.push_back("toggleTranslation"); break;
        case Action::Step::ShowAnsi:
          ansiText = item.text;
          ansiTitle = item.title;
          ansiLatin1 = item.value != 0;
          calls.push_back("showAnsi");
          break;
        case Action::Step::MoveList:
          for (int i = 0; i < std::abs(item.value); ++i)
            calls.push_back(std::string("step ") + (item.value > 0 ? "1" : "-1"));
          break;
        case Action::Step::KeyTo: calls.push_back("areaKey " + std::to_string(item.value)); break;
        case Action::Step::Enter: calls.push_back("enter"); break;
        case Action::Step::Error: calls.push_back("error " + item.text); break;
        case Action::Step::Notice:
          calls.push_back("info " + item.text + " " + std::to_string(item.value));
          break;
        case Action::Step::Call: perform(item.then(0)); break;
        case Action::Step::ServiceOpened: calls.push_back("serviceOpened"); break;
      }
    }
  }
};

// Records what the writing keys hand over.
class FakeActions : public LetterActions {
 public:
  explicit FakeActions(LetterWindow*& viewer) : viewer_(viewer) {}
  std::vector<std::string> calls;
  bool textChanged = false;
  Action composeLetter() override {
    calls.push_back("compose " + std::to_string(viewer_->targetArea()) + " " +
                    std::to_string(viewer_->replyMode()) + " " +
                    viewer_->recipient().value_or("-"));
    return Action();
  }
  Action editReply() override {
    calls.push_back("editReply " + std::to_string(viewer_->targetArea()) + " " +
                    viewer_->recipient().value_or("-"));
    return Action();
  }
  Action editReplyText(std::function<Action(bool)> then) override {
    calls.push_back("editReplyText");
    return then(textChanged);
  }
  Action saveLetters(SaveChoice which, bool* written) override {
    calls.push_back("save " + std::to_string(static_cast<int>(which)));
    if (written) *written = true;
    return Action();
  }
  void addTagline(const std::string& text) override { calls.push_back("tagline " + text); }

 private:
  LetterWindow*& viewer_;
};

class LetterWindowTest : public testing::Test {
 protected:
  TestTerminal terminal;
  CoreHome home;
  FakeHost host;
  std::unique_ptr<LetterWindow> viewer;
  LetterWindow* viewerPtr = nullptr;
  FakeActions actions{viewerPtr};

  void SetUp() override { ASSERT_TRUE(terminal.screen().started()); }
  void TearDown() override {
    if (viewer) viewer->close();
    viewer.reset();
    home.core().setLetters(nullptr);
    if (home.core().areas()) home.core().close();
  }

  AreaSet& areas() { return *home.core().areas(); }
  LetterSet& letters() { return *home.core().letters(); }

  // Opens the Demo service and the letter list of area `area`, builds the
  // viewer (after the options were set) and opens letter `position` as the
  // letter list would.
  void openDemo(int area = 1, int position = 0) {
    ASSERT_TRUE(home.core().openDemo().ok());
    areas().select(area);
    areas().openLetters();
    letters().selectVisible(position);
    viewer = std::make_unique<LetterWindow>(home.core(), host);
    viewerPtr = viewer.get();
    viewer->open(true);
  }

  std::string row(int r) { return viewer->textWindow()->textAt(r); }
  std::string header(int r, int c, int n) { return viewer->headerWindow()->textAt(r, c, n); }
  Attr headerColor(int r, int c) { return viewer->headerWindow()->cellAt(r, c) & ~ATTR_CHARTEXT; }
  std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
};

TEST_F(LetterWindowTest, ShowsTheLetterUnderItsHeader) {
  home.options().set(SLOT_BEEP_ON_PERSONAL_MAIL, "Yes");
  openDemo();
  const int cols = Screen::cols();
  EXPECT_EQ(trimmed(row(0)), "line  1");
  EXPECT_EQ(trimmed(row(17)), "line 18");
  EXPECT_EQ(viewer->lineCount(), 27);  // 25 lines, "-- ", "bye"; the control lines are hidden
  EXPECT_EQ(viewer->lines()[25].color, ColorKey::LetterSignature);
  EXPECT_EQ(viewer->lines()[26].color, ColorKey::LetterSignature);

  EXPECT_EQ(header(0, 1, 6), " Msg#:");
  EXPECT_EQ(header(0, 7, 13), " 1 of 51 (1) ");
  EXPECT_EQ(header(1, 2, 14), "From: Orvandel");
  EXPECT_EQ(header(2, 2, 9), "  To: You");
  EXPECT_EQ(header(3, 2, 18), "Subj: Test Message");
  EXPECT_EQ(header(0, cols - 34, 21), " Date: April 1, 2001 ");
  EXPECT_EQ(header(1, cols - 33, 18), "Line:     1/27    ");
  EXPECT_EQ(header(2, cols - 33, 29), "Stat: Pvt Read Replied Marked");
  EXPECT_EQ(headerColor(1, 8), colors[ColorKey::LetterHeaderFrom]);
  // Opened unread: it is read now, but "Read" stays off until it is opened again.
  EXPECT_TRUE(letters().isRead());
  EXPECT_TRUE(viewer->openedUnread());
  EXPECT_EQ(home.core().unsaved().statusChanges(), 1);
  EXPECT_TRUE(host.beep);  // letter 0 is addressed to the user
  EXPECT_EQ(headerColor(2, cols - 23), colors[ColorKey::LetterHeaderFlags]);

  std::string bottom = viewer->bottomWindow()->textAt(0);
  EXPECT_EQ(bottom,
            " " + std::string("Test Area") + std::string(cols - 17 - 9, ' ') + " F1 or ? - Help ");

  // Shown again (back from help or the ANSI viewer): same place, not marked again.
  host.perform(viewer->scrollKey(KEY_DOWN));
  viewer->close();
  viewer->open(false);
  EXPECT_EQ(viewer->topLine(), 1);
  EXPECT_EQ(trimmed(row(0)), "line  2");
  EXPECT_EQ(home.core().unsaved().statusChanges(), 1);

  // A read letter opened from the list shows "Read".
  viewer->close();
  viewer->open(true);
  EXPECT_FALSE(viewer->openedUnread());
  EXPECT_EQ(headerColor(2, cols - 23), colors[ColorKey::LetterHeaderFlagsHigh]);
}

// Header fields longer than their place end in the cut mark inside the
// frame, From and Subject in their columns (From a blank before "Line:");
// a mail date is shown in the one form of the viewer, in local time.
TEST_F(LetterWindowTest, LongHeaderFieldsEndInsideTheFrame) {
  orvtest::ScopedEnv env;
  env.set("TZ", "UTC");
  ::tzset();
  orvtest::Mbox box;
  orvtest::Mbox::Letter& m = box.letter(std::string(50, 'f') + " <f@example.org>",
                                        "bob@example.org", std::string(90, 's'), "x\n");
  m.date = "Tuesday, 19 March 2024 19:00:00 +0100";
  home.makeDir("mail");
  home.options().set(SLOT_UNIX_MAIL, home.put("mail/mbox", orvtest::MboxBuilder(box).text()));
  ASSERT_TRUE(home.core().openFile(*home.options().unixMail, true).ok());
  areas().select(1);
  areas().openLetters();
  viewer = std::make_unique<LetterWindow>(home.core(), host);
  viewerPtr = viewer.get();
  viewer->open(true);
  const int cols = Screen::cols();
  const std::string date = header(0, cols - 28, 28);
  EXPECT_EQ(date, " 03-19-24 18:00 " + std::string(11, '\xC4') + "\xBF");
  EXPECT_EQ(header(1, 8, cols - 41), std::string(cols - 43, 'f') + "\xAF ");
  EXPECT_EQ(header(1, cols - 33, 5), "Line:");
  EXPECT_EQ(header(3, 8, cols - 8), std::string(cols - 10, 's') + "\xAF\xB3");
}

// A letter without a text line counts none: 0/0, not 1/0.
TEST_F(LetterWindowTest, AnEmptyLetterShowsNoLine) {
  orvtest::Mbox box;
  box.letter("a@example.org", "bob@example.org", "Empty", "");
  box.letter("a@example.org", "bob@example.org", "Two lines", "one\rtwo\n");
  home.makeDir("mail");
  home.options().set(SLOT_UNIX_MAIL, home.put("mail/mbox", orvtest::MboxBuilder(box).text()));
  ASSERT_TRUE(home.core().openFile(*home.options().unixMail, true).ok());
  areas().select(1);
  areas().openLetters();
  viewer = std::make_unique<LetterWindow>(home.core(), host);
  viewerPtr = viewer.get();
  letters().select(0);  // by subject: Empty first
  viewer->open(true);
  const int cols = Screen::cols();
  ASSERT_EQ(viewer->lineCount(), 0);
  EXPECT_EQ(header(1, cols - 27, 12), "    0/0     ");
  // The lone CR of the next letter ends its line.
  letters().select(1);
  viewer->open(true);
  EXPECT_EQ(viewer->lineCount(), 2);
  EXPECT_EQ(header(1, cols - 27, 12), "    1/2     ");
}

TEST_F(LetterWindowTest, RawViewAndRot13) {
  openDemo();
  host.perform(viewer->handleKey('X'));
  EXPECT_TRUE(viewer->showKludges());
  EXPECT_EQ(viewer->lineCount(), 29);
  EXPECT_EQ(trimmed(row(0)), "top (hidden)");  // drawn without its 0x01
  EXPECT_EQ(viewer->textWindow()->cellAt(0, 0) & ~ATTR_CHARTEXT,
            colors[ColorKey::LetterKludgeline]);
  EXPECT_EQ(trimmed(row(1)), "line  1");
  host.perform(viewer->handleKey(KEY_END));
  EXPECT_EQ(trimmed(row(viewer->textRows() - 1)), "bottom (hidden)");
  host.perform(viewer->handleKey('X'));
  EXPECT_EQ(viewer->lineCount(), 27);
  EXPECT_EQ(viewer->topLine(), 0);

  host.perform(viewer->handleKey('#'));
  EXPECT_EQ(trimmed(row(0)), "yvar  1");
  host.perform(viewer->handleKey('#'));
  EXPECT_EQ(trimmed(row(0)), "line  1");
}

TEST_F(LetterWindowTest, TheRawViewShowsAMimeLetterAsItStandsInItsFile) {
  orvtest::Mbox box;
  orvtest::Mbox::Letter& m =
      box.letter("Alice <alice@example.org>", "bob@example.org", "Subject", "SGVsbG8sIEJvYi4K\n");
  m.contentType = "text/plain; charset=us-ascii";
  m.extraHeaders.push_back("Content-Transfer-Encoding: base64");
  home.makeDir("mail");
  std::string path = home.put("mail/mbox", orvtest::MboxBuilder(box).text());
  home.options().set(SLOT_UNIX_MAIL, path);
  ASSERT_TRUE(home.core().openFile(path, true).ok());
  areas().select(0);
  areas().openLetters();
  letters().select(0);
  viewer = std::make_unique<LetterWindow>(home.core(), host);
  viewerPtr = viewer.get();
  viewer->open(true);
  EXPECT_EQ(trimmed(row(0)), "Hello, Bob.");
  EXPECT_EQ(viewer->lineCount(), 1);
  host.perform(viewer->handleKey('X'));
  std::vector<std::string> shown;
  for (int r = 0; r < viewer->lineCount() && r < viewer->textRows(); ++r)
    shown.push_back(trimmed(row(r)));
  EXPECT_EQ(shown.back(), "SGVsbG8sIEJvYi4K");
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Content-Transfer-Encoding: base64"),
            shown.end());
  // What is saved, forwarded and quoted stays the decoded text.
  EXPECT_NE(viewer->body().find("\nHello, Bob."), std::string::npos);
  EXPECT_EQ(viewer->body().find("SGVsbG8"), std::string::npos);
  host.perform(viewer->handleKey('X'));
  EXPECT_EQ(trimmed(row(0)), "Hello, Bob.");
}

TEST_F(LetterWindowTest, Scrolling) {
  struct Step {
    int key;
    int top;
  };
  struct {
    bool maxScroll;
    std::vector<Step> steps;
  } cases[] = {
      // 27 lines, 18 rows: the last line stops at the bottom row.
      {false,
       {{KEY_UP, 0},
        {KEY_DOWN, 1},
        {KEY_NPAGE, 9},
        {KEY_DOWN, 9},
        {KEY_NPAGE, 9},
        {KEY_PPAGE, 0},
        {KEY_END, 9},
        {KEY_HOME, 0},
        {' ', 9}}},
      // LetterMaxScroll: scrolling goes on until the last line is at the top.
      {true,
       {{KEY_NPAGE, 18},
        {KEY_DOWN, 19},
        {KEY_NPAGE, 19},
        {KEY_END, 9},
        {KEY_PPAGE, 0},
        {' ', 18},
        {KEY_DOWN, 19},
        {KEY_DOWN, 20},
        {KEY_DOWN, 21},
        {KEY_DOWN, 22},
        {KEY_DOWN, 23},
        {KEY_DOWN, 24},
        {KEY_DOWN, 25},
        {KEY_DOWN, 26},
        {KEY_DOWN, 26},
        {KEY_PPAGE, 8}}},
  };
  for (const auto& c : cases) {
    home.options().set(SLOT_LETTER_MAX_SCROLL, c.maxScroll ? "Yes" : "No");
    openDemo();
    for (const Step& s : c.steps) {
      host.perform(viewer->handleKey(s.key));
      EXPECT_EQ(viewer->topLine(), s.top) << "maxScroll " << c.maxScroll << " key " << s.key;
      char want[32];
      std::snprintf(want, sizeof want, "line %2d", s.top + 1);
      if (s.top >= 25) std::snprintf(want, sizeof want, "%s", s.top == 25 ? "--" : "bye");
      EXPECT_EQ(trimmed(row(0)), want) << "maxScroll " << c.maxScroll << " key " << s.key;
    }
    EXPECT_TRUE(host.calls.empty()) << host.calls.front();
    TearDown();
  }
}

TEST_F(LetterWindowTest, PagingThroughTheArea) {
  openDemo();
  host.perform(viewer->handleKey(' '));  // to the end of the text
  host.perform(viewer->handleKey(' '));  // then on to the next letter
  EXPECT_EQ(host.calls, std::vector<std::string>{"step 1"});
  EXPECT_EQ(letters().current(), 1);
  EXPECT_EQ(trimmed(row(0)), "just a short note");
  EXPECT_EQ(header(0, 7, 13), " 2 of 51 (2) ");
  EXPECT_EQ(header(3, 8, 7), "Info  1");
  EXPECT_EQ(viewer->topLine(), 0);
  host.perform(viewer->handleKey(KEY_LEFT));
  EXPECT_EQ(letters().current(), 0);
  EXPECT_EQ(trimmed(row(0)), "line  1");

  host.calls.clear();
  host.perform(viewer->handleKey(KEY_LEFT));  // before the first letter: the previous area
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"back", "back", "areaKey " + std::to_string(KEY_LEFT)}));

  host.calls.clear();
  letters().selectVisible(50);
  viewer->showLetter(2);
  host.perform(viewer->nextLetter());  // Enter on the last letter: the next area with letters
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"back", "back", "areaKey " + std::to_string(KEY_RIGHT)}));
}

// Space on the last letter of an area goes on to the first unread letter
// of the next area that has one (skipping read and empty areas), saying so
// in the bottom line until the next key; after the last such area it goes
// back to the area list as Right does.
TEST_F(LetterWindowTest, SpaceGoesOnToTheNextAreaWithUnreadLetters) {
  orvtest::HudsonBase base;
  base.board(1, "FIRST").board(2, "ALLREAD").board(3, "EMPTY").board(4, "LATER");
  base.message(1, "ALICE", "ALL", "One", "short\n");
  base.message(2, "BOB", "ALL", "Old", "short\n");
  base.message(4, "CAROL", "ALL", "New", "short\n");
  ASSERT_TRUE(orvtest::HudsonBaseBuilder(base).files().writeTo(home.makeDir("hudson")));
  home.options().set(SLOT_AREAS_BBS, home.path("hudson/AREAS.BBS"));
  ASSERT_TRUE(home.core().openFile(home.path("hudson"), false).ok());
  auto areaOf = [&](const std::string& title) {
    for (int k = 0; k < areas().visibleCount(); ++k) {
      areas().selectVisible(k);
      if (areas().title(-1) == title) return k;
    }
    return -1;
  };
  const int first = areaOf("FIRST"), allRead = areaOf("ALLREAD"), later = areaOf("LATER");
  ASSERT_GE(first, 0);
  ASSERT_GT(later, allRead);
  areas().selectVisible(allRead);
  areas().openLetters();
  letters().markRead();
  home.core().setLetters(nullptr);

  areas().selectVisible(first);
  areas().openLetters();
  viewer = std::make_unique<LetterWindow>(home.core(), host);
  viewerPtr = viewer.get();
  viewer->open(true);
  host.perform(viewer->handleKey(' '));
  std::vector<std::string> expected = {"back", "back"};
  for (int k = first; k < later; ++k) expected.push_back("step 1");
  expected.push_back("enter");
  expected.push_back("enter");
  EXPECT_EQ(host.calls, expected);
  EXPECT_EQ(areas().visiblePosition(), first) << "the area list's area stays current";
  // With SkipLetterList, Enter on the area list opens the viewer itself.
  home.options().set(SLOT_SKIP_LETTER_LIST, "Yes");
  host.calls.clear();
  host.perform(viewer->handleKey(' '));
  expected.pop_back();
  EXPECT_EQ(host.calls, expected);

  // The flow opens the letter there: the bottom line says where it went.
  viewer->close();
  home.core().setLetters(nullptr);
  areas().selectVisible(later);
  areas().openLetters();
  viewer->open(true);
  EXPECT_EQ(viewer->bottomWindow()->textAt(0).substr(0, 42),
            " Next area with unread letters: LATER     ");
  host.perform(viewer->handleKey(KEY_DOWN));
  EXPECT_EQ(viewer->bottomWindow()->textAt(0).substr(0, 7), " LATER ");

  // Nothing unread further on: the area list, as Right.
  host.calls.clear();
  host.perform(viewer->handleKey(' '));
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"back", "back", "areaKey " + std::to_string(KEY_RIGHT)}));
}

TEST_F(LetterWindowTest, MarksAndReadToggle) {
  openDemo();
  const int cols = Screen::cols();
  // Each key below is one change of the read status.
  const int changes = home.core().unsaved().statusChanges();
  host.perform(viewer->handleKey('M'));
  EXPECT_EQ(letters().status() & 0x0F00u, 0x0F00u);
  EXPECT_EQ(headerColor(2, cols - 10), colors[ColorKey::LetterHeaderFlagsHigh]);
  EXPECT_EQ(home.core().unsaved().statusChanges(), changes + 1);
  host.perform(viewer->handleKey('M'));
  EXPECT_EQ(letters().status() & 0x0F00u, 0u);
  EXPECT_EQ(letters().status() & 0x0005u, 0x0005u);  // read and personal bits untouched

  // U on a letter that was unread when opened: unread again, with a note.
  host.perform(viewer->handleKey('U'));
  EXPECT_FALSE(letters().isRead());
  EXPECT_EQ(host.calls.back(), "info Message now marked as unread 1");
  EXPECT_EQ(home.core().unsaved().statusChanges(), changes + 3);
  host.perform(viewer->handleKey('U'));
  EXPECT_TRUE(letters().isRead());
  EXPECT_EQ(home.core().unsaved().statusChanges(), changes + 4);
  EXPECT_EQ(headerColor(2, cols - 23), colors[ColorKey::LetterHeaderFlagsHigh]);
}

TEST_F(LetterWindowTest, KeysThatSwitchScreens) {
  openDemo();
  struct {
    int key;
    std::string call;
  } cases[] = {
      {'?', "switchTo 8"},  {KEY_F(1), "switchTo 8"},   {'A', "switchTo 10"},
      {'T', "switchTo 11"}, {'C', "toggleTranslation"}, {'V', "showAnsi"},
  };
  for (const auto& c : cases) {
    host.calls.clear();
    host.perform(viewer->handleKey(c.key));
    EXPECT_EQ(host.calls, std::vector<std::string>{c.call}) << c.key;
  }
  EXPECT_EQ(host.ansiTitle, "Test Message");
  EXPECT_EQ(host.ansiText.substr(0, 13), "\x01top (hidden)");
  EXPECT_TRUE(host.ansiLatin1);  // the Demo letters are Latin-1
}

TEST_F(LetterWindowTest, WritingKeysAreHandedToTheActions) {
  openDemo();
  // Without the composition nothing happens.
  host.perform(viewer->handleKey('R'));
  host.perform(viewer->handleKey('D'));
  EXPECT_TRUE(host.calls.empty());

  viewer->setActions(&actions);
  struct {
    int key;
    int pick;
    std::vector<std::string> host, actions;
  } cases[] = {
      {'R', -1, {}, {"compose 1 1 Orvandel"}},
      {'O', -1, {}, {"compose 1 1 You"}},
      {'D', 1, {"pickArea 1"}, {"compose 1 5 Orvandel"}},
      {'D', -1, {"pickArea 1"}, {}},
      {'E', 1, {"pickArea 1"}, {"compose 1 0 Orvandel"}},
      {'F', 1, {"pickArea 1"}, {"compose 1 2 Orvandel"}},
      {'N', 1, {"error Netmail is not supported"}, {}},
      {'S', -1, {}, {"save 4"}},
      {20, -1, {}, {"tagline "}},  // Ctrl-T: no tagline in this letter
  };
  for (const auto& c : cases) {
    host.calls.clear();
    actions.calls.clear();
    host.pickAnswer = c.pick;
    host.perform(viewer->handleKey(c.key));
    EXPECT_EQ(host.calls, c.host) << char(c.key);
    EXPECT_EQ(actions.calls, c.actions) << char(c.key);
  }
}

TEST_F(LetterWindowTest, RepliesAreEditedAndDeleted) {
  ASSERT_TRUE(home.core().openDemo().ok());
  std::string text = home.put("work/reply1.txt", "my reply\n> quoted\n");
  areas().addReply(PendingLetter{1, "You", "Orvandel", "Re: Test", 1, 0, false, {}, text}, 18);
  areas().addReply(PendingLetter{1, "You", "Sysop", "Second", 0, 0, false, {}, text}, 18);
  areas().select(0);
  areas().openLetters();
  ASSERT_EQ(letters().count(), 2);
  viewer = std::make_unique<LetterWindow>(home.core(), host);
  viewerPtr = viewer.get();
  viewer->setActions(&actions);
  viewer->open(true);
  EXPECT_EQ(trimmed(row(0)), "my reply");
  EXPECT_EQ(viewer->lines()[1].color, ColorKey::LetterQuotedText);
  EXPECT_EQ(header(0, 7, 10), " 1 of 2 \xC4\xC4");  // no letter number in the reply area
  EXPECT_EQ(trimmed(viewer->bottomWindow()->textAt(0)).substr(0, 23), " REPLIES in: Test Area ");

  host.perform(viewer->handleKey('E'));
  EXPECT_EQ(actions.calls.back(), "editReply 1 Orvandel");
  actions.textChanged = true;
  host.perform(viewer->handleKey(5));  // Ctrl-E
  EXPECT_EQ(actions.calls.back(), "editReplyText");
  host.pickAnswer = 1;
  host.perform(viewer->handleKey('D'));
  EXPECT_EQ(actions.calls.back(), "editReply 1 Orvandel");
  EXPECT_EQ(host.calls.back(), "pickArea 1");
  host.perform(viewer->handleKey('M'));  // no marks in the reply area
  EXPECT_EQ(letters().status(), 1u);

  // Deleting the last reply of two: the cursor goes up to the one left.
  letters().selectVisible(1);
  viewer->showLetter(2);
  host.calls.clear();
  host.chooseAnswer = 0;
  host.perform(viewer->handleKey('K'));
  EXPECT_EQ(letters().count(), 2);  // No keeps it
  host.chooseAnswer = 1;
  const int replyChanges = home.core().unsaved().replyChanges();
  host.perform(viewer->handleKey(KEY_DC));
  EXPECT_EQ(letters().count(), 1);
  EXPECT_GT(home.core().unsaved().replyChanges(), replyChanges);
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{
                "choose Are you sure you want to delete this letter?", "redisplay 1",
                "choose Are you sure you want to delete this letter?", "step -1", "redisplay 1"}));
  EXPECT_EQ(letters().subject(), "Re: Test");

  // Deleting the only one left leaves for the area list.
  host.calls.clear();
  host.perform(viewer->handleKey('K'));
  EXPECT_EQ(areas().letterCount(), 0);
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"choose Are you sure you want to delete this letter?", "back",
                                      "back", "redisplay 1"}));
}

TEST_F(LetterWindowTest, LayoutForAnotherLetterFetchesItsText) {
  openDemo();
  viewer->close();
  host.screen = 6;  // back in the letter list, the cursor on another letter
  letters().selectVisible(1);
  viewer->layoutBody(73);
  ASSERT_EQ(viewer->lineCount(), 1);
  EXPECT_EQ(viewer->lines()[0].text, "just a short note");
  EXPECT_EQ(viewer->body(), "just a short note");
}

TEST_F(LetterWindowTest, SamePlaceInAnotherOrderIsAnotherLetter) {
  openDemo();
  ASSERT_EQ(trimmed(row(0)), "line  1");
  viewer->close();
  // Sorted by subject, "Info  1" takes the place "Test Message" had.
  host.screen = 6;
  letters().sort(false);
  letters().select(0);
  ASSERT_EQ(letters().subject(), "Info  1");
  host.screen = 7;
  viewer->open(true);
  EXPECT_EQ(trimmed(row(0)), "just a short note");
  EXPECT_EQ(viewer->lineCount(), 1);
}

// Opening a letter reads that letter's own bytes and nothing else, in every
// kind of service: the text is fetched when the letter is shown, through the
// offsets the letter list noted, not by reading ahead or the whole file.
TEST_F(LetterWindowTest, OpeningALetterReadsOnlyItsOwnText) {
  auto text = [](size_t lines) {
    std::string t;
    for (size_t i = 0; i < lines; ++i) t += "line " + std::to_string(i) + " of the letter\n";
    return t;
  };
  const size_t kLetters = 40;
  struct Case {
    std::string what, path;
    bool isFile;
    std::vector<size_t> bytes;  // the stored text of each letter
  };
  std::vector<Case> cases;

  orvtest::QwkPacket qwk;
  qwk.conference(1, "Main");
  for (size_t k = 0; k < kLetters; ++k) qwk.letter(1, "ALICE", "ALL", "Subject", text(k + 1));
  cases.push_back({"QWK", home.makeDir("qwk"), false, {}});
  ASSERT_TRUE(orvtest::QwkPacketBuilder(qwk).files().writeTo(cases.back().path));
  for (const auto& l : qwk.letters)
    cases.back().bytes.push_back(static_cast<size_t>(orvtest::QwkPacketBuilder::blockCount(l) - 1) *
                                 128);

  orvtest::BlueWavePacket bw;
  bw.area("1", "MAIN", "Main area");
  for (size_t k = 0; k < kLetters; ++k) bw.letter("1", "ALICE", "ALL", "Subject", text(k + 1));
  cases.push_back({"Blue Wave", home.makeDir("bw"), false, {}});
  orvtest::BlueWavePacketBuilder bwBuilder(bw);
  ASSERT_TRUE(bwBuilder.files().writeTo(cases.back().path));
  // The byte after a text takes the place of its opening blank, so one more
  // is read, except after the last text of the file.
  for (const auto& l : bw.letters) cases.back().bytes.push_back(bwBuilder.storedText(l).size() + 1);
  cases.back().bytes.back() -= 1;

  orvtest::HudsonBase hudson;
  hudson.board(1, "MAIN");
  hudson.writeAreasBbs = false;
  for (size_t k = 0; k < kLetters; ++k) hudson.message(1, "ALICE", "ALL", "Subject", text(k + 1));
  cases.push_back({"Hudson", home.makeDir("hudson"), false, {}});
  orvtest::HudsonBaseBuilder hudsonBuilder(hudson);
  ASSERT_TRUE(hudsonBuilder.files().writeTo(cases.back().path));
  for (const auto& m : hudson.messages)
    cases.back().bytes.push_back(hudsonBuilder.textBlocks(m).size());

  orvtest::Mbox box;
  for (size_t k = 0; k < kLetters; ++k)
    box.letter("Alice <alice@example.org>", "bob@example.org", "Subject", text(k + 1));
  home.makeDir("mail");
  cases.push_back({"Mailbox", home.put("mail/mbox", orvtest::MboxBuilder(box).text()), true, {}});
  for (const auto& l : box.letters) {
    std::string one;
    orvtest::MboxBuilder::appendLetter(one, l, false);
    cases.back().bytes.push_back(one.size() - (one.find('\n') + 1));  // without the "From " line
  }
  home.options().set(SLOT_UNIX_MAIL, cases.back().path);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(home.core().openFile(c.path, c.isFile).ok());
    int area = -1;
    for (int i = 0; i < areas().count(); ++i)
      if (areas().info(i).letterCount() == static_cast<int>(kLetters) &&
          !(areas().info(i).flags() & AREA_PERSONAL))
        area = i;
    ASSERT_GE(area, 0);
    areas().select(area);
    areas().openLetters();
    ASSERT_EQ(letters().count(), static_cast<int>(kLetters));
    for (int k : {0, 17, 39}) {
      letters().select(k);
      viewer = std::make_unique<LetterWindow>(home.core(), host);
      viewerPtr = viewer.get();
      unsigned long long before = platform::piecesRead();
      viewer->open(true);
      EXPECT_EQ(platform::piecesRead() - before, c.bytes[static_cast<size_t>(k)]) << "letter " << k;
      EXPECT_EQ(trimmed(row(0)), "line 0 of the letter") << "letter " << k;
      before = platform::piecesRead();
      viewer->showLetter(0);  // drawn again: the text is kept
      EXPECT_EQ(platform::piecesRead() - before, 0u) << "letter " << k;
      viewer->close();
      viewer.reset();
    }
    home.core().setLetters(nullptr);
    home.core().close();
  }
}

TEST(LetterWindowAddress, AppendedAsFarAsThereIsRoom) {
  NetAddress ftn;
  ftn.set(2, 240, 1, 5);
  NetAddress none;
  NetAddress mail;
  mail.parse("someone@example.org");
  struct {
    std::string text;
    const NetAddress& address;
    bool internet;
    std::string want;
  } cases[] = {
      {"Alice", ftn, false, "Alice, 2:240/1.5"},
      {"Alice", none, false, "Alice"},
      {"Alice", mail, true, "Alice <someone@example.org>"},
      {"Alice", mail, false, "Alice"},  // an FTN area shows no mail address
      {std::string(30, 'n'), ftn, false, std::string(30, 'n') + ", 2:240/1"},  // room 7
      {std::string(37, 'n'), ftn, false, std::string(37, 'n')},                // no room
      {std::string(30, 'n'), mail, true, std::string(30, 'n') + " <someone"},  // cut to 39
  };
  for (const auto& c : cases)
    EXPECT_EQ(LetterWindow::withAddress(c.text, c.address, c.internet, 80), c.want) << c.text;
}

// UTF-8 letters (a mailbox marked charset=utf-8): the viewer shows their
// characters by display width where the terminal shows Unicode, and in the
// console's set elsewhere.
class Utf8LetterTest : public LetterWindowTest {
 protected:
  const std::string nihon = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";  // three wide characters
  const std::string from = "J\xC3\xBCrgen M\xC3\xBCller";
  const std::string subject =
      "Gr\xC3\xBC\xC3\x9F"
      "e aus \xE6\x9D\xB1\xE4\xBA\xAC \xE2\x9C\x93";

  void openUtf8(bool unicode, const std::string& body, const std::string& subj = "") {
    host.displayCharset.setUnicodeTerminal(unicode);
    orvtest::Mbox box;
    orvtest::Mbox::Letter& m = box.letter(from + " <j@example.org>", "bob@example.org",
                                          subj.empty() ? subject : subj, body);
    m.contentType = "text/plain; charset=utf-8";
    home.makeDir("mail");
    home.options().set(SLOT_UNIX_MAIL, home.put("mail/mbox", orvtest::MboxBuilder(box).text()));
    ASSERT_TRUE(home.core().openFile(*home.options().unixMail, true).ok());
    areas().select(1);
    areas().openLetters();
    ASSERT_EQ(letters().count(), 1);
    ASSERT_TRUE(letters().currentInfo().utf8());
    viewer = std::make_unique<LetterWindow>(home.core(), host);
    viewerPtr = viewer.get();
    viewer->open(true);
  }
  std::string utf8Row(int r) { return trimmed(viewer->textWindow()->utf8At(r)); }
  std::string utf8Header(int r, int c, int n) { return viewer->headerWindow()->utf8At(r, c, n); }
};

TEST_F(Utf8LetterTest, HeaderAndTextAsTheirCharacters) {
  std::string wide;
  for (int i = 0; i < 30; ++i) wide += nihon;  // 90 characters, 180 columns
  openUtf8(true,
           "Hall\xC3\xB6 > \xE2\x80\x9Cquoted\xE2\x80\x9D\n" + wide + "\n> e\xCC\x81t\xC3\xA9\n");
  EXPECT_EQ(utf8Header(1, 2, 19), "From: " + from);
  const int columns = utf8Columns(subject);
  EXPECT_EQ(columns, 16);
  EXPECT_EQ(utf8Header(3, 2, 6 + columns), "Subj: " + subject);
  EXPECT_EQ(viewer->headerWindow()->cellAt(3, 8 + columns) & ATTR_CHARTEXT, ' ');
  EXPECT_EQ(utf8Row(0), "Hall\xC3\xB6 > \xE2\x80\x9Cquoted\xE2\x80\x9D");
  // 80 columns hold 40 wide characters: the line wraps there, no character
  // is split, and the rest continues on the next lines.
  std::string forty;
  for (int i = 0; i < 40; ++i) forty += nihon.substr((i % 3) * 3, 3);
  EXPECT_EQ(utf8Row(1), forty);
  EXPECT_EQ(viewer->lineCount(), 5);
  EXPECT_EQ(utf8Row(4), "> e\xCC\x81t\xC3\xA9");
  EXPECT_EQ(viewer->lines()[4].color, ColorKey::LetterQuotedText);
  EXPECT_EQ(viewer->lines()[0].color, ColorKey::LetterText)
      << "the '>' lies beyond the fifth column";

  // rot13 turns ASCII letters only; the translation toggle leaves UTF-8 alone.
  host.displayCharset.setTranslationToggle(true);
  host.perform(viewer->handleKey('#'));
  EXPECT_EQ(utf8Row(0),
            "Unyy\xC3\xB6 > \xE2\x80\x9C"
            "dhbgrq\xE2\x80\x9D");
  EXPECT_EQ(utf8Header(1, 8, 13), from);
}

TEST_F(Utf8LetterTest, FieldsAreCutAtTheirColumnsByWidth) {
  std::string wide;
  for (int i = 0; i < 14; ++i) wide += nihon;  // 42 characters, 84 columns
  openUtf8(true, "x\n", wide);
  // The subject has cols - 9 = 71 columns: 35 wide characters and the cut
  // mark.
  const std::string shown = viewer->headerWindow()->utf8At(3, 8, 71);
  EXPECT_EQ(utf8Columns(trimmed(shown)), 71);
  EXPECT_EQ(trimmed(shown), utf8Cut(wide, 70) + "\xC2\xBB");
  EXPECT_EQ(LetterWindow::withAddress(from, NetAddress(), false, 80, true), from);
  NetAddress ftn;
  ftn.set(2, 240, 1, 5);
  // Room by width: 13 columns of name leave 24 for the address.
  EXPECT_EQ(LetterWindow::withAddress(from, ftn, false, 80, true), from + ", 2:240/1.5");
  EXPECT_EQ(LetterWindow::withAddress(wide.substr(0, 36 * 3), ftn, false, 80, true),
            wide.substr(0, 36 * 3))
      << "72 columns leave no room";
}

TEST_F(Utf8LetterTest, AnsiViewerGetsCodePage437) {
  // Art a system turned into UTF-8: the box and shade characters come back
  // as the code page 437 bytes the ANSI viewer draws.
  openUtf8(true, "\x1b[1m\xE2\x94\x8C\xE2\x94\x80\xE2\x96\x91 " + nihon + "\n");
  host.perform(viewer->handleKey('V'));
  const std::string& text = host.ansiText;  // after the mailbox's header lines
  EXPECT_EQ(text.substr(text.rfind('\n') + 1), "\x1b[1m\xDA\xC4\xB0 ???");
  EXPECT_EQ(host.ansiTitle,
            "Gr\x81\xE1"
            "e aus ?? ?");
  EXPECT_FALSE(host.ansiLatin1);
}

TEST_F(Utf8LetterTest, WithoutUnicodeTheConsoleSetShowsThem) {
  openUtf8(false,
           "Gr\xC3\xBC\xC3\x9F"
           "e " +
               nihon + " \xE2\x9C\x93\n");
  EXPECT_EQ(header(1, 8, 13), "J\x81rgen M\x81ller");
  EXPECT_EQ(header(3, 8, 18),
            "Gr\x81\xE1"
            "e aus ?? ?" +
                std::string(4, ' '));
  EXPECT_EQ(trimmed(row(0)),
            "Gr\x81\xE1"
            "e ??? ?");
}

}  // namespace
