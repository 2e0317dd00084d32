// Orvandel - lists/AddressbookList.cc

#include "lists/AddressbookList.h"

#include <memory>
#include <optional>

#include "config/Options.h"
#include "core/Utf8.h"
#include "core/Utf8Text.h"
#include "letters/LetterWindow.h"
#include "screen/ListGeometry.h"
#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "screen/ColorKey.h"
#include "screen/EditLine.h"
#include "screen/Keys.h"
#include "screen/Screen.h"
#include "screen/ScreenHost.h"
#include "screen/ShadowWindow.h"
#include "status/DisplayCharset.h"

namespace orv {

// Shows the address book as a pop-up list, hands the chosen entry to the letter viewer and adds,
// edits and deletes records. open builds the frame, then load fills entries_ from the file and
// draws them; a change goes to the file first and is read back by load. An entry's index is
// therefore also its record's index in the file, as replaceAddress and removeAddress expect.
// drawLine notes the cursor row's entry in pickedEntry_, and take works from that note. utf8_, set
// by load, decides how names are held, compared and drawn.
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
  const Attr keyColor = colors[ColorKey::AddressbookKeys];
  const Attr descriptionColor = colors[ColorKey::AddressbookDescription];
  frame_->putKey(pageLines_ + 5, k + 1, "Q", ": Quit addressbook", keyColor, descriptionColor);
  frame_->putKey(pageLines_ + 4, k + 1, "N", ": New entry", keyColor, descriptionColor);
  frame_->putKey(pageLines_ + 4, 2, "E", ": Edit entry", keyColor, descriptionColor);
  frame_->putKey(pageLines_ + 5, 2, "K", ": Kill entry", keyColor, descriptionColor);

  AreaSet* areas = core_.areas();
  LetterSet* letters = core_.letters();
  // P needs a letter to take the sender from, and in the reply area it is not offered. handleKey
  // tests this same flag, so the key works just when the box shows it.
  pickOffered_ = overViewer_ && areas && letters && letters->count() > 0 && !areas->isReplyArea();
  if (pickOffered_)
    frame_->putKey(pageLines_ + 3, 2, "P", ": Pick from letter", keyColor, descriptionColor);
  frame_->stage(true);
  // Last, because load draws rows into frame_ and needs pageLines_ and width_ set.
  load();
}

void AddressbookList::close() {
  entries_.clear();
  pickedEntry_ = -1;
  frame_.reset();
}

// Also run after each edit or deletion, so the list shows what the file holds and not what was
// typed.
void AddressbookList::load() {
  const std::string& path = core_.options().addressbook;
  std::string problem;
  // The names in the form the terminal shows now (it is known after the start).
  utf8_ = host_.charset().unicodeTerminal();
  entries_ = !path.empty() ? readAddressbook(path, utf8_, &problem) : std::vector<AddressEntry>();
  pickedEntry_ = -1;
  // A cursor beyond the end goes back to the top: cursor 4 with 4 entries left (0 to 3) becomes 0.
  // An empty list gives 0 as well.
  if (cursor_ >= itemCount()) cursor_ = top_ = 0;
  resetDrawn();
  draw();
  // Told after the drawing: a file that was refused leaves an empty list on the screen under the
  // message.
  if (!problem.empty()) host_.tell(problem.c_str());
}

void AddressbookList::drawLine(int row) {
  if (!frame_) return;
  const int i = top_ + row;
  // Rows below the last entry get a null entry, which addressbookLine turns into blanks.
  const AddressEntry* entry = i < itemCount() ? &entries_[static_cast<size_t>(i)] : nullptr;
  if (i == cursor_) pickedEntry_ = entry ? i : -1;
  frame_->line = addressbookLine(width_, entry, utf8_);
  // A code page 437 row is converted after it was fitted to the width; a UTF-8 row goes out as it
  // is, and putLine is told so.
  if (!utf8_) host_.charset().toDisplay(frame_->line, false);
  frame_->putLine(row, lineColor(row, colors[ColorKey::AddressbookList]), utf8_);
}

Action AddressbookList::handleKey(int key) {
  switch (key) {
    case 'P': return pickOffered_ ? pickFromLetter() : Action::ignored();
    case 'E': return editEntry();
    case 'N': return editEntry(true);
    case 'K':
    case KEY_DC: return deleteEntry();
    default: return stepSideways(key) ? Action() : Action::ignored();
  }
}

