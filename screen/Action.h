// Orvandel - screen/Action.h
// What a screen answers to a key: what should happen next, which the screen
// flow carries out after the key handler has returned (a screen never calls
// it). An action is a short sequence of steps; a pop-up step holds the rest
// of the sequence until the pop-up is closed, and may carry a continuation
// that gets its result. The boxes that tell something (an error, a notice)
// and the redrawing of the screen are steps too: no screen is closed or
// reopened while its own key handler runs.

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "screen/ScreenId.h"

namespace orv {

class Action {
 public:
  // The result of a pop-up: the little area list's chosen area (-1 when the
  // user backed out); 1 when an entry was taken from the address book or the
  // tagline list, -1 when it was left.
  using Then = std::function<Action(int result)>;

  enum class Step : int {
    Enter,              // Enter on the current screen
    Back,               // a back key on the current screen
    SwitchTo,           // hide the current screen, show screen
    Popup,              // open the pop-up screen over the current one (value: its mode)
    Redisplay,          // close and reopen the current screen (value 0: the viewer as newly shown)
    ToggleTranslation,  // invert the translation toggle, then redisplay
    ShowAnsi,           // the ANSI viewer on text, titled title (value 1: Latin-1)
    MoveList,           // the cursor of the list screen one line down (value 1) or up (-1)
    KeyTo,              // the key value to the key handler of screen
    Error,              // the error box with text; then the whole screen (value 1) or the
                        // windows of the current screen (value 0) are drawn again
    Notice,             // the information box with text for value seconds; then the
                        // current screen is shown again (the viewer as it was)
    Call,               // runs then(0) and carries out what it answers, before the steps after it
    ServiceOpened,      // a service was opened from the current screen: its area list
  };
  struct Item {
    Item(Step s, ScreenId on = ScreenId::None, int v = 0) : step(s), screen(on), value(v) {}
    Step step;
    ScreenId screen = ScreenId::None;
    int value = 0;
    std::string text;   // ShowAnsi, Error, Notice
    std::string title;  // ShowAnsi
    Then then;          // Popup: runs with the result when the pop-up closes; Call: the work
  };

  // Nothing more to do: the key was handled.
  Action() = default;
  // Nothing to do because the screen does not handle the key (as it stands
  // now); every key a screen's help offers is handled.
  static Action ignored() {
    Action out;
    out.ignored_ = true;
    return out;
  }

  static Action enter() { return Action(Item(Step::Enter)); }
  static Action back() { return Action(Item(Step::Back)); }
  static Action switchTo(ScreenId s) { return Action(Item(Step::SwitchTo, s)); }
  // mode: the little area list's mode (1 every area letters may be written
  // in, 0 the netmail areas); unused by the other pop-ups.
  static Action popup(ScreenId s, Then then = nullptr, int mode = 0) {
    Item item(Step::Popup, s, mode);
    item.then = std::move(then);
    return Action(std::move(item));
  }
  // keepViewerMode false: the letter viewer comes back as not entered from
  // the letter list.
  static Action redisplay(bool keepViewerMode = true) {
    return Action(Item(Step::Redisplay, ScreenId::None, keepViewerMode ? 1 : 0));
  }
  static Action toggleTranslation() { return Action(Item(Step::ToggleTranslation)); }
  static Action showAnsi(std::string text, std::string title, bool latin1) {
    Item item(Step::ShowAnsi, ScreenId::Ansi, latin1 ? 1 : 0);
    item.text = std::move(text);
    item.title = std::move(title);
    return Action(std::move(item));
  }
  static Action moveList(ScreenId list, int delta) {
    return Action(Item(Step::MoveList, list, delta));
  }
  static Action keyTo(ScreenId s, int key) { return Action(Item(Step::KeyTo, s, key)); }
  // The error box with message; then the whole screen is shown again
  // (redrawAll) or the windows of the current screen are drawn again.
  static Action error(std::string message, bool redrawAll) {
    Item item(Step::Error, ScreenId::None, redrawAll ? 1 : 0);
    item.text = std::move(message);
    return Action(std::move(item));
  }
  // The information box with message for seconds (0: only while the steps
  // after it run); then the current screen is shown again, the viewer as it
  // was.
  static Action notice(std::string message, int seconds) {
    Item item(Step::Notice, ScreenId::None, seconds);
    item.text = std::move(message);
    return Action(std::move(item));
  }
  // work, run when the steps before it are done; what it answers follows.
  static Action call(std::function<Action()> work) {
    Item item(Step::Call);
    item.then = [work = std::move(work)](int) { return work(); };
    return Action(std::move(item));
  }
  // The service the current screen opened is entered: its area list, then
  // what the controller has to tell about the opening.
  static Action serviceOpened() { return Action(Item(Step::ServiceOpened)); }

  // The steps of items, in order.
  static Action of(std::vector<Item> items) {
    Action out;
    out.items_ = std::move(items);
    return out;
  }

  // This action, then next; ignored only when both are.
  Action then(Action next) const {
    Action out = *this;
    for (Item& item : next.items_) out.items_.push_back(std::move(item));
    out.ignored_ = ignored_ && next.ignored_;
    return out;
  }

  // True when nothing is left to do.
  bool done() const { return items_.empty(); }
  // True when the key was not handled (Action::ignored).
  bool isIgnored() const { return ignored_; }
  const std::vector<Item>& items() const { return items_; }

 private:
  explicit Action(Item item) { items_.push_back(std::move(item)); }
  std::vector<Item> items_;
  bool ignored_ = false;
};

}  // namespace orv
