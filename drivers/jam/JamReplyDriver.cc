// Orvandel - drivers/jam/JamReplyDriver.cc

#include "drivers/jam/JamReplyDriver.h"

#include <algorithm>
#include <map>
#include <set>

#include "config/Options.h"
#include "core/AreaInfo.h"
#include "core/FileUtil.h"
#include "core/LetterInfo.h"
#include "core/MailFlags.h"
#include "core/Utf8Text.h"
#include "core/Version.h"
#include "drivers/DriverTools.h"
#include "drivers/jam/JamBase.h"
#include "drivers/jam/JamDriver.h"
#include "drivers/jam/JamText.h"
#include "drivers/jam/JamWriter.h"
#include "status/LetterStatusFile.h"

namespace orv {

namespace {

// The local time as JAM stores its dates, and the zone as TZUTC writes it.
struct LocalTime {
  // Seconds of the local clock, not UTC: at zone 0100 the value is 3600 more than the time_t.
  uint32_t seconds = 0;
  std::string zone;  // "0100", "-0500"
};

LocalTime localTime(std::time_t now) {
  LocalTime out;
  struct tm local;
  // Without a local time the date falls back to UTC, and the zone says so.
  if (!localtime_r(&now, &local)) {
    out.seconds = static_cast<uint32_t>(now);
    out.zone = "0000";
    return out;
  }
  out.seconds = static_cast<uint32_t>(now + local.tm_gmtoff);
  // The offset is in seconds east of UTC. The sign is written apart from the digits, so -18000
  // gives -300 minutes and "-0500", and 19800 gives "0530" with no plus sign.
  long minutes = local.tm_gmtoff / 60;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%02ld%02ld", minutes < 0 ? "-" : "",
                (minutes < 0 ? -minutes : minutes) / 60, (minutes < 0 ? -minutes : minutes) % 60);
  out.zone = buf;
  return out;
}

// The netmail attributes a JAM header keeps.
uint32_t jamAttributes(unsigned attributes) {
  // Attributes that are not in this table are dropped.
  static const struct {
    unsigned attr;
    uint32_t jam;
  } kMap[] = {
      {ATTR_PRIVATE, JAM_MSG_PRIVATE},  {ATTR_CRASH, JAM_MSG_CRASH},
      {ATTR_FILE, JAM_MSG_FILEATTACH},  {ATTR_KILLSENT, JAM_MSG_KILLSENT},
      {ATTR_HOLD, JAM_MSG_HOLD},        {ATTR_IMMEDIATE, JAM_MSG_IMMEDIATE},
      {ATTR_FREQ, JAM_MSG_FILEREQUEST}, {ATTR_DIRECT, JAM_MSG_DIRECT},
  };
  uint32_t out = 0;
  for (const auto& m : kMap)
    if (attributes & m.attr) out |= m.jam;
  return out;
}

// The letter's text as .jdt holds it: CR line ends, the Origin line of an
// echomail added when the text does not end with one.
std::string baseText(std::string text, const std::string& origin) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  // The origin is empty for netmail and local areas, which leaves their text without the line.
  if (!origin.empty()) {
    const size_t last = text.rfind('\n');
    const std::string lastLine = text.substr(last == std::string::npos ? 0 : last + 1);
    // Only the last line is looked at, and trailing blanks and line ends are already gone, so an
    // Origin line followed by empty lines is still found and not doubled.
    if (lastLine.compare(0, 11, " * Origin: ") != 0) text += "\n" + origin;
  }
  // Done after the origin is added, so that the line end put before it becomes a CR too.
  std::replace(text.begin(), text.end(), '\n', '\r');
  return text + "\r";
}

}  // namespace

// The reader is held by reference and asked for areas, message ids and coding throughout, so it
// must outlive this driver.
JamReplyDriver::JamReplyDriver(const DriverContext& context, JamDriver& reader)
    : context_(context),
      reader_(reader),
      tools_(std::make_unique<DriverTools>(context_, *this)),
      name_("jam:" + reader.source()) {}

JamReplyDriver::~JamReplyDriver() = default;

std::unique_ptr<AreaInfo> JamReplyDriver::areaInfo(int area) {
  if (area != 0) return nullptr;
  return tools_->replyAreaInfo("JAM Replies", replies_.count());
}

// The file is read anew at each call, so later edits show. A file that cannot be read gives empty
// text. The length limit applies to the text after textModeOf, and a negative length means the
// whole of it.
std::string JamReplyDriver::textOf(const Reply& r) const {
  std::string raw;
  if (!readWholeFile(r.textFile, &raw)) return std::string();
  std::string text = textModeOf(raw);
  if (r.textLength >= 0 && text.size() > static_cast<size_t>(r.textLength))
    text.resize(static_cast<size_t>(r.textLength));
  return text;
}

