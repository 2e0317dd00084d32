// Orvandel - lists/LetterList.cc

#include "lists/LetterList.h"

#include <strings.h>

#include <algorithm>

#include <string>

#include "config/Options.h"
#include "core/Utf8.h"
#include "letters/LetterWindow.h"
#include "screen/ListGeometry.h"
#include "mail/AreaSet.h"
#include "mail/LetterSearch.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "screen/ColorKey.h"
#include "screen/Keys.h"
#include "screen/Screen.h"
#include "screen/ScreenHost.h"
#include "screen/TextPrompt.h"
#include "status/DisplayCharset.h"
#include "status/StatusStore.h"

namespace orv {

namespace {

// Shows the core's current letter set as rows and carries out the keys pressed on them. Two
// positions have to agree: cursor_, a row of the visible letters, and the set's own current
// letter, which the keys act on. syncCurrent carries the first to the second, cursorToCurrent the
// second to the first. Drawing a row selects its letter in the set, so whatever draws must sync
// again before the current letter is used. open sorts the set and fixes the columns, the width and
// the kind of row that drawLine then relies on.
bool sameName(const std::string& a, const char* b) {
  return b != nullptr && strcasecmp(a.c_str(), b) == 0;
}

}  // namespace

LetterList::LetterList(ScreenHost& host, MailCore& core, LetterWindow& viewer)
    : host_(host), core_(core), viewer_(viewer) {
  // Taken from the options once, here, while the sort orders are read again by readSortOptions.
  pageScroll_ = core.options().smartScrollLetterList;
}

LetterSet* LetterList::letters() const { return core_.letters(); }

// Counts only the letters now visible, so rows and cursor positions are not positions in the whole
// set; 0 without a set.
int LetterList::itemCount() {
  LetterSet* set = letters();
  return set ? set->visibleCount() : 0;
}

bool LetterList::netmailArea() const {
  AreaSet* areas = core_.areas();
  // Area -1 stands for the current area, here and in the other calls that pass it.
  return areas && areas->isNetmail(-1);
}

// Replaces whatever orders O had chosen. Netmail areas follow SortLettersBy when SortNetmailBy is
// not set.
void LetterList::readSortOptions() {
  const Options& options = core_.options();
  sortLetters_ = static_cast<int>(options.sortLettersBy);
  sortNetmail_ = static_cast<int>(options.sortNetmailBy.value_or(options.sortLettersBy));
}

void LetterList::syncCurrent() {
  if (LetterSet* set = letters()) set->selectVisible(cursor_);
}

// Needed after anything that changes which letters are visible or their order, since the same row
// may then hold another letter.
void LetterList::cursorToCurrent() {
  if (LetterSet* set = letters()) cursor_ = set->visiblePosition();
}

void LetterList::open() {
  LetterSet* set = letters();
  AreaSet* areas = core_.areas();
  // Without letters or areas no box is built, and drawLine does nothing while there is no frame.
  if (!set || !areas) return;
  const Options& options = core_.options();
  const int order = netmailArea() ? sortNetmail_ : sortLetters_;
  // Sorting comes before any row is drawn, because rows are fetched by their visible position.
  set->sort(static_cast<LetterSet::Order>(order));

  const bool fullSize = options.fullsizeLetterList;
  const int lines = Screen::lines();
  const int cols = Screen::cols();
  columns_ = LetterColumns::forScreen(cols, fullSize);
  const BoxGeometry g = letterListBox(lines, cols, fullSize, set->visibleCount());
  width_ = g.width;
  pageLines_ = g.pageLines;

  std::string title;
  // The order the list is in closes the title; the reply and personal areas
  // keep theirs.
  const std::string orderText = areas->isReplyArea() || areas->isPersonalArea()
                                    ? std::string()
                                    : " (" + std::string(letterOrderName(order)) + ")";
  // "Letters in " takes 11 of the 15 columns. With a width of 74 and " (by subject)", 13
  // characters, the area name may have 46. The lower limit of 0 matters in a narrow box: a
  // negative room would turn into a huge size in the casts below.
  const int room = std::max(0, width_ - 15 - static_cast<int>(orderText.size()));
  // True only if the terminal can show UTF-8 as well; otherwise the name is converted to the
  // console's set and can be cut by bytes.
  const bool utf8Title = areas->coding(-1) == TextCoding::Utf8 && host_.charset().unicodeTerminal();
  if (areas->coding(-1) == TextCoding::Utf8) {
    // A UTF-8 area name: cut by width, shown as itself or in the console's set.
    const std::string name =
        host_.charset().displayText(areas->title(-1), TextCoding::Utf8, utf8Title);
    title = "Letters in " +
            (utf8Title ? utf8Cut(name, room) : name.substr(0, static_cast<size_t>(room))) +
            orderText;
  } else {
    std::string areaTitle = areas->title(-1);
    if (static_cast<int>(areaTitle.size()) > room) areaTitle.resize(static_cast<size_t>(room));
    title = "Letters in " + areaTitle + orderText;
    host_.charset().toDisplay(title, false);
  }
  frame_ = std::make_unique<ListFrame>(g.lines, g.cols, g.top, g.left,
                                       colors[ColorKey::LetterListBorder], title.c_str(),
                                       colors[ColorKey::LetterListArea], 3, 2, 3, utf8Title);
  ShadowWindow& box = frame_->box;
  box.setColor(colors[ColorKey::LetterListTopText]);
  // Writes the title's opening words once more, in the colour for the top text.
  box.putString(0, 3, "Letters in ");

  // Set before the rows are drawn: drawLine chooses between the number and the area layout by it.
  areaColumn_ = areas->isReplyArea() || areas->isPersonalArea();
  box.setColor(colors[ColorKey::LetterListHeader]);
  box.putString(1, 1, letterHeading(columns_, areaColumn_, areas->isReplyArea()));
  if (!areaColumn_ && options.drawSortMark) {
    const SortMark mark = letterSortMark(columns_, order);
    // The date order gives column -1 and gets no mark; its name in the title still tells the
    // order.
    if (mark.column >= 0) {
      box.putString(1, mark.column, "( )");
      // The glyph replaces the blank between the brackets.
      box.putChar(1, mark.column + 1, mark.glyph);
    }
  }
  frame_->stage(true);
  // Must come before draw, so that the reply area's rows are already shown with the toggle off.
  if (areas->isReplyArea()) host_.charset().setTranslationToggle(false);
  resetDrawn();
  draw();
  // draw leaves the set on the last letter it drew; this brings it back to the cursor's letter.
  syncCurrent();
}

void LetterList::close() { frame_.reset(); }

// Either of the user's names counts, whatever the case of its letters.
bool LetterList::fromUser(const std::string& from) const {
  const Session& session = core_.session();
  return sameName(from, session.loginName.c_str()) || sameName(from, session.aliasName.c_str());
}

// Draws one row of the page, counted from top_. As a side effect the row's letter becomes the
// set's current one, because the set's fields are read from the current letter; callers sync
// afterwards.
void LetterList::drawLine(int row) {
  if (!frame_) return;
  LetterSet* set = letters();
  AreaSet* areas = core_.areas();
  const int i = top_ + row;
  if (!set || !areas || i >= set->visibleCount()) {
    // Rows below the last letter are filled with blanks across the whole width, which wipes what
    // stood there.
    frame_->line.assign(static_cast<size_t>(width_), ' ');
    frame_->putLine(row, lineColor(row, colors[ColorKey::LetterListRead]));
    return;
  }
  set->selectVisible(i);
  const uint32_t status = set->status();
  const std::string marks = letterMarks(status);
  const ColorKey color =
      letterColor((status & STATUS_READ) != 0, fromUser(set->from()), set->isPersonal());
  const TextCoding coding = set->coding();
  // In the area column the title may be UTF-8 though the letter is not. One such field is enough
  // to send the whole row the UTF-8 way, as a row is put out in a single form.
  const bool utf8Area = areaColumn_ && set->globalArea() >= 0 &&
                        set->globalArea() < areas->count() &&
                        areas->coding(set->globalArea()) == TextCoding::Utf8;
  if (coding == TextCoding::Utf8 || utf8Area) {
    drawUtf8Line(row, marks, colors[color]);
    return;
  }
  if (areaColumn_) {
    const int area = set->globalArea();
    // An area number outside the set's range leaves the title blank instead of being looked up.
    const std::string areaTitle =
        area >= 0 && area < areas->count() ? areas->title(area) : std::string();
    // In the reply area the recipient is shown, elsewhere the sender.
    const std::string& name = areas->isReplyArea() ? set->to() : set->from();
    frame_->line = letterAreaLine(columns_, marks, areaTitle, name, set->subject());
  } else {
    // The indent is part of the subject text, so a deep reply loses the end of its subject, not
    // the column's place.
    frame_->line = letterLine(columns_, marks, set->number(), set->from(), set->to(),
                              threadIndent(columns_, set->depth(set->current())) + set->subject());
  }
  host_.charset().toDisplay(frame_->line, set->latin1());
  frame_->putLine(row, lineColor(row, colors[color]));
}

// Expects drawLine to have checked that letters and areas exist and to have selected the row's
// letter. Texts are converted before they are laid out, so the columns are measured on what is
// really shown.
void LetterList::drawUtf8Line(int row, const std::string& marks, Attr color) {
  LetterSet& set = *letters();
  AreaSet& areas = *core_.areas();
  const DisplayCharset& charset = host_.charset();
  // Every field in one form: UTF-8 where the terminal shows it, else
  // console bytes.
  const bool utf8 = charset.unicodeTerminal();
  const TextCoding coding = set.coding();
  auto shown = [&](const std::string& text) { return charset.displayText(text, coding, utf8); };
  if (areaColumn_) {
    const int area = set.globalArea();
    const std::string areaTitle =
        area >= 0 && area < areas.count()
            ? charset.displayText(areas.title(area), areas.coding(area), utf8)
            : std::string();
    const std::string& name = areas.isReplyArea() ? set.to() : set.from();
    frame_->line =
        letterAreaLine(columns_, marks, areaTitle, shown(name), shown(set.subject()), utf8);
  } else {
    frame_->line =
        letterLine(columns_, marks, set.number(), shown(set.from()), shown(set.to()),
                   threadIndent(columns_, set.depth(set.current())) + shown(set.subject()), utf8);
  }
  frame_->putLine(row, lineColor(row, color), utf8);
}

Action LetterList::handleKey(int key) {
  // The keys below act on the set's current letter, which drawing may have left on another row.
  syncCurrent();
  LetterSet* set = letters();
  AreaSet* areas = core_.areas();
  if (!set || !areas) return Action::ignored();
  const bool replyArea = areas->isReplyArea();
  switch (key) {
    case 'A': return Action::popup(ScreenId::Addressbook);
    case 'C': return Action::toggleTranslation();
    case 'D':
      // D, K and Delete work on replies only; in other areas they are passed back as ignored.
      if (!replyArea) return Action::ignored();
      return viewer_.moveReply().then(Action::redisplay());
    case 'K':
    case KEY_DC: return replyArea ? viewer_.deleteReply() : Action::ignored();
    case 'E':
      if (replyArea) return viewer_.editCurrentReply().then(Action::redisplay());
      return newLetter();
    case 'L':
      set->rebuild(true);
      // The rebuild may change the visible letters, so the cursor is placed again from the current
      // letter.
      cursorToCurrent();
      return Action::redisplay();
    case 'M': toggleStatus(STATUS_MARKED); return Action();
    case 'U': toggleStatus(STATUS_READ); return Action();
    case 'O': {
      // A reference, so the new order is stored for this kind of area only; open sorts by the same
      // variable.
      int& order = netmailArea() ? sortNetmail_ : sortLetters_;
      order = nextLetterOrder(order);
      viewer_.reset();  // the letter it holds laid out may now be another
      return Action::redisplay();
    }
    case '/': return search(true);
    case 'N': return search(false);
    case 'S': return saveLetters();
    case KEY_LEFT: previousUnread(); return Action();
    case KEY_RIGHT: nextUnread(); return Action();
    default: return Action::ignored();
  }
}

Action LetterList::enter() {
  // The letter screen shows the set's current letter, so it must be the cursor's before the
  // switch.
  syncCurrent();
  return Action::switchTo(ScreenId::Letter);
}

// Leaving is never refused, whichever way the user goes.
Leave LetterList::leave(bool) {
  core_.setLetters(nullptr);
  return Leave::Go;
}

const char* letterOrderName(int order) {
  using Order = LetterSet::Order;
  switch (static_cast<Order>(order)) {
    case Order::Number: return "by number";
    case Order::Thread: return "by thread";
    case Order::Date: return "by date";
    case Order::Sender: return "by sender";
    // Serves the subject order and also any value outside the known orders.
    default: return "by subject";
  }
}

// From 0 the values run 2, 3, 4, 1 and back to 0. An unknown value goes to number, as sender does.
int nextLetterOrder(int order) {
  using Order = LetterSet::Order;
  switch (static_cast<Order>(order)) {
    case Order::Number: return static_cast<int>(Order::Subject);
    case Order::Subject: return static_cast<int>(Order::Thread);
    case Order::Thread: return static_cast<int>(Order::Date);
    case Order::Date: return static_cast<int>(Order::Sender);
    default: return static_cast<int>(Order::Number);
  }
}

// position counts in the whole set, not among the visible letters; one out of range changes
// nothing.
void LetterList::showLetter(int position) {
  LetterSet* set = letters();
  if (!set || position < 0 || position >= set->count()) return;
  set->select(position);
  // A letter the short list hides: the whole list is shown.
  if (set->visibleLetter(set->visiblePosition()) != position) set->rebuild(true);
  // Selected again because the rebuild may have changed the current letter.
  set->select(position);
  cursorToCurrent();
}

// N asks for the text too when none has been given yet. If the question yields no text, the list
// is only shown again.
Action LetterList::search(bool ask) {
  LetterSet* set = letters();
  if (!set) return Action();
  if ((ask || !core_.search().hasText()) &&
      !askSearchText(host_, core_.search(), core_.options().pos1Input))
    return Action::redisplay();
  // The search starts from the current letter, which handleKey has just set to the cursor's.
  const int found = core_.search().findInSet(*set, set->current());
  // Not found: the screen without the search box, then the notice.
  if (found < 0) return Action::redisplay().then(Action::notice("Not found.", 1));
  showLetter(found);
  return Action::redisplay();
}

void LetterList::toggleStatus(unsigned bits) {
  LetterSet* set = letters();
  AreaSet* areas = core_.areas();
  // Does nothing when the area cannot keep this status.
  if (!set || !areas || set->visibleCount() == 0 || (areas->statusMask() & bits) == 0) return;
  const uint32_t status = set->status();
  // All marked bits go together: a letter marked with any of them is unmarked.
  set->setStatus((status & bits) ? status & ~bits : status | bits);
  // Stepping down lets repeated presses treat one letter after another. The set's current letter
  // is not synced here; handleKey does that before the next key.
  move(MoveKind::LineDown);
  draw();
}

Action LetterList::saveLetters() {
  static const char* const kButtons[] = {"This", "Personal", "Marked", "Listed", "Quit"};
  // choose counts from the right: This 4, Personal 3, Marked 2, Listed 1.
  const int which = host_.choose("Save which?", kButtons, 5);
  Action said;
  // 0 is Quit and saves nothing. The other numbers are cast straight to SaveChoice, so the order
  // of the buttons and the enum's values must stay in step.
  if (which >= 1) {
    const SaveChoice choice = static_cast<SaveChoice>(which);
    bool written = false;
    said = viewer_.saveLetters(choice, &written);
    // Only a single letter really written moves the cursor on; saving a group leaves it where it
    // was.
    if (written && choice == SaveChoice::This) move(MoveKind::LineDown);
  }
  return said.then(Action::redisplay());
}

// Relies on handleKey having checked that the areas exist.
Action LetterList::newLetter() {
  AreaSet& areas = *core_.areas();
  viewer_.setReplyTarget(areas.current(), 0);
  // Used at once or after the address book closes; it holds this list's pointer and ignores the
  // number it is given.
  auto compose = [this](int) { return viewer_.composeLetter().then(Action::redisplay()); };
  // A netmail letter takes its recipient from the address book first.
  if (areas.isNetmail(-1)) return Action::popup(ScreenId::Addressbook, compose);
  return compose(0);
}

void LetterList::firstUnread() {
  top_ = 0;
  // One before the first row, so that the first step down in nextUnread lands on row 0 and that
  // letter is tested too.
  cursor_ = -1;
  resetDrawn();
  nextUnread();
  LetterSet* set = letters();
  // Reaching the last row is not proof of an unread letter. If that one is read as well, there was
  // none, and the cursor returns to the top.
  if (set && cursor_ >= itemCount() - 1 && set->isRead()) {
    move(MoveKind::First);
    draw();
    syncCurrent();
  }
}

void LetterList::nextUnread() {
  LetterSet* set = letters();
  if (!set) return;
  const int n = itemCount();
  // Moves at least once, so an unread letter under the cursor is passed over. With rows 0 to 4 and
  // only 1 and 4 unread, row 1 leads to 4. With none left below, the cursor stops on the last row,
  // without wrapping round.
  do {
    move(MoveKind::LineDown);
    syncCurrent();
  } while (set->isRead() && cursor_ < n - 1);
  draw();
  syncCurrent();
}

void LetterList::previousUnread() {
  LetterSet* set = letters();
  if (!set) return;
  do {
    move(MoveKind::LineUp);
    // Each step needs the sync, as isRead in the condition asks about the current letter. The walk
    // ends on row 0 even if that letter is read.
    syncCurrent();
  } while (set->isRead() && cursor_ > 0);
  draw();
  syncCurrent();
}

}  // namespace orv
