// Orvandel - auxiliary/HelpWindow.cc
// The key tables of every screen and their layout.

#include "auxiliary/HelpWindow.h"

#include <algorithm>
#include <cstring>

#include "config/Options.h"
#include "core/AreaInfo.h"
#include "drivers/DriverSet.h"
#include "mail/AreaSet.h"
#include "mail/MailCore.h"
#include "screen/ColorKey.h"
#include "screen/Screen.h"
#include "screen/ScreenId.h"
#include "screen/ShadowWindow.h"
#include "status/StatusStore.h"

namespace orv {

namespace {

// Builds two kinds of key help. The strip is a three-row window near the bottom of the screen:
// show picks a table of three by three pairs for the screen, buildStrip lays it out, and writePair
// draws each pair and records its area in stripKeys_, where keyAt finds the key for a screen
// position. The key box is a centred window made from the standard screen table: keysOf fetches
// the lines, shownLines drops those that do not apply now, and makeKeyBox arranges the rest in
// columns. Options, areas and drivers are read from the core at each call.
const KeyTable kServiceKeys = {{{"A", "F", nullptr}, {nullptr, "P", nullptr}, {nullptr, "R", "Q"}},
                               {{": Addressbook", ": Files/databases", nullptr},
                                {nullptr, ": Packets", nullptr},
                                {nullptr, ": Replies", ": Quit Orvandel"}}};

const KeyTable kPacketKeys = {
    {{"A", nullptr, nullptr}, {"K", nullptr, nullptr}, {"O", nullptr, "Q"}},
    {{": Addressbook", nullptr, nullptr},
     {": Kill packet", nullptr, nullptr},
     {": change sort Order", nullptr, ": Back to service list"}}};

const KeyTable kFileKeys = {
    {{"A", nullptr, nullptr}, {nullptr, nullptr, nullptr}, {nullptr, nullptr, "Q"}},
    {{": Addressbook", nullptr, nullptr},
     {nullptr, nullptr, nullptr},
     {nullptr, nullptr, ": Back to service list"}}};

const KeyTable kReplyMgrKeys = {
    {{"A", nullptr, nullptr}, {"K", nullptr, nullptr}, {"O", nullptr, "Q"}},
    {{": Addressbook", nullptr, nullptr},
     {": Kill file", nullptr, nullptr},
     {": change sort Order", nullptr, ": Back to service list"}}};

const KeyTable kBbsKeys = {
    {{"A", nullptr, nullptr}, {nullptr, nullptr, nullptr}, {"Enter", nullptr, "Q"}},
    {{": run All BBSes", nullptr, nullptr},
     {nullptr, nullptr, nullptr},
     {": send and fetch", nullptr, ": Back to service list"}}};

const KeyTable kAreaKeys = {{{"A", "L", nullptr}, {"E", nullptr, nullptr}, {"I", nullptr, "Q"}},
                            {{": Addressbook", ": Long/short area list", nullptr},
                             {": Enter letter in area", nullptr, nullptr},
                             {": toggle area Info", nullptr, ": Back to service(s)"}}};

const KeyTable kLetterKeys = {{{"A", "M", "U"}, {"E", "O", nullptr}, {"L", "S", "Q"}},
                              {{": Addressbook", ": Mark/unmark letter", ": Unread/read toggle"},
                               {": Enter letter in area", ": change sort Order", nullptr},
                               {": List all/unread", ": Save messages", ": Back to area list"}}};

const KeyTable kReplyLetterKeys = {{{"A", "K", nullptr}, {"D", "S", nullptr}, {"E", nullptr, "Q"}},
                                   {{": Addressbook", ": Kill letter", nullptr},
                                    {": move to Different area", ": Save messages", nullptr},
                                    {": Edit letter", nullptr, ": Back to area list"}}};

int length(const char* s) { return s ? static_cast<int>(std::strlen(s)) : 0; }

}  // namespace

HelpWindow::HelpWindow(MailCore& core) : core_(core) {}

// The old strip and its recorded areas go first, so a screen without a strip, such as the letter
// list in full size, is left with none. An open key box is not touched.
void HelpWindow::show(ScreenId state) {
  window_.reset();
  stripKeys_.clear();
  const Options& options = core_.options();
  switch (state) {
    case ScreenId::ServiceList:
      buildStrip(kServiceKeys);
      // D and G fill the empty rows of the first column after the layout is done. "G: Get/send
      // mail" is 16 wide while the column was measured as 14 for "A: Addressbook"; in the table it
      // would shift the middle column.
      if (!options.omitDemoService) writePair(2, 1, "D", ": Demo");
      // Placed by hand, so that the pairs of the table keep their places.
      writePair(1, 1, "G", ": Get/send mail");
      window_->stage();
      break;
    case ScreenId::PacketList: buildStrip(kPacketKeys); break;
    case ScreenId::FileList: buildStrip(kFileKeys); break;
    case ScreenId::ReplyMgr: buildStrip(kReplyMgrKeys); break;
    case ScreenId::BbsList: buildStrip(kBbsKeys); break;
    case ScreenId::AreaList: showAreaListStrip(); break;
    case ScreenId::LetterList:
      if (!options.fullsizeLetterList) showLetterListStrip();
      break;
    case ScreenId::LetterHelp: showViewerKeys(); break;
    default: break;
  }
}

void HelpWindow::hide() {
  keyBox_.reset();
  window_.reset();
  stripKeys_.clear();
}

// Areas are recorded in window coordinates, so the screen position is converted before the lookup.
// Without a window, or outside it, the answer is 0.
int HelpWindow::keyAt(int row, int col) const {
  if (!window_ || !window_->fromScreen(row, col)) return 0;
  return stripKeys_.keyAt(row, col);
}

// Key and description are drawn side by side in two colours but form one area, reported as the
// first character of the key: "A" with ": Addressbook" covers 14 columns and gives 'A'. An empty
// cell of a table has a null key and is skipped.
void HelpWindow::writePair(int row, int col, const char* key, const char* description) {
  if (!window_ || !key) return;
  window_->setColor(colors[ColorKey::HelpKeys]);
  window_->putString(row, col, key);
  window_->setColor(colors[ColorKey::HelpDescription]);
  window_->putString(row, col + length(key), description ? description : "");
  stripKeys_.add(row, col, length(key) + length(description), static_cast<unsigned char>(key[0]));
}

void HelpWindow::buildStrip(const KeyTable& table) {
  const int cols = Screen::cols();
  window_ = std::make_unique<Window>(3, cols - 2, Screen::lines() - 4, 1,
                                     colors[ColorKey::HelpDescription]);
  stripKeys_.clear();
  int widths[3] = {0, 0, 0};
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) {
      int w = length(table.keys[r][c]) + length(table.descriptions[r][c]);
      if (w > widths[c]) widths[c] = w;
    }
  // The outer columns keep to the edges and the middle one is set after half of the space left
  // over. The service table has widths 14, 18 and 16: at 80 columns the right column starts at 80
  // - 3 - 16 = 61 and the middle one at 1 + 14 + 28 / 2 = 29.
  rightColumn_ = cols - 3 - widths[2];
  middleColumn_ = 1 + widths[0] + (cols - 4 - widths[0] - widths[1] - widths[2]) / 2;
  const int starts[3] = {1, middleColumn_, rightColumn_};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) writePair(r, starts[c], table.keys[r][c], table.descriptions[r][c]);
  window_->stage();
}

