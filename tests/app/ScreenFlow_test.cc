// The screen flow on a fake host: which screens are opened and closed for
// each transition, pop-ups over the screen that opened them and what runs
// when they close, and the walks of Alt-Q and Alt-X through the leaving
// questions.

#include "app/ScreenFlow.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "screen/Keys.h"

using namespace orv;

namespace {

using Leave = FlowHost::Leave;

std::string id(ScreenId s) { return std::to_string(static_cast<int>(s)); }

// Records what the flow asks for; answers from scripts.
class FakeHost : public FlowHost {
 public:
  std::vector<std::string> events;
  std::map<ScreenId, std::function<Action(int)>> keys;  // key handlers; none: handled
  std::map<ScreenId, Action> enters;                    // Enter answers; none: nothing
  std::map<ScreenId, int> results;                      // what Enter on a pop-up takes
  std::deque<Leave> leaves;                             // answers of the leaving questions
  std::vector<std::string> asked;                       // the screens whose leave was asked

  void open(ScreenId s, bool fromLetterList) override {
    events.push_back("open " + id(s) + (fromLetterList ? " new" : ""));
  }
  void close(ScreenId s) override { events.push_back("close " + id(s)); }
  void preparePopup(ScreenId s, ScreenId below, int mode) override {
    events.push_back("prepare " + id(s) + " over " + id(below) + " mode " + std::to_string(mode));
  }
  void openPopup(ScreenId s) override { events.push_back("popup " + id(s)); }
  void closePopup(ScreenId s) override { events.push_back("unpopup " + id(s)); }
  void popupDone(ScreenId s) override { done.push_back(id(s)); }
  std::vector<std::string> done;  // the pop-ups left for good
  Action key(ScreenId s, int key) override {
    events.push_back("key " + id(s) + " " + std::to_string(key));
    auto it = keys.find(s);
    return it == keys.end() ? Action() : it->second(key);
  }
  Action enter(ScreenId s) override {
    auto it = enters.find(s);
    return it == enters.end() ? Action() : it->second;
  }
  int take(ScreenId s) override {
    events.push_back("take " + id(s));
    auto it = results.find(s);
    return it == results.end() ? 1 : it->second;
  }
  Leave leave(ScreenId s, bool quitNow) override {
    asked.push_back(id(s) + (quitNow ? " quitting" : ""));
    if (leaves.empty()) return Leave::Go;
    Leave answer = leaves.front();
    leaves.pop_front();
    return answer;
  }
  void moveList(ScreenId s, int delta) override {
    events.push_back("move " + id(s) + " " + std::to_string(delta));
  }
  void toggleTranslation() override { events.push_back("toggle"); }
  void setAnsi(const std::string& text, const std::string&, bool) override {
    events.push_back("ansi " + text);
  }
  void showKeyHelp(ScreenId s) override { events.push_back("help " + id(s)); }
  void hideKeyHelp(ScreenId s) override { events.push_back("unhelp " + id(s)); }
  void showError(const std::string& message) override { events.push_back("error " + message); }
  void showNotice(const std::string& message, int seconds) override {
    events.push_back("notice " + message + " " + std::to_string(seconds));
  }
  void redraw(ScreenId s) override { events.push_back("redraw " + id(s)); }
  Action serviceOpened() override {
    events.push_back("opened");
    return opened;
  }
  Action opened;  // what serviceOpened answers
  void runShell() override { events.push_back("shell"); }
  std::map<std::pair<int, int>, int> shownKeys;  // keys shown, by screen row and column
  std::set<std::pair<int, int>> items;           // where a click finds an item
  int keyAt(ScreenId, int row, int col) override {
    auto it = shownKeys.find({row, col});
    return it == shownKeys.end() ? 0 : it->second;
  }
  bool selectAt(ScreenId s, int row, int col) override {
    if (!items.count({row, col})) return false;
    events.push_back("select " + id(s) + " " + std::to_string(row));
    return true;
  }
};

class ScreenFlowTest : public testing::Test {
 protected:
  // The flow on the letter viewer of an open packet, entered the usual way.
  void toViewer() {
    flow.switchTo(ScreenId::ServiceList);
    flow.switchTo(ScreenId::PacketList);
    flow.enterService();
    flow.switchTo(ScreenId::LetterList);
    flow.switchTo(ScreenId::Letter);
    host.events.clear();
  }
  // The key loop while a walk of Alt-Q or Alt-X is under way.
  void walk() {
    while (flow.running() && flow.walking()) flow.key('Q');
  }

