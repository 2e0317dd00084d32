// Orvandel - drivers/qwk/QwkDriver.cc

#include "drivers/qwk/QwkDriver.h"

#include <algorithm>
#include <cstdio>

#include "config/Options.h"
#include "core/AreaInfo.h"
#include "core/FileUtil.h"
#include "core/LetterInfo.h"
#include "core/MailFlags.h"
#include "core/SafeName.h"
#include "core/Session.h"
#include "drivers/DirListing.h"
#include "drivers/DriverSet.h"
#include "drivers/DriverTools.h"
#include "drivers/qwk/QwkIndex.h"
#include "drivers/qwk/QwkText.h"
#include "platform/FileWindow.h"
#include "platform/ReadAt.h"
#include "platform/Signals.h"
#include "status/CharsetHints.h"

namespace orv {

namespace {

constexpr int NAME_LIMIT = 25;  // longest From, To and Subject of a QWK letter
constexpr int LONG_LIMIT = 71;  // the same where the BBS takes long header fields

// How much of a letter's text is read for its top lines when the list is
// built: more than any block of QWKE and kludge lines takes.
constexpr size_t TOP_BYTES = 2048;
// A letter of up to this many bytes of text is read in one piece for a list
// of letters that lie far apart.
constexpr size_t LIST_READ = 16384;
// Letters lie close when their area spans at most this many bytes a letter.
constexpr long DENSE_SPAN = 8192;

// How many letters are looked at for QWKE lines when the packet is opened
// without headers.dat or toreader.ext.
constexpr size_t QWKE_SAMPLE = 256;

// A header field (code page 437 or UTF-8 as `utf8` says) in the set of a letter.
std::string inCoding(const std::string& field, bool utf8, TextCoding coding) {
  bool wantUtf8 = coding == TextCoding::Utf8;
  if (utf8 == wantUtf8) return field;
  return wantUtf8 ? QwkText::cp437ToUtf8(field) : QwkText::utf8ToCp437(field);
}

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

QwkDriver::QwkDriver(const DriverContext& context)
    : context_(context), tools_(std::make_unique<DriverTools>(context_, *this)) {
  const Options& options = context_.options;
  DirListing& listing = *context_.listing;

  // The personal area: by the PersonalArea option when it is set, else when
  // the packet has personal.ndx or no index files at all. A packet reopened
  // from the reply manager has none.
  // Without personal.ndx the letters addressed to the user are found by a
  // scan of the headers, also when there are conference indexes.
  bool hasIndexes = listing.find(".ndx") != nullptr;
  bool personalIndex = listing.find("personal.ndx") != nullptr;
  bool automatic = personalIndex || !hasIndexes;
  bool scanForPersonal = false;
  if (context_.session.kind == ServiceKind::Reply) {
    personal_ = false;
  } else if (options.personalAreaGiven) {
    personal_ = options.personalArea;
    scanForPersonal = personal_ && hasIndexes && !personalIndex;
  } else {
    personal_ = automatic;
    scanForPersonal = hasIndexes && !personalIndex;
  }

  std::string data;
  if (!readListed("control.dat", &data)) {
    fail(tools_->damaged("Could not open control.dat"));
    return;
  }
  control_.parse(data);
  context_.session.systemName = control_.bbsName();
  context_.session.sysopName = control_.sysopName();
  context_.session.loginName = control_.userName();
  context_.session.aliasName = control_.userName();
  fileStem_ = makeFileStem(control_.bbsId(), context_.session.packetName);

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

  if (readListed("headers.dat", &data)) {
    headersDat_.parse(data);
    longHeaders_ = true;
    utf8Bbs_ = headersDat_.anyUtf8();
  }
  if (listing.find("toreader.ext") != nullptr) longHeaders_ = true;

  std::vector<long> personalLetters;
  if (scanForPersonal) {
    personalLetters = scanPersonal();
    if (!options.personalAreaGiven) personal_ = !personalLetters.empty();
  }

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
  listedAreas_ = areas_.size();

  if (hasIndexes) {
    buildFromIndexes();
    for (long position : personalLetters) addLetter(0, position);
  } else {
    buildByScanning();
  }
  sortExtraAreas();
  markSparseAreas();
}

QwkDriver::~QwkDriver() = default;

bool QwkDriver::readListed(const char* name, std::string* data) {
  platform::FilePtr f = context_.listing->openFound(name, "rb");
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

int QwkDriver::areaForConference(int conference) {
  int area = findArea(conference);
  if (area >= 0) return area;
  Area a;
  a.numberText = std::to_string(conference);
  a.conference = conference;
  a.name = a.numberText;
  areas_.push_back(std::move(a));
  return static_cast<int>(areas_.size()) - 1;
}

void QwkDriver::sortExtraAreas() {
  std::stable_sort(areas_.begin() + static_cast<long>(listedAreas_), areas_.end(),
                   [](const Area& a, const Area& b) { return a.conference < b.conference; });
}

bool QwkDriver::addressedToUser(const QwkHeader& h, long position) const {
  const std::string& user = control_.userName();
  if (user.empty()) return false;
  if (sameNoCase(h.to, user)) return true;
  const QwkHeadersDat::Fields* f = headersDat_.find(position - QWK_BLOCK);
  return f != nullptr && sameNoCase(f->to, user);
}

std::vector<long> QwkDriver::scanPersonal() {
  std::vector<long> found;
  forEachHeader([&](const QwkHeader& h, long position) {
    if (addressedToUser(h, position)) found.push_back(position);
    return true;
  });
  return found;
}

template <typename Visit>
void QwkDriver::forEachHeader(Visit visit) {
  long pos = QWK_BLOCK;  // block 0 is the packet header
  while (pos + QWK_BLOCK <= messagesSize_) {
    if (platform::terminationRequested()) return;  // the reader ends
    size_t got = 0;
    const unsigned char* block = window_->view(pos, QWK_BLOCK, &got);
    if (!block || got != static_cast<size_t>(QWK_BLOCK)) break;
    QwkHeader h = QwkHeader::peek(block, true);
    if (h.notHeader) {
      pos += QWK_BLOCK;
      continue;
    }
    if (!visit(h, pos + QWK_BLOCK)) return;
    // A block count below 1 is damage: the next block is looked at next.
    pos += (h.blocks < 1 ? 1 : h.blocks) * QWK_BLOCK;
  }
}

void QwkDriver::buildFromIndexes() {
  DirListing& listing = *context_.listing;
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
      case QwkIndex::INDEX_CONFERENCE: area = findArea(conference); break;
      default: continue;
    }
    std::string data;
    if (!readWholeFile(joinPath(listing.directory(), name), &data))
      return fail(tools_->damaged("Could not read index."));
    for (long position : QwkIndex::positions(data, messagesSize_)) {
      if (area >= 0) {
        addLetter(area, position);
        continue;
      }
      // The index of a conference control.dat does not list: its letters go
      // to the areas of their own conferences, made when they are missing.
      QwkHeader h;
      if (readHeader(position, &h) && !h.notHeader)
        addLetter(areaForConference(h.conference), position);
    }
  }
}

void QwkDriver::buildByScanning() {
  forEachHeader([&](const QwkHeader& h, long position) {
    // A letter is never dropped: a conference control.dat does not list
    // gets an area of its own.
    addLetter(areaForConference(h.conference), position);
    if (personal_ && addressedToUser(h, position)) addLetter(0, position);
    return true;
  });
}

bool QwkDriver::readListed(Entry& e, View* v) {
  // A letter list of letters far apart: the header block and the text
  // (whose bytes tell its set) read as they are, as a window mapped for them
  // would be mapped again for every area. A long letter goes through the
  // window.
  const long start = e.position - QWK_BLOCK;
  if (start < 0) return false;
  // Most letters are short: the first read takes the header and the top.
  listBuffer_.resize(QWK_BLOCK + TOP_BYTES);
  size_t n = platform::readAt(messages_.get(), start, listBuffer_.data(), listBuffer_.size());
  if (n < QWK_BLOCK) return false;
  QwkHeader h = QwkHeader::parse(listBuffer_.data());
  const long length = textLength(h, e.position);
  const size_t want = QWK_BLOCK + static_cast<size_t>(length);
  if (want > QWK_BLOCK + LIST_READ) return false;
  if (want > n) {
    listBuffer_.resize(want);
    if (platform::readAt(messages_.get(), start + static_cast<long>(n), listBuffer_.data() + n,
                         want - n) != want - n)
      return false;
  }
  v->header = h;
  e.textLength = length;
  return true;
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

int QwkDriver::areaCount() { return static_cast<int>(areas_.size()); }

std::unique_ptr<AreaInfo> QwkDriver::areaInfo(int i) {
  if (i < 0 || i >= areaCount()) return nullptr;
  const Area& a = areas_[static_cast<size_t>(i)];
  const int local = i;
  unsigned active = a.letters.empty() ? 0u : static_cast<unsigned>(AREA_ACTIVE);
  int count = static_cast<int>(a.letters.size());
  int limit = longHeaders() ? LONG_LIMIT : NAME_LIMIT;
  if (personal_ && i == 0) {
    return std::make_unique<AreaInfo>(
        context_.driver, local, "PERS", "PERSONAL", "Letters addressed to you", "QWK Personal",
        AREA_PERSONAL | AREA_READONLY | active, count, 0, limit, limit);
  }
  return std::make_unique<AreaInfo>(context_.driver, local, a.numberText.c_str(), a.name.c_str(),
                                    a.name.c_str(), "QWK", active, count, 0, limit, limit);
}

void QwkDriver::markSparseAreas() {
  // The letters of an area that lie far apart are read piece by piece for
  // the list; a window is worth mapping where they lie close.
  for (Area& area : areas_) {
    const std::vector<Entry>& letters = area.letters;
    if (letters.empty()) continue;
    long low = letters.front().position, high = low;
    for (const Entry& e : letters) {
      low = std::min(low, e.position);
      high = std::max(high, e.position);
    }
    area.sparse = high - low > static_cast<long>(letters.size()) * DENSE_SPAN;
  }
}

int QwkDriver::letterCount(int area) {
  if (area < 0 || area >= areaCount()) return 0;
  return static_cast<int>(areas_[static_cast<size_t>(area)].letters.size());
}

std::unique_ptr<LetterIterator> QwkDriver::letters(int area) {
  return std::make_unique<IndexedLetters>(letterCount(area),
                                          [this, area](int i) { return listLetter(area, i); });
}

bool QwkDriver::viewLetter(Entry& e, View* v, std::string* text, bool sparse) {
  // A text of a listed letter is read alone: only its own bytes.
  const bool listed = text && e.textLength >= 0 && e.qwkeAgreeing >= 0;
  size_t got = 0;
  const char* raw = nullptr;
  if (!text && sparse && readListed(e, v)) {
    got = static_cast<size_t>(e.textLength);
    raw = reinterpret_cast<const char*>(listBuffer_.data() + QWK_BLOCK);
  } else {
    if (!listed) {
      if (!readHeader(e.position, &v->header)) return false;
      e.textLength = textLength(v->header, e.position);
    }
    raw = reinterpret_cast<const char*>(
        window_->view(e.position, static_cast<size_t>(e.textLength), &got));
    if (!raw) got = 0;
  }
  const QwkHeader& h = v->header;
  const size_t n = text ? got : std::min(got, TOP_BYTES);

  // The set of the letter: its headers.dat section says it, else a text of
  // valid UTF-8 with characters outside ASCII is UTF-8 (some BBS programs
  // write it so without a word), else code page 437.
  v->section = headersDat_.find(e.position - QWK_BLOCK);
  bool utf8;
  if (v->section && v->section->utf8)
    utf8 = *v->section->utf8;
  else if (e.utf8 >= 0)
    utf8 = e.utf8 == 1;
  else
    utf8 = QwkText::looksUtf8(raw, got);
  e.utf8 = utf8 ? 1 : 0;
  std::string local;
  std::string& body = text ? *text : local;
  bool strip = context_.options.stripSoftCr;
  if (utf8)
    QwkText::decodeUtf8Letter(raw, n, strip, body);
  else
    QwkText::decodeLetter(raw, n, strip, body);
  auto markTop = [&] {
    v->top = listed ? QwkTopLines::mark(body, static_cast<unsigned>(e.qwkeAgreeing))
                    : QwkTopLines::mark(body, &h);
  };
  markTop();
  if (!utf8 && v->top.charset.compare(0, 5, "UTF-8") == 0 && QwkText::looksUtf8(raw, got)) {
    utf8 = true;
    e.utf8 = 1;
    QwkText::decodeUtf8Letter(raw, n, strip, body);
    markTop();
  }
  if (v->top.qwke) qwkeFound_ = true;
  v->coding = utf8 ? TextCoding::Utf8 : TextCoding::Cp437;
  if (listed) return true;

  // The fields: headers.dat first, then the QWKE lines (in the set of the
  // text), then the 25 characters of the header block (code page 437).
  const bool sectionUtf8 = v->section && v->section->textIsUtf8();
  auto field = [&](const std::string* full, const std::string& qwke, const std::string& brief) {
    if (full && !full->empty()) return inCoding(*full, sectionUtf8, v->coding);
    if (!qwke.empty()) return qwke;
    // A header block of a UTF-8 letter may hold UTF-8 too (writers that
    // put their strings there as they are).
    if (v->coding == TextCoding::Utf8) return QwkText::headerFieldAsUtf8(brief);
    return brief;
  };
  const QwkHeadersDat::Fields* f = v->section;
  v->from = field(f ? &f->from : nullptr, v->top.from, h.from);
  v->to = field(f ? &f->to : nullptr, v->top.to, h.to);
  v->subject = field(f ? &f->subject : nullptr, v->top.subject, h.subject);
  return true;
}

std::optional<LetterInfo> QwkDriver::listLetter(int a, int i) {
  Area& area = areas_[static_cast<size_t>(a)];
  Entry& entry = area.letters[static_cast<size_t>(i)];
  View v;
  if (!viewLetter(entry, &v, nullptr, area.sparse)) {
    fail(tools_->damaged("Could not get next letter."));
    return std::nullopt;
  }
  const QwkHeader& h = v.header;

  // A personal letter is its conference's letter: it names that area and
  // index, so that text and status are shared. One whose conference does not
  // list it stays a letter of the personal area itself.
  int ownArea = a;
  int ownIndex = i;
  if (personal_ && a == 0) {
    int c = findArea(h.conference);
    if (c > 0) {
      const Area& conf = areas_[static_cast<size_t>(c)];
      auto it = conf.byPosition.find(entry.position);
      if (it != conf.byPosition.end()) {
        ownArea = c;
        ownIndex = it->second;
      }
    }
  }
  entry.qwkeAgreeing = static_cast<int>(v.top.agreeing);
  Entry& own = areas_[static_cast<size_t>(ownArea)].letters[static_cast<size_t>(ownIndex)];
  own.textLength = entry.textLength;
  own.qwkeAgreeing = entry.qwkeAgreeing;
  own.utf8 = entry.utf8;

  std::string subject = skipReplyPrefix(v.subject);
  LetterFields f = context_.letterFields();
  f.index = ownIndex;
  f.area = ownArea;
  f.number = h.number;
  f.replyTo = h.replyTo;
  f.attributes = h.isPrivate ? ATTR_PRIVATE : 0u;
  f.coding = v.coding;
  f.from = v.from;
  f.to = v.to;
  f.subject = subject;
  f.date = h.date;
  return LetterInfo(f);
}

LetterBody QwkDriver::letterBody(const LetterInfo& info) {
  LetterBody out{std::string(), info.coding(), std::nullopt};
  out.colorCodes = true;  // BBS texts may carry Ctrl-A colour codes
  const int area = info.area(), letter = info.index();
  if (area < 0 || area >= areaCount()) return out;
  std::vector<Entry>& letters = areas_[static_cast<size_t>(area)].letters;
  if (letter < 0 || letter >= static_cast<int>(letters.size())) return out;
  View v;
  if (!viewLetter(letters[static_cast<size_t>(letter)], &v, &out.text)) {
    out.text.clear();
    return out;
  }
  if (v.coding == TextCoding::Utf8) {
    out.coding = TextCoding::Utf8;
  } else {
    // The set its control lines or its "@CHRS:" line name.
    out.coding = ftnTextCoding(out.text, out.coding, v.top.charset);
  }
  NetAddress address = info.netAddress();
  if (readOriginAddress(out.text, address)) out.address = address;
  return out;
}

bool QwkDriver::longHeaders() { return longHeaders_ || qwkeIn(QWKE_SAMPLE); }

bool QwkDriver::usesQwkeLines() { return qwkeIn(static_cast<size_t>(-1)); }

bool QwkDriver::qwkeIn(size_t count) {
  if (qwkeFound_ || qwkeLooked_ >= count) return qwkeFound_;
  size_t seen = 0;
  forEachHeader([&](const QwkHeader&, long position) {
    if (seen++ < qwkeLooked_) return true;
    Entry e;
    e.position = position;
    View v;
    if (viewLetter(e, &v, nullptr) && v.top.qwke) qwkeFound_ = true;
    return !qwkeFound_ && seen < count;
  });
  qwkeLooked_ = seen < count ? static_cast<size_t>(-1) : count;
  return qwkeFound_;
}

QwkDriver::MessageId QwkDriver::messageIdOf(int conference, int number) {
  MessageId out;
  if (number <= 0) return out;
  int first = findArea(conference);
  std::vector<int> order;
  if (first >= 0) order.push_back(first);
  for (int i = personal_ ? 1 : 0; i < areaCount(); ++i) {
    if (i != first) order.push_back(i);
  }
  for (int a : order) {
    for (Entry& e : areas_[static_cast<size_t>(a)].letters) {
      QwkHeader h;
      if (!readHeader(e.position, &h) || h.number != number) continue;
      View v;
      if (!viewLetter(e, &v, nullptr, areas_[static_cast<size_t>(a)].sparse)) continue;
      if (!v.top.msgid.empty()) {
        out.id = v.top.msgid;
        out.kludge = true;
      } else if (v.section) {
        out.id = v.section->messageId;
      }
      return out;
    }
  }
  return out;
}

MailDriver::ThreadIds QwkDriver::threadIds(int area, int letter) {
  ThreadIds out;
  if (area < 0 || area >= areaCount()) return out;
  std::vector<Entry>& letters = areas_[static_cast<size_t>(area)].letters;
  if (letter < 0 || letter >= static_cast<int>(letters.size())) return out;
  View v;
  if (!viewLetter(letters[static_cast<size_t>(letter)], &v, nullptr,
                  areas_[static_cast<size_t>(area)].sparse))
    return out;
  out.id = v.top.msgid;
  if (!v.top.reply.empty()) out.parents.push_back(v.top.reply);
  out.answers = skipReplyPrefix(v.subject).size() != v.subject.size();
  if (v.section) {
    if (out.id.empty()) out.id = v.section->messageId;
    if (out.parents.empty() && !v.section->inReplyTo.empty())
      out.parents.push_back(v.section->inReplyTo);
  }
  return out;
}

void QwkDriver::initLetterStatus(StatusTable& table) {
  for (size_t a = personal_ ? 1 : 0; a < table.size(); ++a) {
    for (uint32_t& word : table[a]) word = 0;
  }
}

uint32_t QwkDriver::readLetterStatus(StatusTable& table) {
  tools_->readStatusFile(table, personal_ ? 1 : 0);
  return STATUS_PACKET_BITS;
}

StatusSave QwkDriver::writeLetterStatus(const StatusTable& table) {
  return tools_->writeStatusFile(table, personal_ ? 1 : 0, fileStem_);
}

}  // namespace orv
