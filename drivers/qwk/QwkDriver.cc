// Orvandel - drivers/qwk/QwkDriver.cc

#include "drivers/qwk/QwkDriver.h"

#include <strings.h>

#include <cstdio>

#include "config/Config.h"
#include "core/AreaInfo.h"
#include "core/FileUtil.h"
#include "core/LetterInfo.h"
#include "core/MailCore.h"
#include "core/MailFlags.h"
#include "core/SafeName.h"
#include "drivers/DirListing.h"
#include "drivers/DriverSet.h"
#include "drivers/qwk/QwkIndex.h"
#include "drivers/qwk/QwkText.h"
#include "platform/FileWindow.h"
#include "platform/Signals.h"
#include "status/CharsetHints.h"
#include "status/DriverTools.h"

namespace {

constexpr int NAME_LIMIT = 25;  // longest From, To and Subject of a QWK letter

// A file name stem from packet data: at most 8 bytes, trailing blanks cut,
// control bytes and backslashes replaced, no leading "-" (it would read as an
// option to the archiver), and then safeFileName: no "/", no leading ".". So
// stem + ".rep" always names a plain file inside the directory it is joined to.
std::string safeStem(const std::string& text) {
  std::string s = text.substr(0, 8);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  if (s.empty()) return s;
  for (char& c : s) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127 || c == '\\') c = '_';
  }
  if (s[0] == '-') s[0] = '_';
  return safeFileName(s);
}

}  // namespace

std::string QwkDriver::makeFileStem(const std::string& id, const std::string& packetName) {
  std::string stem = safeStem(id);
  if (stem.empty()) stem = safeStem(stemOf(splitPath(packetName, true)));
  if (stem.empty()) stem = "QWK";
  return stem;
}

QwkDriver::QwkDriver(MailCore& core)
    : core_(core), tools_(std::make_unique<DriverTools>(core, *this)) {
  Config& config = core_.config();
  DirListing& listing = *core_.listing();

  // The personal area: by the PersonalArea option when it is set, else when
  // the packet has personal.ndx or no index files at all. A packet reopened
  // from the reply manager has none.
  bool hasIndexes = listing.find(".ndx") != nullptr;
  bool automatic = listing.find("personal.ndx") != nullptr || !hasIndexes;
  const char* option = config.get(SLOT_PERSONAL_AREA);
  if (core_.kind() == ServiceKind::Reply) {
    personal_ = false;
  } else if (option != nullptr) {
    personal_ = config.isYes(SLOT_PERSONAL_AREA);
  } else {
    personal_ = automatic;
  }

  std::string data;
  if (!readListed("control.dat", &data)) {
    fail(tools_->damaged("Could not open control.dat"));
    return;
  }
  control_.parse(data);
  config.set(SLOT_SYSTEMNAME, control_.bbsName());
  config.set(SLOT_SYSOPNAME, control_.sysopName());
  config.set(SLOT_LOGINNAME, control_.userName());
  config.set(SLOT_ALIASNAME, control_.userName());
  fileStem_ = makeFileStem(control_.bbsId(), config.text(SLOT_PACKETNAME));

  messages_ = listing.openFound("messages.dat", "rb");
  // Every block number and count of the file is checked against its size.
  if (messages_ && std::fseek(messages_.get(), 0, SEEK_END) == 0)
    messagesSize_ = std::ftell(messages_.get());
  if (!messages_ || messagesSize_ < 0) {
    messages_.reset();
    fail(tools_->damaged("Could not open messages.dat"));
    return;
  }
  window_ = std::make_unique<platform::FileWindow>(messages_.get());

  if (readListed("headers.dat", &data)) headersDat_.parse(data);

  if (personal_) {
    Area pers;
    pers.conference = -1;
    areas_.push_back(std::move(pers));
  }
  for (const QwkConference& c : control_.conferences()) {
    Area a;
    a.numberText = std::to_string(c.number);
    a.conference = c.number;
    a.name = c.name;
    areas_.push_back(std::move(a));
  }

  if (hasIndexes) {
    buildFromIndexes();
  } else {
    buildByScanning();
  }
}

QwkDriver::~QwkDriver() = default;

