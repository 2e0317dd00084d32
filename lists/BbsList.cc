// Orvandel - lists/BbsList.cc

#include "lists/BbsList.h"

#include <algorithm>
#include <ctime>

#include "core/FileUtil.h"
#include "lists/FetchDesk.h"
#include "screen/ColorKey.h"
#include "screen/ListGeometry.h"
#include "screen/Screen.h"

namespace orv {

namespace {

// Draws the entries of the fetch desk as rows and starts runs on it. No rows are kept here: each
// is read from the desk when drawn and joined by name with its history record, so a finished run
// shows once the rows are drawn again. open() has to come before drawing, since it sets the width
// and builds the frame that drawLine() writes to; close() drops that frame.
const int kBoxWidth = 76;

}  // namespace

BbsList::BbsList(FetchDesk& desk) : desk_(desk) {}

int BbsList::itemCount() { return static_cast<int>(desk_.entries().size()); }

void BbsList::open() {
  // A wider screen gives the last result more room.
  const int extra = std::max(0, std::min(Screen::cols() - 6 - kBoxWidth, 40));
  // On 100 columns extra is 100 - 6 - 76 = 18 and a box of 94 is asked for; on 80 the difference
  // is -2, so it stays at 76.
  const BoxGeometry g = startListBox(Screen::lines(), Screen::cols(), kBoxWidth + extra);
  pageLines_ = g.pageLines;
  width_ = g.width;
  frame_ = std::make_unique<ListFrame>(g.lines, g.cols, g.top, g.left,
                                       colors[ColorKey::PacketListBorder], nullptr, 0, 3, 2, 3);
  ShadowWindow& box = frame_->box;
  box.setColor(colors[ColorKey::PacketListHeader]);
  box.putString(1, 3, "BBS");
  box.putString(1, 13, "Kind");
  box.putString(1, 20, "Security");
  box.putString(1, 35, "Last packet");
  box.putString(1, 54, "Last result");
  frame_->stage(true);
  resetDrawn();
  draw();
}

void BbsList::close() { frame_.reset(); }

void BbsList::drawLine(int row) {
  if (!frame_) return;
  const int i = top_ + row;
  const std::vector<BbsEntry>& entries = desk_.entries();
  if (i >= static_cast<int>(entries.size())) {
    frame_->format("%*s", width_, "");
  } else {
    const BbsEntry& e = entries[static_cast<size_t>(i)];
    char when[24] = "";
    std::string result;
    if (const FetchHistory::Record* r = desk_.history().find(e.name)) {
      if (r->lastPacket) {
        std::tm local{};
        localtime_r(&r->lastPacket, &local);
        std::strftime(when, sizeof when, "%d %b %Y %H:%M", &local);
      }
      result = visibleControls(r->lastResult);
    }
    // The result in the columns left, cut with a mark.
    const int room = std::max(10, width_ - 53);
    // The 53 taken off the width is what stands before the result in the format below, 2 + 9 + 1 +
    // 6 + 1 + 14 + 1 + 18 + 1; a changed field changes this sum and the header positions.
    if (static_cast<int>(result.size()) > room) result = result.substr(0, room - 3) + "...";
    frame_->format("  %-9.9s %-6.6s %-14s %-18s %-*s", e.name.c_str(), e.kindName(),
                   e.encrypted() ? "encrypted" : "not encrypted", when, room, result.c_str());
  }
  frame_->putLine(row, lineColor(row, colors[ColorKey::PacketList]));
}

Action BbsList::handleKey(int key) {
  switch (key) {
    case 'A': desk_.run(desk_.entries()); return Action::redisplay();
    default: return stepSideways(key) ? Action() : Action::ignored();
  }
}

Action BbsList::enter() {
  if (cursor_ < 0 || cursor_ >= itemCount()) return Action();
  desk_.run({desk_.entries()[static_cast<size_t>(cursor_)]});
  return Action::redisplay();
}

}  // namespace orv
