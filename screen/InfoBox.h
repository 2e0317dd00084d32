// Orvandel - screen/InfoBox.h
// The information box: a one-line message in a box over the screen, shown
// for a number of seconds.

#pragma once

#include <string>

namespace orv {

// Draws message in a box above the middle of the screen, brings it to the
// terminal at once and waits seconds (0: not at all). The terminal keeps
// showing the box until something is drawn over it.
void showInfoBox(const std::string& message, int seconds);

}  // namespace orv
