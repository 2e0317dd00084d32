// Orvandel - screen/View.h
// The one small interface every screen implements. The screen flow shows
// and hides a screen through it, hands it its keys and asks it what Enter
// and the back keys do there; the screen's row in the screen table says
// when each of these is asked.

#pragma once

#include "screen/Action.h"
#include "screen/ScreenId.h"

namespace orv {

// What the back keys do where the screen is asked first.
enum class Leave : int {
  Go,      // the screen is left
  Stay,    // it stays (a question was answered No)
  Cancel,  // it stays, and a walk of Alt-Q or Alt-X ends here
};

class View {
 public:
  View() = default;
  virtual ~View() = default;
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // Builds the screen's windows and draws it. entered: it is entered anew
  // from the screen its row names (the viewer from the letter list: the
  // letter is newly opened and marked read); otherwise it is shown again as
  // it was.
  virtual void show(bool entered) = 0;
  // Deletes its windows; what it shows stays for the next show.
  virtual void hide() = 0;
  // True while its windows exist.
  virtual bool shown() const = 0;
  // Draws its windows again as they are (after a box over them went away).
  virtual void redraw() = 0;
  // A key of the screen, a-z raised to A-Z: what follows, or
  // Action::ignored() for a key it does not handle as it stands now.
  virtual Action key(int key) = 0;
  // Enter on a screen whose row lets the screen answer it.
  virtual Action enter() { return Action(); }
  // Enter on a pop-up: it takes the item under its cursor; the result its
  // opener's continuation gets.
  virtual int pick() { return 1; }
  // Before the pop-up is first shown over the screen below (mode: what it
  // lists, as Action::popup gives it).
  virtual void prepare(ScreenId below, int mode) {
    (void)below;
    (void)mode;
  }
  // The pop-up was left for good: what prepare made may go.
  virtual void release() {}
  // A back key on a screen whose row asks it first; quitNow: Alt-X walks
  // out of the program.
  virtual Leave leave(bool quitNow) {
    (void)quitNow;
    return Leave::Go;
  }
  // A list's cursor delta lines down (negative: up), not yet drawn.
  virtual void moveCursor(int delta) { (void)delta; }
  // A click at screen row/col: the item there becomes the current one and
  // is drawn so; false when there is no item there.
  virtual bool selectAt(int row, int col) {
    (void)row;
    (void)col;
    return false;
  }
  // The key that a click at screen row/col stands for, where the screen
  // shows keys in its own box; 0 for none.
  virtual int keyAt(int row, int col) const {
    (void)row;
    (void)col;
    return 0;
  }
};

}  // namespace orv
