// Orvandel - screen/ListFrame.cc

#include "screen/ListFrame.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace orv {

// Couples the box with the inner window laid over its middle, both placed from the same top and
// left. A row passes through line: format fills it and putLine writes it to list, while putKey
// writes to box. The box goes first in stage and redraw, so the rows end up on top.
ListFrame::ListFrame(int lines, int cols, int top, int left, Attr borderColor, const char* title,
                     Attr titleColor, int extraLines, int firstRow, int rightMargin, bool utf8Title)
    : box(lines, cols, top, left, borderColor, title, titleColor, rightMargin, utf8Title),
      list(lines - extraLines, cols - 2, top + firstRow, left + 1, borderColor) {}

void ListFrame::stage(bool withBox) {
  if (withBox) box.stage();
  list.stage();
}

void ListFrame::redraw(bool withBox) {
  if (withBox) box.redraw();
  list.redraw();
}

void ListFrame::putLine(int row, Attr color, bool utf8) {
  list.setColor(color);
  if (utf8)
    list.clearToEnd(row, list.putUtf8(row, 0, line, list.cols()));
  else
    list.putString(row, 0, line, list.cols());
}

void ListFrame::scroll(int n) { list.scroll(n); }

void ListFrame::putKey(int row, int col, const char* key, const char* description, Attr keyColor,
                       Attr descriptionColor) {
  box.setColor(keyColor);
  box.putString(row, col, key);
  const int keyLength = static_cast<int>(std::strlen(key));
  box.setColor(descriptionColor);
  box.putString(row, col + keyLength, description);
  // The spot spans key and description together but stands for the first byte of key alone,
  // unsigned so that it stays positive above 127.
  keys.add(row, col, keyLength + static_cast<int>(std::strlen(description)),
           static_cast<unsigned char>(key[0]));
}

void ListFrame::format(const char* fmt, ...) {
  int width = list.cols() > 0 ? list.cols() : 0;
  // The extra byte holds the terminator; the cut counts bytes.
  std::vector<char> buffer(static_cast<size_t>(width) + 1);
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(buffer.data(), buffer.size(), fmt, args);
  va_end(args);
  line = buffer.data();
}

}  // namespace orv
