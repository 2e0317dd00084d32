// Orvandel - lists/ServiceList.cc

#include "lists/ServiceList.h"

#include "app/UiController.h"
#include "config/Options.h"
#include "core/MailCore.h"
#include "screen/ColorKey.h"
#include "screen/Screen.h"

namespace {

struct Service {
  char key;
  const char* label;
};

const Service kServices[] = {
    {'P', "Offline Mail Packets"},
    {'F', "Mail Files/Databases"},
    {'R', "Reply Packet Manager"},
    {'D', "Demo Service"},
};

}  // namespace

ServiceList::ServiceList(UiController& ui, MailCore& core)
    : ui_(ui), core_(core), serviceCount_(core.options().omitDemoService ? 3 : 4) {}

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
  frame_->format("   %-25s", i < serviceCount_ ? kServices[i].label : "");
  frame_->putLine(row, lineColor(row, colors[ColorKey::ServiceList]));
}

void ServiceList::handleKey(int key) {
  switch (key) {
    case 'A':
      ui_.switchTo(ScreenAddressbook);
      return;
    case 'D':
      if (serviceCount_ < 4) return;
      [[fallthrough]];
    case 'P':
    case 'F':
    case 'R':
      move(MoveKind::First);
      while (cursor_ < serviceCount_ - 1 && kServices[cursor_].key != key) move(MoveKind::LineDown);
      draw();
      ui_.enter();
      return;
    default:
      stepSideways(key);
      return;
  }
}

int ServiceList::activate() {
  if (cursor_ < 0 || cursor_ >= serviceCount_) return SERVICE_SWITCHED;
  switch (kServices[cursor_].key) {
    case 'D':
      failure_ = core_.openDemo();
      return failure_.ok() ? SERVICE_OPENED : SERVICE_ERROR;
    case 'F':
      if (ui_.fileCount() == 0) return SERVICE_NO_FILES;
      ui_.switchTo(ScreenFileList);
      return SERVICE_SWITCHED;
    case 'P':
      if (ui_.scanPackets() > 0) {
        ui_.switchTo(ScreenPacketList);
        return SERVICE_SWITCHED;
      }
      if (!core_.options().callReplyMgr) return SERVICE_NO_PACKETS;
      handleKey('R');
      return SERVICE_SWITCHED;
    case 'R':
      if (ui_.scanReplySystems() == 0) return SERVICE_NO_REPLIES;
      ui_.switchTo(ScreenReplyMgr);
      return SERVICE_SWITCHED;
  }
  return SERVICE_SWITCHED;
}
