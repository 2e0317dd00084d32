// Orvandel - lists/AddressbookList.cc

#include "lists/AddressbookList.h"

#include "config/Options.h"
#include "letters/LetterWindow.h"
#include "lists/ListGeometry.h"
#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "screen/ColorKey.h"
#include "screen/Screen.h"
#include "screen/ScreenHost.h"
#include "status/DisplayCharset.h"

namespace orv {

AddressbookList::AddressbookList(ScreenHost& host, MailCore& core, LetterWindow& viewer)
    : host_(host), core_(core), viewer_(viewer) {}

void AddressbookList::open() {
  const int cols = Screen::cols();
  const BoxGeometry g = addressbookBox(Screen::lines(), cols);
  pageLines_ = g.pageLines;
  width_ = g.width;
  frame_ = std::make_unique<ListFrame>(g.lines, g.cols, g.top, g.left,
                                       colors[ColorKey::AddressbookBorder], "Addressbook",
                                       colors[ColorKey::AddressbookTopText], 7, 2, 3);
  ShadowWindow& box = frame_->box;
  box.setColor(colors[ColorKey::AddressbookBorder]);
  box.drawSeparator(pageLines_ + 2, width_);
  box.setColor(colors[ColorKey::AddressbookHeader]);
  box.putString(1, 2, "Name                            Address");
  const int k = cols - 26;
  box.setColor(colors[ColorKey::AddressbookKeys]);
  box.putString(pageLines_ + 5, k + 1, "Q");
  box.setColor(colors[ColorKey::AddressbookDescription]);
  box.putString(pageLines_ + 5, k + 2, ": Quit addressbook");

  AreaSet* areas = core_.areas();
  LetterSet* letters = core_.letters();
  pickOffered_ = overViewer_ && areas && letters &&
                 letters->count() > 0 && !areas->isReplyArea();
  if (pickOffered_) {
    box.setColor(colors[ColorKey::AddressbookKeys]);
    box.putString(pageLines_ + 3, 2, "P");
    box.setColor(colors[ColorKey::AddressbookDescription]);
    box.putString(pageLines_ + 3, 3, ": Pick from letter");
  }
  frame_->stage(true);
  load();
}

void AddressbookList::close() {
  entries_.clear();
  pickedEntry_ = -1;
  frame_.reset();
}

void AddressbookList::load() {
  const std::string& path = core_.options().addressbook;
  entries_ = !path.empty() ? readAddressbook(path) : std::vector<AddressEntry>();
  pickedEntry_ = -1;
  if (cursor_ >= itemCount()) cursor_ = top_ = 0;
  resetDrawn();
  draw();
}

void AddressbookList::drawLine(int row) {
  if (!frame_) return;
  const int i = top_ + row;
  const AddressEntry* entry = i < itemCount() ? &entries_[static_cast<size_t>(i)] : nullptr;
  if (i == cursor_) pickedEntry_ = entry ? i : -1;
  frame_->line = addressbookLine(width_, entry);
  host_.charset().toDisplay(frame_->line, false);
  frame_->putLine(row, lineColor(row, colors[ColorKey::AddressbookList]));
}

Action AddressbookList::handleKey(int key) {
  switch (key) {
    case 'P':
      if (pickOffered_) pickFromLetter();
      return Action();
    default:
      stepSideways(key);
      return Action();
  }
}

void AddressbookList::take() {
  if (pickedEntry_ >= 0 && pickedEntry_ < itemCount()) {
    const AddressEntry& entry = entries_[static_cast<size_t>(pickedEntry_)];
    viewer_.setRecipient(entry.name, entry.address);
  }
}

void AddressbookList::pickFromLetter() {
  LetterSet* letters = core_.letters();
  const std::string& path = core_.options().addressbook;
  if (!letters || letters->count() == 0 || path.empty()) return;
  const std::string address = addressText(letters->netAddress());
  // A record without its address line could not be read back.
  if (address.empty() || letters->from().empty()) {
    host_.requestBeep();
    return;
  }
  if (!core_.homeWritable()) {
    host_.showError(MailCore::kSharedHomeNotice, true);
    return;
  }
  appendAddress(path, letters->from(), address);
  load();
}

}  // namespace orv
