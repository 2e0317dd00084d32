// Orvandel - screen/ListGeometry.h
// Where the list boxes stand on a screen of a given size and how many rows
// they show.

#pragma once

namespace orv {

struct BoxGeometry {
  int lines;      // box height, borders included
  int cols;       // box width, borders included
  int top;        // screen row of the top border
  int left;       // screen column of the left border
  int pageLines;  // list rows in view
  int width;      // characters in a list line
};

// The packet, file and reply manager lists: a box of boxCols columns from
// row 9, centred.
BoxGeometry startListBox(int lines, int cols, int boxCols);
// The area list, a shorter box when the information box stands below it.
BoxGeometry areaListBox(int lines, int cols, bool infoShown);
// The information box below the area list box.
BoxGeometry areaInfoBox(const BoxGeometry& areaList);
// The letter list for letterCount letters: a box as high as its letters
// (at least one row) up to its full height; the full-size list always
// covers the screen.
BoxGeometry letterListBox(int lines, int cols, bool fullSize, int letterCount);
// The area chooser, centred.
BoxGeometry littleAreaBox(int lines, int cols);
// The address book, centred, with room below the rows for its keys.
BoxGeometry addressbookBox(int lines, int cols);
// The attachments of a letter, count of them: a box as high as its rows
// (up to the screen less eight lines), centred.
BoxGeometry attachmentListBox(int lines, int cols, int count);

// Column of a box of four parts a, b, c, d laid out across the screen:
// b + ((COLS - a - b - c - d - 2) halved, rounded down) + 1.
int centerColumn(int a, int b, int c, int d);
// The room right of parts a and b: COLS - a - b - 1.
int rightSpace(int a, int b);

}  // namespace orv
