// Orvandel - lists/FileList.cc

#include "lists/FileList.h"

#include <algorithm>

#include "config/Options.h"
#include "screen/ListGeometry.h"
#include "lists/ServiceOpening.h"
#include "screen/TextFields.h"
#include "mail/MailCore.h"
#include "screen/ColorKey.h"
#include "screen/Screen.h"

namespace orv {

namespace {

// The box of the labels alone; the paths widen it as far as the screen has
// room.
const int kBoxWidth = 28;
const int kLabelWidth = 26;  // two blanks and the label

struct Kind {
  std::optional<std::string> Options::*option;
  const char* label;
  bool isFile;
};

const Kind kKinds[] = {
    {&Options::hudsonMsgBase, "Hudson Message Base", false},
    {&Options::jamMsgBase, "JAM Message Base", false},
    {&Options::jamAreas, "JAM Message Base", true},
    {&Options::unixMail, "Unix Mail File", true},
};

}  // namespace

FileList::FileList(MailCore& core) : core_(core) {
  for (const Kind& kind : kKinds)
    if (const std::optional<std::string>& value = core.options().*kind.option)
      rows_.push_back({kind.label, *value, kind.isFile});
}

void FileList::open() {
  size_t longest = 0;
  for (const Row& row : rows_) longest = std::max(longest, row.path.size());
  const int wanted = kLabelWidth + 1 + static_cast<int>(longest) + 1 + 2;
  const int boxCols = std::max(kBoxWidth, std::min(wanted, Screen::cols() - 6));
  const BoxGeometry g = startListBox(Screen::lines(), Screen::cols(), boxCols);
  pageLines_ = g.pageLines;
  width_ = g.width;
  frame_ = std::make_unique<ListFrame>(g.lines, g.cols, g.top, g.left,
                                       colors[ColorKey::PacketListBorder], nullptr, 0, 3, 2, 3);
  frame_->box.setColor(colors[ColorKey::PacketListHeader]);
  frame_->box.putString(1, 3, "File or Database");
  if (pathColumns() > 0) frame_->box.putString(1, kLabelWidth + 2, "Path");
  frame_->stage(true);
  resetDrawn();
  draw();
}

void FileList::close() { frame_.reset(); }

int FileList::pathColumns() const { return width_ - kLabelWidth - 2; }

void FileList::drawLine(int row) {
  if (!frame_) return;
  const int i = top_ + row;
  frame_->line = "  " + fitLeft(i < configuredCount() ? rows_[i].label : "", 24);
  // The path as configured; a long one keeps its end, which names the file.
  if (pathColumns() > 0)
    frame_->line +=
        " " + fitMarkedFront(i < configuredCount() ? rows_[i].path : "", pathColumns()) + " ";
  frame_->putLine(row, lineColor(row, colors[ColorKey::PacketList]));
}

Action FileList::handleKey(int key) {
  switch (key) {
    case 'A': return Action::popup(ScreenId::Addressbook);
    default: return stepSideways(key) ? Action() : Action::ignored();
  }
}

Action FileList::enter() {
  return openedService(core_, activate(), "Could not open file/database");
}

Status FileList::activate() {
  if (cursor_ < 0 || cursor_ >= configuredCount())
    return Status::NotFound("Could not open file/database");
  const Row& row = rows_[cursor_];
  return core_.openFile(row.path, row.isFile);
}

}  // namespace orv
