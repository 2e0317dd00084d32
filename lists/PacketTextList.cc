// Orvandel - lists/PacketTextList.cc

#include "lists/PacketTextList.h"

#include <string>

#include "core/FileUtil.h"
#include "mail/MailCore.h"
#include "screen/ColorKey.h"
#include "screen/ListGeometry.h"
#include "screen/Screen.h"
#include "screen/ScreenHost.h"
#include "screen/TextFields.h"
#include "status/DisplayCharset.h"

namespace orv {

namespace {

// The most of a text that is shown (a bulletin is a few screens).
constexpr std::size_t kTextMax = 4 << 20;

}  // namespace

PacketTextList::PacketTextList(ScreenHost& host, MailCore& core) : host_(host), core_(core) {}

// Must run before open, which sizes the box by the number of texts. With no service directory the
// list is empty.
void PacketTextList::prepare(ScreenId, int) {
  const std::string directory = core_.serviceDirectory();
  texts_ = directory.empty() ? std::vector<PacketText>() : packetTexts(directory);
  top_ = cursor_ = 0;
}

void PacketTextList::open() {
  const BoxGeometry g = attachmentListBox(Screen::lines(), Screen::cols(), itemCount());
  width_ = g.width;
  pageLines_ = g.pageLines;
  frame_ = std::make_unique<ListFrame>(
      g.lines, g.cols, g.top, g.left, colors[ColorKey::LittleAreaListBorder], "Bulletins and Files",
      colors[ColorKey::LittleAreaListTopText], 3, 2, 3);
  // Brings cursor and top row within the rows before the first draw, now that pageLines_ is known.
  clampView(itemCount());
  frame_->stage(true);
  resetDrawn();
  draw();
}

void PacketTextList::close() { frame_.reset(); }

void PacketTextList::drawLine(int row) {
  if (!frame_) return;
  const int i = top_ + row;
  // A copy, because the conversion to the display character set changes the string in place;
  // texts_ keeps the packet's own title.
  std::string title = i < itemCount() ? texts_[static_cast<size_t>(i)].title : std::string();
  host_.charset().toDisplay(title, false);
  // One leading blank plus width_ - 1 columns fill the row: a width_ of 40 gives 1 + 39.
  frame_->line = " " + fitLeft(title, width_ > 1 ? width_ - 1 : 1);
  frame_->putLine(row, lineColor(row, colors[ColorKey::LittleAreaList]));
}

Action PacketTextList::handleKey(int key) {
  return stepSideways(key) ? Action() : Action::ignored();
}

// Reads the file anew at each call, from the directory of the service open now. A k outside the
// list does nothing.
Action PacketTextList::showText(int k) {
  if (k < 0 || k >= itemCount()) return Action();
  const PacketText& t = texts_[static_cast<size_t>(k)];
  std::string text;
  if (!readWholeFile(joinPath(core_.serviceDirectory(), t.file), &text))
    return Action::error("Could not read " + t.file, true);
  // Cuts after 4 * 1048576 = 4194304 bytes, without a notice to the user.
  if (text.size() > kTextMax) text.resize(kTextMax);
  return Action::showAnsi(std::move(text), t.title, false);
}

}  // namespace orv
