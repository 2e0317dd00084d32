// Orvandel - screen/ChoiceBox.cc

#include "screen/ChoiceBox.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/FileUtil.h"
#include "screen/ColorKey.h"
#include "screen/Keys.h"
#include "screen/Screen.h"
#include "screen/ShadowWindow.h"

namespace orv {

ChoiceBox::ChoiceBox(Window& keys, std::function<void()> restore)
    : keys_(keys), restore_(std::move(restore)) {}

int ChoiceBox::ask(const std::string& message, const char* const* labels, int count) {
  const int result = answer(message, labels, count);
  // The box is gone: what it covered shows again, so that a box that
  // follows (a smaller one) has nothing of it around.
  if (restore_) restore_();
  return result;
}

void ChoiceBox::tell(const std::string& message) {
  static const char* const kOk[] = {"Ok"};
  ask(message, kOk, 1);
}

int ChoiceBox::answer(const std::string& question, const char* const* labels, int count) {
  static const char* const kYesNo[] = {"Yes", "No"};
  const std::string shown = boxText(question);
  const char* message = shown.c_str();
  if (!labels) {
    labels = kYesNo;
    count = 2;
  }
  if (count <= 0) return -1;
  const int messageLength = static_cast<int>(std::strlen(message));
  int maxLength = 0;
  for (int i = 0; i < count; ++i) {
    int n = static_cast<int>(std::strlen(labels[i]));
    if (n > maxLength) maxLength = n;
  }
  int width = (maxLength + 2) * (count + 1);
  if (messageLength + 4 > width) width = messageLength + 4;

  const Attr text = colors[ColorKey::WarningText];
  const Attr keys = colors[ColorKey::WarningKeys];
  // A new terminal size lays the screen out below the question at once, and
  // the box again in the middle of it.
  Window::ResizeAware resizeAware;
  int selected = 0;
  for (bool again = false;; again = true) {
    if (again && restore_) restore_();  // the box of the old size is gone
    ShadowWindow box(7, width, Screen::lines() / 2 - 4, (Screen::cols() - width) / 2, text, nullptr,
                     0);
    box.setColor(text);
    box.putString(2, (width - messageLength) / 2, message);
    const int spacing = width / (count + 1);
    std::vector<int> column(count);
    for (int i = 0; i < count; ++i) {
      int n = static_cast<int>(std::strlen(labels[i]));
      column[i] = spacing * (i + 1) - n / 2;
      box.setColor(keys);
      box.putString(4, column[i], labels[i], 1);
      box.setColor(text);
      box.putString(4, column[i] + 1, labels[i] + (n > 0 ? 1 : 0));
    }
    for (;;) {
      box.setColor(text);
      for (int i = 0; i < count; ++i) {
        int n = static_cast<int>(std::strlen(labels[i]));
        box.putChar(4, column[i] - 1, i == selected ? '[' : ' ');
        box.putChar(4, column[i] + n, i == selected ? ']' : ' ');
      }
      box.markCursor(4, column[selected]);  // the answer Enter takes
      box.refresh();
      int key = keys_.getKey();
      if (key == KEY_RESIZE) break;  // the box again for the new size
      if (key == keyCode(Key::Enter) || key == keyCode(Key::Return)) return count - 1 - selected;
      if (key == keyCode(Key::Escape)) return -1;
      if (key == keyCode(Key::Tab) || key == KEY_RIGHT) {
        selected = (selected + 1) % count;
        continue;
      }
      if (key == KEY_LEFT) {
        selected = (selected + count - 1) % count;
        continue;
      }
      if (key > 0 && key < 256) {
        int upper = key >= 'a' && key <= 'z' ? key - ('a' - 'A') : key;
        for (int i = 0; i < count; ++i) {
          int first = static_cast<unsigned char>(labels[i][0]);
          if (first >= 'a' && first <= 'z') first -= 'a' - 'A';
          if (first != 0 && first == upper) return count - 1 - i;
        }
      }
    }
  }
}

std::string ChoiceBox::boxText(const std::string& message) {
  // Text from outside (a path of the rc file, a name from a packet) never
  // reaches the terminal raw, and a long one keeps its end, which names the
  // file.
  std::string text = visibleControls(message);
  const size_t room = static_cast<size_t>(std::max(20, Screen::cols() - 8));
  if (text.size() > room) {
    const size_t head = room / 2 - 2;
    text = text.substr(0, head) + "..." + text.substr(text.size() - (room - head - 3));
  }
  return text;
}

}  // namespace orv
