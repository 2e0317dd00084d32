// Orvandel - screen/Backdrop.cc

#include "screen/Backdrop.h"

#include <cstdio>
#include <string>

#include "core/Version.h"
#include "screen/ColorKey.h"
#include "screen/Screen.h"

namespace orv {

// Paints what lies under the other windows and holds the program back while the terminal has an
// unusable size. draw() must run before main() gives a window, and it replaces that window on each
// call because its frame and separator are placed from the size read at that moment. draw() and
// showWelcome() share welcome_, whose being set is the record that the box is shown.
Backdrop::Backdrop(bool transparency) : transparency_(transparency) {}

void Backdrop::draw(bool withWelcome) {
  const int lines = Screen::lines();
  const int cols = Screen::cols();
  Cell background = colors[ColorKey::MainBackground];
  if (!transparency_) background |= 0xB0;
  main_ = std::make_unique<Window>(0, 0, 0, 0, background);
  char title[64];
  std::snprintf(title, sizeof title, "%s Offline Mail Reader %d.%02d", kProductName, kVersionMajor,
                kVersionMinor);
  main_->drawFrame(colors[ColorKey::MainBorder], title,
                   colors[ColorKey::MainBackground] | ATTR_BOLD);
  main_->setColor(colors[ColorKey::MainBottomSeparator]);
  main_->drawSeparator(lines - 5, cols - 2);
  main_->stage();

  // The welcome box is laid out again for the new size when it is shown.
  if (welcome_ || withWelcome) {
    // Dropped first, since showWelcome() only redraws a box that exists and would leave it at the
    // column of the old size.
    welcome_.reset();
    showWelcome(true);
  }
}

void Backdrop::showWelcome(bool shown) {
  if (!shown) {
    welcome_.reset();
    return;
  }
  if (welcome_) {
    welcome_->redraw();
    return;
  }
  // Half the width of 56 is taken from the middle column: at 80 columns the box starts at 12 and
  // leaves 12 free on its right.
  welcome_ =
      std::make_unique<Window>(6, 56, 2, Screen::cols() / 2 - 28, colors[ColorKey::WelcomeBorder]);
  welcome_->drawBorder();
  welcome_->setColor(colors[ColorKey::WelcomeHeader]);
  welcome_->putString(1, 8, "Welcome to Orvandel Offline Mail Reader!");
  welcome_->setColor(colors[ColorKey::WelcomeText]);
  welcome_->putString(3, 2, "Offline mail: QWK and Blue Wave packets, Hudson");
  welcome_->putString(4, 2, "message bases and Unix mailboxes, read at leisure.");
  welcome_->stage();
}

bool usableSize() { return Screen::lines() >= 24 && Screen::cols() >= 80 && Screen::cols() < 1000; }

void waitForUsableSize(Screen& screen) {
  if (usableSize()) return;
  Window message(0, 0, 0, 0, colors[ColorKey::MainBackground]);
  while (!usableSize()) {
    const int lines = Screen::lines(), cols = Screen::cols();
    char size[64];
    std::snprintf(size, sizeof size, "This terminal has %dx%d.", cols, lines);
    // Width is judged first, so a terminal both too wide and too short is told to get narrower.
    const bool tooWide = cols >= 1000;
    const std::string text[] = {
        tooWide ? "Too much columns." : "A screen at least 80x24 is required.", size,
        tooWide ? "Make it narrower to go on." : "Make it larger to go on."};
    message.fill(colors[ColorKey::MainBackground]);
    const int top = lines > 3 ? (lines - 3) / 2 : 0;
    for (int i = 0; i < 3; ++i) {
      const int length = static_cast<int>(text[i].size());
      message.putString(top + i, length < cols ? (cols - length) / 2 : 0, text[i]);
    }
    const int firstLength = static_cast<int>(text[0].size());
    message.markCursor(top, firstLength < cols ? (cols - firstLength) / 2 : 0);
    message.moveCursor(0, 0);
    screen.repaint();
    message.refresh();
    message.getKey();  // every key but a new size is ignored here
  }
}

}  // namespace orv