void AddressbookList::take() {
  // pickedEntry_ is -1 after load until the cursor row is drawn, and stays -1 on an empty list;
  // then the viewer's recipient is left alone.
  if (pickedEntry_ >= 0 && pickedEntry_ < itemCount()) {
    const AddressEntry& entry = entries_[static_cast<size_t>(pickedEntry_)];
    // A UTF-8 name says so; a code page 437 one goes as it always went.
    viewer_.setRecipient(entry.name, entry.address,
                         utf8_ ? std::optional<TextCoding>(TextCoding::Utf8) : std::nullopt);
  }
}

// Turns the sender into the coding of entries_, looks for it there, and appends it when it is new.
Action AddressbookList::pickFromLetter() {
  LetterSet* letters = core_.letters();
  const std::string& path = core_.options().addressbook;
  if (!letters || letters->count() == 0 || path.empty()) return Action();
  const std::string address = addressText(letters->netAddress());
  // The names are held in UTF-8 or code page 437, whatever set the letter
  // uses.
  std::string from = letters->from();
  // findAddress compares byte by byte, so the name must first be in the coding the entries are
  // held in: UTF-8 with utf8_, otherwise code page 437. A letter already in code page 437 needs no
  // step in the second case.
  if (utf8_) {
    from = letters->coding() == TextCoding::Utf8
               ? sanitizedUtf8(from)
               : consoleToUtf8(from, letters->coding() == TextCoding::Latin1);
  } else if (letters->coding() == TextCoding::Utf8) {
    from = utf8ToCharset(from, false);
  } else if (letters->coding() == TextCoding::Latin1) {
    for (char& c : from)
      c = static_cast<char>(DisplayCharset::latin1ToCp437(static_cast<unsigned char>(c)));
  }
  // A record without its address line could not be read back.
  if (address.empty() || from.empty()) {
    host_.requestBeep();
    return Action();
  }
  // A sender already listed is not added again: the cursor goes there.
  const int listed = findAddress(entries_, from, address, utf8_);
  // Name and address must both match: the same name at another address counts as a new entry.
  // findAddress cuts the name to kNameMax first, so a longer sender name still finds its shortened
  // entry.
  if (listed >= 0) {
    cursor_ = listed;
    draw();
    return Action();
  }
  // Asked after the lookup, so going to a sender already listed works even when the home cannot be
  // written.
  if (!core_.homeWritable()) return sharedHome();
  appendAddress(path, fileName(from), address);
  load();
  cursor_ = itemCount() - 1;  // the new entry, at the end
  draw();
  return Action();
}

Action AddressbookList::sharedHome() { return Action::error(MailCore::kSharedHomeNotice, true); }

// utf8_ tells the terminal's state at the last load; the terminal is asked again here, so a name
// held in code page 437 is still written as UTF-8 if Unicode is shown by now.
std::string AddressbookList::fileName(const std::string& name) const {
  if (utf8_) return name;  // held in UTF-8 already
  return host_.charset().unicodeTerminal() ? consoleToUtf8(name, false) : name;
}

