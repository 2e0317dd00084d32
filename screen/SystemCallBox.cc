// Orvandel - screen/SystemCallBox.cc

#include "screen/SystemCallBox.h"

#include "screen/ColorKey.h"
#include "screen/Screen.h"
#include "screen/Window.h"

namespace orv {

// Shows a centred box on the cleared screen and draws it at once, before suspend gives the
// terminal away.
void handOverWithSystemCallBox(Screen& screen) {
  screen.clearScreen();
  const int width = 15;
  Window box(3, width, 0, (Screen::cols() - width) / 2, colors[ColorKey::SystemCallHeader]);
  box.drawBorder();
  box.putString(1, 2, "System Call");
  box.refresh();
  // The Window constructor hid the cursor, so it is made visible again.
  box.showCursor(1);
  screen.placeCursor(4, 0);
  screen.suspend();
}

}  // namespace orv
