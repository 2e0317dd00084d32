// Orvandel - app/ScreenFlow.h
// Which screen is shown and how the screens follow each other: the screen
// states, the pop-ups stacked over the screen that opened them, Enter and
// the back keys in each state as the screen's row in the screen table says,
// and carrying out what a screen answers to a key, after its handler has
// returned. It draws nothing itself: its host opens and closes the screens.

#pragma once

#include <string>
#include <vector>

#include "screen/Action.h"
#include "screen/Mouse.h"
#include "screen/ScreenId.h"
#include "screen/ScreenTable.h"
#include "screen/View.h"

namespace orv {

// What the flow asks of the screens (the screen controller; a fake in the
// tests).
class FlowHost {
 public:
  virtual ~FlowHost() = default;

  // What the back keys do where they do more than go back a screen.
  using Leave = orv::Leave;

  // Shows screen s, which is no pop-up; entered tells whether it was
  // entered anew from the screen its row names (the viewer from the letter
  // list: the letter is newly opened) or is shown again.
  virtual void open(ScreenId s, bool entered) = 0;
  // Hides screen s, which is no pop-up.
  virtual void close(ScreenId s) = 0;
  // Prepares the pop-up s before it is first shown over below (mode: the
  // little area list's mode).
  virtual void preparePopup(ScreenId s, ScreenId below, int mode) = 0;
  // Shows the pop-up s over the screen below it, which is shown.
  virtual void openPopup(ScreenId s) = 0;
  // Hides the pop-up s; the screen below it stays as it is. A pop-up is
  // hidden too while it is shown again (a redisplay, a pop-up over it).
  virtual void closePopup(ScreenId s) = 0;
  // The pop-up s is left for good (after its hiding): what preparePopup
  // made for it may go.
  virtual void popupDone(ScreenId) {}

  // A key for the key handler of screen s; what it answers.
  virtual Action key(ScreenId s, int key) = 0;
  // Enter on screen s, which is no pop-up; what follows.
  virtual Action enter(ScreenId s) = 0;
  // Enter on the pop-up s: it takes the item under its cursor; its result
  // (the little area list's area, 1 for the others).
  virtual int take(ScreenId s) = 0;
  // A back key on s where its row asks first: the service list asks
  // whether to quit (not when quitNow), the area list leaves the service,
  // the letter list lets its letters go.
  virtual Leave leave(ScreenId s, bool quitNow) = 0;

  // The cursor of the list screen s delta lines down (negative: up).
  virtual void moveList(ScreenId s, int delta) = 0;
  // Inverts the translation toggle.
  virtual void toggleTranslation() = 0;
  // What the ANSI viewer shows next.
  virtual void setAnsi(const std::string& text, const std::string& title, bool latin1) = 0;
  // The key help box of screen s over it, until the next key; then it is
  // hidden and the screen shown as it was.
  virtual void showKeyHelp(ScreenId) {}
  virtual void hideKeyHelp(ScreenId) {}

  // The error box with message over what is shown, until it is answered;
  // then what it covered shows again.
  virtual void showError(const std::string& message) = 0;
  // The information box with message for seconds.
  virtual void showNotice(const std::string& message, int seconds) = 0;
  // Draws the windows of screen s again as they are, after a box over them.
  virtual void redraw(ScreenId s) = 0;
  // A service was opened and its area list is shown: what the controller
  // has to tell about the opening.
  virtual Action serviceOpened() { return Action(); }
  // Alt-D: the user's shell, on any screen.
  virtual void runShell() {}
  // The key shown at screen row/col on screen s (its key strip, or the keys
  // in its own box); 0 for none.
  virtual int keyAt(ScreenId s, int row, int col) {
    (void)s;
    (void)row;
    (void)col;
    return 0;
  }
  // A click at screen row/col on screen s: the item there becomes current;
  // false when there is none.
  virtual bool selectAt(ScreenId s, int row, int col) {
    (void)s;
    (void)row;
    (void)col;
    return false;
  }
};

class ScreenFlow {
 public:
  // "host" and "table" must outlive the flow.
  explicit ScreenFlow(FlowHost& host, const ScreenTable& table = ScreenTable::standard());
  ScreenFlow(const ScreenFlow&) = delete;
  ScreenFlow& operator=(const ScreenFlow&) = delete;

