// Orvandel - lists/LittleAreaList.cc

#include "lists/LittleAreaList.h"

#include <string>

#include "core/MailFlags.h"
#include "lists/AreaList.h"
#include "screen/ListGeometry.h"
#include "screen/TextFields.h"
#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "screen/ColorKey.h"
#include "screen/Screen.h"
#include "screen/ScreenHost.h"
#include "status/DisplayCharset.h"

namespace orv {

// Offers a list of areas to choose a target from. prepare fills areas_ with area numbers and
// places the cursor, open then builds the box and draws, and cursorArea turns the cursor's row
// back into an area number. Since open does not refill the rows, they and the cursor survive a
// mere redisplay. release drops them and makes the area list's own area current again.
LittleAreaList::LittleAreaList(ScreenHost& host, MailCore& core, AreaList& areas)
    : host_(host), core_(core), areaList_(areas) {}

void LittleAreaList::prepare(ScreenId, int mode) { build(mode); }

void LittleAreaList::release() {
  areas_.clear();
  areaList_.syncCurrent();
}

void LittleAreaList::build(int mode) {
  areas_.clear();
  AreaSet* areas = core_.areas();
  // Needed already here, because the cursor is moved below before open has made the box.
  pageLines_ = littleAreaBox(Screen::lines(), Screen::cols()).pageLines;
  top_ = cursor_ = 0;
  if (!areas) return;
  LetterSet* letters = core_.letters();
  // -1 when there is no letter to go by; it equals no row, so the cursor then stays on the first.
  const int letterArea = letters && letters->count() > 0 ? letters->globalArea() : -1;
  for (int i = 0; i < areas->count(); ++i) {
    const unsigned flags = areas->info(i).flags();
    // If area 0 is the reply area, 1 an ordinary one and 2 and 3 netmail, mode 1 gives rows 1, 2,
    // 3 and another mode 2, 3.
    if (flags & (AREA_REPLY | AREA_PERSONAL)) continue;
    if (mode != 1 && !(flags & AREA_NETMAIL)) continue;
    areas_.push_back(i);
  }
  move(MoveKind::First);
  if (mode == 1 || areas->isNetmail(-1)) {
    // The cursor is walked down line by line through move instead of being set, which leaves the
    // scrolling to the list window.
    for (size_t row = 0; row < areas_.size(); ++row) {
      if (areas_[row] != letterArea) continue;
      while (cursor_ < static_cast<int>(row)) move(MoveKind::LineDown);
      break;
    }
  }
}

int LittleAreaList::cursorArea() const {
  // Covers an empty list too, where cursor_ 0 is already past the end.
  if (cursor_ < 0 || cursor_ >= static_cast<int>(areas_.size())) return -1;
  return areas_[static_cast<size_t>(cursor_)];
}

void LittleAreaList::open() {
  const BoxGeometry g = littleAreaBox(Screen::lines(), Screen::cols());
  width_ = g.width;
  pageLines_ = g.pageLines;
  frame_ = std::make_unique<ListFrame>(g.lines, g.cols, g.top, g.left,
                                       colors[ColorKey::LittleAreaListBorder], "Select Area",
                                       colors[ColorKey::LittleAreaListTopText], 3, 2, 3);
  frame_->stage(true);
  resetDrawn();
  draw();
}

void LittleAreaList::close() { frame_.reset(); }

void LittleAreaList::drawLine(int row) {
  if (!frame_) return;
  AreaSet* areas = core_.areas();
  const int i = top_ + row;
  const bool inList = areas && i < itemCount();
  // A row past the last area gets -1, which is never looked up: it is drawn with an empty title in
  // the ordinary colour.
  const int area = inList ? areas_[static_cast<size_t>(i)] : -1;
  const bool utf8Title = inList && areas->coding(area) == TextCoding::Utf8;
  const bool utf8 = utf8Title && host_.charset().unicodeTerminal();
  if (utf8Title) {
    const std::string title =
        host_.charset().displayText(areas->title(area), TextCoding::Utf8, utf8);
    // A UTF-8 title is converted first and then fitted by what is shown; the other branch fits the
    // bytes first and converts the finished line.
    frame_->line = " " + fitLeft(title, width_, utf8) + " ";
  } else {
    frame_->line = " " + fitLeft(inList ? areas->title(area) : std::string(), width_) + " ";
    host_.charset().toDisplay(frame_->line, false);
  }
  const bool readOnly = inList && (areas->info(area).flags() & AREA_READONLY);
  const ColorKey color = readOnly ? ColorKey::LittleAreaListReadonly : ColorKey::LittleAreaList;
  frame_->putLine(row, lineColor(row, colors[color]), utf8);
}

Action LittleAreaList::handleKey(int key) {
  return key == 'C' ? Action::toggleTranslation() : Action::ignored();
}

}  // namespace orv
