// Orvandel - lists/ReplyMgrList.cc

#include "lists/ReplyMgrList.h"

#include <cstdio>

#include "config/Options.h"
#include "core/FileUtil.h"
#include "drivers/DirListing.h"
#include "drivers/Unpacker.h"
#include "screen/ListGeometry.h"
#include "lists/ServiceOpening.h"
#include "lists/PacketLine.h"
#include "mail/MailCore.h"
#include "platform/Files.h"
#include "screen/ColorKey.h"
#include "screen/Keys.h"
#include "screen/Screen.h"
#include "screen/ScreenHost.h"

namespace orv {

namespace {

// Lists the information files of the inf directory and reopens or deletes what belongs to them. A
// scan fills listing_, and sorting it rebuilds infoIndex_, which maps list rows to listing
// positions; the other methods reach a file through that map. Looking up a row moves the listing's
// single selection, so code that depends on the selection sets it again. A reply packet's path is
// derived from the information file's name whenever it is needed, not stored.
const int kBoxWidth = 64;
// The row length of replyMgrLine, so that a blank row wipes a whole old one.
const int kLineWidth = 62;

// Answers of the kill dialog (choose counts the buttons from the right).
enum : int { KILL_QUIT = 0, KILL_BOTH = 1, KILL_REPLY = 2, KILL_SYSTEM = 3 };

}  // namespace

ReplyMgrList::ReplyMgrList(ScreenHost& host, MailCore& core)
    : host_(host), core_(core), sortByName_(core.options().sortSystemsBy == SortBy::Name) {}

ReplyMgrList::~ReplyMgrList() = default;

void ReplyMgrList::scan() {
  listing_ = std::make_unique<DirListing>(core_.options().inf);
  sortListing();
}

// infoIndex_ holds positions in the sorted listing, so it has to be rebuilt after every sort. If
// files 0, 1 and 3 of four are information files it becomes {0, 1, 3}, and row 2 means position 3.
// Needs a listing, which scan makes.
void ReplyMgrList::sortListing() {
  listing_->sort(sortByName_ ? DirListing::Order::ByName : DirListing::Order::NewestFirst);
  infoIndex_.clear();
  for (int i = 0; i < listing_->count(); ++i) {
    listing_->select(i);
    if (core_.unpacker().isInfoFile(listing_->name())) infoIndex_.push_back(i);
  }
}

// Const for the list itself, yet it moves the listing's selection to this row.
std::string ReplyMgrList::infoName(int i) const {
  if (!listing_ || i < 0 || i >= static_cast<int>(infoIndex_.size())) return std::string();
  listing_->select(infoIndex_[i]);
  return listing_->name();
}

std::optional<std::string> ReplyMgrList::replyPacket(int i) const {
  const std::string info = infoName(i);
  if (info.empty()) return std::nullopt;
  const std::string stem = stemOf(info);
  const std::string extension = core_.unpacker().infoReplyExtension(info);
  char name[16];
  // At most 8 + 1 + 3 characters and the closing zero, 13 in all, fit the 16. A stem of ten
  // letters is cut to its first eight.
  std::snprintf(name, sizeof name, "%.8s.%.3s", stem.c_str(), extension.c_str());
  const std::string replyDir = core_.options().reply;
  // The packet may have been written in another letter case.
  const std::string stored = platform::findNameNoCase(replyDir, name).value_or(name);
  const std::string path = joinPath(replyDir, stored);
  platform::FileStatus status;
  // A directory of that name, or a file that cannot be both read and written, counts as no reply
  // packet.
  if (!platform::statFile(path, &status) || !status.isRegular || !platform::canReadWrite(path))
    return std::nullopt;
  return path;
}

void ReplyMgrList::open() {
  if (!listing_) scan();
  const BoxGeometry g = startListBox(Screen::lines(), Screen::cols(), kBoxWidth);
  pageLines_ = g.pageLines;
  width_ = g.width;
  frame_ = std::make_unique<ListFrame>(g.lines, g.cols, g.top, g.left,
                                       colors[ColorKey::ReplyMgrListBorder], nullptr, 0, 3, 2, 3);
  ShadowWindow& box = frame_->box;
  box.setColor(colors[ColorKey::ReplyMgrListHeader]);
  box.putString(1, 3, "System");
  if (sortByName_ && core_.options().drawSortMark) {
    box.putString(1, 9, "( )");
    box.putChar(1, 10, 0x19);
  }
  frame_->stage(true);
  resetDrawn();
  draw();
  // Drawing the rows has moved the selection, so it returns to the cursor. An empty infoIndex_
  // must not be indexed.
  if (cursor_ < itemCount()) listing_->select(infoIndex_[cursor_]);
}

void ReplyMgrList::close() { frame_.reset(); }

void ReplyMgrList::drawLine(int row) {
  if (!frame_) return;
  const int i = top_ + row;
  if (i < itemCount()) {
    const std::string info = infoName(i);
    // Checked on disk at each draw, so the row follows a packet that comes or goes. The colour
    // depends on this alone; the option only hides the mark.
    const bool hasReply = replyPacket(i).has_value();
    const bool mark = hasReply && core_.options().drawReplyMark;
    frame_->line = replyMgrLine(mark, info, core_.unpacker().infoBbsName(info));
    const ColorKey color = hasReply ? ColorKey::ReplyMgrListPacket : ColorKey::ReplyMgrList;
    frame_->putLine(row, lineColor(row, colors[color]));
  } else {
    frame_->line.assign(kLineWidth, ' ');
    frame_->putLine(row, lineColor(row, colors[ColorKey::ReplyMgrList]));
  }
}

Action ReplyMgrList::handleKey(int key) {
  if (cursor_ < itemCount()) listing_->select(infoIndex_[cursor_]);
  switch (key) {
    case 'A': return Action::popup(ScreenId::Addressbook);
    case 'K':
    case KEY_DC: {
      const Action refused = kill();
      // The list is redrawn even when the user declined, and left when no system remains.
      return refused.then(itemCount() > 0 ? Action::redisplay() : Action::back());
    }
    case 'O':
      sortByName_ = !sortByName_;
      sortListing();
      return Action::redisplay();
    default: return stepSideways(key) ? Action() : Action::ignored();
  }
}

// Asks once, then deletes the record, the reply packet or both. A shared home is refused before
// any question.
Action ReplyMgrList::kill() {
  const std::string info = infoName(cursor_);
  if (info.empty()) return Action();
  if (!core_.homeWritable()) return Action::error(MailCore::kSharedHomeRefusal, true);
  // The path is fetched before anything is deleted: after the rescan the cursor row may stand for
  // another system.
  const std::optional<std::string> reply = replyPacket(cursor_);
  int choice = KILL_SYSTEM;
  if (reply) {
    // Counted from the right, Quit is 0, Both 1, Reply 2 and System 3, matching the KILL_ values;
    // a new button would shift them.
    static const char* const kButtons[] = {"System", "Reply", "Both", "Quit"};
    choice = host_.choose("Which files do you want to delete?", kButtons, 4);
    if (choice <= KILL_QUIT) return Action();
  } else {
    const std::string question = "Do you really want to delete system file " + systemOf(info) + "?";
    if (host_.choose(question.c_str()) != 1) return Action();
  }
  if (choice == KILL_SYSTEM || choice == KILL_BOTH) {
    core_.unpacker().removeInfo(info);
    afterRemoval();
    // Rebuilds infoIndex_ without the removed file, which handleKey's count of rows then relies
    // on.
    scan();
  }
  if ((choice == KILL_REPLY || choice == KILL_BOTH) && reply) platform::removeFile(*reply);
  return Action();
}

Action ReplyMgrList::enter() {
  return openedService(core_, activate(), "Could not open reply information");
}

Status ReplyMgrList::activate() {
  const std::string info = infoName(cursor_);
  if (info.empty()) return Status::NotFound("Could not open reply information");
  return core_.openReply(info);
}

}  // namespace orv
