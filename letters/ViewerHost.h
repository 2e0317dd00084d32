// Orvandel - letters/ViewerHost.h
// What the letter viewer asks of the screen controller: switching screens,
// the question and message boxes, the area chooser, the ANSI viewer, the
// character-set state, the flags it sets, and the cursors of the letter
// list and the area list it moves when it pages through an area.

#pragma once

#include <string>

class DisplayCharset;

class ViewerHost {
 public:
  virtual ~ViewerHost() = default;

  // The screen state shown now.
  virtual int state() const = 0;
  // The console character set and the translation toggle.
  virtual DisplayCharset& charset() = 0;

  // Hides the current screen and shows screen s.
  virtual void switchTo(int s) = 0;
  // The back keys in the current screen; true ends the running key loop.
  virtual bool back() = 0;
  // Closes and reopens the current screen; unless keepViewerMode the
  // viewer comes back as not entered from the letter list.
  virtual void redisplay(bool keepViewerMode) = 0;
  // Inverts the translation toggle and redraws the screen.
  virtual void toggleTranslation() = 0;

  // A question with buttons (labels null: "Yes", "No"): count - 1 - i for
  // button i, -1 for Escape.
  virtual int choose(const char* message, const char* const* labels, int count) = 0;
  // An error box with "Ok", then a redraw.
  virtual void showError(const char* message, bool redrawAll) = 0;
  // A message shown for a number of seconds, then a redraw.
  virtual void showInfo(const char* message, int seconds) = 0;
  // The little area list: mode 1 all areas letters may be written in, 0
  // the netmail areas. The chosen area, or -1.
  virtual int pickArea(int mode) = 0;
  // Shows text with its title and charset in the ANSI viewer.
  virtual void showAnsi(const std::string& text, const std::string& title, bool latin1) = 0;

  virtual void setReplyChanged(bool changed) = 0;
  virtual void setLastreadChanged() = 0;
  virtual void requestBeep() = 0;  // beep once before the next key

  // Moves the letter list's cursor one letter down (+1) or up (-1) and makes
  // the letter under it current.
  virtual void stepLetterList(int delta) = 0;
  // Hands a key to the area list's key handler (Left and Right move to the
  // previous or next area that has letters).
  virtual void areaListKey(int key) = 0;
};
