// Orvandel - screen/InfoBox.cc

#include "screen/InfoBox.h"

#include <chrono>
#include <thread>

#include "screen/ColorKey.h"
#include "screen/Screen.h"
#include "screen/ShadowWindow.h"

namespace orv {

// Blocks the calling thread while the box is up, reading no key. The width is the message's byte
// count plus six, which leaves three columns on either side of it.
void showInfoBox(const std::string& message, int seconds) {
  const int width = static_cast<int>(message.size()) + 6;
  ShadowWindow box(3, width, Screen::lines() / 2 - 4, (Screen::cols() - width) / 2,
                   colors[ColorKey::InfoText], nullptr, 0);
  box.putString(1, 3, message);
  box.refresh();
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
}

}  // namespace orv
