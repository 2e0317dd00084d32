// Orvandel - screen/ListGeometry.cc

#include "screen/ListGeometry.h"

#include "screen/Screen.h"

namespace orv {

// Works out box rectangles by fixed margins from the screen size. The list boxes settle pageLines
// first and derive the height from it, except a full-size letter list, which takes all lines.
// areaInfoBox builds on the result of areaListBox, and the two column helpers at the end ask
// Screen for the width.
BoxGeometry startListBox(int lines, int cols, int boxCols) {
  BoxGeometry g;
  g.pageLines = lines - 18;
  g.lines = g.pageLines + 3;
  g.cols = boxCols;
  g.top = 9;
  g.left = (cols - boxCols) / 2;
  g.width = boxCols - 2;
  return g;
}

BoxGeometry areaListBox(int lines, int cols, bool infoShown) {
  BoxGeometry g;
  g.width = cols - 6;
  g.pageLines = lines - (infoShown ? 14 : 11);
  g.lines = g.pageLines + 3;
  g.cols = g.width + 2;
  g.top = 2;
  g.left = (cols - g.width - 2) / 2;
  return g;
}

BoxGeometry areaInfoBox(const BoxGeometry& areaList) {
  BoxGeometry g = areaList;
  g.lines = 4;
  // On 24 lines with the information box shown, the list has 10 rows and covers screen rows 2 to
  // 14, so this box starts at row 14.
  g.top = areaList.pageLines + 4;  // on the list box's bottom border
  g.pageLines = 0;
  return g;
}

BoxGeometry letterListBox(int lines, int cols, bool fullSize, int letterCount) {
  BoxGeometry g;
  g.width = fullSize ? cols - 2 : cols - 6;
  g.pageLines = fullSize ? lines - 3 : lines - 11;
  // On 24 lines a box that is not full size has room for 13 rows; 5 letters cut that to 5, and
  // none still leave 1.
  if (letterCount < g.pageLines) g.pageLines = letterCount > 0 ? letterCount : 1;
  g.lines = fullSize ? lines : g.pageLines + 3;
  g.cols = g.width + 2;
  g.top = fullSize ? 0 : 2;
  g.left = (cols - g.width - 2) / 2;
  return g;
}

BoxGeometry littleAreaBox(int lines, int cols) {
  BoxGeometry g;
  g.width = cols - 46;
  g.pageLines = lines - 8;
  g.lines = g.pageLines + 3;
  g.cols = g.width + 4;
  g.top = (lines - g.pageLines - 3) / 2;
  g.left = (cols - g.width - 4) / 2;
  return g;
}

BoxGeometry addressbookBox(int lines, int cols) {
  BoxGeometry g;
  g.pageLines = lines - 12;
  g.width = cols - 6;
  g.lines = g.pageLines + 7;
  g.cols = cols - 4;
  g.top = (lines - g.pageLines - 7) / 2;
  g.left = (cols - g.width - 2) / 2;
  return g;
}

BoxGeometry attachmentListBox(int lines, int cols, int count) {
  BoxGeometry g;
  // On 24 lines a count of 0 gives 1 row, 5 gives 5 and 40 gives 16.
  g.pageLines = count < 1 ? 1 : count > lines - 8 ? lines - 8 : count;
  g.width = cols - 20;
  g.lines = g.pageLines + 3;
  g.cols = g.width + 4;
  g.top = (lines - g.lines) / 2;
  g.left = (cols - g.cols) / 2;
  return g;
}

int centerColumn(int a, int b, int c, int d) {
  return b + (Screen::cols() - a - b - c - d - 2) / 2 + 1;
}

int rightSpace(int a, int b) { return Screen::cols() - a - b - 1; }

}  // namespace orv
