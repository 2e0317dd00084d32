// Orvandel - auxiliary/HelpWindow.cc
// The key tables of every screen and their layout.

#include "auxiliary/HelpWindow.h"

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

const KeyTable kServiceKeys = {
    {{"A", "F", nullptr}, {nullptr, "P", nullptr}, {nullptr, "R", "Q"}},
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

const KeyTable kAreaKeys = {
    {{"A", "L", "/"}, {"E", nullptr, "N"}, {"I", nullptr, "Q"}},
    {{": Addressbook", ": Long/short area list", ": Search all areas"},
     {": Enter letter in area", nullptr, ": search again"},
     {": toggle area Info", nullptr, ": Back to service(s)"}}};

const KeyTable kLetterKeys = {
    {{"A", "M", "U"}, {"E", "O", "/"}, {"L", "S", "Q"}},
    {{": Addressbook", ": Mark/unmark letter", ": Unread/read toggle"},
     {": Enter letter in area", ": change sort Order", ": Search, N: again"},
     {": List all/unread", ": Save messages", ": Back to area list"}}};

const KeyTable kReplyLetterKeys = {
    {{"A", "K", nullptr}, {"D", "S", "/"}, {"E", nullptr, "Q"}},
    {{": Addressbook", ": Kill letter", nullptr},
     {": move to Different area", ": Save messages", ": Search, N: again"},
     {": Edit letter", nullptr, ": Back to area list"}}};

const char* const kViewerKeysFirst[] = {" #: rot13 decryption", " A: Addressbook",
                                        " C: toggle Character set translation", ""};
const char* const kViewerKeysReply[] = {" D: move to Different area", " E: Edit letter",
                                        "^E: Edit letter (body only)", " K: Kill letter"};
const char* const kViewerKeysOther[] = {
    " D: reply to Different area", " E: Enter letter to area", " F: Forward letter to area",
    " M: Mark/unmark letter",      " N: Netmail reply",        " O: reply to Original sender",
    " R: Reply to letter",         " T: Tagline management",   "^T: get Tagline",
    " U: Unread/read toggle"};
const char* const kViewerKeysLast[] = {"",
                                       " S: Save letter",
                                       " /: Search (Enter: the same again)",
                                       " V: ANSI Viewer",
                                       " X: toggle kludge line display",
                                       " Q: Back to letter list",
                                       " Space: Page through area"};

int length(const char* s) { return s ? static_cast<int>(std::strlen(s)) : 0; }

}  // namespace

HelpWindow::HelpWindow(MailCore& core) : core_(core) {}

void HelpWindow::show(ScreenId state) {
  window_.reset();
  const Options& options = core_.options();
  switch (state) {
    case ScreenId::ServiceList:
      buildStrip(kServiceKeys);
      if (!options.omitDemoService) writePair(2, 1, "D", ": Demo");
      window_->stage();
      break;
    case ScreenId::PacketList: buildStrip(kPacketKeys); break;
    case ScreenId::FileList: buildStrip(kFileKeys); break;
    case ScreenId::ReplyMgr: buildStrip(kReplyMgrKeys); break;
    case ScreenId::AreaList: showAreaListStrip(); break;
    case ScreenId::LetterList:
      if (!options.fullsizeLetterList) showLetterListStrip();
      break;
    case ScreenId::LetterHelp: showViewerKeys(); break;
    default: break;
  }
}

void HelpWindow::hide() { window_.reset(); }

void HelpWindow::writePair(int row, int col, const char* key, const char* description) {
  if (!window_ || !key) return;
  window_->setColor(colors[ColorKey::HelpKeys]);
  window_->putString(row, col, key);
  window_->setColor(colors[ColorKey::HelpDescription]);
  window_->putString(row, col + length(key), description ? description : "");
}

void HelpWindow::buildStrip(const KeyTable& table) {
  const int cols = Screen::cols();
  window_ = std::make_unique<Window>(3, cols - 2, Screen::lines() - 4, 1,
                                     colors[ColorKey::HelpDescription]);
  int widths[3] = {0, 0, 0};
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) {
      int w = length(table.keys[r][c]) + length(table.descriptions[r][c]);
      if (w > widths[c]) widths[c] = w;
    }
  rightColumn_ = cols - 3 - widths[2];
  middleColumn_ = 1 + widths[0] + (cols - 4 - widths[0] - widths[1] - widths[2]) / 2;
  const int starts[3] = {1, middleColumn_, rightColumn_};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) writePair(r, starts[c], table.keys[r][c], table.descriptions[r][c]);
  window_->stage();
}

void HelpWindow::showAreaListStrip() {
  buildStrip(kAreaKeys);
  // The conditional pairs go into the middle column as placed for the
  // fixed pairs of this table, so their position never moves.
  middleColumn_ = 1 + 23 + (Screen::cols() - 4 - 23 - 23 - 21) / 2;
  int row = 1;
  if (core_.options().skipLetterList) {
    writePair(row, middleColumn_, "S", ": Show letter list");
    ++row;
  }
  AreaSet* areas = core_.areas();
  DriverSet* drivers = core_.drivers();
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
  KeyTable table = kLetterKeys;
  unsigned mask = areas && areas->count() > 0 ? areas->statusMask() : 0;
  bool personal = areas && areas->count() > 0 && areas->isPersonalArea();
  if ((mask & STATUS_MARKED) == 0) table.keys[0][1] = table.descriptions[0][1] = nullptr;
  if ((mask & STATUS_READ) == 0) table.keys[0][2] = table.descriptions[0][2] = nullptr;
  if (personal) table.keys[1][1] = table.descriptions[1][1] = nullptr;
  buildStrip(table);
}

void HelpWindow::showViewerKeys() {
  AreaSet* areas = core_.areas();
  bool reply = areas && areas->count() > 0 && areas->isReplyArea();
  const int height = reply ? 17 : 23;
  auto box = std::make_unique<ShadowWindow>(height, 50, (Screen::lines() - height) / 2,
                                            (Screen::cols() - 50) / 2, colors[ColorKey::HelpBorder],
                                            nullptr, 0, 3);
  box->setColor(colors[ColorKey::HelpText]);
  int row = 1;
  for (const char* line : kViewerKeysFirst) box->putString(row++, 2, line);
  if (reply)
    for (const char* line : kViewerKeysReply) box->putString(row++, 2, line);
  else
    for (const char* line : kViewerKeysOther) box->putString(row++, 2, line);
  for (const char* line : kViewerKeysLast) box->putString(row++, 2, line);
  box->stage();
  window_ = std::move(box);
}

}  // namespace orv