bool QwkDriver::readListed(const char* name, std::string* data) {
  platform::FilePtr f = core_.listing()->openFound(name, "rb");
  return f && readRest(f.get(), data);
}

int QwkDriver::findArea(int conference) const {
  if (conference == -1) return personal_ ? 0 : -1;
  for (size_t i = personal_ ? 1 : 0; i < areas_.size(); ++i) {
    if (areas_[i].conference == conference) return static_cast<int>(i);
  }
  return -1;
}

void QwkDriver::addLetter(int a, long position) {
  Area& area = areas_[static_cast<size_t>(a)];
  if (!area.byPosition.emplace(position, static_cast<int>(area.letters.size())).second) return;
  Entry e;
  e.position = position;
  area.letters.push_back(e);
}

void QwkDriver::buildFromIndexes() {
  DirListing& listing = *core_.listing();
  std::vector<std::string> names;
  for (const char* n = listing.find(".ndx"); n != nullptr; n = listing.findNext(".ndx")) {
    names.push_back(n);
  }
  for (const std::string& name : names) {
    int conference = 0;
    int area;
    switch (QwkIndex::classify(name, &conference)) {
      case QwkIndex::INDEX_PERSONAL:
        if (!personal_) continue;
        area = 0;
        break;
      case QwkIndex::INDEX_CONFERENCE:
        area = findArea(conference);
        if (area < 0) continue;
        break;
      default:
        continue;
    }
    std::string data;
    if (!readWholeFile(joinPath(listing.directory(), name), &data))
      return fail(tools_->damaged("Could not read index."));
    for (long position : QwkIndex::positions(data, messagesSize_)) addLetter(area, position);
  }
}

void QwkDriver::buildByScanning() {
  const std::string& user = control_.userName();
  long pos = QWK_BLOCK;  // block 0 is the packet header
  while (pos + QWK_BLOCK <= messagesSize_) {
    if (platform::terminationRequested()) break;  // the reader ends
    size_t got = 0;
    const unsigned char* block = window_->view(pos, QWK_BLOCK, &got);
    if (!block || got != static_cast<size_t>(QWK_BLOCK)) break;
    QwkHeader h = QwkHeader::peek(block, personal_);
    if (h.notHeader) {
      pos += QWK_BLOCK;
      continue;
    }
    long position = pos + QWK_BLOCK;
    int area = findArea(h.conference);
    if (area >= 0) addLetter(area, position);
    if (personal_ && strcasecmp(h.to.c_str(), user.c_str()) == 0) addLetter(0, position);
    // A block count below 1 is damage: the next block is looked at next.
    pos += (h.blocks < 1 ? 1 : h.blocks) * QWK_BLOCK;
  }
}

bool QwkDriver::readHeader(long position, QwkHeader* out) {
  unsigned char block[QWK_BLOCK];
  if (position < QWK_BLOCK) return false;
  if (!window_->read(position - QWK_BLOCK, block, QWK_BLOCK)) return false;
  *out = QwkHeader::parse(block);
  return true;
}

long QwkDriver::textLength(const QwkHeader& h, long position) const {
  long blocks = h.blocks < 1 ? 1 : h.blocks;
  long length = (blocks - 1) * QWK_BLOCK;
  long room = messagesSize_ - position;
  if (room < 0) room = 0;
  return length < room ? length : room;
}

int QwkDriver::getAreaCount() { return static_cast<int>(areas_.size()); }

std::unique_ptr<AreaInfo> QwkDriver::getNextArea() {
  int i = areaCounter_++;
  const Area& a = areas_.at(static_cast<size_t>(i));
  int global = core_.drivers()->firstAreaOf(this) + i;
  unsigned active = a.letters.empty() ? 0u : static_cast<unsigned>(AREA_ACTIVE);
  int count = static_cast<int>(a.letters.size());
  if (personal_ && i == 0) {
    return std::make_unique<AreaInfo>(core_, global, "PERS", "PERSONAL", "Letters addressed to you",
                                      "QWK Personal", AREA_PERSONAL | AREA_READONLY | active, count,
                                      0, NAME_LIMIT, NAME_LIMIT);
  }
  return std::make_unique<AreaInfo>(core_, global, a.numberText.c_str(), a.name.c_str(),
                                    a.name.c_str(), "QWK", active, count, 0, NAME_LIMIT,
                                    NAME_LIMIT);
}

