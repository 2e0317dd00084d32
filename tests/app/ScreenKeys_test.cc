// Every key a screen's help offers is handled: the keys of each row of the
// screen table go to the real screen objects (or to the screen flow, for
// Enter, the back keys, F1, the Alt keys), in a state where the help offers
// them, and none of them is ignored.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ScreenFlow.h"
#include "app/ScreenSet.h"
#include "config/Config.h"
#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "screen/Keys.h"
#include "screen/ScreenHost.h"
#include "screen/ScreenTable.h"
#include "status/DisplayCharset.h"
#include "tests/support/CoreHome.h"
#include "tests/support/FileChecks.h"
#include "tests/support/TestTerminal.h"

using namespace orv;

namespace {

// Answers every question with Escape.
class QuietHost : public ScreenHost {
 public:
  DisplayCharset& charset() override { return charset_; }
  int choose(const char*, const char* const*, int) override { return -1; }
  void requestBeep() override {}

 private:
  DisplayCharset charset_;
};

// A flow host that notes which keys reach a screen.
class KeyCountingHost : public FlowHost {
 public:
  int screenKeys = 0;
  void open(ScreenId, bool) override {}
  void close(ScreenId) override {}
  void preparePopup(ScreenId, ScreenId, int) override {}
  void openPopup(ScreenId) override {}
  void closePopup(ScreenId) override {}
  Action key(ScreenId, int) override {
    ++screenKeys;
    return Action::ignored();
  }
  Action enter(ScreenId) override { return Action(); }
  int take(ScreenId) override { return 1; }
  Leave leave(ScreenId, bool) override { return Leave::Stay; }
  void moveList(ScreenId, int) override {}
  void toggleTranslation() override {}
  void setAnsi(const std::string&, const std::string&, bool) override {}
  void showError(const std::string&) override {}
  void showNotice(const std::string&, int) override {}
  void redraw(ScreenId) override {}
};

// The codes of a key as the help names it.
std::vector<int> codesOf(const std::string& name) {
  struct {
    const char* name;
    std::vector<int> codes;
  } named[] = {
      {"Up/Down", {KEY_UP, KEY_DOWN}},
      {"PgUp/PgDn", {KEY_PPAGE, KEY_NPAGE}},
      {"Home/End", {KEY_HOME, KEY_END}},
      {"Left/Right", {KEY_LEFT, KEY_RIGHT}},
      {"Left", {KEY_LEFT}},
      {"Right", {KEY_RIGHT}},
      {"Space", {' '}},
      {"Enter", {keyCode(Key::Enter)}},
      {"Esc", {keyCode(Key::Escape)}},
      {"F1/?", {KEY_F(1), '?'}},
      {"Alt-Q", {keyCode(Key::AltQ)}},
      {"Alt-X", {keyCode(Key::AltX)}},
      {"Alt-D", {keyCode(Key::AltD)}},
      {"^E", {5}},
      {"^T", {20}},
  };
  for (const auto& n : named)
    if (name == n.name) return n.codes;
  if (name.size() == 1) return {static_cast<unsigned char>(name[0])};
  return {};
}

// The keys the screen flow handles itself on every screen.
bool flowKey(const std::string& name) {
  for (const char* k : {"Enter", "Q", "Esc", "F1/?", "Alt-Q", "Alt-X", "Alt-D"})
    if (name == k) return true;
  return false;
}

class ScreenKeys : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(terminal.screen().started());
    terminal.endInput();  // every box that asks is left with Escape
    // The keys offered only with an option or a state: all of them offered.
    home.options().set(SLOT_SKIP_LETTER_LIST, "Yes");
    const std::string editor = home.path("editor.sh");
    ASSERT_TRUE(orvtest::writeScript(editor, ":\n"));
    home.options().set(SLOT_EDITOR, editor);
    screens = std::make_unique<ScreenSet>(host, home.core(), host.charset());
    screens->bind(table);
    ASSERT_TRUE(home.core().openDemo().ok());
    // A reply, so that the reply area has a letter to work on.
    const std::string text = home.put("work/reply1.txt", "my reply\n");
    PendingLetter reply;
    reply.target = 1;
    reply.from = "You";
    reply.to = "Orvandel";
    reply.subject = "Re: Test";
    reply.replyTo = 1;
    reply.path = text;
    areas().addReply(reply, 9);
  }
  void TearDown() override {
    for (const ScreenRow& row : table.rows())
      if (row.view && row.view->shown()) row.view->hide();
    screens.reset();
    home.core().setLetters(nullptr);
    if (home.core().areas()) home.core().close();
  }

  AreaSet& areas() { return *home.core().areas(); }
  // The letters of area (1: the Demo's letters, 0: the reply area).
  void enterArea(int area) {
    home.core().setLetters(nullptr);
    areas().select(area);
    areas().openLetters();
    home.core().letters()->selectVisible(0);
  }

  // Shows row's screen as the flow would (a pop-up over the viewer), sends
  // it every key of keys and expects each to be handled; the flow's own
  // keys go to a flow on row's screen instead.
  void expectHandled(const ScreenRow& row, const std::vector<KeyHelpLine>& keys) {
    ASSERT_NE(row.view, nullptr);
    if (row.popup) row.view->prepare(ScreenId::Letter, 1);
    row.view->show(row.id == ScreenId::Letter);
    for (const KeyHelpLine& line : keys) {
      if (!line.key) continue;
      const std::vector<int> codes = codesOf(line.key);
      ASSERT_FALSE(codes.empty()) << line.key;
      for (int code : codes) {
        SCOPED_TRACE(std::string(line.key) + " (" + std::to_string(code) + ")");
        if (flowKey(line.key)) {
          KeyCountingHost flowHost;
          ScreenFlow flow(flowHost, table);
          flow.switchTo(row.id);
          flow.key(code);
          EXPECT_EQ(flowHost.screenKeys, 0) << "the flow handles it";
        } else {
          EXPECT_FALSE(row.view->key(code).isIgnored());
        }
      }
    }
    if (row.view->shown()) row.view->hide();
    if (row.popup) row.view->release();
  }

  TestTerminal terminal;
  CoreHome home;
  QuietHost host;
  ScreenTable table = ScreenTable::standard();
  std::unique_ptr<ScreenSet> screens;
};

TEST_F(ScreenKeys, EveryKeyInTheHelpIsHandled) {
  for (const ScreenRow& row : table.rows()) {
    if (row.keys.empty()) continue;
    SCOPED_TRACE("screen " + std::to_string(static_cast<int>(row.id)));
    // The Demo's letters; the pop-ups over the viewer, which offers P.
    enterArea(1);
    expectHandled(row, row.keys);
    if (row.replyKeys.empty()) continue;
    SCOPED_TRACE("in the reply area");
    enterArea(0);
    expectHandled(row, row.replyKeys);
  }
}

// A key the screen does not know is ignored, not silently taken.
TEST_F(ScreenKeys, AKeyNotInTheHelpIsIgnored) {
  enterArea(1);
  for (const ScreenRow& row : table.rows()) {
    if (!row.view || row.id == ScreenId::LetterHelp) continue;
    SCOPED_TRACE("screen " + std::to_string(static_cast<int>(row.id)));
    if (row.popup) row.view->prepare(ScreenId::Letter, 1);
    row.view->show(false);
    EXPECT_TRUE(row.view->key('Z').isIgnored());
    row.view->hide();
    if (row.popup) row.view->release();
  }
}

}  // namespace