// Edits copies of the name and address in a small box until Enter on the address writes them or
// Escape drops them.
Action AddressbookList::editEntry(bool adding) {
  const std::string& path = core_.options().addressbook;
  // E needs an entry under the cursor; N also works on an empty list.
  if ((!adding && cursor_ >= itemCount()) || path.empty()) return Action();
  if (!core_.homeWritable()) return sharedHome();
  const AddressEntry none;
  // This refers into entries_, which load refills. The fields below copy its texts, and it is not
  // used after that.
  const AddressEntry& entry = adding ? none : entries_[static_cast<size_t>(cursor_)];
  struct Field {
    const char* label;
    std::string text;
    int capacity;
  };
  Field fields[] = {{"Name:", entry.name, static_cast<int>(AddressEntry::kNameMax)},
                    {"Addr:", addressText(entry.address), 99}};
  const bool pos1 = core_.options().pos1Input;
  // The box for the terminal's size now; made again when it changes.
  Window::ResizeAware resizeAware;
  std::unique_ptr<ShadowWindow> box;
  // The old box goes and the screen under it is restored before a new one is made, so nothing of
  // the old size remains. With 80 columns the box is 70 wide and a text gets 61 columns, 8 to 68,
  // which leaves column 69 for the border.
  auto build = [&]() {
    if (box) {
      box.reset();
      host_.restoreScreen();
    }
    const int cols = Screen::cols();
    box = std::make_unique<ShadowWindow>(
        4, cols - 10, Screen::lines() / 2 - 2, 5, colors[ColorKey::AddressbookBorder],
        adding ? "New entry" : "Edit entry", colors[ColorKey::AddressbookTopText], 2);
    for (int i = 0; i < 2; ++i) {
      box->setColor(colors[ColorKey::AddressbookDescription]);
      box->putString(i + 1, 2, fields[i].label);
      box->setColor(colors[ColorKey::AddressbookList]);
      // Just the name can be UTF-8; the address is drawn and edited as plain bytes.
      if (utf8_ && i == 0)
        box->putUtf8(i + 1, 8, fields[i].text, cols - 19);
      else
        box->putString(i + 1, 8, fields[i].text, cols - 19);
    }
    box->stage();
  };
  build();
  FieldNotes notes;
  int current = 0;
  bool added = false;
  for (;;) {
    Field& field = fields[current];
    const EditResult result = editLine(
        *box, current + 1, 8, field.text, field.capacity, colors[ColorKey::AddressbookInput],
        colors[ColorKey::AddressbookList], pos1, nullptr, nullptr, utf8_ && current == 0, &notes);
    // The text typed so far lives in fields and current is unchanged, so editing goes on in the
    // same field of the new box.
    if (result == EditResult::Resize) {
      build();
      continue;
    }
    if (result == EditResult::Escape) break;
    // An empty field cannot be left except by Escape, or by Up from the address to the name of a
    // new entry.
    if (field.text.empty()) {
      // An empty field of a new entry is filled before it goes on.
      if (adding && result == EditResult::Up && current == 1) current = 0;
      continue;
    }
    if (current == 1) {
      // The address as the list will read it back: an FTN address in its
      // short form, any other text as it is.
      NetAddress address;
      // Runs whenever the address field is left with text in it, by Up as well as by Enter, so the
      // text written to the file has passed through here.
      address.parse(field.text);
      const std::string shown = addressText(address);
      if (shown.empty()) {
        host_.tell("Invalid address");
        box->redraw();
        continue;
      }
      field.text = shown;
    }
    // Enter on the name leads to the address like Down does; Enter on the address falls through to
    // the writing below.
    if (result == EditResult::Up) {
      current = 0;
    } else if (result == EditResult::Down || current == 0) {
      current = 1;
    } else {
      if (adding && fields[0].text.empty()) {
        current = 0;
        continue;
      }
      if (adding)
        added = appendAddress(path, fileName(fields[0].text), fields[1].text);
      else
        replaceAddress(path, cursor_, fileName(fields[0].text), fields[1].text);
      break;
    }
  }
  // The box must be gone before the screen is restored and load draws the list again, or it would
  // stay on top. This also runs after Escape, when the file is unchanged.
  box.reset();
  host_.restoreScreen();
  load();
  if (added) {
    cursor_ = itemCount() - 1;  // the new entry, at the end
    draw();
  }
  return Action();
}

Action AddressbookList::deleteEntry() {
  const std::string& path = core_.options().addressbook;
  if (cursor_ >= itemCount() || path.empty()) return Action();
  if (!core_.homeWritable()) return sharedHome();
  // The name as the list shows it: a name held in UTF-8 goes into the
  // question as it is (the box shows UTF-8), any other in the console's set.
  std::string name = entries_[static_cast<size_t>(cursor_)].name;
  // Converts a copy; the entry itself keeps its code page 437 name.
  if (!utf8_) host_.charset().toDisplay(name, false);
  const std::string question = "Do you really want to delete " + name + "?";
  // The cursor is adjusted just when the record really left the file; the list is read again in
  // either case.
  if (host_.choose(question.c_str()) == 1 && removeAddress(path, cursor_)) afterRemoval();
  load();
  return Action();
}

}  // namespace orv
