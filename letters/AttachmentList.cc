// Orvandel - letters/AttachmentList.cc

#include "letters/AttachmentList.h"

#include <string>

#include "drivers/LetterText.h"
#include "letters/AttachmentSaver.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "screen/ColorKey.h"
#include "screen/ListGeometry.h"
#include "screen/Screen.h"
#include "screen/ScreenHost.h"
#include "screen/TextFields.h"
#include "status/DisplayCharset.h"

namespace orv {

AttachmentList::AttachmentList(ScreenHost& host, MailCore& core, AttachmentSaver& saver)
    : host_(host), core_(core), saver_(saver) {}

// Keeps its own list of the attachments, but the saver gets only an index and looks it up in the
// current letter again, so the order here must stay that of the letter set. Without a letter set
// the list is empty.
void AttachmentList::prepare(ScreenId, int) {
  LetterSet* letters = core_.letters();
  attachments_ = letters ? letters->attachments() : std::vector<Attachment>();
  utf8Names_ = letters && letters->coding() == TextCoding::Utf8;
  top_ = cursor_ = 0;
}

void AttachmentList::open() {
  // The box is sized from the item count, so prepare() has to run first; width_ must be set before
  // draw(), since drawLine() lays its rows out by it.
  const BoxGeometry g = attachmentListBox(Screen::lines(), Screen::cols(), itemCount());
  width_ = g.width;
  pageLines_ = g.pageLines;
  frame_ = std::make_unique<ListFrame>(g.lines, g.cols, g.top, g.left,
                                       colors[ColorKey::LittleAreaListBorder], "Attachments",
                                       colors[ColorKey::LittleAreaListTopText], 3, 2, 3);
  clampView(itemCount());
  frame_->stage(true);
  resetDrawn();
  draw();
}

void AttachmentList::close() { frame_.reset(); }

void AttachmentList::drawLine(int row) {
  // The frame exists only between open() and close().
  if (!frame_) return;
  const int i = top_ + row;
  if (i >= itemCount()) {
    // The two extra columns match the blank that a filled row has at either end.
    frame_->line = std::string(static_cast<size_t>(width_ + 2), ' ');
    frame_->putLine(row, colors[ColorKey::LittleAreaList]);
    return;
  }
  const Attachment& a = attachments_[static_cast<size_t>(i)];
  // The name in what is left of the line after its type and size.
  std::string tail = "  " + (a.type.empty() ? std::string() : a.type + "  ") +
                     attachmentSize(static_cast<std::size_t>(a.size));
  // With width_ 40 and a tail of 15 bytes the name gets 25 columns; a tail of 40 or more would
  // leave none, so the name is then fitted to 1.
  const int room = width_ - static_cast<int>(tail.size());
  const DisplayCharset& charset = host_.charset();
  const bool utf8 = utf8Names_ && charset.unicodeTerminal();
  std::string name = a.name;
  if (utf8Names_) {
    name = charset.displayText(name, TextCoding::Utf8, utf8);
  } else {
    charset.toDisplay(name, false);
  }
  frame_->line = " " + fitLeft(name, room > 1 ? room : 1, utf8) + tail + " ";
  frame_->putLine(row, lineColor(row, colors[ColorKey::LittleAreaList]), utf8);
}

Action AttachmentList::handleKey(int key) {
  if (key == '|') return itemCount() > 0 ? saver_.pipe(cursor_) : Action();
  return stepSideways(key) ? Action() : Action::ignored();
}

Action AttachmentList::enter() {
  if (itemCount() == 0) return Action();
  // Saving prompts for a name, so the list is redrawn whatever the outcome, before the result is
  // passed on.
  const Action said = saver_.save(cursor_);
  redraw();
  return said;
}

}  // namespace orv
