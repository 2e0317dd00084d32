// Orvandel - screen/TextPrompt.h
// A box over the screen that asks for one line of text (what to search
// for): a label and the input field below it.

#pragma once

#include <string>

#include "screen/EditLine.h"

namespace orv {

class LetterSearch;
class ScreenHost;

// The longest text a search takes.
constexpr int kSearchTextMax = 54;

// The box of askText: text edited in place under label until Enter or
// Escape (the answer); the box is made again in the middle of the screen
// when the terminal changes size (host draws what was below the old one).
EditResult editTextInBox(ScreenHost& host, const char* label, std::string& text, int capacity,
                         bool utf8, bool startAtBeginning);

// Asks with label for a text of at most capacity characters, starting
// from text (Enter on it keeps it). utf8: the text is UTF-8 (a terminal
// that types UTF-8), else console bytes. startAtBeginning as in editLine.
// False when the user pressed Escape or left the field empty; the screen
// below has to be drawn again either way. The box is laid out again in the
// middle of the screen when the terminal changes size (host draws what
// was below the old one).
bool askText(ScreenHost& host, const char* label, std::string& text, int capacity, bool utf8,
             bool startAtBeginning);

// Asks "Search for:", starting from the text searched for last; the answer
// becomes the text of search. False when the user left the box.
bool askSearchText(ScreenHost& host, LetterSearch& search, bool startAtBeginning);

}  // namespace orv
