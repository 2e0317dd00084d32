// Orvandel - letters/LetterActions.h
// The letter-writing work the viewer's keys lead to: composing letters and
// replies, editing and moving replies, saving letters and keeping taglines.
// The objects that do it read what to write from the viewer (reply target,
// mode, recipient, the laid-out text) and are attached with
// LetterWindow::setActions; without them those keys do nothing.

#pragma once

#include <functional>
#include <string>

#include "screen/Action.h"

namespace orv {

// Which letters saveLetters writes (the answers of "Save which?", as
// choose counts them).
enum class SaveChoice : int {
  Listed = 1,    // the letters of the letter list, in list order
  Marked = 2,    // the marked letters of the area, in driver order
  Personal = 3,  // the letters of the area addressed to the user
  This = 4,      // the current letter
};

class LetterActions {
 public:
  virtual ~LetterActions() = default;

  // A new letter, reply or forward to the viewer's target area in its reply
  // mode, to its recipient; what should happen next (the tagline list may
  // be asked first).
  virtual Action composeLetter() = 0;
  // The header and text of the current reply, moved to the target area;
  // the letter list's cursor goes to it.
  virtual Action editReply() = 0;
  // The text of the current reply only; then runs with whether it changed.
  virtual Action editReplyText(std::function<Action(bool changed)> then) = 0;
  // Saves letters to a text file; *written (may be null) tells whether a
  // letter was written. What to tell the user about it.
  virtual Action saveLetters(SaveChoice which, bool* written) = 0;
  // Adds text to the tagline file.
  virtual void addTagline(const std::string& text) = 0;
};

}  // namespace orv
