// Orvandel - drivers/jam/JamDriver.cc

#include "drivers/jam/JamDriver.h"

#include <strings.h>

#include <algorithm>
#include <ctime>
#include <map>

#include "config/Options.h"
#include "core/AreaInfo.h"
#include "core/FileUtil.h"
#include "core/LetterInfo.h"
#include "core/MailFlags.h"
#include "core/Session.h"
#include "drivers/DirListing.h"
#include "drivers/DriverTools.h"
#include "drivers/jam/JamText.h"
#include "drivers/jam/JamWriter.h"
#include "platform/Entries.h"
#include "platform/Files.h"
#include "status/CharsetHints.h"
#include "status/LetterStatusFile.h"

namespace orv {

namespace {

constexpr int kNameLength = 35;     // what a packet's name fields take
constexpr int kSubjectLength = 71;  // and its subject field

// The letter's attribute word of JAM's attributes.
unsigned letterAttributes(uint32_t jam) {
  static const struct {
    uint32_t jam;
    unsigned attr;
  } kMap[] = {
      {JAM_MSG_PRIVATE, ATTR_PRIVATE},     {JAM_MSG_CRASH, ATTR_CRASH},
      {JAM_MSG_READ, ATTR_RECEIVED},       {JAM_MSG_SENT, ATTR_SENT},
      {JAM_MSG_FILEATTACH, ATTR_FILE},     {JAM_MSG_INTRANSIT, ATTR_TRANSIT},
      {JAM_MSG_ORPHAN, ATTR_ORPHAN},       {JAM_MSG_KILLSENT, ATTR_KILLSENT},
      {JAM_MSG_LOCAL, ATTR_LOCAL},         {JAM_MSG_HOLD, ATTR_HOLD},
      {JAM_MSG_IMMEDIATE, ATTR_IMMEDIATE}, {JAM_MSG_FILEREQUEST, ATTR_FREQ},
      {JAM_MSG_DIRECT, ATTR_DIRECT},
  };
  // JAM bits without a row in the table are dropped. JAM_MSG_TYPENET is one of them; letterBody()
  // tests it on the header itself.
  unsigned out = 0;
  for (const auto& m : kMap)
    if (jam & m.jam) out |= m.attr;
  return out;
}

// A JAM date (local time as seconds) as the letter list shows it.
std::string dateText(uint32_t seconds) {
  // Zero stands for no date and gives an empty text rather than a day in 1970.
  if (seconds == 0) return std::string();
  const std::time_t t = static_cast<std::time_t>(seconds);
  struct tm at;
  char buf[32];
  // The seconds are already local time, so they are taken apart as UTC; localtime_r would shift
  // them a second time. 86400 gives 02 Jan 70, 00:00:00, in every time zone.
  if (!gmtime_r(&t, &at)) return std::string();
  const size_t n = std::strftime(buf, sizeof buf, "%d %b %y  %H:%M:%S", &at);
  return std::string(buf, n);
}

bool sameName(const std::string& a, const std::string& b) {
  // An empty name matches nothing, so a letter without a recipient is not taken for one to a user
  // without a name. The size test also covers names with a NUL inside, where strcasecmp would stop
  // early.
  return !a.empty() && a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

// The directory as the system resolves it, to tell two spellings of it apart.
std::string resolved(const std::string& path) {
  // A path that cannot be resolved is compared as it is written.
  return platform::canonicalPath(path).value_or(path);
}

}  // namespace

bool JamDriver::opensDirectory(const DriverContext& context) {
  const std::optional<std::string>& dir = context.options.jamMsgBase;
  return context.listing && dir && !dir->empty() &&
         resolved(context.listing->directory()) == resolved(expandHome(*dir));
}

// Two ways lead here: the listed directory is the configured message base and holds a .jhr file,
// or it is the directory of the configured area list and that list is in it. The base directory is
// tested first, and the constructor chooses its source in the same order.
bool JamDriver::detect(const DriverContext& context) {
  DirListing* listing = context.listing;
  if (!listing) return false;
  if (opensDirectory(context)) return listing->find(".jhr") != nullptr;
  const std::optional<std::string>& list = context.options.jamAreas;
  if (!list || list->empty()) return false;
  const std::string path = expandHome(*list);
  return resolved(listing->directory()) == resolved(splitPath(path, false)) &&
         listing->find(splitPath(path, true)) != nullptr;
}

JamDriver::JamDriver(const DriverContext& context)
    : context_(context), tools_(std::make_unique<DriverTools>(context_, *this)) {
  const Options& options = context.options;
  Session& session = context.session;
  session.loginName = session.aliasName = session.sysopName = options.userName;
  session.systemName = "JAM Message Base";

  std::vector<JamAreaEntry> entries;
  if (opensDirectory(context)) {
    source_ = context.listing->directory();
    std::vector<std::string> names;
    for (const char* n = context.listing->find(".jhr"); n; n = context.listing->findNext(".jhr"))
      names.push_back(n);
    entries = jamAreasOfDirectory(expandHome(*options.jamMsgBase), names);
  } else if (options.jamAreas) {
    source_ = expandHome(*options.jamAreas);
    std::string reason;
    // After a failed list the constructor stops before any area is added, so the driver has none.
    if (!readJamAreaList(source_, &entries, &reason)) {
      fail(Status::IOError("Could not read the JAM area list", source_ + ": " + reason));
      return;
    }
  }

  personalArea_ = options.personalArea && session.kind != ServiceKind::Reply;
  // The personal area takes index 0 and has no JamBase behind it. This keeps area numbers equal to
  // indices into areas_, but code that uses base must first make sure the area is not this one.
  if (personalArea_) areas_.emplace_back();
  const std::string& user = options.userName;
  const uint32_t userCrc = jamCrc(user);
  int damaged = 0;
  for (const JamAreaEntry& entry : entries) {
    Area a;
    a.entry = entry;
    a.base = std::make_unique<JamBase>(entry.path);
    // The index this area gets when it is pushed at the end of the loop; the callback below needs
    // it before that.
    const int area = static_cast<int>(areas_.size());
    int position = 0;
    // Addressed to the user: the index says so by the name's CRC, or the
    // recipient's name does (a tosser may have keyed it wrongly).
    Status read = a.base->read([&](const JamBase::Message& m, const std::string& to) {
      // The CRC counts only when the header gives no recipient. A name that is there decides by
      // itself, so a letter to someone else whose index record carries the user's CRC is not
      // personal.
      if (!user.empty() && (sameName(to, user) || (m.indexCrc == userCrc && to.empty())))
        personal_.push_back({area, position});
      // Counts every message kept, personal or not, so that position stays an index into
      // messages().
      ++position;
    });
    if (!read.ok()) {
      // One base that cannot be read ends the loading; the areas after it are not opened.
      fail(read);
      return;
    }
    damaged += a.base->damagedCount();
    // personal_ collects the letters of all areas, so this area's own are counted out of it.
    a.personal = 0;
    for (const PersonalRef& p : personal_)
      if (p.area == area) ++a.personal;
    using Kind = JamAreaEntry::Kind;
    // A kind given by the list decides: an Echo area stays one even with a netmail letter in it.
    // Only for an Unknown area do the messages tell, and when it has none, the tag "netmail" in
    // any letter case.
    a.netmail = entry.kind == Kind::Netmail ||
                (entry.kind == Kind::Unknown &&
                 (a.base->hasNetmail() ||
                  (a.base->messages().empty() && strcasecmp(entry.tag.c_str(), "netmail") == 0)));
    const std::string jhr = a.base->file(".jhr");
    // A base that is missing has no file to test yet; what matters then is whether files can be
    // made in its directory.
    a.readOnly = a.base->missing() ? !platform::canWriteIn(splitPath(jhr, false))
                                   : !platform::canReadWrite(jhr);
    areas_.push_back(std::move(a));
  }
  if (damaged > 0)
    session.notices.push_back(std::to_string(damaged) + (damaged == 1 ? " message" : " messages") +
                              " of the JAM base could not be read (cut or damaged).");
  if (!writable() && !entries.empty()) session.notices.push_back(readOnlyReason());
  // What the user read and marked beyond the lastread records is kept in
  // the reader's own status file, for a base opened as itself.
  if (session.kind == ServiceKind::File && !source_.empty())
    status_ = std::make_unique<LetterStatusFile>(options.inf, source_);
}

JamDriver::~JamDriver() = default;

// Derived from the reason, so that the answer and the text shown to the user cannot disagree.
bool JamDriver::writable() const { return readOnlyReason().empty(); }

std::string JamDriver::readOnlyReason() const {
  const std::string& address = context_.options.address;
  if (address.empty()) return "No Address is set: the JAM base is read only.";
  NetAddress own;
  own.parse(address);
  // An address that does not format, or that has zone 0, is not enough to write letters with.
  if (!own.format(false) || own.zone() == 0)
    return "The Address " + address + " is no FidoNet address: the JAM base is read only.";
  return std::string();
}

// For an area that is not a base the facts keep their defaults. The pointers lead into areas_ and
// remain the driver's.
JamDriver::AreaFacts JamDriver::facts(int area) const {
  AreaFacts f;
  if (!isBase(area)) return f;
  const Area& a = areas_[static_cast<size_t>(area)];
  f.entry = &a.entry;
  f.base = a.base.get();
  f.netmail = a.netmail;
  f.local = a.entry.kind == JamAreaEntry::Kind::Local;
  return f;
}

// Tags are compared without regard to case and the first match wins; -1 when no base has the tag.
int JamDriver::areaTagged(const std::string& tag) const {
  for (int a = 0; a < static_cast<int>(areas_.size()); ++a)
    if (isBase(a) && sameNoCase(areas_[static_cast<size_t>(a)].entry.tag, tag)) return a;
  return -1;
}

bool JamDriver::lettersInUtf8(int area) const {
  if (!isBase(area)) return false;
  const Area& a = areas_[static_cast<size_t>(area)];
  if (a.utf8Letters) return *a.utf8Letters;
  // Set before the read, so that a missing or unreadable base is remembered as false and not read
  // again on each call.
  a.utf8Letters = false;
  std::string jhr;
  if (a.base->missing() || !a.base->readHeaders(&jhr)) return false;
  // A plain search through the whole .jhr, without parsing. One hit anywhere settles it for the
  // area, even in the header of a deleted letter, as that is still in the file.
  for (const char* kludge : {"CHRS: UTF-8", "CHARSET: UTF-8", "CHRS: UTF8"})
    if (jhr.find(kludge) != std::string::npos) a.utf8Letters = true;
  return *a.utf8Letters;
}

// Takes a position in the area, not a message number, and gives nullptr for one out of range. The
// pointer leads into the base's own list and holds until that base is read again.
const JamBase::Message* JamDriver::message(int area, int position) const {
  if (!isBase(area)) return nullptr;
  const std::vector<JamBase::Message>& all = areas_[static_cast<size_t>(area)].base->messages();
  if (position < 0 || position >= static_cast<int>(all.size())) return nullptr;
  return &all[static_cast<size_t>(position)];
}

// Searches by number from the start, because gaps in the numbers keep them from serving as
// positions. Empty when the letter is not there or its header cannot be read.
std::string JamDriver::messageId(int area, uint32_t number) const {
  if (!isBase(area)) return std::string();
  const JamBase& base = use(area);
  for (const JamBase::Message& m : base.messages()) {
    if (m.number != number) continue;
    JamHeader h;
    std::vector<JamSubfield> subfields;
    if (!base.readHeader(m, &h, &subfields)) return std::string();
    return JamFields::of(subfields).msgid;
  }
  return std::string();
}

// Keeps the files of at most one area open: moving to another area closes those of the one before,
// so a base with hundreds of areas does not use up file handles. There is no check of area here;
// callers make sure it is a base.
const JamBase& JamDriver::use(int area) const {
  if (openArea_ != area && openArea_ >= 0 && openArea_ < static_cast<int>(areas_.size()))
    areas_[static_cast<size_t>(openArea_)].base->closeFiles();
  openArea_ = area;
  return *areas_[static_cast<size_t>(area)].base;
}

uint64_t JamDriver::statusKey(int area, uint32_t number) const {
  // The line break keeps tag and number apart. Without it, tag A1 with letter 2 and tag A with
  // letter 12 would both be A12. As the tag is part of the key, an area given another tag loses
  // its stored words.
  return LetterStatusFile::keyOf(areas_[static_cast<size_t>(area)].entry.tag + "\n" +
                                 std::to_string(number));
}

std::unique_ptr<AreaInfo> JamDriver::areaInfo(int area) {
  if (area < 0 || area >= areaCount()) return nullptr;
  const int count = letterCount(area);
  if (isPersonal(area)) {
    // The personal area only gathers letters of other areas, so it is read only whatever the bases
    // allow.
    const unsigned flags = AREA_PERSONAL | AREA_READONLY | (count > 0 ? AREA_ACTIVE : 0u);
    return std::make_unique<AreaInfo>(context_.driver, area, "PERS", "PERSONAL",
                                      "Letters addressed to you", "JAM Personal", flags, count,
                                      count, kNameLength, kSubjectLength);
  }
  const Area& a = areas_[static_cast<size_t>(area)];
  unsigned flags = count > 0 ? AREA_ACTIVE : 0u;
  if (a.netmail) flags |= AREA_NETMAIL;
  // Either reason is enough: the files cannot be written, or the user has no usable address.
  if (a.readOnly || !writable()) flags |= AREA_READONLY;
  // The first base is number 1 either way: at index 1 behind the personal area, or at index 0
  // without it.
  const std::string number = std::to_string(personalArea_ ? area : area + 1);
  const std::string& title = a.entry.title.empty() ? a.entry.tag : a.entry.title;
  return std::make_unique<AreaInfo>(context_.driver, area, number.c_str(), a.entry.tag.c_str(),
                                    title.c_str(), "JAM", flags, count, a.personal, kNameLength,
                                    kSubjectLength);
}

int JamDriver::letterCount(int area) {
  if (area < 0 || area >= areaCount()) return 0;
  if (isPersonal(area)) return static_cast<int>(personal_.size());
  return static_cast<int>(areas_[static_cast<size_t>(area)].base->messages().size());
}

std::unique_ptr<LetterIterator> JamDriver::letters(int area) {
  const int count = letterCount(area);
  // Every header of an area comes from one read of its .jhr.
  auto headers = std::make_shared<std::map<int, std::string>>();
  // The lambdas share one map, which lives as long as the iterator that holds them. The reference
  // returned stays good when another area is added, since a std::map does not move its elements.
  auto jhrOf = [this, headers](int a) -> const std::string& {
    auto it = headers->find(a);
    if (it != headers->end()) return it->second;
    std::string& jhr = (*headers)[a];
    // The empty entry stays in the map, so the file is not read again for each letter;
    // readHeader() then finds every offset out of range and listLetter() reports it.
    if (!areas_[static_cast<size_t>(a)].base->readHeaders(&jhr)) jhr.clear();
    return jhr;
  };
  if (isPersonal(area)) {
    // The letter is built with its own area and position, not its place in the personal list, so
    // letterBody() finds it as it would from its own area.
    return std::make_unique<IndexedLetters>(count, [this, jhrOf](int i) {
      const PersonalRef& p = personal_[static_cast<size_t>(i)];
      return listLetter(p.area, p.position, jhrOf(p.area));
    });
  }
  return std::make_unique<IndexedLetters>(
      count, [this, area, jhrOf](int i) { return listLetter(area, i, jhrOf(area)); });
}

std::optional<LetterInfo> JamDriver::listLetter(int area, int position, const std::string& jhr) {
  const JamBase::Message* m = message(area, position);
  const JamBase& base = *areas_[static_cast<size_t>(area)].base;
  JamHeader h;
  std::vector<JamSubfield> subfields;
  // The .jhr may have changed since the constructor read the index, so the stored offset is
  // checked anew against this copy.
  if (!m || !base.readHeader(*m, &h, &subfields, &jhr)) {
    fail(Status::Corruption("Could not read a letter of the JAM base.", base.file(".jhr")));
    return std::nullopt;
  }
  const JamFields fields = JamFields::of(subfields);
  NetAddress address;
  if (!fields.origin.empty()) address.parse(fields.origin);
  // An origin that does not parse into a full address is treated as no address at all.
  const bool hasAddress = address.format(false).has_value();
  std::string from = fields.from, to = fields.to, subject = skipReplyPrefix(fields.subject);
  // The set the kludges name, as for the other FidoNet letters: the fields
  // of a set beyond UTF-8 are brought into UTF-8 when they can be.
  const std::string kludges = jamKludgeLines(fields);
  const NamedCharset set = namedCharset(kludges);
  // A Latin-1 hint goes before any other set the kludges name. Otherwise from, to and subject are
  // handed over by address and may be rewritten, so this has to come before f takes them below.
  const TextCoding coding = hasLatin1Hint(kludges, '\x01') || set.kind == NamedCharset::Kind::Latin1
                                ? TextCoding::Latin1
                                : ftnFieldsCoding(set, TextCoding::Cp437, {&from, &to, &subject});
  const std::string date = dateText(h.dateWritten);
  LetterFields f = context_.letterFields();
  // The position, which letterBody() later uses to find the message again; the JAM number goes
  // into f.number.
  f.index = position;
  f.area = area;
  f.number = static_cast<int>(m->number);
  f.replyTo = static_cast<int>(m->replyTo);
  // Taken from the header just parsed, not from m->attribute, which dates from when the base was
  // opened.
  f.attributes = letterAttributes(h.attribute);
  f.coding = coding;
  f.from = from;
  f.to = to;
  f.subject = subject;
  f.date = date;
  f.address = hasAddress ? &address : nullptr;
  return LetterInfo(f);
}

LetterBody JamDriver::letterBody(const LetterInfo& info) {
  LetterBody out{std::string(), info.coding(), std::nullopt};
  out.colorCodes = true;  // BBS texts may carry Ctrl-A colour codes
  const int area = info.area();
  const JamBase::Message* m = message(area, info.index());
  // A letter that is not there gives an empty body with the coding from the list, and no error is
  // raised.
  if (!m) return out;
  const Area& a = areas_[static_cast<size_t>(area)];
  const JamBase& base = use(area);
  JamHeader h;
  std::vector<JamSubfield> subfields;
  std::string text;
  // Header and text come from the files as they are now, not from the copy the list was made of.
  if (!base.readHeader(*m, &h, &subfields) || !base.readText(h, &text)) {
    fail(Status::Corruption("Could not get next letter.", a.base->file(".jdt")));
    return out;
  }
  const JamFields fields = JamFields::of(subfields);
  // Counts as netmail when either the letter's type bit or its area says so.
  out.text = jamLetterText(fields, text, (h.attribute & JAM_MSG_TYPENET) || a.netmail);
  // Judged again from the complete text, this replaces the coding the list found from the kludges
  // alone.
  out.coding = ftnTextCoding(out.text, TextCoding::Cp437);
  // Starts from the address in the list; out.address is set only when the text yields one.
  NetAddress address = info.netAddress();
  if (readOriginAddress(out.text, address)) out.address = address;
  // Reached only when the letter could be read, so a failed one is not remembered as shown.
  lastShown_ = {area, m->number};
  return out;
}

MailDriver::ThreadIds JamDriver::threadIds(int area, int letter) {
  ThreadIds out;
  const JamBase::Message* m = message(area, letter);
  if (!m) return out;
  const JamBase& base = use(area);
  JamHeader h;
  std::vector<JamSubfield> subfields;
  // Unlike letterBody(), this raises no error: the letter is simply left without ids.
  if (!base.readHeader(*m, &h, &subfields)) return out;
  const JamFields fields = JamFields::of(subfields);
  out.id = fields.msgid;
  if (!fields.replyid.empty()) out.parents.push_back(fields.replyid);
  // A reply prefix marks an answer even when the letter has no reply id to name its parent.
  out.answers = skipReplyPrefix(fields.subject) != fields.subject;
  return out;
}

// Fills the table from two sources, the lastread record and the reader's status file, and returns
// the status bits that have a meaning for this base. It also notes in each area what
// writeLetterStatus() compares with later, so it has to run before that.
uint32_t JamDriver::readLetterStatus(StatusTable& table) {
  const bool kept = status_ && status_->usable();
  // Without a status file only the read state can be kept, as a lastread record has no place for
  // marks.
  const uint32_t bits = kept ? STATUS_READ | STATUS_MARKED | STATUS_REPLIED : STATUS_READ;
  LetterStatusFile::Words words;
  if (kept) words = status_->load();
  const uint32_t userCrc = jamCrc(context_.options.userName);
  for (int area = 0; area < areaCount() && static_cast<size_t>(area) < table.size(); ++area) {
    if (isPersonal(area)) continue;
    Area& a = areas_[static_cast<size_t>(area)];
    // With no record lastRead remains 0, and no letter numbered from 1 counts as read by it.
    if (std::optional<JamLastRead> record = a.base->lastRead(userCrc)) {
      a.hasRecord = true;
      a.lastRead = record->lastRead;
      a.highRead = record->highRead;
    }
    std::vector<uint32_t>& row = table[static_cast<size_t>(area)];
    const std::vector<JamBase::Message>& all = a.base->messages();
    a.readAtOpen.assign(row.size(), false);
    for (size_t i = 0; i < all.size() && i < row.size(); ++i) {
      const uint32_t* stored = LetterStatusFile::find(words, statusKey(area, all[i].number));
      // A stored word replaces what the record implies, even when it is 0. With lastRead 10 and
      // letter 7 set back to unread, the word 0 keeps 7 unread although 7 is below 10.
      row[i] = stored ? *stored & bits : (all[i].number <= a.lastRead ? STATUS_READ : 0u);
      a.readAtOpen[i] = (row[i] & STATUS_READ) != 0;
    }
  }
  // Done after all the rows are filled, as the loop above assigns whole words and would wipe the
  // bit.
  for (const PersonalRef& p : personal_) {
    if (static_cast<size_t>(p.area) < table.size() &&
        static_cast<size_t>(p.position) < table[static_cast<size_t>(p.area)].size())
      table[static_cast<size_t>(p.area)][static_cast<size_t>(p.position)] |= STATUS_PERSONAL;
  }
  return STATUS_READ | STATUS_PERSONAL | (kept ? STATUS_MARKED | STATUS_REPLIED : 0u);
}

StatusSave JamDriver::writeLetterStatus(const StatusTable& table) {
  const uint32_t userCrc = jamCrc(context_.options.userName);
  const bool kept = status_ && status_->usable();
  LetterStatusFile::Words words;
  Status failure;
  for (int area = 0; area < areaCount() && static_cast<size_t>(area) < table.size(); ++area) {
    if (isPersonal(area)) continue;
    Area& a = areas_[static_cast<size_t>(area)];
    const std::vector<uint32_t>& row = table[static_cast<size_t>(area)];
    const std::vector<JamBase::Message>& all = a.base->messages();
    // Table and base may differ in length; only letters present in both are looked at.
    const size_t n = std::min(row.size(), all.size());
    // LastReadMsg: the letter before the first unread one, or the last
    // letter when all are read (never below a record past the letters);
    // HighReadMsg: the highest letter read.
    uint32_t lastRead = a.lastRead, highRead = 0;
    bool unread = false;
    for (size_t i = 0; i < n; ++i) {
      const bool read = (row[i] & STATUS_READ) != 0;
      // Only the first unread letter sets lastRead. With letters 3, 4 and 6, of which 3 and 6 are
      // read, lastRead becomes 3 and highRead 6.
      if (!read && !unread) {
        unread = true;
        lastRead = all[i].number - 1;
      }
      if (read) highRead = std::max(highRead, all[i].number);
    }
    // With a record at 50 and the last letter at 40, all read, the record stays at 50.
    if (!unread && n > 0) lastRead = std::max(a.lastRead, all[n - 1].number);
    // HighReadMsg is never written lower than LastReadMsg.
    highRead = std::max(highRead, lastRead);
    // An area whose letters were neither read nor unread keeps its record.
    bool touched = false;
    // Compares the read bit alone, since a mark does not concern the record. A letter with no
    // state noted at opening counts as touched.
    for (size_t i = 0; i < n && !touched; ++i)
      touched = i >= a.readAtOpen.size() || ((row[i] & STATUS_READ) != 0) != a.readAtOpen[i];
    const bool changed = touched && (lastRead != a.lastRead || highRead != a.highRead);
    // A user who has read nothing gets no new record, and an area without a .jhr gets no files
    // because of this.
    if (changed && !a.base->missing() && (a.hasRecord || highRead > 0)) {
      JamWriter writer(a.entry.path, a.base->file(".jhr"), a.base->file(".jdt"),
                       a.base->file(".jdx"), a.base->file(".jlr"));
      Status written = writer.begin(false);
      // The CRC of the user's name serves as the user id as well.
      if (written.ok()) written = writer.writeLastRead({userCrc, userCrc, lastRead, highRead});
      if (written.ok()) {
        // Updated only after the write succeeded, because the loop below takes a.lastRead for what
        // the record on disk says. After a failure the old value stands, and the status file takes
        // up the difference.
        a.hasRecord = true;
        a.lastRead = lastRead;
        a.highRead = highRead;
        for (size_t i = 0; i < n && i < a.readAtOpen.size(); ++i)
          a.readAtOpen[i] = (row[i] & STATUS_READ) != 0;
      } else if (failure.ok()) {
        // The first failure is the one reported; the other areas are still written.
        failure = written;
      }
    }
    // Beyond the record (its old values when it could not be written).
    for (size_t i = 0; kept && i < n; ++i) {
      // STATUS_PERSONAL is left out, as readLetterStatus() works it out anew each time.
      const uint32_t word = row[i] & (STATUS_READ | STATUS_MARKED | STATUS_REPLIED);
      const uint32_t implied = all[i].number <= a.lastRead ? STATUS_READ : 0u;
      // Only what the record does not tell is stored. With lastRead 3, a read and unmarked letter
      // 2 needs no word, while a read letter 6 or a marked letter 2 gets one.
      if (word != implied) words.emplace_back(statusKey(area, all[i].number), word);
    }
  }
  if (kept) {
    // The words were gathered letter by letter, not by key, so they are put in order before
    // saving.
    std::sort(words.begin(), words.end());
    // An earlier lastread failure is not replaced by one from here.
    if (!status_->save(std::move(words)) && failure.ok())
      failure = Status::IOError("Could not write the status file", status_->path());
  }
  return {failure, std::string()};
}

}  // namespace orv
