// Orvandel - screen/Handover.h
// Handing the terminal to an external program and taking it back without
// leaving the terminal's alternate screen, so that what the program prints
// appears below the box the reader left on screen.

#pragma once

namespace orv {

// Saves the program's terminal modes and ends curses for the time being;
// the terminal keeps its screen, and the cursor is put at row/col.
void handOverTerminal(int row, int col);
// Restores the program's terminal modes; the next update repaints all.
void takeBackTerminal();

}  // namespace orv
