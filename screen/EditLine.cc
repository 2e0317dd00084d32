// Orvandel - screen/EditLine.cc
// The line input field: a scratch copy of the text is edited and replaces
// the text when the field is left with anything but Escape.

#include "screen/EditLine.h"

#include <algorithm>

#include "config/RunCommand.h"
#include "screen/Keys.h"
#include "screen/ShadowWindow.h"

namespace {

bool isEditingKey(int key) {
  switch (key) {
    case KEY_HOME: case KEY_END: case KEY_LEFT: case KEY_RIGHT: case 127: case KEY_DC:
    case KEY_IC: case 8: case KEY_BACKSPACE:
      return true;
    default:
      return false;
  }
}

bool isLeavingKey(int key) {
  return key == 10 || key == 13 || key == KEY_ENTER || key == KeyEscape || key == KEY_UP ||
         key == KEY_DOWN;
}

bool isCharacterKey(int key) { return key >= 32 && key <= 255 && key != 127; }

// Keys the field does nothing with (function keys, page keys, control
// codes): they leave the field and the first-key rule as they are.
bool isIgnoredKey(int key) { return !isEditingKey(key) && !isLeavingKey(key) && !isCharacterKey(key); }

int resultOf(int key) {
  switch (key) {
    case KeyEscape: return EDIT_ESCAPE;
    case KEY_UP: return EDIT_UP;
    case KEY_DOWN: return EDIT_DOWN;
    default: return EDIT_ENTER;
  }
}

// The labels of the options that are on, side by side, in doneColor; the
// rest of the room that all labels together take is blanked.
void drawToggles(ShadowWindow& box, const ToggleLine& toggles, Attr doneColor) {
  int room = -1;
  std::string shown;
  for (const ToggleEntry& e : toggles.entries) {
    room += static_cast<int>(std::string(e.label).size()) + 1;
    if (e.on) {
      shown += e.label;
      shown += ' ';
    }
  }
  if (static_cast<int>(shown.size()) < room) shown.append(room - shown.size(), ' ');
  box.setColor(doneColor);
  box.putString(toggles.row, toggles.col, shown);
}

// The visible part of text from first on, blanks after its end.
void drawField(ShadowWindow& box, int row, int col, int width, const std::string& text,
               int first) {
  std::string shown = first < static_cast<int>(text.size()) ? text.substr(first, width) : "";
  shown.append(width - shown.size(), ' ');
  box.putString(row, col, shown, width);
}

}  // namespace

int firstShownCharacter(int length, int width, int capacity, bool startAtBeginning) {
  // The end of a long text is shown with one free cell after it, where the
  // next character goes; a text that fills the capacity can take no more
  // and is shown from its start.
  if (length < width || startAtBeginning || length >= capacity) return 0;
  return length - width + 1;
}

bool applyToggleKey(ToggleLine& toggles, int key) {
  int n = static_cast<int>(toggles.entries.size());
  for (int i = 0; i < n; ++i) {
    ToggleEntry& e = toggles.entries[i];
    if (e.key != key) continue;
    e.on = !e.on;
    if (e.on && e.excludes >= 0 && e.excludes < n && e.excludes != i)
      toggles.entries[e.excludes].on = false;
    return true;
  }
  return false;
}

int editLine(ShadowWindow& box, int row, int col, std::string& text, int capacity, Attr editColor,
             Attr doneColor, bool startAtBeginning, ToggleLine* toggles, ShadowWindow* parent) {
  if (capacity < 1) capacity = 1;
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (static_cast<int>(text.size()) > capacity) text.resize(capacity);

  int width = box.cols() - col - (box.bordered() ? 1 : 0);
  width = std::max(1, std::min(width, capacity));
  const int length = static_cast<int>(text.size());

  std::string scratch;  // the text being edited; empty until the first key
  int pos = 0;          // edit position in scratch
  int first = firstShownCharacter(length, width, capacity, startAtBeginning);
  bool insert = true;
  bool firstKey = true;

  box.setColor(editColor);
  drawField(box, row, col, width, text, first);
  int cursorCol = startAtBeginning ? col : col + std::min(length - first, width);
  box.showCursor(1);
  box.moveCursor(row, cursorCol);
  box.refresh();

  int result = EDIT_ESCAPE;
  for (;;) {
    if (toggles) {
      drawToggles(box, *toggles, doneColor);
      box.setColor(editColor);
      box.moveCursor(row, cursorCol);
    }
    int key = box.getKey();
    if (key == KeyAltD) {
      runShell();
      box.showCursor(insert ? 1 : 2);
      box.redraw();
      if (parent) parent->redraw();  // a box beside this one, over its shadow
      box.moveCursor(row, cursorCol);
      box.refresh();
      continue;
    }
    if (toggles && applyToggleKey(*toggles, key)) continue;
    if (isIgnoredKey(key)) continue;
    if (firstKey) {
      firstKey = false;
      if (isEditingKey(key)) {
        scratch = text;
        if (!startAtBeginning) pos = length;
      } else {
        first = 0;
      }
    }
    if (isLeavingKey(key)) {
      result = resultOf(key);
      break;
    }
    int size = static_cast<int>(scratch.size());
    switch (key) {
      case 8: case KEY_BACKSPACE:
        if (pos > 0) {
          scratch.erase(pos - 1, 1);
          --pos;
        }
        break;
      case 127: case KEY_DC:
        if (pos < size) scratch.erase(pos, 1);
        break;
      case KEY_LEFT:
        if (pos > 0) --pos;
        break;
      case KEY_RIGHT:
        if (pos < size) ++pos;
        break;
      case KEY_HOME:
        pos = 0;
        break;
      case KEY_END:
        pos = size;
        break;
      case KEY_IC:
        insert = !insert;
        box.showCursor(insert ? 1 : 2);
        break;
      default:  // a character
        if (insert) {
          scratch.insert(scratch.begin() + pos, static_cast<char>(key));
          if (static_cast<int>(scratch.size()) > capacity) scratch.resize(capacity);
        } else if (pos < size) {
          scratch[pos] = static_cast<char>(key);
        } else {
          scratch.push_back(static_cast<char>(key));
        }
        ++pos;
        break;
    }
    if (pos > capacity - 1) pos = capacity - 1;
    if (pos >= first + width) first = pos - width + 1;
    if (pos < first) first = pos;
    box.setColor(editColor);
    drawField(box, row, col, width, scratch, first);
    cursorCol = col + pos - first;
    box.moveCursor(row, cursorCol);
    box.refresh();
  }

  if (result != EDIT_ESCAPE && !scratch.empty()) text = scratch;
  box.setColor(doneColor);
  drawField(box, row, col, width, text, 0);
  box.hideCursor();
  box.refresh();
  return result;
}