// A fingerprint of what the user can change in a letter. makeReplyPacket compares it with the key
// kept at the last write to tell whether the message in the base is still current. The area, the
// date and the letter answered take no part in it.
uint64_t JamReplyDriver::keyOf(const Reply& r) const {
  const std::string address = r.address.format(false).value_or(std::string());
  return LetterStatusFile::keyOf(r.from + '\n' + r.to + '\n' + r.subject + '\n' + address + '\n' +
                                 std::to_string(r.attributes) + '\n' + textOf(r));
}

LetterInfo JamReplyDriver::replyLetter(int n) {
  const Reply& r = replies_.at(n);
  const std::string date = DriverTools::dateText(r.written);
  const bool netmail = reader_.facts(r.area).netmail;
  LetterFields f = context_.letterFields();
  f.index = n;
  f.area = r.globalArea;
  f.number = n;
  f.replyTo = r.replyTo;
  f.attributes = r.attributes;
  f.coding = r.utf8 ? TextCoding::Utf8 : TextCoding::Cp437;
  f.from = r.from;
  f.to = r.to;
  f.subject = r.subject;
  f.date = date;
  // Only a netmail letter shows an address; the pointer is into the stored reply.
  f.address = netmail ? &r.address : nullptr;
  return LetterInfo(f);
}

LetterBody JamReplyDriver::letterBody(const LetterInfo& info) {
  LetterBody out{std::string(), info.coding(), std::nullopt};
  const int n = info.index();
  // Letters count from 1; a number outside the list gives an empty body in the letter's own
  // coding.
  if (n < 1 || n > replies_.count()) return out;
  out.text = textOf(replies_.at(n));
  if (!out.text.empty() && out.text.back() == '\n') out.text.pop_back();
  return out;
}

void JamReplyDriver::addReply(const LetterInfo& header, const AreaInfo& area,
                              const std::string& textFile, long textLength) {
  Reply r;
  // A letter meant for no area of the base (the reply area itself) is
  // never written: the mail core does not save such replies.
  r.area = area.driver() == READING_DRIVER ? area.localIndex() : -1;
  r.globalArea = header.area();
  r.from = std::string(header.from());
  r.to = std::string(header.to());
  r.subject = std::string(header.subject());
  r.attributes = header.attributes();
  r.utf8 = header.coding() == TextCoding::Utf8;
  r.address = header.netAddress();
  r.replyTo = header.replyTo();
  // The moment the reply is added becomes the date of the message, however much later it is saved.
  r.written = std::time(nullptr);
  // Only the path is kept, so the file must stay in place until the reply has been written.
  r.textFile = textFile;
  r.textLength = textLength;
  if (r.replyTo > 0) {
    // The letter answered: the one last shown when it has that number, else
    // the one of that number in the area written in. A reply edited again
    // (killed and added anew) keeps what it answered.
    const JamDriver::Shown& shown = reader_.lastShown();
    // An empty id in killed_ means there is nothing to carry over, and the letter answered is then
    // looked for as for a new reply.
    if (killed_.replyTo == r.replyTo && !killed_.answeredId.empty()) {
      r.answeredArea = killed_.answeredArea;
      r.answeredId = killed_.answeredId;
    } else if (shown.area >= 0 && shown.number == static_cast<uint32_t>(r.replyTo)) {
      // The area shown may differ from the area written in: with message 57 of area 3 on screen
      // and a reply going to area 5, answeredArea is 3 and the id is taken from there.
      r.answeredArea = shown.area;
    } else {
      r.answeredArea = r.area;
    }
    if (r.answeredId.empty())
      r.answeredId = reader_.messageId(r.answeredArea, static_cast<uint32_t>(r.replyTo));
  }
  replies_.add(std::move(r));
}

// Copies the reply before the base class handles the kill, since addReply may need what it
// answered. A message already in the base is only queued here; it is marked deleted when the next
// packet is made.
void JamReplyDriver::killReply(int n) {
  if (n >= 1 && n <= replies_.count()) {
    killed_ = replies_.at(n);
    if (killed_.number != 0) toDelete_.emplace_back(killed_.area, killed_.number);
    // The message is queued for deletion now, so the copy no longer stands for one in the base.
    killed_.number = 0;
  }
  ReplyDriver::killReply(n);
}

std::string JamReplyDriver::savedIn(const std::string&) const { return reader_.source(); }