// The numbers 23, 23 and 21 below are the widest pairs in the three columns of kAreaKeys. If a
// longer text goes into that table they must change with it, or the conditional pairs no longer
// line up under L.
void HelpWindow::showAreaListStrip() {
  buildStrip(kAreaKeys);
  // The conditional pairs go into the middle column as placed for the
  // fixed pairs of this table, so their position never moves.
  middleColumn_ = 1 + 23 + (Screen::cols() - 4 - 23 - 23 - 21) / 2;
  // Row 0 of the middle column holds L. The "!" pair takes the next free row: 2 below S, or 1 when
  // S is not offered.
  int row = 1;
  if (core_.options().skipLetterList) {
    writePair(row, middleColumn_, "S", ": Show letter list");
    ++row;
  }
  AreaSet* areas = core_.areas();
  DriverSet* drivers = core_.drivers();
  // The count is tested before info(0), which needs an area at index 0.
  if (areas && drivers && drivers->hasReplyDriver() && areas->count() > 0 &&
      areas->info(0).letterCount() > 0)
    writePair(row, middleColumn_, "!", ": save replies now");
  window_->stage();
}

void HelpWindow::showLetterListStrip() {
  AreaSet* areas = core_.areas();
  if (areas && areas->count() > 0 && areas->isReplyArea()) {
    buildStrip(kReplyLetterKeys);
    return;
  }
  // A copy, because pairs that do not apply are taken out before the layout, and the widths
  // follow. Without U the right column is 20 wide instead of 21, so at 80 columns it starts at 57
  // instead of 56.
  KeyTable table = kLetterKeys;
  unsigned mask = areas && areas->count() > 0 ? areas->statusMask() : 0;
  bool personal = areas && areas->count() > 0 && areas->isPersonalArea();
  if ((mask & STATUS_MARKED) == 0) table.keys[0][1] = table.descriptions[0][1] = nullptr;
  if ((mask & STATUS_READ) == 0) table.keys[0][2] = table.descriptions[0][2] = nullptr;
  if (personal) table.keys[1][1] = table.descriptions[1][1] = nullptr;
  buildStrip(table);
}

