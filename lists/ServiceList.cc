// Orvandel - lists/ServiceList.cc

#include "lists/ServiceList.h"

#include "config/Options.h"
#include "screen/ColorKey.h"
#include "screen/Screen.h"

namespace orv {

namespace {

struct Row {
  char key;
  const char* label;
  Service service;
};

const Row kServices[] = {
    {'P', "Offline Mail Packets", Service::Packets},
    {'F', "Mail Files/Databases", Service::Files},
    {'R', "Reply Packet Manager", Service::Replies},
    {'D', "Demo Service", Service::Demo},
};

}  // namespace

ServiceList::ServiceList(const Options& options) : serviceCount_(options.omitDemoService ? 3 : 4) {}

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

Action ServiceList::handleKey(int key) {
  switch (key) {
    case 'A': return Action::popup(ScreenId::Addressbook);
    case 'D':
      if (serviceCount_ < 4) return Action();
      [[fallthrough]];
    case 'P':
    case 'F':
    case 'R': pointAt(key); return Action::enter();
    default: stepSideways(key); return Action();
  }
}

void ServiceList::pointAt(int key) {
  move(MoveKind::First);
  while (cursor_ < serviceCount_ - 1 && kServices[cursor_].key != key) move(MoveKind::LineDown);
  draw();
}

Service ServiceList::chosen() const {
  if (cursor_ < 0 || cursor_ >= serviceCount_) return Service::None;
  return kServices[cursor_].service;
}

}  // namespace orv
