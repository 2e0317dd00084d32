// Orvandel - screen/Action.h
// What a screen answers to a key: what should happen next, which the screen
// controller carries out (a screen never calls it). An action is a short
// sequence of steps; a pop-up step holds the rest of the sequence until the
// pop-up is closed, and may carry a continuation that gets its result.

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
  };
  struct Item {
    Item(Step s, ScreenId on = ScreenId::None, int v = 0) : step(s), screen(on), value(v) {}
    Step step;
    ScreenId screen = ScreenId::None;
    int value = 0;
    std::string text;   // ShowAnsi
    std::string title;  // ShowAnsi
    Then then;          // Popup: runs with the result when the pop-up closes
  };

  // Nothing more to do: the key was handled (or ignored).
  Action() = default;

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

  // The steps of items, in order.
  static Action of(std::vector<Item> items) {
    Action out;
    out.items_ = std::move(items);
    return out;
  }

  // This action, then next.
  Action then(Action next) const {
    Action out = *this;
    for (Item& item : next.items_) out.items_.push_back(std::move(item));
    return out;
  }

  // True when nothing is left to do.
  bool done() const { return items_.empty(); }
  const std::vector<Item>& items() const { return items_; }

 private:
  explicit Action(Item item) { items_.push_back(std::move(item)); }
  std::vector<Item> items_;
};

}  // namespace orv
