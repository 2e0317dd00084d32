// Orvandel - letters/TaglineList.cc

#include "letters/TaglineList.h"

#include <ctime>
#include <random>

#include "config/Options.h"
#include "core/Utf8.h"
#include "core/Utf8Text.h"
#include "letters/TaglineFile.h"
#include "screen/ListGeometry.h"
#include "screen/ColorKey.h"
#include "screen/EditLine.h"
#include "screen/Screen.h"
#include "screen/ScreenHost.h"
#include "status/DisplayCharset.h"

namespace orv {

TaglineList::TaglineList(const Options& options, const DisplayCharset* charset)
    : options_(options), charset_(charset) {
  load();
}

bool TaglineList::unicodeNow() const { return charset_ && charset_->unicodeTerminal(); }

int TaglineList::itemCount() { return static_cast<int>(taglines_.size()) + (inputRow_ ? 1 : 0); }

void TaglineList::open() {
  // Read in the form the terminal shows now (it is known after the start).
  if (utf8_ != unicodeNow()) load();
  chosen_ = -1;
  seed_ = static_cast<unsigned>(std::time(nullptr));
  const int lines = Screen::lines(), cols = Screen::cols();
  width_ = cols - 4;
  pageLines_ = lines - 15;
  const int w = width_ > 75 ? 76 : width_;
  lineFormat_ = "%-" + std::to_string(w) + "." + std::to_string(w) + "s";
  frame_ = std::make_unique<ListFrame>(pageLines_ + 5, width_ + 2, 5, (cols - width_ - 2) / 2,
                                       colors[ColorKey::TaglineBoxBorder], "Select Tagline",
                                       colors[ColorKey::TaglineBoxTopText], 5, 1, 3);
  ShadowWindow& box = frame_->box;
  box.setColor(colors[ColorKey::TaglineBoxBorder]);
  box.drawSeparator(pageLines_ + 1, cols - 4);
  drawKeys(false);
  frame_->stage(true);
  resetDrawn();
  draw();
}

void TaglineList::drawKeys(bool typing) {
  const int lines = Screen::lines();
  ShadowWindow& box = frame_->box;
  const std::string blank(static_cast<size_t>(width_), ' ');
  box.setColor(colors[ColorKey::TaglineBoxDescription]);
  box.putString(lines - 13, 1, blank);
  box.putString(lines - 12, 1, blank);
  if (typing) {
    // While a new tagline is typed in the list's last row, the keys say so.
    box.setColor(colors[ColorKey::TaglineBoxTopText]);
    box.putString(lines - 13, 2, "Enter new tagline:");
    box.setColor(colors[ColorKey::TaglineBoxKeys]);
    box.putString(lines - 12, 2, "Enter");
    box.putString(lines - 12, 24, "Esc");
    box.setColor(colors[ColorKey::TaglineBoxDescription]);
    box.putString(lines - 12, 7, ": store it");
    box.putString(lines - 12, 27, ": cancel");
    return;
  }
  struct Help {
    int row, col;
    const char* key;
    const char* text;
  };
  const int c = centerColumn(4, 23, 24, 16);
  const int r = rightSpace(4, 16);
  const Help help[] = {
      {lines - 13, 2, "E", ": Manual enter tagline"},
      {lines - 13, c + 1, "R", ": Random select tagline"},
      {lines - 12, 2, "L", ": Reload tagline file"},
      {lines - 12, r + 1, "Q", ": Quit taglines"},
  };
  for (const Help& h : help)
    frame_->putKey(h.row, h.col, h.key, h.text, colors[ColorKey::TaglineBoxKeys],
                   colors[ColorKey::TaglineBoxDescription]);
}

void TaglineList::close() {
  // A new terminal size lays the screens out again while the input row is
  // edited: the field's window stays until the field has let it go.
  if (editing_)
    retired_ = std::move(frame_);
  else
    frame_.reset();
}

void TaglineList::drawLine(int row) {
  if (!frame_) return;
  const int i = top_ + row;
  const bool shown = i < static_cast<int>(taglines_.size());
  // A file left alone says so where its taglines would be.
  if (!shown && i == 0 && taglines_.empty() && !problem_.empty()) {
    frame_->format(lineFormat_.c_str(), problem_.c_str());
    frame_->putLine(row, lineColor(row, colors[ColorKey::TaglineBoxList]));
    return;
  }
  if (utf8_) {
    frame_->line = utf8FitLeft(shown ? taglines_[i] : std::string(), width_ > 75 ? 76 : width_);
    frame_->putLine(row, lineColor(row, colors[ColorKey::TaglineBoxList]), true);
    return;
  }
  frame_->format(lineFormat_.c_str(), shown ? taglines_[i].c_str() : "");
  frame_->putLine(row, lineColor(row, colors[ColorKey::TaglineBoxList]));
}

void TaglineList::take() {
  if (!taglines_.empty()) chosen_ = cursor_;
}

Action TaglineList::handleKey(int key) {
  if (!taglines_.empty()) chosen_ = cursor_;
  switch (key) {
    case 'E': addTagline(std::string()); return Action();
    case 'L':
      load();
      resetDrawn();
      draw();
      return Action();
    case 'R': chooseRandom(); return Action();
    default: return stepSideways(key) ? Action() : Action::ignored();
  }
}

void TaglineList::load() {
  std::vector<std::string> read;
  const std::string& path = options_.taglines;
  const bool utf8 = unicodeNow();
  problem_.clear();
  if (!path.empty() && readTaglines(path, &read, utf8, &problem_)) {
    taglines_ = std::move(read);
    utf8_ = utf8;
  }
  if (chosen_ >= static_cast<int>(taglines_.size())) chosen_ = -1;
}

void TaglineList::chooseRandom() {
  // An empty list would give the distribution the range 0 to -1, which is not allowed.
  if (taglines_.empty()) return;
  std::mt19937 generator(seed_);
  // The generator lives for one call only, so its first number is kept as the seed of the next
  // call and the second makes the pick. Without this, each R would land on the same tagline.
  seed_ = generator();
  std::uniform_int_distribution<int> pick(0, static_cast<int>(taglines_.size()) - 1);
  cursor_ = pick(generator);
  draw();
}

std::optional<std::string> TaglineList::chosenTagline() const {
  if (chosen_ < 0 || chosen_ >= static_cast<int>(taglines_.size())) return std::nullopt;
  return taglines_[chosen_];
}

std::optional<std::string> TaglineList::chosenTagline(TextCoding fileCoding) const {
  std::optional<std::string> tagline = chosenTagline();
  // A code page 437 letter file holds the console's bytes.
  if (tagline && utf8_ && fileCoding != TextCoding::Utf8)
    tagline = utf8ToCharset(*tagline, charset_ && charset_->consoleLatin1());
  return tagline;
}

void TaglineList::addTagline(const std::string& text) {
  if (utf8_ != unicodeNow()) load();
  std::string typed = text;
  // The text comes as the viewer holds it: UTF-8, or code page 437 bytes.
  if (utf8_ && !isValidUtf8(typed))
    typed = consoleToUtf8(typed, false);
  else if (!utf8_ && isValidUtf8(typed))
    typed = utf8ToCharset(typed, false);

  // The row is laid out again when the terminal changes size while it is
  // edited: in the list (which the screen controller has opened again for
  // the new size), or in a box of its own over the viewer.
  Window::ResizeAware resizeAware;
  std::unique_ptr<ListFrame> prompt;
  ShadowWindow* box = nullptr;
  int inputRow = 2;
  FieldNotes notes;  // goes on editing after a new layout
  EditResult result;
  do {
    if (isOpen()) {
      inputRow_ = true;
      move(MoveKind::Last);
      draw();
      inputRow_ = false;
      inputRow = cursor_ - top_ + 1;
      drawKeys(true);
      box = &frame_->box;
    } else {
      if (prompt) {
        prompt.reset();
        if (host_) host_->restoreScreen();  // nothing of the old box stays
      }
      prompt = std::make_unique<ListFrame>(4, Screen::cols() - 2, 11, 1,
                                           colors[ColorKey::TaglineBoxBorder], nullptr,
                                           colors[ColorKey::TaglineBoxBorder], 3, 2, 2);
      prompt->box.setColor(colors[ColorKey::TaglineBoxTopText]);
      prompt->box.putString(1, 1, "Enter new tagline:");
      prompt->box.refresh();
      box = &prompt->box;
    }
    editing_ = true;
    result = editLine(*box, inputRow, 1, typed, kTaglineMax, colors[ColorKey::TaglineBoxInput],
                      colors[ColorKey::TaglineBoxList], options_.pos1Input, nullptr, nullptr, utf8_,
                      &notes);
    editing_ = false;
    if (retired_) {
      retired_.reset();
      if (host_) host_->restoreScreen();
    }
  } while (result == EditResult::Resize);
  if (result != EditResult::Escape) {
    const std::string& path = options_.taglines;
    if (!path.empty()) storeTagline(path, taglines_, typed);
    load();
  }

  if (prompt) return;  // the viewer below redraws itself
  box = &frame_->box;
  box->setColor(colors[ColorKey::TaglineBoxList]);
  box->clearToEnd(inputRow, 1);
  drawKeys(false);
  frame_->stage(true);
  resetDrawn();
  draw();
}

}  // namespace orv