// The box takes the place of the strip in window_, so the next show or hide removes it. It lists
// the keys of the letter screen and records no areas for keyAt.
void HelpWindow::showViewerKeys() {
  window_ = makeKeyBox(shownLines(keysOf(ScreenId::Letter), false));
  window_->stage();
}

const std::vector<KeyHelpLine>& HelpWindow::keysOf(ScreenId state) const {
  AreaSet* areas = core_.areas();
  const bool replyArea = areas && areas->count() > 0 && areas->isReplyArea();
  return ScreenTable::standard().keysOf(state, replyArea);
}

// A line stays unless its condition fails. With no area the mask is 0, which hides the lines that
// depend on marked or read letters, and the sortable ones are hidden as well.
std::vector<std::string> HelpWindow::shownLines(const std::vector<KeyHelpLine>& keys,
                                                bool pickOffered) const {
  AreaSet* areas = core_.areas();
  DriverSet* drivers = core_.drivers();
  const bool haveArea = areas && areas->count() > 0;
  const unsigned mask = haveArea ? areas->statusMask() : 0;
  std::vector<std::string> lines;
  for (const KeyHelpLine& line : keys) {
    bool shown = true;
    switch (line.shown) {
      case KeyShown::Always: break;
      case KeyShown::DemoService: shown = !core_.options().omitDemoService; break;
      case KeyShown::SkipLetterList: shown = core_.options().skipLetterList; break;
      case KeyShown::ReplyDriver: shown = drivers && drivers->hasReplyDriver(); break;
      case KeyShown::MarkBits: shown = (mask & STATUS_MARKED) != 0; break;
      case KeyShown::ReadBit: shown = (mask & STATUS_READ) != 0; break;
      case KeyShown::SortableArea:
        shown = haveArea && !areas->isPersonalArea() && !areas->isReplyArea();
        break;
      case KeyShown::PickOffered: shown = pickOffered; break;
    }
    if (shown) lines.push_back(keyHelpText(line));
  }
  return lines;
}

std::unique_ptr<Window> HelpWindow::makeKeyBox(const std::vector<std::string>& lines) const {
  const int screenLines = Screen::lines();
  const int screenCols = Screen::cols();
  // The box and its shadow stay within the screen: two rows for the
  // border, one for the shadow and one to spare.
  std::vector<std::vector<std::string>> columns = keyHelpColumns(lines, screenLines - 4);
  const int gap = 3;
  std::vector<int> widths;
  int rows = 0, width = 2;
  for (const std::vector<std::string>& column : columns) {
    int w = 0;
    for (const std::string& line : column) w = std::max(w, static_cast<int>(line.size()));
    widths.push_back(w);
    rows = std::max(rows, static_cast<int>(column.size()));
    // The starting 2 is the border and blank at the left, and each column after the first adds the
    // gap. Columns of 30 and 35 give 2 + 30 + 3 + 35 = 70, then 72 with the right side.
    width += w + (widths.size() > 1 ? gap : 0);
  }
  // A border, a blank and the widest line, then one blank before the border
  // at least; never wider than the screen leaves room for.
  width = std::min(std::max(width + 2, 50), screenCols - 4);
  const int height = rows + 2;
  auto box = std::make_unique<ShadowWindow>(height, width, (screenLines - height) / 2,
                                            (screenCols - width) / 2, colors[ColorKey::HelpBorder],
                                            nullptr, 0, 3);
  box->setColor(colors[ColorKey::HelpText]);
  int col = 2;
  for (size_t c = 0; c < columns.size(); ++c) {
    for (size_t r = 0; r < columns[c].size(); ++r) {
      std::string text = columns[c][r];
      // A line the screen has no room for ends in a mark.
      const int room = width - 2 - col;
      // On a 60-column screen those two columns get a box of 56. The second starts at 35 and has
      // room for 56 - 2 - 35 = 19, so a line of 35 shows 18 characters and the mark.
      if (static_cast<int>(text.size()) > room && room > 0) text = text.substr(0, room - 1) + ">";
      box->putString(static_cast<int>(r) + 1, col, text);
    }
    col += widths[c] + gap;
  }
  box->markCursor(1, 2);  // the first key
  return box;
}

// The old box goes even when the new screen has no keys and false is returned. The box lives apart
// from the strip, which stays as it is.
bool HelpWindow::showKeyBox(ScreenId state, bool pickOffered) {
  keyBox_.reset();
  const std::vector<KeyHelpLine>& keys = keysOf(state);
  if (keys.empty()) return false;
  keyBox_ = makeKeyBox(shownLines(keys, pickOffered));
  keyBox_->stage();
  return true;
}

void HelpWindow::hideKeyBox() { keyBox_.reset(); }

}  // namespace orv
