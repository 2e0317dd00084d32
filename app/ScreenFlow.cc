// Orvandel - app/ScreenFlow.cc

#include "app/ScreenFlow.h"

#include "screen/Keys.h"

namespace orv {

// Keeps the current screen and the stack of pop-ups, and turns keys into host calls that hide and
// show screens. key() deals with the keys common to all screens and gives the rest to the host;
// the Action that comes back goes to perform(), which runs its steps in order. A step that opens a
// pop-up suspends the steps after it: they are stored with the pop-up, and closePopup() resumes
// them.
ScreenFlow::ScreenFlow(FlowHost& host, const ScreenTable& table) : host_(host), table_(table) {}

ScreenId ScreenFlow::below() const {
  return popups_.empty() ? ScreenId::None : popups_.back().below;
}

// Reads the stack but leaves state_ alone: callers set state_, and push or pop the pop-up, before
// they call it.
void ScreenFlow::show(ScreenId s) {
  if (row(s).popup && !popups_.empty()) {
    // The screen underneath is shown again first.
    const ScreenId under = popups_.back().below;
    if (row(under).enteredFrom != ScreenId::None) entered_ = false;
    host_.open(under, false);
    host_.openPopup(s);
    return;
  }
  host_.open(s, row(s).enteredFrom != ScreenId::None && entered_);
}

// Closes only the top pop-up and the base screen, since a pop-up beneath it was already hidden
// when the top one opened.
void ScreenFlow::hide() {
  if (row(state_).popup && !popups_.empty()) {
    host_.closePopup(state_);
    host_.close(popups_.back().below);  // the screen underneath goes too
    return;
  }
  if (state_ != ScreenId::None) host_.close(state_);
}

void ScreenFlow::switchTo(ScreenId s) {
  const ScreenRow& to = row(s);
  if (to.popup && s != state_) {
    openPopup(s, 0, nullptr, {});
    return;
  }
  if (s != state_) {
    // Both values come from the screen being left, so they are set before state_ changes. A
    // redisplay (s equal to state_) skips them, or the screen would become its own return target.
    if (to.back == BackGoes::Return) returnTo_ = state_;
    if (to.enteredFrom != ScreenId::None) entered_ = state_ == to.enteredFrom;
  }
  hide();
  state_ = s;
  show(s);
}

void ScreenFlow::redisplay(bool keepViewerMode) {
  if (!keepViewerMode && row(state_).enteredFrom != ScreenId::None) entered_ = false;
  switchTo(state_);
}

void ScreenFlow::enterService() {
  // Remembered before the switch, as back() from the service returns to this screen.
  serviceState_ = state_;
  switchTo(ScreenId::AreaList);
}

void ScreenFlow::openPopup(ScreenId s, int mode, Action::Then then,
                           std::vector<Action::Item> rest) {
  // Pop-ups share one base screen: with B opened from A over list L, B gets L as below and A as
  // previous.
  const ScreenId under = row(state_).popup ? below() : state_;
  host_.preparePopup(s, under, mode);
  hide();
  // Pushed between hide() and show(): hide() still needs the old top of the stack, show() already
  // needs the new one.
  popups_.push_back(Popup{s, under, state_, std::move(then), std::move(rest)});
  state_ = s;
  show(s);
}

void ScreenFlow::closePopup(int result) {
  if (popups_.empty()) return;
  hide();
  // Taken off the stack only after hide(), which reads it, and before the continuation runs, which
  // may push a pop-up of its own.
  Popup top = std::move(popups_.back());
  popups_.pop_back();
  host_.popupDone(top.screen);
  state_ = top.previous;  // a pop-up opened from a pop-up goes back to that one
  if (row(state_).enteredFrom != ScreenId::None) entered_ = false;
  show(state_);
  Action next = top.then ? top.then(result) : Action();
  // The continuation's steps come first, then those that waited for the pop-up. If the
  // continuation opens another pop-up, the waiting steps move on to that one.
  perform(next.then(Action::of(std::move(top.rest))));
}

void ScreenFlow::key(int key) {
  // Tested before the key help box, so the shell runs without dismissing the box.
  if (key == keyCode(Key::AltD)) {
    host_.runShell();
    return;
  }
  if (keyHelpShown_) {
    keyHelpShown_ = false;
    host_.hideKeyHelp(state_);
    // The key that hides the box is used up, except for Alt-Q and Alt-X, which go on to start
    // their walks below.
    if (key != keyCode(Key::AltQ) && key != keyCode(Key::AltX)) return;
  }
  if ((key == '?' || key == KEY_F(1)) && row(state_).keyBox) {
    keyHelpShown_ = true;
    host_.showKeyHelp(state_);
    return;
  }
  switch (key) {
    case keyCode(Key::CtrlH):
    case keyCode(Key::Escape):
    case 'Q':
    case KEY_BACKSPACE: back(); return;
    case keyCode(Key::Enter):
    case keyCode(Key::Return): enter(); return;
    // Only sets a flag; the moving is done by the key loop, which feeds "Q" through back() while
    // walking() is true.
    case keyCode(Key::AltQ): toServices_ = true; return;
    case keyCode(Key::AltX): quitNow_ = true; return;
    default: break;
  }
  if (row(state_).anyKeyBack) {
    back();  // any key leaves the viewer's key summary
    return;
  }
  perform(host_.key(state_, key));
}

int ScreenFlow::mouseKey(const MouseEvent& event) {
  const bool boxOver = keyHelpShown_ || row(state_).anyKeyBack;
  switch (event.kind) {
    case MouseEvent::Kind::WheelUp: return boxOver ? 0 : KEY_UP;
    case MouseEvent::Kind::WheelDown: return boxOver ? 0 : KEY_DOWN;
    case MouseEvent::Kind::Click:
    case MouseEvent::Kind::DoubleClick: break;
  }
  // Shown keys are tried first and count even under a box. Otherwise selectAt() has already moved
  // the selection when a single click returns 0.
  if (const int shown = host_.keyAt(state_, event.row, event.col)) return shown;
  if (boxOver || !host_.selectAt(state_, event.row, event.col)) return 0;
  return event.kind == MouseEvent::Kind::DoubleClick ? keyCode(Key::Enter) : 0;
}

void ScreenFlow::enter() {
  switch (row(state_).enter) {
    // take() runs while the pop-up is still open, because its result is what closePopup() hands to
    // the continuation.
    case EnterGoes::Take: closePopup(host_.take(state_)); return;
    case EnterGoes::Back: back(); return;
    case EnterGoes::Screen: perform(host_.enter(state_)); return;
    case EnterGoes::Nothing: return;
  }
}

void ScreenFlow::back() {
  const ScreenRow& r = row(state_);
  switch (r.back) {
    case BackGoes::Quit:
      if (host_.leave(state_, quitNow_) == Leave::Go) {
        hide();
        // Also stops any perform() still in its loop, so no later step touches the hidden screens.
        running_ = false;
      } else {
        redisplay(true);
      }
      return;
    case BackGoes::Service:
      switch (host_.leave(state_, quitNow_)) {
        case Leave::Go: switchTo(serviceState_); return;
        // Cancel ends an Alt-Q or Alt-X walk; otherwise the next "Q" would ask again at once. The
        // screen is then shown again as for the other refusals.
        case Leave::Cancel: stopWalk(); [[fallthrough]];
        default: redisplay(true); return;
      }
    case BackGoes::To:
      // The answer is not used here: the host does its part of the leaving and the switch follows
      // in any case.
      if (r.asks) host_.leave(state_, quitNow_);
      switchTo(r.backTo);
      return;
    case BackGoes::Return: switchTo(returnTo_); return;
    // -1 tells the continuation that nothing was taken.
    case BackGoes::Close: closePopup(-1); return;
    case BackGoes::Nothing: return;
  }
}

// Steps can call back into perform(), directly or through closePopup(), so each call works on its
// own list of items.
void ScreenFlow::perform(Action action) {
  std::vector<Action::Item> items = action.items();
  for (size_t i = 0; i < items.size() && running_; ++i) {
    Action::Item& item = items[i];
    const size_t popupsBefore = popups_.size();
    switch (item.step) {
      case Action::Step::Enter: enter(); break;
      case Action::Step::Back: back(); break;
      case Action::Step::SwitchTo: switchTo(item.screen); break;
      case Action::Step::Popup:
        // With five steps and the pop-up second (i = 1), the steps at index 2 to 4 are stored with
        // it.
        openPopup(item.screen, item.value, std::move(item.then),
                  std::vector<Action::Item>(items.begin() + static_cast<long>(i) + 1, items.end()));
        return;  // the rest follows when the pop-up is closed
      case Action::Step::Redisplay: redisplay(item.value != 0); break;
      case Action::Step::ToggleTranslation:
        host_.toggleTranslation();
        redisplay(false);
        break;
      case Action::Step::ShowAnsi:
        host_.setAnsi(item.text, item.title, item.value != 0);
        switchTo(item.screen);
        break;
      case Action::Step::MoveList: host_.moveList(item.screen, item.value); break;
      case Action::Step::KeyTo: perform(host_.key(item.screen, item.value)); break;
      case Action::Step::Error:
        host_.showError(item.text);
        // A nonzero value closes and reopens the screen after the box; 0 just redraws its windows.
        if (item.value != 0)
          redisplay(true);
        else
          host_.redraw(state_);
        break;
      case Action::Step::Notice:
        host_.showNotice(item.text, item.value);
        redisplay(false);
        break;
      case Action::Step::Call: perform(item.then(0)); break;
      case Action::Step::ServiceOpened:
        // The area list is shown first, so whatever serviceOpened() answers appears over it.
        enterService();
        perform(host_.serviceOpened());
        break;
    }
    // A step that opened a pop-up itself: the rest waits for it too.
    if (popups_.size() > popupsBefore) {
      // Appended behind what the pop-up already holds, so inner steps run first: if a KeyTo
      // followed by Redisplay answers with a pop-up and a step X, the order after closing is X,
      // then Redisplay.
      for (size_t j = i + 1; j < items.size(); ++j) popups_.back().rest.push_back(items[j]);
      return;
    }
  }
}

}  // namespace orv
