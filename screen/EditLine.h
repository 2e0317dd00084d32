// Orvandel - screen/EditLine.h
// The one-line input field of the pop-up boxes: insert and overwrite,
// horizontal scrolling, a first key that replaces the whole text, a line of
// options switched by keys while the text is edited, and Alt-D for a shell.

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "screen/Attr.h"

namespace orv {

class ShadowWindow;

// One option of a toggle line.
struct ToggleEntry {
  int key;            // key code (as Window::getKey returns it) that switches it
  const char* label;  // shown on the toggle line while the option is on
  bool on;            // the option is on
  int excludes;       // entry switched off when this one is switched on, or -1
};

// A line of options shown at row/col of the box while a field is edited.
struct ToggleLine {
  int row;
  int col;
  std::vector<ToggleEntry> entries;
};

// Results of editLine.
enum class EditResult : int {
  Escape = 0,  // Escape: the text is unchanged
  Enter = 1,
  Up = 2,
  Down = 3,
  Resize = 4,  // the terminal changed size (only while a Window::ResizeAware
               // lives): the text holds what was typed so far, the box is to
               // be laid out again and the field edited again
};

// What the box around a field is told while the field is edited, so that
// it can say why a key did nothing (both may be empty).
struct FieldNotes {
  // A character was refused: the text holds capacity characters (the
  // field has beeped).
  std::function<void()> atCapacity;
  // A control key that neither the field nor its toggle line uses.
  std::function<void(int key)> unusedKey;
  // A typed character that a field of console bytes cannot hold, as the
  // terminal sent it (the field has beeped).
  std::function<void(char32_t character)> refusedCharacter;
  // Set when the field was left with Resize after it had been edited; the
  // next editLine with these notes goes on editing (the first key does not
  // replace the text) and clears it.
  bool goOn = false;
  // The field shows a '*' for every character (a password).
  bool masked = false;
};

// Applies key to the toggle line as the field does: when the key is an
// entry's key, that entry is inverted (switching on the entry it excludes
// off) and the result is true; otherwise nothing changes.
bool applyToggleKey(ToggleLine& toggles, int key);

// The first character a field of width columns shows when editing starts
// on a text of length characters (at most capacity): 0 when the text fits or
// startAtBeginning, else the end with one free cell after it; a text that
// fills the capacity is shown from its start.
int firstShownCharacter(int length, int width, int capacity, bool startAtBeginning);

// Edits text in place in the field at row/col of box, at most capacity
// characters. On entry control characters of text become blanks and
// trailing blanks are removed. The first key decides: an editing key
// (Home, End, Left, Right, Insert, Delete, Backspace) edits the text, a
// character replaces it, Enter/Escape/Up/Down keep it. A field emptied by
// deleting keeps its old text. startAtBeginning puts the cursor on the
// first character instead of after the last. toggles (may be null) are
// switched by their keys while the field is edited and shown in doneColor;
// Alt-D starts the shell and then redraws box and parent (another box shown
// with this one, may be null).
// With utf8 the text is UTF-8 and is edited as such: any character the
// terminal can type is kept, the cursor moves by character, capacity counts
// characters, and the field is laid out by display width. Without it the
// text is 8-bit console bytes, one a column.
// A character typed into a full field is refused with a beep (in insert
// mode, or at the end in overwrite mode), and so is one that a field of
// console bytes cannot hold; notes (may be null) hears of either.
// Returns how the field was left.
EditResult editLine(ShadowWindow& box, int row, int col, std::string& text, int capacity,
                    Attr editColor, Attr doneColor, bool startAtBeginning, ToggleLine* toggles,
                    ShadowWindow* parent, bool utf8 = false, FieldNotes* notes = nullptr);

}  // namespace orv
