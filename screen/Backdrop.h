// Orvandel - screen/Backdrop.h
// What lies below every screen: the main window with the title frame and the
// line above the key strips, and the welcome box below the first screens.

#pragma once

#include <memory>

#include "screen/Window.h"

namespace orv {

class Screen;

class Backdrop {
 public:
  // transparency: the Transparency option (the background without its
  // shading).
  explicit Backdrop(bool transparency);
  Backdrop(const Backdrop&) = delete;
  Backdrop& operator=(const Backdrop&) = delete;

  // The main window made anew for the terminal's size now and staged; the
  // welcome box, when it is shown or withWelcome, is made anew too.
  void draw(bool withWelcome);
  // Shows the welcome box (made when it is not there, else staged again),
  // or with false deletes it.
  void showWelcome(bool shown);

  Window* main() const { return main_.get(); }        // null before draw
  Window* welcome() const { return welcome_.get(); }  // null while not shown

 private:
  bool transparency_;
  std::unique_ptr<Window> main_;     // background with the title frame
  std::unique_ptr<Window> welcome_;  // the 6x56 welcome box, while it is shown
};

// The terminal is at least 80x24 and narrower than 1000 columns.
bool usableSize();
// While the terminal is not of a usable size, a message on the blank screen
// until it is; every key but a new size is ignored meanwhile.
void waitForUsableSize(Screen& screen);

}  // namespace orv
