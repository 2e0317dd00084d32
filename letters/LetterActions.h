// Orvandel - letters/LetterActions.h
// The letter-writing work the viewer's keys lead to: composing letters and
// replies, editing and moving replies, saving letters and keeping taglines.
// The objects that do it read what to write from the viewer (reply target,
// mode, recipient, the laid-out text) and are attached with
// LetterWindow::setActions; without them those keys do nothing.

#pragma once

#include <string>

#include "screen/Action.h"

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
  // The text of the current reply only; true when it changed.
  virtual bool editReplyText() = 0;
  // Saves letters to a text file: 4 this letter, 3 personal, 2 marked,
  // 1 listed. True when saved.
  virtual bool saveLetters(int which) = 0;
  // Adds text to the tagline file.
  virtual void addTagline(const std::string& text) = 0;
};