void QwkDriver::selectArea(int area) {
  selected_ = area;
  rewindLetters();
}

int QwkDriver::getLetterCount() {
  if (selected_ < 0 || selected_ >= getAreaCount()) return 0;
  return static_cast<int>(areas_[static_cast<size_t>(selected_)].letters.size());
}

std::unique_ptr<LetterInfo> QwkDriver::getNextLetter() {
  if (cursor_ >= getLetterCount()) return nullptr;
  Entry& entry = areas_[static_cast<size_t>(selected_)].letters[static_cast<size_t>(cursor_)];
  QwkHeader h;
  if (!readHeader(entry.position, &h)) {
    fail(tools_->damaged("Could not get next letter."));
    return nullptr;
  }

  // A personal letter is its conference's letter: it names that area and
  // index, so that text and status are shared. One whose conference does not
  // list it stays a letter of the personal area itself.
  int ownArea = selected_;
  int ownIndex = cursor_;
  if (personal_ && selected_ == 0) {
    int a = findArea(h.conference);
    if (a > 0) {
      const Area& conf = areas_[static_cast<size_t>(a)];
      auto it = conf.byPosition.find(entry.position);
      if (it != conf.byPosition.end()) {
        ownArea = a;
        ownIndex = it->second;
      }
    }
  }
  long length = textLength(h, entry.position);
  entry.textLength = length;
  areas_[static_cast<size_t>(ownArea)].letters[static_cast<size_t>(ownIndex)].textLength = length;
  ++cursor_;

  std::string from = h.from;
  std::string to = h.to;
  std::string subject = h.subject;
  if (const QwkHeadersDat::Fields* f = headersDat_.find(entry.position - QWK_BLOCK)) {
    from = QwkHeadersDat::prefer(from, f->from);
    to = QwkHeadersDat::prefer(to, f->to);
    subject = QwkHeadersDat::prefer(subject, f->subject);
  }
  subject = skipReplyPrefix(subject);
  return std::make_unique<LetterInfo>(core_, ownIndex, from.c_str(), to.c_str(), subject.c_str(),
                                      h.date.c_str(), h.number, h.replyTo, ownArea,
                                      h.isPrivate ? ATTR_PRIVATE : 0u, false, nullptr, this);
}

const std::string& QwkDriver::getLetterBody(int area, int letter, LetterInfo& info) {
  body_.clear();
  if (area < 0 || area >= getAreaCount()) return body_;
  std::vector<Entry>& letters = areas_[static_cast<size_t>(area)].letters;
  if (letter < 0 || letter >= static_cast<int>(letters.size())) return body_;
  Entry& e = letters[static_cast<size_t>(letter)];
  if (e.textLength < 0) {
    QwkHeader h;
    if (!readHeader(e.position, &h)) return body_;
    e.textLength = textLength(h, e.position);
  }
  // Only this letter's own bytes are read.
  size_t got = 0;
  const unsigned char* raw = window_->view(e.position, static_cast<size_t>(e.textLength), &got);
  QwkText::decodeLetter(reinterpret_cast<const char*>(raw), got,
                        core_.config().isYes(SLOT_STRIP_SOFT_CR), body_);

  if (hasLatin1Hint(body_, '\x01')) info.setLatin1(true);
  readOriginAddress(body_, info.netAddress());
  return body_;
}

void QwkDriver::rewindLetters() { cursor_ = 0; }

void QwkDriver::initLetterStatus(StatusTable& table) {
  for (size_t a = personal_ ? 1 : 0; a < table.size(); ++a) {
    for (uint32_t& word : table[a]) word = 0;
  }
}

uint32_t QwkDriver::readLetterStatus(StatusTable& table) {
  tools_->readStatusFile(table, personal_ ? 1 : 0);
  return STATUS_PACKET_BITS;
}

std::optional<std::string> QwkDriver::writeLetterStatus(const StatusTable& table) {
  return tools_->writeStatusFile(table, personal_ ? 1 : 0, fileStem_);
}
