// Orvandel - lists/ServiceList.cc

#include "lists/ServiceList.h"

#include "config/Options.h"
#include "lists/FetchDesk.h"
#include "lists/FileList.h"
#include "lists/PacketList.h"
#include "lists/ReplyMgrList.h"
#include "lists/ServiceOpening.h"
#include "mail/MailCore.h"
#include "screen/ScreenHost.h"
#include "screen/ColorKey.h"
#include "screen/Screen.h"

namespace orv {

namespace {

// Shows the table of services and sends the user to the one chosen. A letter key moves the cursor
// to its row and then acts as Enter, so both ways end in enter(), which reads the service from the
// cursor row. Packets, replies and the BBS list are loaded there first, so an empty or failed one
// gives an error box instead of an empty screen.
struct Row {
  char key;
  const char* label;
  Service service;
};

// Row order is cursor order. Demo must stay last: leaving it out is done by counting 4 rows
// instead of 5.
const Row kServices[] = {
    {'P', "Offline Mail Packets", Service::Packets},
    {'F', "Mail Files/Databases", Service::Files},
    {'R', "Reply Packet Manager", Service::Replies},
    {'G', "Send and Fetch Mail", Service::Bbses},
    {'D', "Demo Service", Service::Demo},
};

}  // namespace

ServiceList::ServiceList(ScreenHost& host, MailCore& core, PacketList& packets, FileList& files,
                         ReplyMgrList& replies, FetchDesk& desk)
    : host_(host),
      core_(core),
      packets_(packets),
      files_(files),
      replies_(replies),
      desk_(desk),
      serviceCount_(core.options().omitDemoService ? 4 : 5) {}

void ServiceList::open() {
  pageLines_ = Screen::lines() - 18;
  width_ = 28;
  const int cols = 30;
  frame_ = std::make_unique<ListFrame>(pageLines_ + 3, cols, 9, (Screen::cols() - cols) / 2,
                                       colors[ColorKey::ServiceListBorder], "Services available",
                                       colors[ColorKey::ServiceListTopText], 3, 2, 3);
  frame_->stage(true);
  resetDrawn();
  draw();
}

void ServiceList::close() { frame_.reset(); }

void ServiceList::drawLine(int row) {
  if (!frame_) return;
  int i = top_ + row;
  // Three blanks and a field of 25 make the 28 of width_. Rows past the last service are blank,
  // which also keeps a hidden Demo row out of sight.
  frame_->format("   %-25s", i < serviceCount_ ? kServices[i].label : "");
  frame_->putLine(row, lineColor(row, colors[ColorKey::ServiceList]));
}

Action ServiceList::handleKey(int key) {
  switch (key) {
    case 'A': return Action::popup(ScreenId::Addressbook);
    case 'D':
      // Without the Demo row pointAt would stop on the last row, and D would open that service.
      if (serviceCount_ < 5) return Action::ignored();
      [[fallthrough]];
    case 'G':
    case 'P':
    case 'F':
    case 'R': pointAt(key); return Action::enter();
    default: return stepSideways(key) ? Action() : Action::ignored();
  }
}

Leave ServiceList::leave(bool quitNow) {
  if (!quitNow && host_.choose("Do you really want to quit Orvandel?") != 1) return Leave::Stay;
  return Leave::Go;
}

// Walks down from the first row: for 'R' it passes P and F and stops at row 2. The loop ends at
// the last row at the latest, so a key without a row lands there.
void ServiceList::pointAt(int key) {
  move(MoveKind::First);
  while (cursor_ < serviceCount_ - 1 && kServices[cursor_].key != key) move(MoveKind::LineDown);
  draw();
}

Action ServiceList::enter() {
  switch (chosen()) {
    case Service::Demo: return openedService(core_, core_.openDemo(), "Error in service");
    case Service::Files:
      if (files_.configuredCount() == 0) return Action::error("No files/databases found", true);
      return Action::switchTo(ScreenId::FileList);
    case Service::Packets:
      packets_.scan();
      if (packets_.itemCount() > 0) return Action::switchTo(ScreenId::PacketList);
      if (!core_.options().callReplyMgr) return Action::error("No packets found", true);
      // No packets: the reply packet manager instead.
      pointAt('R');
      // Runs at most one level deep, since the cursor now stands on Replies, whose case does not
      // call enter again.
      return enter();
    case Service::Bbses: {
      std::string message;
      if (!desk_.load(&message)) return Action::error(message, true);
      Action shown = Action::switchTo(ScreenId::BbsList);
      // Lines of the list that could not be used are told over it.
      if (!desk_.problems().empty())
        shown = shown.then(Action::error(desk_.problems().front(), false));
      return shown;
    }
    case Service::Replies:
      // Scanned at each Enter, so the count tested next is that of the directory now.
      replies_.scan();
      if (replies_.itemCount() == 0) return Action::error("No reply information found", true);
      return Action::switchTo(ScreenId::ReplyMgr);
    default: return Action();
  }
}

// Bounded by serviceCount_, not the table's size, so a left-out Demo row cannot be chosen.
Service ServiceList::chosen() const {
  if (cursor_ < 0 || cursor_ >= serviceCount_) return Service::None;
  return kServices[cursor_].service;
}

}  // namespace orv