  FakeHost host;
  ScreenFlow flow{host};
};

using Events = std::vector<std::string>;

TEST_F(ScreenFlowTest, BackGoesWhereTheStateSays) {
  struct {
    const char* what;
    std::vector<ScreenId> path;  // shown in this order
    ScreenId back;               // where a back key goes
  } cases[] = {
      {"packet list", {ScreenId::ServiceList, ScreenId::PacketList}, ScreenId::ServiceList},
      {"file list", {ScreenId::ServiceList, ScreenId::FileList}, ScreenId::ServiceList},
      {"reply manager", {ScreenId::ServiceList, ScreenId::ReplyMgr}, ScreenId::ServiceList},
      {"letter list", {ScreenId::AreaList, ScreenId::LetterList}, ScreenId::AreaList},
      {"viewer", {ScreenId::LetterList, ScreenId::Letter}, ScreenId::LetterList},
      {"key summary", {ScreenId::Letter, ScreenId::LetterHelp}, ScreenId::Letter},
      {"ANSI viewer", {ScreenId::LetterList, ScreenId::Ansi}, ScreenId::LetterList},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeHost h;
    ScreenFlow f(h);
    for (ScreenId s : c.path) f.switchTo(s);
    h.events.clear();
    f.key(keyCode(Key::Escape));
    EXPECT_EQ(f.state(), c.back);
    EXPECT_EQ(h.events, (Events{"close " + id(c.path.back()), "open " + id(c.back)}));
  }
}

TEST_F(ScreenFlowTest, TheViewerIsNewOnlyFromTheLetterList) {
  toViewer();
  host.keys[ScreenId::Letter] = [](int) { return Action::switchTo(ScreenId::LetterHelp); };
  flow.key('?');
  EXPECT_EQ(flow.state(), ScreenId::LetterHelp);
  flow.key('X');  // any key leaves the key summary
  flow.redisplay(true);
  flow.redisplay(false);
  EXPECT_EQ(host.events, (Events{"key 7 63", "close 7", "open 8", "close 8", "open 7", "close 7",
                                 "open 7", "close 7", "open 7"}));
  // Entered from the letter list it opens a new letter, and a redraw keeps
  // that unless told otherwise.
  host.events.clear();
  flow.key(keyCode(Key::Escape));
  flow.switchTo(ScreenId::Letter);
  flow.redisplay(true);
  flow.redisplay(false);
  EXPECT_EQ(host.events, (Events{"close 7", "open 6", "close 6", "open 7 new", "close 7",
                                 "open 7 new", "close 7", "open 7"}));
}

TEST_F(ScreenFlowTest, APopupShowsOverItsScreenAndGoesBackToIt) {
  flow.switchTo(ScreenId::ServiceList);
  flow.switchTo(ScreenId::PacketList);
  host.keys[ScreenId::PacketList] = [](int) { return Action::popup(ScreenId::Addressbook); };
  host.events.clear();
  flow.key('A');
  EXPECT_EQ(flow.state(), ScreenId::Addressbook);
  EXPECT_EQ(flow.below(), ScreenId::PacketList);
  flow.key(KEY_DOWN);  // the pop-up's own keys
  flow.redisplay(true);
  flow.key('Q');
  EXPECT_EQ(flow.state(), ScreenId::PacketList);
  EXPECT_EQ(flow.below(), ScreenId::None);
  EXPECT_EQ(host.events, (Events{"key 2 65", "prepare 10 over 2 mode 0", "close 2", "open 2",
                                 "popup 10", "key 10 258", "unpopup 10", "close 2", "open 2",
                                 "popup 10", "unpopup 10", "close 2", "open 2"}));
}

TEST_F(ScreenFlowTest, APopupFromAPopupGoesBackToIt) {
  toViewer();
  host.keys[ScreenId::Letter] = [](int) { return Action::popup(ScreenId::Taglines); };
  host.keys[ScreenId::Taglines] = [](int) { return Action::popup(ScreenId::Addressbook); };
  flow.key('T');
  flow.key('A');
  EXPECT_EQ(flow.state(), ScreenId::Addressbook);
  EXPECT_EQ(flow.below(), ScreenId::Letter);
  flow.key('Q');
  EXPECT_EQ(flow.state(), ScreenId::Taglines);
  flow.key('Q');
  EXPECT_EQ(flow.state(), ScreenId::Letter);
  EXPECT_EQ(flow.below(), ScreenId::None);
  EXPECT_EQ(host.events, (Events{"key 7 84", "prepare 11 over 7 mode 0", "close 7", "open 7",
                                 "popup 11", "key 11 65", "prepare 10 over 7 mode 0", "unpopup 11",
                                 "close 7", "open 7", "popup 10", "unpopup 10", "close 7", "open 7",
                                 "popup 11", "unpopup 11", "close 7", "open 7"}));
}

TEST_F(ScreenFlowTest, WhatFollowsAPopupWaitsForItsResult) {
  toViewer();
  std::vector<int> results;
  host.keys[ScreenId::Letter] = [&results](int) {
    // Pick an area, write there (the tagline list first), then redraw.
    return Action::popup(
               ScreenId::LittleAreaList,
               [&results](int area) {
                 results.push_back(area);
                 return Action::popup(ScreenId::Taglines, [&results](int taken) {
                   results.push_back(taken);
                   return Action::moveList(ScreenId::LetterList, 1);
                 });
               },
               1)
        .then(Action::redisplay());
  };
  host.results[ScreenId::LittleAreaList] = 3;
  flow.key('E');
  EXPECT_EQ(flow.state(), ScreenId::LittleAreaList);
  EXPECT_TRUE(results.empty());
  flow.key(10);
  EXPECT_EQ(results, (std::vector<int>{3}));
  EXPECT_EQ(flow.state(), ScreenId::Taglines);
  EXPECT_EQ(flow.below(), ScreenId::Letter);
  flow.key(keyCode(Key::Escape));  // the tagline list left without a choice
  EXPECT_EQ(results, (std::vector<int>{3, -1}));
  EXPECT_EQ(flow.state(), ScreenId::Letter);
  EXPECT_EQ(
      host.events,
      (Events{"key 7 69", "prepare 9 over 7 mode 1", "close 7", "open 7", "popup 9", "take 9",
              "unpopup 9", "close 7", "open 7", "prepare 11 over 7 mode 0", "close 7", "open 7",
              "popup 11", "unpopup 11", "close 7", "open 7", "move 6 1", "close 7", "open 7"}));
}

TEST_F(ScreenFlowTest, StepsRunInOrderOnTheScreensTheyName) {
  toViewer();
  // Past the last letter: back twice, then Right for the area list.
  host.keys[ScreenId::Letter] = [](int) {
    return Action::back().then(Action::back()).then(Action::keyTo(ScreenId::AreaList, KEY_RIGHT));
  };
  host.keys[ScreenId::AreaList] = [](int) { return Action::toggleTranslation(); };
  flow.key(' ');
  EXPECT_EQ(flow.state(), ScreenId::AreaList);
  EXPECT_EQ(host.asked, (std::vector<std::string>{"6"}));  // the letter list let its letters go
  EXPECT_EQ(host.events, (Events{"key 7 32", "close 7", "open 6", "close 6", "open 5", "key 5 261",
                                 "toggle", "close 5", "open 5"}));
  host.events.clear();
  flow.perform(Action::showAnsi("art", "title", false));
  flow.key('Q');
  EXPECT_EQ(host.events, (Events{"ansi art", "close 5", "open 12", "close 12", "open 5"}));
}

TEST_F(ScreenFlowTest, AltXWalksOutAskingOnlyTheLeavingQuestions) {
  toViewer();
  flow.key(keyCode(Key::AltX));
  walk();
  EXPECT_FALSE(flow.running());
  // The area list asks its questions; the quit question is not asked.
  EXPECT_EQ(host.asked, (std::vector<std::string>{"6 quitting", "5 quitting", "1 quitting"}));
  EXPECT_EQ(host.events.back(), "close 1");
}

TEST_F(ScreenFlowTest, EscapeInALeavingQuestionEndsTheWalk) {
  struct {
    const char* what;
    int walkKey;
    Leave answer;
    ScreenId stays;
  } cases[] = {
      {"Alt-X, Escape at the area list", keyCode(Key::AltX), Leave::Cancel, ScreenId::AreaList},
      {"Alt-Q, Escape at the area list", keyCode(Key::AltQ), Leave::Cancel, ScreenId::AreaList},
      {"Alt-Q, the questions answered: the service list", keyCode(Key::AltQ), Leave::Go,
       ScreenId::ServiceList},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeHost h;
    ScreenFlow f(h);
    f.switchTo(ScreenId::ServiceList);
    f.switchTo(ScreenId::PacketList);
    f.enterService();
    f.switchTo(ScreenId::LetterList);
    h.leaves = {Leave::Go, c.answer};
    f.key(c.walkKey);
    while (f.running() && f.walking()) f.key('Q');
    EXPECT_TRUE(f.running());
    EXPECT_EQ(f.state(), c.stays);
    EXPECT_FALSE(f.walking());
    EXPECT_EQ(h.events.back(), "open " + id(c.stays));  // shown again after the question
  }
}

TEST_F(ScreenFlowTest, AltQStopsAtTheServiceListAndTheQuitQuestionCanSayNo) {
  toViewer();
  flow.key(keyCode(Key::AltQ));
  walk();
  EXPECT_TRUE(flow.running());
  EXPECT_EQ(flow.state(), ScreenId::ServiceList);  // the list the packet was opened from, then back
  EXPECT_EQ(host.asked, (std::vector<std::string>{"6", "5"}));

  // Quitting asks; No stays, Yes ends the program.
  host.leaves = {Leave::Stay, Leave::Go};
  flow.key('Q');
  EXPECT_TRUE(flow.running());
  EXPECT_EQ(flow.state(), ScreenId::ServiceList);
  flow.key('Q');
  EXPECT_FALSE(flow.running());
}

TEST_F(ScreenFlowTest, LeavingTheServiceGoesBackToTheListItCameFrom) {
  for (ScreenId from :
       {ScreenId::PacketList, ScreenId::FileList, ScreenId::ReplyMgr, ScreenId::ServiceList}) {
    SCOPED_TRACE(id(from));
    FakeHost h;
    ScreenFlow f(h);
    f.switchTo(ScreenId::ServiceList);
    if (from != ScreenId::ServiceList) f.switchTo(from);
    f.enterService();
    EXPECT_EQ(f.serviceState(), from);
    f.key('Q');
    EXPECT_EQ(f.state(), from);
  }
}

// What tells the user something, and the redrawing, are steps the flow runs
// once the key handler has returned: the screen is closed and opened again
// only then, never while its handler runs.
TEST_F(ScreenFlowTest, BoxesAndRedrawsFollowTheHandler) {
  struct {
    const char* what;
    Action answer;
    Events events;  // after the handler's own "key" event
  } cases[] = {
      {"an error, the whole screen again",
       Action::error("Oops", true),
       {"error Oops", "close 7", "open 7 new"}},
      {"an error, the screen's windows again",
       Action::error("Oops", false),
       {"error Oops", "redraw 7"}},
      {"a notice: the viewer as it was",
       Action::notice("Not found.", 1),
       {"notice Not found. 1", "close 7", "open 7"}},
      {"a redraw keeps the newly opened letter", Action::redisplay(), {"close 7", "open 7 new"}},
      {"the steps in order",
       Action::redisplay().then(Action::notice("Not found.", 1)),
       {"close 7", "open 7 new", "notice Not found. 1", "close 7", "open 7"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    toViewer();
    const Action answer = c.answer;
    host.keys[ScreenId::Letter] = [this, answer](int) {
      host.events.push_back("handler done");
      return answer;
    };
    flow.key('X');
    Events expected{"key 7 88", "handler done"};
    expected.insert(expected.end(), c.events.begin(), c.events.end());
    EXPECT_EQ(host.events, expected);
  }
}

// A call step runs its work when the steps before it are done (a notice
// that stays on the screen while the work runs); what it answers follows
// before the steps after it, and a pop-up it opens holds them.
TEST_F(ScreenFlowTest, ACallRunsBetweenItsNeighbours) {
  toViewer();
  host.keys[ScreenId::Letter] = [this](int) {
    return Action::notice("Saving letter...", 0)
        .then(Action::call([this] {
          host.events.push_back("work");
          return Action::moveList(ScreenId::LetterList, 1);
        }))
        .then(Action::redisplay());
  };
  flow.key('R');
  EXPECT_EQ(host.events, (Events{"key 7 82", "notice Saving letter... 0", "close 7", "open 7",
                                 "work", "move 6 1", "close 7", "open 7"}));

  host.events.clear();
  host.keys[ScreenId::Letter] = [this](int) {
    return Action::call([] { return Action::popup(ScreenId::Taglines); }).then(Action::call([this] {
      host.events.push_back("after the pop-up");
      return Action();
    }));
  };
  flow.key('R');
  EXPECT_EQ(flow.state(), ScreenId::Taglines);
  EXPECT_EQ(host.events.back(), "popup 11");
  flow.key(keyCode(Key::Escape));
  EXPECT_EQ(host.events.back(), "after the pop-up");
  EXPECT_EQ(flow.state(), ScreenId::Letter);
}

// Enter on a list that opened a service: its area list, then what the
// controller tells about the opening, over it.
TEST_F(ScreenFlowTest, AnOpenedServiceShowsItsAreaListFirst) {
  flow.switchTo(ScreenId::ServiceList);
  flow.switchTo(ScreenId::PacketList);
  host.enters[ScreenId::PacketList] = Action::serviceOpened();
  host.opened = Action::error("Restored from the backup", false);
  host.events.clear();
  flow.key(keyCode(Key::Enter));
  EXPECT_EQ(flow.state(), ScreenId::AreaList);
  EXPECT_EQ(flow.serviceState(), ScreenId::PacketList);
  EXPECT_EQ(host.events,
            (Events{"close 2", "open 5", "opened", "error Restored from the backup", "redraw 5"}));
}

// F1 and ? over a list show its key box without closing the list; the next
// key only hides it, except Alt-Q and Alt-X, whose walks go on.
TEST_F(ScreenFlowTest, TheKeyHelpBoxStaysUntilTheNextKey) {
  struct {
    const char* what;
    int show;  // the key that shows the box
    int next;  // the key after it, which only hides the box
  } cases[] = {
      {"F1, then a letter", KEY_F(1), 'K'},
      {"?, then Escape", '?', keyCode(Key::Escape)},
      {"?, then Enter", '?', keyCode(Key::Enter)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeHost h;
    ScreenFlow f(h);
    f.switchTo(ScreenId::ServiceList);
    f.switchTo(ScreenId::PacketList);
    h.events.clear();
    f.key(c.show);
    EXPECT_TRUE(f.keyHelpShown());
    f.key(c.next);
    EXPECT_FALSE(f.keyHelpShown());
    EXPECT_EQ(f.state(), ScreenId::PacketList);
    EXPECT_EQ(h.events, (Events{"help 2", "unhelp 2"}));
  }

  // Over a pop-up too, which stays open below it.
  flow.switchTo(ScreenId::ServiceList);
  host.keys[ScreenId::ServiceList] = [](int) { return Action::popup(ScreenId::Addressbook); };
  flow.key('A');
  host.events.clear();
  flow.key('?');
  flow.key(KEY_DOWN);
  flow.key(KEY_DOWN);
  EXPECT_EQ(host.events, (Events{"help 10", "unhelp 10", "key 10 258"}));

  // The viewer keeps its own key summary screen; Alt-X walks on from the box.
  toViewer();
  flow.key('?');
  EXPECT_FALSE(flow.keyHelpShown());
  EXPECT_EQ(host.events, (Events{"key 7 63"}));
  flow.switchTo(ScreenId::LetterList);
  flow.key(KEY_F(1));
  flow.key(keyCode(Key::AltX));
  walk();
  EXPECT_FALSE(flow.running());
}

// Alt-D runs the shell on every screen, the key help box and the key
// summary too, and leaves the screen as it was.
TEST_F(ScreenFlowTest, AltDRunsTheShellAnywhere) {
  flow.switchTo(ScreenId::ServiceList);
  flow.key(KEY_F(1));
  host.events.clear();
  flow.key(keyCode(Key::AltD));
  EXPECT_TRUE(flow.keyHelpShown());
  toViewer();
  flow.switchTo(ScreenId::LetterHelp);
  host.events.clear();
  flow.key(keyCode(Key::AltD));
  EXPECT_EQ(flow.state(), ScreenId::LetterHelp);
  EXPECT_EQ(host.events, (Events{"shell"}));
}

// A pop-up shown again (a redisplay, a pop-up over it) is hidden but not
// done; only leaving it lets go of what was prepared for it.
TEST_F(ScreenFlowTest, APopupIsDoneOnlyWhenItIsLeft) {
  toViewer();
  host.keys[ScreenId::Letter] = [](int) { return Action::popup(ScreenId::LittleAreaList); };
  host.keys[ScreenId::LittleAreaList] = [](int) { return Action::toggleTranslation(); };
  flow.key('D');
  flow.key('C');  // the list is shown again
  flow.redisplay(true);
  EXPECT_TRUE(host.done.empty());
  flow.key(keyCode(Key::Enter));
  EXPECT_EQ(host.done, std::vector<std::string>{id(ScreenId::LittleAreaList)});
  EXPECT_EQ(flow.state(), ScreenId::Letter);
}

// The mouse as keys: the wheel is Up and Down, a click on a shown key that
// key, a click on an item selects it and a double click there opens it;
// over a box the next key closes only the shown keys count.
TEST_F(ScreenFlowTest, TheMouseStandsForKeys) {
  using Kind = MouseEvent::Kind;
  const struct {
    const char* what;
    bool keyBox;  // the key help box is shown
    Kind kind;
    int row;
    int key;         // what it stands for
    bool selecting;  // the item there was selected
  } cases[] = {
      {"wheel up", false, Kind::WheelUp, 5, KEY_UP, false},
      {"wheel down", false, Kind::WheelDown, 5, KEY_DOWN, false},
      {"a click on an item", false, Kind::Click, 5, 0, true},
      {"a double click on an item", false, Kind::DoubleClick, 5, keyCode(Key::Enter), true},
      {"a click on a shown key", false, Kind::Click, 21, 'K', false},
      {"a double click on a shown key", false, Kind::DoubleClick, 21, 'K', false},
      {"a click on nothing", false, Kind::Click, 9, 0, false},
      {"a double click on nothing", false, Kind::DoubleClick, 9, 0, false},
      {"the wheel over the key box", true, Kind::WheelDown, 5, 0, false},
      {"a click on an item below the key box", true, Kind::DoubleClick, 5, 0, false},
      {"a shown key with the key box", true, Kind::Click, 21, 'K', false},
  };
  host.items = {{5, 10}};
  host.shownKeys = {{{21, 10}, 'K'}};
  flow.switchTo(ScreenId::ServiceList);
  flow.switchTo(ScreenId::PacketList);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.keyBox) flow.key(KEY_F(1));
    host.events.clear();
    MouseEvent event;
    event.kind = c.kind;
    event.row = c.row;
    event.col = 10;
    EXPECT_EQ(flow.mouseKey(event), c.key);
    EXPECT_EQ(host.events, c.selecting ? Events{"select 2 5"} : Events{});
    if (c.keyBox) flow.key('X');
  }
  // The viewer's key summary goes at the next key: the wheel does nothing.
  toViewer();
  flow.switchTo(ScreenId::LetterHelp);
  MouseEvent wheel;
  wheel.kind = Kind::WheelDown;
  EXPECT_EQ(flow.mouseKey(wheel), 0);
}

}  // namespace
