// Orvandel - screen/EditLine.cc
// The line input field: a scratch copy of the text is edited and replaces
// the text when the field is left with anything but Escape.

#include "screen/EditLine.h"

#include <algorithm>

#include "config/RunCommand.h"
#include "core/Glyphs.h"
#include "core/Utf8.h"
#include "screen/Keys.h"
#include "screen/Screen.h"
#include "screen/ShadowWindow.h"

namespace orv {

namespace {

bool isEditingKey(int key) {
  switch (key) {
    case KEY_HOME:
    case KEY_END:
    case KEY_LEFT:
    case KEY_RIGHT:
    case 127:
    case KEY_DC:
    case KEY_IC:
    case 8:
    case KEY_BACKSPACE: return true;
    default: return false;
  }
}

bool isLeavingKey(int key) {
  return key == 10 || key == 13 || key == KEY_ENTER || key == keyCode(Key::Escape) ||
         key == KEY_UP || key == KEY_DOWN;
}

bool isCharacterKey(int key) { return key >= 32 && key <= 255 && key != 127; }

// Keys the field does nothing with (function keys, page keys, control
// codes): they leave the field and the first-key rule as they are.
bool isIgnoredKey(int key) {
  return !isEditingKey(key) && !isLeavingKey(key) && !isCharacterKey(key);
}

EditResult resultOf(int key) {
  switch (key) {
    case keyCode(Key::Escape): return EditResult::Escape;
    case KEY_UP: return EditResult::Up;
    case KEY_DOWN: return EditResult::Down;
    default: return EditResult::Enter;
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

// The text of a field as its characters: one byte each for console bytes,
// one display character each for UTF-8.
class FieldText {
 public:
  FieldText(const std::string& text, bool utf8) : utf8_(utf8) {
    if (!utf8) {
      for (char c : text) chars_.emplace_back(1, c);
      return;
    }
    for (std::size_t i = 0; i < text.size();) {
      std::size_t next = nextCharBoundary(text, i);
      chars_.push_back(text.substr(i, next - i));
      i = next;
    }
  }

  int size() const { return static_cast<int>(chars_.size()); }
  bool empty() const { return chars_.empty(); }
  // The characters from first to end (at most size()).
  std::string join(int first, int end) const {
    std::string s;
    for (int i = std::max(first, 0); i < end && i < size(); ++i) s += chars_[i];
    return s;
  }
  std::string text() const { return join(0, size()); }
  // Columns the characters from first to end take.
  int columns(int first, int end) const {
    if (!utf8_) return std::max(0, std::min(end, size()) - first);
    return utf8Columns(join(first, end));
  }
  void insert(int at, std::string c) { chars_.insert(chars_.begin() + at, std::move(c)); }
  void erase(int at) { chars_.erase(chars_.begin() + at); }
  void truncate(int n) {
    if (size() > n) chars_.resize(n);
  }
  std::string& operator[](int i) { return chars_[i]; }
  void push_back(std::string c) { chars_.push_back(std::move(c)); }

 private:
  bool utf8_;
  std::vector<std::string> chars_;
};

// The visible part of text from first on, blanks after its end.
void drawField(ShadowWindow& box, int row, int col, int width, const FieldText& text, int first,
               bool utf8, bool masked = false) {
  if (masked) {
    std::string shown(static_cast<size_t>(std::max(0, std::min(width, text.size() - first))), '*');
    shown.append(width - shown.size(), ' ');
    box.putString(row, col, shown, width);
    return;
  }
  if (!utf8) {
    std::string shown = text.join(first, first + width);
    shown.append(width - shown.size(), ' ');
    box.putString(row, col, shown, width);
    return;
  }
  const int used = box.putUtf8(row, col, text.join(first, text.size()), width);
  box.putString(row, col + used, std::string(static_cast<std::size_t>(width - used), ' '),
                width - used);
}

// The first character of a UTF-8 field that shows the end of a text of
// length characters with one free cell after it.
int firstShowingEnd(const FieldText& text, int width) {
  int first = 0;
  while (first < text.size() && text.columns(first, text.size()) > width - 1) ++first;
  return first;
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

EditResult editLine(ShadowWindow& box, int row, int col, std::string& text, int capacity,
                    Attr editColor, Attr doneColor, bool startAtBeginning, ToggleLine* toggles,
                    ShadowWindow* parent, bool utf8, FieldNotes* notes) {
  if (capacity < 1) capacity = 1;
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  while (!text.empty() && text.back() == ' ') text.pop_back();
  FieldText given(utf8 ? sanitizedUtf8(text) : text, utf8);
  given.truncate(capacity);
  text = given.text();

  int width = box.cols() - col - (box.bordered() ? 1 : 0);
  width = std::max(1, std::min(width, capacity));
  const int length = given.size();

  FieldText scratch("", utf8);  // the text being edited; empty until the first key
  int pos = 0;                  // edit position in scratch, in characters
  int first = firstShownCharacter(length, width, capacity, startAtBeginning);
  if (utf8)  // the same rule by display width
    first = startAtBeginning || length >= capacity || given.columns(0, length) < width
                ? 0
                : firstShowingEnd(given, width);
  bool insert = true;
  bool firstKey = true;
  if (notes && notes->goOn) {
    // Back after a new layout of the box: the editing goes on at the end.
    notes->goOn = false;
    firstKey = false;
    scratch = given;
    pos = std::min(length, capacity - 1);
  }

  const bool masked = notes && notes->masked;
  box.setColor(editColor);
  drawField(box, row, col, width, given, first, utf8, masked);
  int cursorCol = startAtBeginning ? col : col + std::min(given.columns(first, length), width);
  box.showCursor(1);
  box.moveCursor(row, cursorCol);
  box.refresh();

  EditResult result = EditResult::Escape;
  for (;;) {
    if (toggles) {
      drawToggles(box, *toggles, doneColor);
      box.setColor(editColor);
      box.moveCursor(row, cursorCol);
    }
    char32_t typed = 0;
    int key = box.getKey(&typed);
    if (!utf8 && key == keyCode(Key::Character)) {
      // A field of console bytes takes the byte of a typed character; one
      // the set does not have is refused aloud, not dropped in silence.
      const int byte = glyphByte(static_cast<wchar_t>(typed), Screen::consoleLatin1());
      if (byte < 0) {
        Screen::bell();
        if (notes && notes->refusedCharacter) notes->refusedCharacter(typed);
        box.moveCursor(row, cursorCol);
        box.refresh();
        continue;
      }
      key = byte;
    }
    if (key == keyCode(Key::AltD)) {
      runShell(Window::terminal());
      box.showCursor(insert ? 1 : 2);
      box.redraw();
      if (parent) parent->redraw();  // a box beside this one, over its shadow
      box.moveCursor(row, cursorCol);
      box.refresh();
      continue;
    }
    if (key == KEY_RESIZE) {
      // What was typed survives the new layout of the box.
      if (!firstKey && !scratch.empty()) {
        text = scratch.text();
        if (notes) notes->goOn = true;
      }
      box.hideCursor();
      return EditResult::Resize;
    }
    if (toggles && applyToggleKey(*toggles, key)) continue;
    if (key > 0 && key < 32 && !isEditingKey(key) && !isLeavingKey(key)) {
      if (notes && notes->unusedKey) notes->unusedKey(key);
      box.moveCursor(row, cursorCol);
      box.refresh();
      continue;
    }
    // A character a UTF-8 field takes, and a key that stands for none.
    std::string character;
    if (utf8 && key == keyCode(Key::Character)) {
      appendUtf8(character, typed);
    } else if (utf8 && key >= 32 && key < 127) {
      character = std::string(1, static_cast<char>(key));
    } else if (utf8 && isCharacterKey(key)) {
      continue;  // a byte: the terminal sends characters
    }
    if (key != keyCode(Key::Character) && isIgnoredKey(key)) continue;
    if (firstKey) {
      firstKey = false;
      if (isEditingKey(key)) {
        scratch = given;
        if (!startAtBeginning) pos = length;
      } else {
        first = 0;
      }
    }
    if (isLeavingKey(key)) {
      result = resultOf(key);
      break;
    }
    if (!utf8) character = std::string(1, static_cast<char>(key));
    int size = scratch.size();
    switch (key) {
      case 8:
      case KEY_BACKSPACE:
        if (pos > 0) {
          scratch.erase(pos - 1);
          --pos;
        }
        break;
      case 127:
      case KEY_DC:
        if (pos < size) scratch.erase(pos);
        break;
      case KEY_LEFT:
        if (pos > 0) --pos;
        break;
      case KEY_RIGHT:
        if (pos < size) ++pos;
        break;
      case KEY_HOME: pos = 0; break;
      case KEY_END: pos = size; break;
      case KEY_IC:
        insert = !insert;
        box.showCursor(insert ? 1 : 2);
        break;
      default:  // a character
        if (utf8 && key == keyCode(Key::Character) && pos > 0 && charColumns(typed) == 0) {
          scratch[pos - 1] += character;  // a mark goes onto the character before it
          break;
        }
        if (size >= capacity && (insert || pos >= size)) {
          // Full: nothing is lost, and the user hears why nothing came.
          Screen::bell();
          if (notes && notes->atCapacity) notes->atCapacity();
          box.moveCursor(row, cursorCol);
          box.refresh();
          continue;
        }
        if (insert) {
          scratch.insert(pos, character);
        } else if (pos < size) {
          scratch[pos] = character;
        } else {
          scratch.push_back(character);
        }
        ++pos;
        break;
    }
    if (pos > capacity - 1) pos = capacity - 1;
    if (!utf8) {
      if (pos >= first + width) first = pos - width + 1;
    } else {
      // The cursor's cell must lie in the field, after the characters
      // before it.
      while (first < pos && scratch.columns(first, pos) + 1 > width) ++first;
    }
    if (pos < first) first = pos;
    box.setColor(editColor);
    drawField(box, row, col, width, scratch, first, utf8, masked);
    cursorCol = col + scratch.columns(first, pos);
    box.moveCursor(row, cursorCol);
    box.refresh();
  }

  if (result != EditResult::Escape && !scratch.empty()) text = scratch.text();
  box.setColor(doneColor);
  drawField(box, row, col, width, FieldText(text, utf8), 0, utf8, masked);
  box.hideCursor();
  box.refresh();
  return result;
}

}  // namespace orv
