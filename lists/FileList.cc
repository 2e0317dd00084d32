// Orvandel - lists/FileList.cc

#include "lists/FileList.h"

#include <algorithm>

#include "config/Options.h"
#include "core/FileUtil.h"
#include "drivers/unixmail/MailboxDirectory.h"
#include "mail/AreaSet.h"
#include "platform/Environment.h"
#include "platform/Files.h"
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

// option points to the Options member that holds the path, so one loop in the constructor can read
// each kind from the table.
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

FileList::FileList(MailCore& core) : core_(core) { findRows(); }

void FileList::findRows() {
  rows_.clear();
  mailboxDirectory_.clear();
  const Options& options = core_.options();
  for (const Kind& kind : kKinds) {
    std::optional<std::string> value = options.*kind.option;
    std::string label = kind.label;
    // No mailbox named: the one the system delivers to, when there is one.
    if (!value && kind.option == &Options::unixMail) {
      const std::optional<std::string> mail = platform::environmentValue("MAIL");
      platform::FileStatus status;
      if (mail && !mail->empty() && platform::statFile(*mail, &status)) {
        value = mail;
        label = "Unix Mail File ($MAIL)";
      }
    }
    if (!value) continue;
    if (kind.isFile && isMailboxDirectory(*value)) {
      // A directory of mailboxes: each is a row of its own.
      mailboxDirectory_ = *value;
      for (const std::string& path : mailboxesIn(*value))
        rows_.push_back({splitPath(path, true), path, true, true});
      continue;
    }
    rows_.push_back({label, *value, kind.isFile});
  }
}

bool FileList::countLetters(const std::string& path, int* total, int* unread) const {
  // A core of its own: the reader's open service is not touched.
  MailCore counting(core_.options());
  if (!counting.openFile(path, true).ok() || !counting.areas()) return false;
  AreaSet& areas = *counting.areas();
  *total = *unread = 0;
  for (int i = 0; i < areas.count(); ++i) {
    *total += areas.letterCount(i);
    *unread += areas.unreadCount(i);
  }
  counting.close();
  return true;
}

void FileList::open() {
  // The mailboxes of a directory as they are now, with their counts.
  if (!mailboxDirectory_.empty()) {
    findRows();
    for (Row& row : rows_)
      if (row.counted && !countLetters(row.path, &row.total, &row.unread)) row.counted = false;
    if (cursor_ >= configuredCount()) cursor_ = top_ = 0;
  }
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

// Zero or negative when there is no room for paths: a box of 28 columns has width_ 26 and gives
// -2, so callers test for > 0.
int FileList::pathColumns() const { return width_ - kLabelWidth - 2; }

void FileList::drawLine(int row) {
  if (!frame_) return;
  const int i = top_ + row;
  const Row* r = i < configuredCount() ? &rows_[static_cast<size_t>(i)] : nullptr;
  if (r && r->counted) {
    // A mailbox of a directory: its name, then its letters and the unread.
    const std::string counts = std::to_string(r->total) +
                               (r->unread > 0 ? " (" + std::to_string(r->unread) + " new)" : "");
    frame_->line = "  " +
                   fitLeft(r->label, 23 - static_cast<int>(std::min<size_t>(counts.size(), 12))) +
                   " " + fitRight(counts, static_cast<int>(std::min<size_t>(counts.size(), 12)));
  } else {
    frame_->line = "  " + fitLeft(r ? r->label : "", 24);
  }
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