  ScreenId state() const { return state_; }
  // The screen the pop-ups are shown over; None when no pop-up is shown.
  ScreenId below() const;
  // The screen the open service was entered from (packet, file or reply
  // list, or the service list for the Demo service).
  ScreenId serviceState() const { return serviceState_; }
  // False once the user has quit.
  bool running() const { return running_; }
  // The key help box (F1 or ?) is shown over the current screen.
  bool keyHelpShown() const { return keyHelpShown_; }

  // Hides the current screen and shows s.
  void switchTo(ScreenId s);
  // Closes and reopens the current screen; unless keepViewerMode the letter
  // viewer comes back as not entered from the letter list.
  void redisplay(bool keepViewerMode);
  // After a service was opened from the current screen: its area list.
  void enterService();

  // One key of the key loop, raised to upper case: Alt-D runs the shell,
  // the back keys (Ctrl-H, Escape, Q, Backspace) and Enter go to the state,
  // Alt-Q and Alt-X start their walks, F1 and ? on a list show its key help
  // box, every other key to the screen shown. While the key help box is
  // shown a key only hides it (Alt-Q and Alt-X go on with their walks).
  void key(int key);
  // A mouse event in the current state, as the key it stands for (0: none
  // left to give): the wheel is Up or Down, a click on a shown key is that
  // key, a click on an item of a list selects it and a double click there is
  // Enter too. While a box that the next key closes is shown (the key help
  // box, the viewer's key summary) only the keys shown count.
  int mouseKey(const MouseEvent& event);
  // Enter and the back keys in the current state.
  void enter();
  void back();
  // Carries out what a screen answered.
  void perform(Action action);

  // The walk of Alt-Q (back to the service list) or Alt-X (out of the
  // program) that is under way: the key loop gives "Q" for the next key
  // while walking() is true.
  bool walking() const { return quitNow_ || (toServices_ && state_ != ScreenId::ServiceList); }
  // Ends the walk (at the service list, or when a question stops it).
  void stopWalk() { quitNow_ = toServices_ = false; }

 private:
  // A pop-up shown over the screen below; what follows once it is closed.
  struct Popup {
    ScreenId screen;
    ScreenId below;                  // the screen under every pop-up
    ScreenId previous;               // the state it was opened from (below, or a pop-up)
    Action::Then then;               // gets the pop-up's result
    std::vector<Action::Item> rest;  // the steps after the pop-up
  };

  // Shows the state s (a pop-up over the screen below it); hides the state
  // shown (a pop-up with the screen below it).
  void show(ScreenId s);
  void hide();
  void openPopup(ScreenId s, int mode, Action::Then then, std::vector<Action::Item> rest);
  // Closes the top pop-up and shows the screen below it again; then its
  // continuation gets result, and the rest of its action follows.
  void closePopup(int result);

  const ScreenRow& row(ScreenId s) const { return table_.row(s); }

  FlowHost& host_;
  const ScreenTable& table_;
  ScreenId state_ = ScreenId::None;         // the screen shown
  ScreenId returnTo_ = ScreenId::None;      // where the key summary and the ANSI viewer go back to
  ScreenId serviceState_ = ScreenId::None;  // the screen the open service was entered from
  bool entered_ = false;       // the screen was entered anew from the one its row names
  std::vector<Popup> popups_;  // the pop-ups shown, the top one last
  bool running_ = true;
  bool keyHelpShown_ = false;  // F1 or ? over a list: the next key hides it
  bool quitNow_ = false;       // Alt-X: out of the program
  bool toServices_ = false;    // Alt-Q: back to the service list
};

}  // namespace orv
