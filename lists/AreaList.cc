// Orvandel - lists/AreaList.cc

#include "lists/AreaList.h"

#include <cstdio>
#include <string>

#include "config/Options.h"
#include "core/MailFlags.h"
#include "drivers/DriverSet.h"
#include "letters/LetterWindow.h"
#include "lists/AreaLine.h"
#include "lists/LetterList.h"
#include "lists/PacketTextList.h"
#include "screen/ListGeometry.h"
#include "screen/TextFields.h"
#include "mail/AreaSet.h"
#include "mail/LetterSearch.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "screen/ColorKey.h"
#include "screen/Keys.h"
#include "screen/Screen.h"
#include "screen/ScreenHost.h"
#include "screen/TextPrompt.h"
#include "screen/ShadowWindow.h"
#include "status/DisplayCharset.h"

namespace orv {

// Lists the message areas with their counts, opens the one under the cursor and starts searches,
// new letters and the saving of replies from there. The rows live in the AreaSet of the core,
// which has one current area: drawLine and the cursor moves change it to read an area's data. So
// syncCurrent follows the drawing and precedes each key, to make the cursor's area current again.
// Actions that go on after a screen switch or a pop-up are returned as chained Action values.
// search leaves its hit in the shared LetterSearch, where openArea picks it up.
AreaList::AreaList(ScreenHost& host, MailCore& core, LetterWindow& viewer, LetterList& letters)
    : host_(host),
      core_(core),
      viewer_(viewer),
      letters_(letters),
      infoShown_(!core.options().suppressAreaListInfo) {}

AreaList::~AreaList() = default;

int AreaList::itemCount() {
  AreaSet* areas = core_.areas();
  return areas ? areas->visibleCount() : 0;
}

void AreaList::syncCurrent() {
  if (AreaSet* areas = core_.areas()) areas->selectVisible(cursor_);
}

// The reverse of syncCurrent: the cursor goes to the current area, as needed after rebuild has
// changed which areas are listed.
void AreaList::cursorToCurrent() {
  if (AreaSet* areas = core_.areas()) cursor_ = areas->visiblePosition();
}

void AreaList::open() {
  AreaSet* areas = core_.areas();
  if (!areas) return;
  areas->syncPersonalStatus();
  const BoxGeometry g = areaListBox(Screen::lines(), Screen::cols(), infoShown_);
  width_ = g.width;
  pageLines_ = g.pageLines;
  char title[40];
  std::snprintf(title, sizeof title, "Message Areas (%d)", itemCount());
  frame_ =
      std::make_unique<ListFrame>(g.lines, g.cols, g.top, g.left, colors[ColorKey::AreaListBorder],
                                  title, colors[ColorKey::AreaListTopText], 3, 2, 3);
  DriverSet* drivers = core_.drivers();
  // drawLine lays out its rows by this same flag, so headings and counts agree until the list is
  // opened again.
  personalColumn_ = drivers && drivers->marksPersonal();
  ShadowWindow& box = frame_->box;
  box.setColor(colors[ColorKey::AreaListHeader]);
  box.putString(1, 3, "Area#  Description");
  if (personalColumn_) {
    box.putString(1, width_ - 26, "Total   Unread");
    box.putString(1, width_ - 26 + 17, "Personal");
  } else {
    // Without the personal column the headings stand 11 columns further right, the width that
    // column takes in areaLine.
    box.putString(1, width_ - 15, "Total   Unread");
  }
  frame_->stage(true);
  // Made before the rows are drawn, because drawLine writes the type of the cursor's area into
  // this box.
  if (infoShown_) openInfoBox(areaInfoBox(g));
  resetDrawn();
  draw();
  // Drawing has left another area current, that of a row it drew last.
  syncCurrent();
}

void AreaList::openInfoBox(const BoxGeometry& g) {
  const std::string& packet = core_.session().packetName;
  const std::string name = !packet.empty() ? infoPacketName(packet, width_) : std::string();
  const std::string tail = !packet.empty() ? " and Area" : "Area";
  const std::string title = "Info on " + name + tail;
  infoBox_ = std::make_unique<ShadowWindow>(g.lines, g.cols, g.top, g.left,
                                            colors[ColorKey::AreaListBorder], title.c_str(),
                                            colors[ColorKey::AreaListInfoDescription], 3);
  ShadowWindow& box = *infoBox_;
  // The two boxes share a border line: T-pieces join them into one frame.
  box.putChar(0, 0, 0xC3);
  box.putChar(0, width_ + 1, 0xB4);
  box.setColor(colors[ColorKey::AreaListTopText]);
  // The title is written again over the box's own one, in a second colour around the packet name.
  // The tail starts after the 3 columns of indent, the 8 characters of "Info on " and the name: a
  // name of 3 characters puts it at column 14.
  box.putString(0, 3, "Info on ");
  box.putString(0, 3 + 8 + static_cast<int>(name.size()), tail);
  box.setColor(colors[ColorKey::AreaListInfoDescription]);
  box.putString(1, 4, "BBS:");
  box.putString(2, 2, "Sysop:");
  box.putString(2, width_ - 25, "Type:");
  const DisplayCharset& charset = host_.charset();
  std::string systemText = fitLeft(core_.session().systemName, 65);
  // Starting at column 9, 40 characters end at column 48, clear of "Type:", which stands at 53
  // when width_ is 78.
  std::string sysopText = fitLeft(core_.session().sysopName, 40);
  box.setColor(colors[ColorKey::AreaListInfoText]);
  box.putString(1, 9, charset.toDisplay(systemText, false));
  box.putString(2, 9, charset.toDisplay(sysopText, false));
  box.stage();
}

void AreaList::close() {
  infoBox_.reset();
  frame_.reset();
}

// The information box comes second, so its T-pieces lie over the border line it shares with the
// list.
void AreaList::redraw() {
  if (frame_) frame_->redraw(true);
  if (infoBox_) infoBox_->redraw();
}

void AreaList::drawLine(int row) {
  if (!frame_) return;
  AreaSet* areas = core_.areas();
  const int i = top_ + row;
  if (!areas || i >= areas->visibleCount()) {
    frame_->line.assign(static_cast<size_t>(width_), ' ');
    frame_->putLine(row, lineColor(row, colors[ColorKey::AreaListRead]));
    return;
  }
  // Needed before info and unreadCount, which speak of the current area. The callers of draw set
  // the cursor's area again afterwards.
  areas->selectVisible(i);
  const AreaInfo& area = areas->info();
  const int unread = areas->unreadCount();
  const bool utf8 = area.coding() == TextCoding::Utf8 && host_.charset().unicodeTerminal();
  // A UTF-8 title is converted before areaLine fits it, since its bytes are not its columns. Any
  // other row is fitted first and converted as a whole.
  if (area.coding() == TextCoding::Utf8) {
    frame_->line = areaLine(width_, personalColumn_, area.number(),
                            host_.charset().displayText(area.title(), area.coding(), utf8),
                            area.letterCount(), unread, area.personalCount(), utf8);
  } else {
    frame_->line = areaLine(width_, personalColumn_, area.number(), area.title(),
                            area.letterCount(), unread, area.personalCount());
    host_.charset().toDisplay(frame_->line, false);
  }
  Attr color;
  // The reply area is marked by whether it holds letters, the others by whether any are unread.
  if (area.flags() & AREA_REPLY) {
    color = colors[ColorKey::AreaListReply];
    if (area.letterCount() > 0) color |= ATTR_BOLD;
  } else {
    color = colors[unread > 0 ? ColorKey::AreaListUnread : ColorKey::AreaListRead];
  }
  frame_->putLine(row, lineColor(row, color), utf8);

  if (i == cursor_ && infoBox_) {
    std::string type = areaTypeText(area.kindName(), area.flags());
    infoBox_->setColor(colors[ColorKey::AreaListInfoText]);
    // Wipes the type of the area shown before, which may have been longer: "Echo" over "Netmail"
    // would leave letters behind.
    infoBox_->clearToEnd(2, width_ - 19);
    infoBox_->putString(2, width_ - 19, host_.charset().toDisplay(type, false));
    infoBox_->stage();
  }
}

Action AreaList::handleKey(int key) {
  // The cases below act on the current area, which must be the one under the cursor.
  syncCurrent();
  AreaSet* areas = core_.areas();
  if (!areas) return Action::ignored();
  switch (key) {
    case 'I': infoShown_ = !infoShown_; return Action::redisplay();
    case 'A': return Action::popup(ScreenId::Addressbook);
    case 'B': return packetTexts();
    case '!': {
      const Action said = saveReplies();
      syncCurrent();
      return said;
    }
    case 'C': return Action::toggleTranslation();
    case 'E': return enterLetter();
    case 'L':
      areas->rebuild(true);
      // The rebuilt list gives areas other rows, so the cursor is set by the area and not by its
      // old number.
      cursorToCurrent();
      return Action::redisplay();
    // With skipLetterList Enter goes on to a letter, and S is the way to stop at the letter list.
    // Without it Enter does that already.
    case 'S': return core_.options().skipLetterList ? openArea(false) : Action::ignored();
    case '/': return search(true);
    case 'N': return search(false);
    case KEY_LEFT: previousWithLetters(); return Action();
    case KEY_RIGHT: nextWithLetters(); return Action();
    default: return Action::ignored();
  }
}

// Asks the core first whether there is anything to save: a refusal becomes an error box, a
// question is put to the user, anything else ends quietly.
Action AreaList::saveReplies() {
  const SaveDue due = core_.saveRepliesNowDue();
  if (due.kind == SaveDue::Kind::Refused) return Action::error(due.text, false);
  if (due.kind != SaveDue::Kind::Ask) return Action();
  Action said;
  if (host_.choose(due.text) == 1) {
    if (const Status saved = core_.saveRepliesNow(); !saved.ok())
      said = Action::error(saved.message(), false);
  }
  // The question box has covered the list, so it is redrawn whatever the answer was; an error is
  // returned to be shown after that.
  redraw();
  return said;
}

Action AreaList::enter() { return openArea(core_.options().skipLetterList); }

Action AreaList::openArea(bool skipList) {
  syncCurrent();
  AreaSet* areas = core_.areas();
  if (!areas) return Action();
  // An empty area is not opened; the list stays on the screen.
  if (areas->letterCount() == 0) return Action::notice("No letters in this area.", 1);
  areas->openLetters();
  letters_.readSortOptions();
  // The second part runs once the letter list is shown. It fetches the area and letter sets afresh
  // and carries over just this and skipList.
  return Action::switchTo(ScreenId::LetterList).then(Action::call([this, skipList] {
    AreaSet* areas = core_.areas();
    LetterSet* set = core_.letters();
    if (!areas || !set) return Action();
    // A letter the area list's search found: it is opened.
    const LetterSearch::Place found = core_.search().takeFound();
    // A hit in another area is passed over, and the first unread letter is shown as usual.
    if (found.area == areas->current()) {
      // The hit names a letter by its index, which need not be its row in the list, so the row is
      // looked up by comparing.
      for (int i = 0; i < set->count(); ++i) {
        if (set->info(i).index() != found.index) continue;
        letters_.showLetter(i);
        // Scrolling waits until enter has opened the letter in the viewer.
        return Action::enter().then(Action::call([this] {
          viewer_.scrollToFound();
          return Action();
        }));
      }
    }
    letters_.firstUnread();
    // With no unread letter the letter list stays open, even when it should be skipped.
    if (skipList && areas->unreadCount() > 0) return Action::enter();
    return Action();
  }));
}

Action AreaList::enterLetter() {
  AreaSet& areas = *core_.areas();
  if (areas.isReplyArea()) return Action::notice("Cannot enter letter there", 2);
  // Set before the address book opens, so the area is already fixed when the recipient is picked.
  viewer_.setReplyTarget(areas.current(), 0);
  auto compose = [this](int) { return viewer_.composeLetter().then(Action::redisplay()); };
  // A netmail letter takes its recipient from the address book first.
  if (areas.isNetmail(-1)) return Action::popup(ScreenId::Addressbook, compose);
  return compose(0);
}

Action AreaList::packetTexts() {
  const std::string directory = core_.serviceDirectory();
  if (!texts_ || directory.empty()) return Action::ignored();
  // The qualifier is needed because the method of the same name hides the function.
  if (orv::packetTexts(directory).empty())
    return Action::error("No bulletins or files came with this packet", true);
  // The text picked is shown when the list has closed.
  return Action::popup(ScreenId::PacketTexts,
                       [this](int k) { return k < 0 ? Action() : texts_->showText(k); });
}

// Draws the rows anew in the existing frame, for counts that changed while the list stayed open.
void AreaList::refreshRows() {
  if (!frame_) return;
  resetDrawn();
  draw();
  syncCurrent();
}

// Goes down from the first row to an area with unread letters; failing that, to the first area
// with letters; failing that, to the first row.
void AreaList::firstUnread() {
  AreaSet* areas = core_.areas();
  top_ = cursor_ = 0;
  if (!areas) return;
  bool anyLetters = false;
  const int n = areas->visibleCount();
  for (int k = 0; k < n; ++k) {
    areas->selectVisible(cursor_);
    if (areas->letterCount() > 0) anyLetters = true;
    if (areas->unreadCount() > 0) {
      draw();
      syncCurrent();
      return;
    }
    move(MoveKind::LineDown);
  }
  if (anyLetters) {
    top_ = 0;
    // nextWithLetters moves before it looks, so starting at -1 makes row 0 the first one tested.
    cursor_ = -1;
    nextWithLetters();
  } else {
    move(MoveKind::First);
    draw();
    syncCurrent();
  }
}

void AreaList::nextWithLetters() {
  AreaSet* areas = core_.areas();
  if (!areas) return;
  const int n = itemCount();
  // Moves at least one row, then on past empty areas. With letters in rows 1 and 4 of 5, the
  // cursor goes from 1 to 4. The last row ends the search even when its area is empty.
  do {
    move(MoveKind::LineDown);
    areas->selectVisible(cursor_);
  } while (areas->letterCount() == 0 && cursor_ < n - 1);
  draw();
  syncCurrent();
}

void AreaList::previousWithLetters() {
  AreaSet* areas = core_.areas();
  if (!areas) return;
  // Stops at row 0 in the same way, with or without letters there.
  do {
    move(MoveKind::LineUp);
    areas->selectVisible(cursor_);
  } while (areas->letterCount() == 0 && cursor_ > 0);
  draw();
  syncCurrent();
}

Action AreaList::search(bool ask) {
  AreaSet* areas = core_.areas();
  if (!areas) return Action();
  LetterSearch& search = core_.search();
  // N asks for a text just when there is none yet. A prompt left without one changes nothing but
  // the screen.
  if ((ask || !search.hasText()) && !askSearchText(host_, search, core_.options().pos1Input))
    return Action::redisplay();
  // A new text starts at the first letter of the area under the cursor; N
  // and the same text again go on after the letter found last.
  LetterSearch::Place after{areas->current(), -1};
  if (search.lastFound().area >= 0) after = search.lastFound();
  const LetterSearch::Place found = search.findInAreas(core_, after);
  // Not found: the screen without the search box, then the notice.
  if (found.area < 0) return Action::redisplay().then(Action::notice("Not found.", 1));
  // Kept twice: the last found place is where the next N continues, the other is what openArea
  // takes to open this letter.
  search.setLastFound(found);
  search.setFound(found);
  areas->select(found.area);
  // An area the short list leaves out: every area is listed.
  const int k = areas->visiblePosition();
  // visiblePosition alone does not prove that the area is listed, so the area at that row is
  // selected and compared with the hit.
  bool listed = false;
  if (k < areas->visibleCount()) {
    areas->selectVisible(k);
    listed = areas->current() == found.area;
  }
  if (!listed) areas->rebuild(true);
  // The test above may have made another area current, so the hit's area is selected again before
  // the cursor follows it.
  areas->select(found.area);
  cursorToCurrent();
  // Opens the area as Enter would; openArea then finds the letter set by setFound.
  return Action::enter();
}

}  // namespace orv
