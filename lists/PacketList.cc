// Orvandel - lists/PacketList.cc

#include "lists/PacketList.h"

#include <algorithm>

#include "config/Options.h"
#include "core/FileUtil.h"
#include "drivers/DirListing.h"
#include "screen/ListGeometry.h"
#include "lists/FetchDesk.h"
#include "lists/ServiceOpening.h"
#include "lists/PacketLine.h"
#include "mail/MailCore.h"
#include "mail/StatsFile.h"
#include "platform/Files.h"
#include "screen/ColorKey.h"
#include "screen/Keys.h"
#include "screen/Screen.h"
#include "screen/ScreenHost.h"

namespace orv {

namespace {

// The box and a row with the 16 columns a name has at least.
const int kBoxWidth = 64;
// Two less than kBoxWidth, and what packetLine writes for a 16-column name (46 + 16 = 62), so a
// blank row covers a full one.
const int kLineWidth = 62;

}  // namespace

// The option gives only the starting order; O flips sortByName_ afterwards and the option is not
// read again.
PacketList::PacketList(ScreenHost& host, MailCore& core)
    : host_(host), core_(core), sortByName_(core.options().sortPacketsBy == SortBy::Name) {}

PacketList::~PacketList() = default;

int PacketList::itemCount() { return listing_ ? listing_->count() : 0; }

// Builds a new listing, so names and positions taken from the old one no longer count. Callers
// that show the list must draw it again afterwards.
void PacketList::scan() {
  StatsFile& stats = core_.stats();
  // A packet that can only be read is listed and opened: its read status
  // is kept by the reader when it cannot go back into the packet.
  listing_ = std::make_unique<DirListing>(core_.options().packet, true);
  for (int i = 0; i < listing_->count(); ++i) {
    listing_->select(i);
    // The counts are dropped here; the lookup itself is the point, and drawLine asks again for the
    // rows it shows.
    int total = 0, unread = 0;
    stats.lookup(listing_->name(), StatsFile::keyOf(listing_->modTime()), total, unread);
  }
  sortListing();
}

void PacketList::sortListing() {
  if (listing_)
    listing_->sort(sortByName_ ? DirListing::Order::ByName : DirListing::Order::NewestFirst);
}

// Measures the names, sizes the box from them, then draws. The widths set here (extra_, width_)
// hold until the next open, and drawLine relies on them.
void PacketList::open() {
  if (!listing_) scan();
  // A long name widens the name column, as far as the screen has room.
  size_t longest = 0;
  // The measuring loop moves the listing's selection, so it is put back afterwards.
  const int selected = listing_->selection();
  for (int i = 0; i < listing_->count(); ++i) {
    listing_->select(i);
    longest = std::max(longest, listing_->name().size());
  }
  listing_->select(selected);
  const int room = std::max(0, Screen::cols() - 6 - kBoxWidth);
  // On 80 columns room is 80 - 6 - 64 = 10. A longest name of 20 needs 20 + 1 - 16 = 5 more
  // columns and gets them; one of 30 needs 15 and gets 10. Names of up to 15 add nothing.
  extra_ = std::min(room, std::max(0, static_cast<int>(longest) + 1 - kPacketNameColumns));
  const BoxGeometry g = startListBox(Screen::lines(), Screen::cols(), kBoxWidth + extra_);
  pageLines_ = g.pageLines;
  width_ = g.width;
  frame_ = std::make_unique<ListFrame>(g.lines, g.cols, g.top, g.left,
                                       colors[ColorKey::PacketListBorder], nullptr, 0, 3, 2, 3);
  ShadowWindow& box = frame_->box;
  box.setColor(colors[ColorKey::PacketListHeader]);
  box.putString(1, 3, "Packet");
  box.putString(1, 20 + extra_, "Date");
  box.putString(1, 42 + extra_, "Size");
  box.putString(1, 49 + extra_, "Unread");
  box.putString(1, 56 + extra_, "Total");
  if (core_.options().drawSortMark) {
    // The mark stands right behind the heading it belongs to: "Packet" fills columns 3 to 8,
    // "Date" 20 to 23, the latter moved by extra_ like its heading.
    const int column = sortByName_ ? 9 : 24 + extra_;
    box.putString(1, column, "( )");
    box.putChar(1, column + 1, sortByName_ ? 0x19 : 0x18);
  }
  frame_->stage(true);
  resetDrawn();
  draw();
  // Drawing the rows left the selection on the last packet drawn.
  listing_->select(cursor_);
  const std::string problem = core_.stats().takeProblem();
  if (!problem.empty()) host_.tell(problem.c_str());
}

void PacketList::close() { frame_.reset(); }

void PacketList::drawLine(int row) {
  if (!frame_) return;
  const int i = top_ + row;
  if (listing_ && i < listing_->count()) {
    listing_->select(i);
    std::optional<PacketCounts> counts;
    int total = 0, unread = 0;
    // Counts stay unset when the statistics have no record for this name and time, so packetLine
    // can tell unknown from zero.
    if (core_.stats().lookup(listing_->name(), StatsFile::keyOf(listing_->modTime()), total,
                             unread))
      counts = PacketCounts{unread, total};
    frame_->line = packetLine(listing_->name(), listing_->modTime(), listing_->size(), counts,
                              kPacketNameColumns + extra_);
  } else {
    frame_->line.assign(static_cast<size_t>(kLineWidth + extra_), ' ');
  }
  frame_->putLine(row, lineColor(row, colors[ColorKey::PacketList]));
}

Action PacketList::handleKey(int key) {
  // deleteCurrent takes the name from the listing's selection, which drawing moves, so it must be
  // set to the cursor first.
  if (listing_) listing_->select(cursor_);
  switch (key) {
    case 'A': return Action::popup(ScreenId::Addressbook);
    case 'K':
    case KEY_DC: return deleteCurrent();
    case 'O':
      sortByName_ = !sortByName_;
      sortListing();
      return Action::redisplay();
    case 'G': {
      if (!desk_) return Action::ignored();
      std::string message;
      // On failure the old listing stays as it was; only a full run is followed by a new scan.
      if (!desk_->runAll(&message)) return Action::error(message, true);
      scan();  // the new packets
      return Action::redisplay();
    }
    default: return stepSideways(key) ? Action() : Action::ignored();
  }
}

Action PacketList::deleteCurrent() {
  if (!listing_ || cursor_ < 0 || cursor_ >= listing_->count()) return Action();
  if (!core_.homeWritable()) return Action::error(MailCore::kSharedHomeRefusal, true);
  // Kept as a copy because scan replaces the listing it came from.
  const std::string name = listing_->name();
  // The whole name: the box cuts a long one in its middle.
  const std::string question = "Do you really want to delete " + name + "?";
  if (host_.choose(question.c_str()) == 1) {
    platform::removeFile(joinPath(listing_->directory(), name));
    afterRemoval();
    scan();
  }
  // Deleting the last packet leaves nothing to show, so the list goes back to the screen below.
  return itemCount() > 0 ? Action::redisplay() : Action::back();
}

Action PacketList::enter() {
  return openedService(core_, activate(), "Packet type not recognized");
}

Status PacketList::activate() {
  if (!listing_ || cursor_ < 0 || cursor_ >= listing_->count())
    return Status::NotFound("Packet type not recognized");
  listing_->select(cursor_);
  const std::string name = listing_->name();
  return core_.openPacket(name);
}

}  // namespace orv
