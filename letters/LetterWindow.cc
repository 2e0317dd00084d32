// Orvandel - letters/LetterWindow.cc
// The letter viewer: windows, the layout of the current letter, header,
// text and bottom line.

#include "letters/LetterWindow.h"

#include <algorithm>
#include <cstdio>

#include "config/Options.h"
#include "core/LetterDate.h"
#include "core/MailFlags.h"
#include "core/Utf8.h"
#include "core/Utf8Text.h"
#include "letters/BodyLayout.h"
#include "letters/FileLines.h"
#include "letters/LetterActions.h"
#include "screen/TextFields.h"
#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "screen/ColorKey.h"
#include "screen/ColorScheme.h"
#include "screen/Screen.h"
#include "screen/ScreenHost.h"
#include "status/DisplayCharset.h"
#include "status/StatusStore.h"

namespace orv {

namespace {

// body() returns a reference, so it needs a string that outlives the call when no text is held.
const std::string kNoBody;

// The attribute of a colour code's PC attribute (core/ColorCodes.h); a bright
// background has no colour of its own on the terminal.
Attr codeColor(int attribute) {
  const int foreground = attribute & 0x07, background = (attribute >> 4) & 0x07;
  return Screen::attributeOf(ColorScheme::makeValue(foreground, background, attribute & 0x08)) |
         ((attribute & 0x80) ? ATTR_BLINK : 0);
}

}  // namespace

LetterWindow::LetterWindow(MailCore& core, ScreenHost& host)
    : core_(core),
      host_(host),
      attachmentSaver_(core, host),
      showKludges_(core.options().displayKludgelines),
      maxScroll_(core.options().letterMaxScroll),
      dateRow_(core.options().suppressLineCounter ? 1 : 0) {}

LetterWindow::~LetterWindow() = default;

// Null for an empty set or without areas as well, so a caller that gets a set may use its current
// letter and core_.areas() without further tests.
LetterSet* LetterWindow::letters() const {
  LetterSet* set = core_.letters();
  return set && set->count() > 0 && core_.areas() ? set : nullptr;
}

bool LetterWindow::inReplyArea() const { return core_.areas() && core_.areas()->isReplyArea(); }

const std::string& LetterWindow::body() const { return body_ ? *body_ : kNoBody; }

void LetterWindow::open(bool fromLetterList) {
  const int lines = Screen::lines(), cols = Screen::cols();
  textRows_ = lines - 6;
  headerWindow_ = std::make_unique<Window>(5, cols, 0, 0, colors[ColorKey::LetterHeaderText]);
  textWindow_ = std::make_unique<Window>(textRows_, cols, 5, 0, colors[ColorKey::LetterText]);
  textWindow_->markCursor(0, 0);  // the first text line shown
  bottomWindow_ =
      std::make_unique<Window>(1, cols, lines - 1, 0, colors[ColorKey::LetterBottomline]);
  showLetter(fromLetterList ? 2 : 0);
}

// Only the windows go. The text and the scroll position stay, so open(false) can go on at the same
// place.
void LetterWindow::close() {
  headerWindow_.reset();
  textWindow_.reset();
  bottomWindow_.reset();
}

void LetterWindow::redraw() {
  if (!isOpen()) return;
  headerWindow_->redraw();
  textWindow_->redraw();
  bottomWindow_->redraw();
}

void LetterWindow::reset() {
  lines_.clear();
  shownArea_ = shownLetter_ = -1;
  dropBody();
  recipient_.reset();
  recipientCoding_.reset();
  notice_.clear();
}

// Together with letterKey this tells which letter the held text belongs to. In the reply area the
// key is that area itself, whatever globalArea its letters have; -1 stands for no letter.
int LetterWindow::areaKey() const {
  if (!core_.areas()) return -1;
  if (inReplyArea()) return core_.areas()->current();
  LetterSet* set = letters();
  return set ? set->globalArea() : -1;
}

int LetterWindow::letterKey() const {
  // The letter's place in its own area, not in the letter set: the same
  // place in a set sorted otherwise, or in the personal area, is another
  // letter.
  LetterSet* set = letters();
  return set ? set->currentInfo().index() : -1;
}

bool LetterWindow::letterLatin1() const { return letterCoding() == TextCoding::Latin1; }

// While the window is open the answer is for the text being held, whose coding was noted when it
// was read; only a closed window asks the letter set.
TextCoding LetterWindow::letterCoding() const {
  if (isOpen()) return bodyCoding_;
  LetterSet* set = letters();
  return set ? set->coding() : TextCoding::Cp437;
}

void LetterWindow::showLetter(int mode) {
  LetterSet* set = letters();
  if (mode != 0) topLine_ = 0;
  if (mode == 2 && set) {
    capturedTagline_.clear();
    openedUnread_ = !set->isRead();
    if (openedUnread_) set->markRead();
    if (set->isPersonal() && core_.options().beepOnPersonalMail) host_.requestBeep();
  }
  layoutBody(Screen::cols());
  // A notice belongs to the letter opened right after it was given.
  if (!notice_.empty() && noticeArea_ == -2) {
    noticeArea_ = shownArea_;
    noticeLetter_ = shownLetter_;
  }
  drawHeader();
  drawText();
  drawBottomLine();
}

void LetterWindow::layoutBody(int width) {
  LetterSet* set = letters();
  lines_.clear();
  // A text held for another letter is never laid out for this one.
  if (areaKey() != shownArea_ || letterKey() != shownLetter_) dropBody();
  shownArea_ = areaKey();
  shownLetter_ = letterKey();
  if (!body_) {
    bodyForm_ = LetterBody();
    if (set) {
      body_ = set->body();
      bodyCoding_ = set->coding();  // the driver may have found a hint in the text
      bodyForm_ = set->lastBodyForm();
      // The files a packet carries for the letter, where its text does not
      // name them.
      *body_ += attachmentLines(set->attachments());
    } else {
      body_ = std::string();
      bodyCoding_ = TextCoding::Cp437;
    }
  }
  // The raw view shows the letter as it stands in its file (a MIME letter
  // before it is decoded); everything else works on the decoded text.
  const std::string* shown = &*body_;
  if (showKludges_ && set) {
    if (!rawBody_) rawBody_ = set->rawBody();
    shown = &*rawBody_;
  }
  LayoutOptions options;
  options.width = width;
  options.showKludges = showKludges_;
  options.arrowNoQuote = core_.options().arrowNoQuote;
  options.rot13 = rot13_;
  options.latin1 = letterLatin1();
  options.utf8 = letterCoding() == TextCoding::Utf8;
  options.charset = &host_.charset();
  options.colorCodes = bodyForm_.colorCodes;
  options.flowed = bodyForm_.flowed;
  options.delSp = bodyForm_.delSp;
  BodyLayout layout = orv::layoutBody(*shown, options);
  lines_ = std::move(layout.lines);
  linesUtf8_ = layout.utf8;
  // The tagline as the letter has it: UTF-8, else code page 437 bytes (the
  // tagline list takes either).
  if (layout.tagline) capturedTagline_ = *layout.tagline;
  if (topLine_ > 0 && topLine_ >= lineCount()) topLine_ = lineCount() > 0 ? lineCount() - 1 : 0;
}

std::string LetterWindow::appendAddress(const std::string& text) const {
  LetterSet* set = letters();
  if (!set) return text;
  return withAddress(text, set->netAddress(), core_.areas()->isInternet(set->globalArea()),
                     Screen::cols(), set->coding() == TextCoding::Utf8);
}

// Adds the address behind a name so that both fit the cols - 41 columns of the header field. With
// 80 columns and a name of 10, the room is 80 - 43 - 10 = 27; ", " and 27 characters of address
// make exactly 39. A name of 37 columns or more leaves no room and is returned alone.
std::string LetterWindow::withAddress(const std::string& text, const NetAddress& address,
                                      bool internet, int cols, bool utf8) {
  std::optional<std::string> formatted = address.format(internet);
  const int length = utf8 ? utf8Columns(text) : static_cast<int>(text.size());
  int room = cols - 43 - length;
  if (!formatted || formatted->empty() || room <= 0) return text;
  std::string part = formatted->substr(0, static_cast<size_t>(room));
  if (!internet) return text + ", " + part;
  std::string out = text + " <" + part + ">";
  // The Internet form has one character more, the closing ">", so an address that fills its room
  // makes 40 columns out of 39 and loses the ">" here. UTF-8 text is cut by columns, other text by
  // bytes.
  if (utf8) return utf8Cut(out, cols - 41);
  if (static_cast<int>(out.size()) > cols - 41) out.resize(static_cast<size_t>(cols - 41));
  return out;
}

void LetterWindow::drawHeader() {
  if (!isOpen()) return;
  Window& h = *headerWindow_;
  const int cols = Screen::cols();
  h.fill(colors[ColorKey::LetterHeaderText]);
  h.setColor(colors[ColorKey::LetterHeaderBorder]);
  h.drawBorder();
  h.setColor(colors[ColorKey::LetterHeaderText]);
  h.putString(0, 1, " Msg#:");
  h.putString(1, 2, "From:");
  h.putString(2, 2, "  To:");
  h.putString(3, 2, "Subj:");
  h.putString(1, cols - 33, "Line:");
  h.putString(dateRow_, cols - 34, " Date:");
  h.putString(2, cols - 33, "Stat:");

  LetterSet* set = letters();
  if (set) {
    const bool reply = inReplyArea();
    AreaSet& areas = *core_.areas();
    const TextCoding coding = letterCoding();
    DisplayCharset& charset = host_.charset();
    // A field of the letter at row/col, at most limit columns: a longer
    // one is cut with a mark, so that it ends inside the frame.
    const bool utf8 = charset.showsUtf8(coding);
    auto field = [&](int row, int col, std::string text, int limit, bool blanks = false) {
      charset.toDisplay(text, coding);
      text = cutMarked(text, limit, utf8);
      if (blanks) text = " " + text + " ";
      if (utf8)
        h.putUtf8(row, col, text);
      else
        h.putString(row, col, text);
    };
    auto word = [&](const char* text, int col, bool on) {
      h.setColor(colors[on ? ColorKey::LetterHeaderFlagsHigh : ColorKey::LetterHeaderFlags]);
      h.putString(2, col, text);
    };
    word("Pvt", cols - 27, (set->attributes() & ATTR_PRIVATE) != 0);
    if (!reply) {
      unsigned status = set->status();
      word("Read", cols - 23, (status & STATUS_READ) && !openedUnread_);
      word("Replied", cols - 18, (status & STATUS_REPLIED) != 0);
      word("Marked", cols - 10, (status & STATUS_MARKED) != 0);
    }
    std::string attributes = set->attributeText();
    if (!attributes.empty()) {
      h.setColor(colors[ColorKey::LetterHeaderFlagsHigh]);
      // On the bottom border, up to the column before its corner.
      h.putString(4, cols - 28, " " + cutMarked(attributes, 24) + " ");
    }

    char scratch[64];
    std::snprintf(scratch, sizeof scratch, " %d of %d ", set->current() + 1, set->count());
    std::string msgnum = scratch;
    if (!reply) {
      std::snprintf(scratch, sizeof scratch, "(%d) ", set->number());
      msgnum += scratch;
    }
    h.setColor(colors[ColorKey::LetterHeaderMsgnum]);
    h.putString(0, 7, msgnum);

    std::string from = set->from();
    if (!reply && areas.isNetmail(set->globalArea())) from = appendAddress(from);
    h.setColor(colors[ColorKey::LetterHeaderFrom]);
    // From and To end a blank before "Line:" and "Stat:".
    field(1, 8, from, cols - 42);

    std::string to = set->to();
    if (reply) to = appendAddress(to);
    h.setColor(colors[ColorKey::LetterHeaderTo]);
    field(2, 8, to, cols - 42);

    h.setColor(colors[ColorKey::LetterHeaderSubject]);
    field(3, 8, set->writtenSubject(), cols - 9);

    h.setColor(colors[ColorKey::LetterHeaderDate]);
    // Between " Date:" and the corner of the frame.
    const std::optional<std::string>& format = core_.options().dateFormat;
    field(dateRow_, cols - 28, shownLetterDate(set->date(), format ? &*format : nullptr), 24, true);
  }
  drawLineCounter();
}

void LetterWindow::drawLineCounter() {
  if (!isOpen()) return;
  if (!core_.options().suppressLineCounter) {
    char counter[32];
    // An empty letter shows no line: 0/0.
    std::snprintf(counter, sizeof counter, "%5d/%-6d", lineCount() > 0 ? topLine_ + 1 : 0,
                  lineCount());
    headerWindow_->setColor(colors[ColorKey::LetterHeaderMsgnum]);
    headerWindow_->putString(1, Screen::cols() - 27, counter);
  }
  headerWindow_->stage();
}

void LetterWindow::drawTextRow(int row) {
  if (!isOpen()) return;
  Window& t = *textWindow_;
  int i = topLine_ + row;
  if (i >= 0 && i < lineCount()) {
    const TextLine& line = lines_[static_cast<size_t>(i)];
    std::size_t start = 0;
    // A control line without its mark.
    if (line.color == ColorKey::LetterKludgeline && !line.text.empty() &&
        (line.text[0] == '\x01' || line.text[0] == '\x02'))
      start = 1;
    // The line in pieces, each in its colour: its own, or the one its
    // colour codes set.
    int column = 0;
    std::size_t code = 0;
    int attribute = kOwnColor;
    while (start < line.text.size() || code < line.codes.size()) {
      while (code < line.codes.size() && line.codes[code].at <= start)
        attribute = line.codes[code++].attribute;
      const std::size_t end = code < line.codes.size()
                                  ? std::min(line.codes[code].at, line.text.size())
                                  : line.text.size();
      if (end > start) {
        t.setColor(attribute == kOwnColor ? colors[line.color] : codeColor(attribute));
        const std::string piece = line.text.substr(start, end - start);
        if (linesUtf8_) {
          column += t.putUtf8(row, column, piece);
        } else {
          t.putString(row, column, piece);
          column += static_cast<int>(piece.size());
        }
      }
      start = end;
      if (start >= line.text.size()) break;
    }
    t.setColor(colors[line.color]);
    t.clearToEnd(row, column);
  } else {
    t.setColor(colors[ColorKey::LetterText]);
    t.clearToEnd(row, 0);
  }
}

void LetterWindow::drawText() {
  if (!isOpen()) return;
  for (int r = 0; r < textRows_; ++r) drawTextRow(r);
  textWindow_->stage();
  // The counter shows the top line, which may have changed since the header was drawn.
  drawLineCounter();
}

void LetterWindow::drawBottomLine() {
  if (!isOpen()) return;
  AreaSet* areas = core_.areas();
  LetterSet* set = letters();
  std::string line;
  const DisplayCharset& charset = host_.charset();
  // A UTF-8 area name makes the whole line UTF-8 where the terminal shows it.
  const int titleArea = set ? set->globalArea() : -1;
  const bool utf8Title = areas && areas->coding(titleArea) == TextCoding::Utf8;
  const bool utf8 = utf8Title && charset.unicodeTerminal();
  if (!notice_.empty() && noticeArea_ == shownArea_ && noticeLetter_ == shownLetter_) {
    line = " " + fitLeft(notice_, Screen::cols() - 17, utf8Title) + " F1 or ? - Help ";
  } else if (areas) {
    // The 17 columns are the leading blank and the 16 characters of the help text; on 80 columns
    // 63 are left for the title.
    int w = Screen::cols() - 17;
    std::string title = areas->title(titleArea);
    if (utf8Title) title = charset.displayText(title, TextCoding::Utf8, utf8);
    if (areas->isReplyArea() || areas->isPersonalArea()) {
      std::string name = areas->name(-1);
      // The 5 is for " in: ". The name is measured before its conversion, while one byte is still
      // one column: a name of 7 leaves the title 63 - 12 = 51 columns.
      w -= 5 + static_cast<int>(name.size());
      if (utf8Title) name = charset.displayText(name, TextCoding::Cp437, utf8);
      line = " " + name + " in: " + fitLeft(title, w, utf8) + " F1 or ? - Help ";
    } else {
      line = " " + fitLeft(title, w, utf8) + " F1 or ? - Help ";
    }
  }
  // With an 8-bit title the whole line is converted at once. A UTF-8 title and the name beside it
  // were converted above and must not go through a second time.
  if (!utf8Title) charset.toDisplay(line, false);
  bottomWindow_->setColor(colors[ColorKey::LetterBottomline]);
  if (utf8)
    bottomWindow_->putUtf8(0, 0, line);
  else
    bottomWindow_->putString(0, 0, line);
  bottomWindow_->stage();
}

// Only noted here; the composer reads both when it starts, so they have to be set before
// composeLetter is called.
void LetterWindow::setReplyTarget(int area, int mode) {
  targetArea_ = area;
  replyMode_ = mode;
}

void LetterWindow::setRecipient(const std::string& name, const NetAddress& address,
                                std::optional<TextCoding> coding) {
  recipient_ = name;
  recipientAddress_ = address;
  recipientCoding_ = coding;
}

void LetterWindow::clearRecipient() {
  recipient_.reset();
  recipientCoding_.reset();
  recipientAddress_.parse(nullptr);  // no text: all numbers 0 and no address text
}

Action LetterWindow::composeLetter() { return actions_ ? actions_->composeLetter() : Action(); }

Action LetterWindow::editReply() { return actions_ ? actions_->editReply() : Action(); }

Action LetterWindow::saveLetters(SaveChoice which, bool* written) {
  if (written) *written = false;
  return actions_ ? actions_->saveLetters(which, written) : Action();
}

}  // namespace orv