// The area comes in as a global number, while the reader wants its own.
TextCoding JamReplyDriver::replyCoding(int area) const {
  return reader_.lettersInUtf8(reader_.localArea(area)) ? TextCoding::Utf8 : TextCoding::Cp437;
}

// Gives rising serials for the MSGIDs, 16 to each second of the clock. At time 1000 they start at
// 16000; a 17th in that second gets 16016, and the next second then goes on from 16017 instead of
// repeating it. The cast keeps the low 32 bits, which come round again after 2^28 seconds, about
// eight and a half years.
uint32_t JamReplyDriver::nextSerial() {
  const uint64_t now = static_cast<uint64_t>(std::time(nullptr)) * 16;
  serial_ = std::max(serial_, now);
  return static_cast<uint32_t>(serial_++);
}

Status JamReplyDriver::makeReplyPacket() {
  // Work is grouped by area so that each base is opened once for all its deletions and new
  // letters. The pointers are into replies_, which must not change until the areas are saved.
  std::map<int, std::vector<Reply*>> writes;
  std::map<int, std::vector<uint32_t>> deletes;
  for (Reply& r : replies_.all()) {
    if (r.area < 0) continue;
    if (r.number != 0 && keyOf(r) == r.writtenKey) continue;  // in the base as it is
    writes[r.area].push_back(&r);
  }
  for (const auto& d : toDelete_) deletes[d.first].push_back(d.second);
  std::set<int> areas;
  for (const auto& w : writes) areas.insert(w.first);
  for (const auto& d : deletes) areas.insert(d.first);
  // An area whose scan list could not be written earlier is tried again, even with no letters left
  // to write.
  areas.insert(scanDue_.begin(), scanDue_.end());
  Status first;
  // A failing area does not stop the others; the first error is the one returned.
  for (int area : areas) {
    Status saved = saveArea(area, writes[area], deletes[area]);
    if (!saved.ok() && first.ok()) first = saved;
  }
  return first;
}

Status JamReplyDriver::saveArea(int area, const std::vector<Reply*>& replies,
                                const std::vector<uint32_t>& deleted) {
  const Status written = writeArea(area, replies, deleted);
  // What was written is named even when a later letter could not be.
  const Status listed = nameInScanList(area);
  // When both steps fail, the error of the base is told before that of the scan list.
  return written.ok() ? listed : written;
}

