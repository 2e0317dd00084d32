// Orvandel - drivers/demo/DemoDriver.cc

#include "drivers/demo/DemoDriver.h"

#include <cstdio>

#include "config/Options.h"
#include "core/AreaInfo.h"
#include "core/LetterInfo.h"
#include "core/MailFlags.h"
#include "core/Session.h"
#include "drivers/DriverSet.h"
#include "drivers/DriverTools.h"

namespace orv {

namespace {

// Serves a small mailbox whose letters are built from constants each time they are asked for. The
// constructor fills in the session's names and fixes whether a personal area exists; that choice
// numbers the areas, with the test area at 1 behind it or at 0 without it. Lists get their entries
// from listLetter, and the index stored there later selects the text in letterBody. Status marks
// pass through DriverTools.
const char kSender[] = "Orvandel";
const char kLogin[] = "You";
const char kBbsName[] = "Demo";
const char kDate[] = "April 1, 2001";
const char kShortText[] = "just a short note";
const int kMaxName = 35;
const int kMaxSubject = 71;

// The text of letter 0: 25 numbered lines between two hidden control lines.
std::string firstLetterText() {
  std::string text = "\001top (hidden)\n";
  char line[16];
  for (int i = 1; i <= 25; ++i) {
    std::snprintf(line, sizeof line, "line %2d\n", i);
    text += line;
  }
  // An octal escape takes at most three digits, so it ends before "bottom"; a hexadecimal one
  // would swallow the b.
  text += "-- \nbye\n\001bottom (hidden)";
  return text;
}

}  // namespace

DemoDriver::DemoDriver(const DriverContext& context)
    : context_(context),
      tools_(std::make_unique<DriverTools>(context_, *this)),
      personal_(context.options.personalArea && context.session.kind != ServiceKind::Reply) {
  context_.session.systemName = kBbsName;
  context_.session.sysopName = kSender;
  context_.session.loginName = kLogin;
  context_.session.aliasName = kLogin;
}

// Defined here because the header only declares DriverTools, and unique_ptr needs the complete
// type to delete it.
DemoDriver::~DemoDriver() = default;

int DemoDriver::areaCount() { return personal_ ? 2 : 1; }

std::unique_ptr<AreaInfo> DemoDriver::areaInfo(int area) {
  if (area < 0 || area >= areaCount()) return nullptr;
  const int local = area;
  if (isPersonalArea(area))
    return std::make_unique<AreaInfo>(
        context_.driver, local, "PERS", "PERSONAL", "Letters addressed to you", "Demo Personal",
        AREA_PERSONAL | AREA_ACTIVE | AREA_READONLY, 1, 1, kMaxName, kMaxSubject);
  return std::make_unique<AreaInfo>(context_.driver, local, "1", "TA", "Test Area", kBbsName,
                                    AREA_ACTIVE, kTestLetters, 1, kMaxName, kMaxSubject);
}

int DemoDriver::letterCount(int area) {
  if (area < 0 || area >= areaCount()) return 0;
  return isPersonalArea(area) ? 1 : kTestLetters;
}

std::unique_ptr<LetterIterator> DemoDriver::letters(int area) {
  // The lambda holds this driver's pointer, so the iterator must not outlive the driver. An area
  // out of range gives an empty list.
  return std::make_unique<IndexedLetters>(letterCount(area),
                                          [this, area](int i) { return listLetter(area, i); });
}

LetterInfo DemoDriver::listLetter(int selected, int i) {
  // The personal area shows letter 0 of the test area.
  int area = isPersonalArea(selected) ? testArea() : selected;
  int letter = isPersonalArea(selected) ? 0 : i;
  char subject[16];
  if (letter == 0)
    std::snprintf(subject, sizeof subject, "Test Message");
  else
    std::snprintf(subject, sizeof subject, "Info %2d", letter);
  LetterFields f = context_.letterFields();
  f.index = letter;
  // The entry names the test area even when listed in the personal one: with both areas present,
  // selecting area 0 yields area 1, index 0, number 1.
  f.area = area;
  f.number = letter + 1;
  f.coding = TextCoding::Latin1;
  f.from = kSender;
  f.to = letter == 0 ? kLogin : "All";
  f.subject = subject;
  f.date = kDate;
  return LetterInfo(f);
}

LetterBody DemoDriver::letterBody(const LetterInfo& info) {
  // Every index other than 0 gets the same short note.
  return {info.index() == 0 ? firstLetterText() : std::string(kShortText), info.coding(),
          std::nullopt};
}

void DemoDriver::initLetterStatus(StatusTable& table) {
  for (size_t a = 0; a < table.size(); ++a) {
    // The personal row is left untouched, since its one letter is really letter 0 of the test area
    // and is marked there.
    if (isPersonalArea(static_cast<int>(a))) continue;
    for (size_t i = 0; i < table[a].size(); ++i)
      table[a][i] = i == 0 ? static_cast<uint32_t>(STATUS_PERSONAL) : 0u;
  }
}

uint32_t DemoDriver::readLetterStatus(StatusTable& table) {
  // The number passed equals testArea() and must match the one in writeLetterStatus, so that marks
  // are read back to the areas they came from.
  tools_->readStatusFile(table, personal_ ? 1 : 0);
  return STATUS_PACKET_BITS;
}

StatusSave DemoDriver::writeLetterStatus(const StatusTable& table) {
  return tools_->writeStatusFile(table, personal_ ? 1 : 0, "demo");
}

}  // namespace orv
