// Orvandel - screen/SystemCallBox.h
// What the terminal shows while an external program runs in it: a blank
// screen with the "System Call" box at the top.

#pragma once

namespace orv {

class Screen;

// Clears the terminal, draws the box at its top with the cursor below it,
// and hands the terminal to the console (Screen::suspend); screen.resume()
// takes it back.
void handOverWithSystemCallBox(Screen& screen);

}  // namespace orv
