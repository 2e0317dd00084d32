// Orvandel - letters/TaglineList.cc

#include "letters/TaglineList.h"

#include <ctime>
#include <random>

#include "config/Options.h"
#include "letters/TaglineFile.h"
#include "screen/ListGeometry.h"
#include "screen/ColorKey.h"
#include "screen/EditLine.h"
#include "screen/Screen.h"

namespace orv {

TaglineList::TaglineList(const Options& options) : options_(options) { load(); }

int TaglineList::itemCount() { return static_cast<int>(taglines_.size()) + (inputRow_ ? 1 : 0); }

void TaglineList::open() {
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
  frame_->stage(true);
  resetDrawn();
  draw();
}

void TaglineList::close() { frame_.reset(); }

void TaglineList::drawLine(int row) {
  if (!frame_) return;
  const int i = top_ + row;
  const bool shown = i < static_cast<int>(taglines_.size());
  // A file left alone says so where its taglines would be.
  const char* text = shown                                              ? taglines_[i].c_str()
                     : i == 0 && taglines_.empty() && !problem_.empty() ? problem_.c_str()
                                                                        : "";
  frame_->format(lineFormat_.c_str(), text);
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
  problem_.clear();
  if (!path.empty() && readTaglines(path, &read, &problem_)) taglines_ = std::move(read);
  if (chosen_ >= static_cast<int>(taglines_.size())) chosen_ = -1;
}

void TaglineList::chooseRandom() {
  if (taglines_.empty()) return;
  std::mt19937 generator(seed_);
  seed_ = generator();
  std::uniform_int_distribution<int> pick(0, static_cast<int>(taglines_.size()) - 1);
  cursor_ = pick(generator);
  draw();
}

std::optional<std::string> TaglineList::chosenTagline() const {
  if (chosen_ < 0 || chosen_ >= static_cast<int>(taglines_.size())) return std::nullopt;
  return taglines_[chosen_];
}

void TaglineList::addTagline(const std::string& text) {
  std::unique_ptr<ListFrame> prompt;
  ShadowWindow* box = nullptr;
  int inputRow = 2;
  if (isOpen()) {
    inputRow_ = true;
    move(MoveKind::Last);
    draw();
    inputRow_ = false;
    inputRow = cursor_ - top_ + 1;
    box = &frame_->box;
  } else {
    prompt = std::make_unique<ListFrame>(4, Screen::cols() - 2, 11, 1,
                                         colors[ColorKey::TaglineBoxBorder], nullptr,
                                         colors[ColorKey::TaglineBoxBorder], 3, 2, 2);
    prompt->box.setColor(colors[ColorKey::TaglineBoxTopText]);
    prompt->box.putString(1, 1, "Enter new tagline:");
    prompt->box.refresh();
    box = &prompt->box;
  }

  std::string typed = text;
  EditResult result =
      editLine(*box, inputRow, 1, typed, kTaglineMax, colors[ColorKey::TaglineBoxInput],
               colors[ColorKey::TaglineBoxList], options_.pos1Input, nullptr, nullptr);
  if (result != EditResult::Escape) {
    const std::string& path = options_.taglines;
    if (!path.empty()) storeTagline(path, taglines_, typed);
    load();
  }

  if (prompt) return;  // the viewer below redraws itself
  box->setColor(colors[ColorKey::TaglineBoxList]);
  box->clearToEnd(inputRow, 1);
  frame_->stage(true);
  resetDrawn();
  draw();
}

}  // namespace orv