Status JamReplyDriver::writeArea(int area, const std::vector<Reply*>& replies,
                                 const std::vector<uint32_t>& deleted) {
  // Reached with both lists empty when only the scan list is due; the base is then left alone.
  if (replies.empty() && deleted.empty()) return Status::OK();
  const JamDriver::AreaFacts facts = reader_.facts(area);
  // The personal area has no entry or base of its own, so nothing can be written there.
  if (!facts.entry || !facts.base) return Status::IOError("Unable to save new replies!");
  const Options& options = context_.options;
  if (!reader_.writable()) return Status::Refused(reader_.readOnlyReason());
  const JamBase& base = *facts.base;
  JamWriter writer(facts.entry->path, base.file(".jhr"), base.file(".jdt"), base.file(".jdx"),
                   base.file(".jlr"));
  Status s = writer.begin(true);
  if (!s.ok()) return s;

  // What was written in this session and is gone or changed since.
  std::vector<uint32_t> gone = deleted;
  // A changed letter is not rewritten in place: its old message is marked deleted and a new one
  // appended.
  for (const Reply* r : replies)
    if (r->number != 0) gone.push_back(r->number);
  for (uint32_t number : gone) {
    if (Status d = writer.markDeleted(number); !d.ok()) return d;
    // Taken off the queue as soon as it is marked, so that a failure further on does not make the
    // next save mark it again.
    toDelete_.erase(std::remove(toDelete_.begin(), toDelete_.end(), std::make_pair(area, number)),
                    toDelete_.end());
  }
  // From here the replies count as unwritten. If an append fails, the next save appends them
  // without deleting the old messages a second time.
  for (Reply* r : replies) r->number = 0;

  NetAddress own;
  own.parse(options.address);
  // The address in its normal form, or the option as typed when it cannot be formatted.
  const std::string ownAddress = own.format(false).value_or(options.address);
  const std::string pid = versionText(options.omitSystem, systemName());
  const bool echo = !facts.netmail && !facts.local;
  for (Reply* r : replies) {
    const LocalTime now = localTime(r->written);
    char serial[16];
    std::snprintf(serial, sizeof serial, "%08x", nextSerial());
    const std::string msgid = ownAddress + " " + serial;
    JamHeader h;
    // Outside netmail only the private flag is taken over; crash, hold, file attach and the rest
    // apply to netmail alone.
    h.attribute = JAM_MSG_LOCAL |
                  (facts.netmail ? JAM_MSG_TYPENET
                   : facts.local ? JAM_MSG_TYPELOCAL
                                 : JAM_MSG_TYPEECHO) |
                  jamAttributes(facts.netmail ? r->attributes : r->attributes & ATTR_PRIVATE);
    h.dateWritten = now.seconds;
    h.msgidCrc = jamCrc(msgid);
    // Without an id the field keeps JAM_NONE.
    if (!r->answeredId.empty()) h.replyCrc = jamCrc(r->answeredId);
    // Message numbers mean something only within one base, so an answer written in another area
    // gets the REPLYID but no reply number and no link.
    const bool linked = r->replyTo > 0 && r->answeredArea == area;
    if (linked) h.replyTo = static_cast<uint32_t>(r->replyTo);

    // Code page 437 where it holds the whole letter, as every reader
    // expects; else UTF-8, and the CHRS kludge says so.
    std::string from = r->from, to = r->to, subject = r->subject, text = textOf(*r);
    TextCoding coding = TextCoding::Cp437;
    if (r->utf8) {
      // The message names one coding for all its fields, so a single character that does not fit,
      // in the subject for example, puts names, subject and text into UTF-8 together.
      if (utf8FitsCharset(from, false) && utf8FitsCharset(to, false) &&
          utf8FitsCharset(subject, false) && utf8FitsCharset(text, false)) {
        for (std::string* field : {&from, &to, &subject, &text})
          *field = utf8ToCharset(*field, false);
      } else {
        coding = TextCoding::Utf8;
      }
    }
    std::vector<JamSubfield> f;
    f.push_back({JAM_OADDRESS, ownAddress});
    if (facts.netmail) f.push_back({JAM_DADDRESS, r->address.format(false).value_or("")});
    f.push_back({JAM_SENDERNAME, from});
    f.push_back({JAM_RECEIVERNAME, to});
    f.push_back({JAM_SUBJECT, subject});
    // The subject of a netmail with files doubles as the file name, so it is stored a second time
    // under the subfield for an attached or requested file.
    if (facts.netmail && (r->attributes & ATTR_FILE)) f.push_back({JAM_ENCLOSEDFILE, subject});
    if (facts.netmail && (r->attributes & ATTR_FREQ)) f.push_back({JAM_ENCLOSEDFREQ, subject});
    f.push_back({JAM_MSGID, msgid});
    if (!r->answeredId.empty()) f.push_back({JAM_REPLYID, r->answeredId});
    f.push_back({JAM_PID, pid});
    f.push_back({JAM_TZUTCINFO, now.zone});
    f.push_back({JAM_FTSKLUDGE, jamChrsKludge(coding)});

    // Built from the converted name, so that the line has the same coding as the text it is added
    // to.
    const std::string origin = echo ? " * Origin: " + from + " (" + ownAddress + ")" : "";
    uint32_t number = 0;
    s = writer.append(h, f, baseText(text, origin), jamCrc(to), &number);
    if (!s.ok()) return s;
    // Number and key are kept right after the append, so that if a later letter fails, the next
    // save skips this one instead of writing it twice.
    r->number = number;
    r->writtenKey = keyOf(*r);
    // Letters of local areas are not for the tosser to send, so those areas never enter the scan
    // list.
    if (!facts.local) scanDue_.insert(area);
    if (linked) {
      // The message is already recorded as written at this point, so a failure to link does not
      // make the next save append it again.
      if (Status l = writer.linkReply(static_cast<uint32_t>(r->replyTo), number); !l.ok()) return l;
    }
  }
  writer.end();
  return Status::OK();
}

Status JamReplyDriver::nameInScanList(int area) {
  // Also guards the use of entry below: an area gets into scanDue_ only after writeArea has found
  // its entry.
  if (!scanDue_.count(area)) return Status::OK();
  const JamDriver::AreaFacts facts = reader_.facts(area);
  // The tosser's scan list names the area by its path as the tosser's
  // configuration has it.
  const std::string list =
      joinPath(splitPath(facts.entry->path, false), facts.netmail ? "netmail.jam" : "echomail.jam");
  std::string reason;
  // On failure the area stays in scanDue_, and the next makeReplyPacket tries the list again.
  if (!addScanListLine(list, facts.entry->base, &reason))
    return Status::IOError("Could not write the scan list", list + ": " + reason);
  scanDue_.erase(area);
  return Status::OK();
}

}  // namespace orv
