// Orvandel - drivers/jam/JamWriter.cc

#include "drivers/jam/JamWriter.h"

#include <ctime>

#include "core/FileUtil.h"
#include "platform/Entries.h"
#include "platform/Files.h"
#include "platform/SharedFile.h"

namespace orv {

namespace {

using platform::SharedFile;

// The local time as seconds, the way JAM stores its dates.
uint32_t localNow() {
  const std::time_t now = std::time(nullptr);
  struct tm local;
  if (!localtime_r(&now, &local)) return static_cast<uint32_t>(now);
  // Adds the zone's offset, so two hours east of UTC gives now + 7200. If the local time cannot be
  // had, the UTC seconds are used.
  return static_cast<uint32_t>(now + local.tm_gmtoff);
}

}  // namespace

JamWriter::JamWriter(const std::string& path, const std::string& jhr, const std::string& jdt,
                     const std::string& jdx, const std::string& jlr)
    : path_(path), jhrName_(jhr), jdtName_(jdt), jdxName_(jdx), jlrName_(jlr) {}

JamWriter::~JamWriter() { end(); }

// The .jhr goes last, so the lock is held until the other two files are closed. A second call
// finds nothing to close and does no harm.
void JamWriter::end() {
  jdx_.reset();
  jdt_.reset();
  jhr_.reset();  // closing it gives the lock up
}

Status JamWriter::failed(const SharedFile& file) {
  return Status::IOError("Could not write the JAM base", file.path() + ": " + file.error());
}

// The reference is to one value shared by all writers, so assigning to it changes the wait of
// every later begin.
int& JamWriter::lockWaitMillis() {
  static int wait = 5000;
  return wait;
}

Status JamWriter::begin(bool create) {
  const bool there = platform::isRegularEntry(jhrName_);
  // Checked before anything is opened, so a missing base is reported without a file being made.
  if (!there && !create) return Status::IOError("Could not open the JAM base", jhrName_);
  jhr_ = std::make_unique<SharedFile>(jhrName_,
                                      there ? SharedFile::Mode::Write : SharedFile::Mode::OrCreate);
  if (!jhr_->ok())
    return Status::IOError("Could not open the JAM base", jhrName_ + ": " + jhr_->error());
  // The lock comes before any size or counter is read. Read earlier, they could be out of date by
  // the time the other program lets go, and a message could land on top of its work.
  switch (jhr_->lock(0, 1, lockWaitMillis())) {
    case SharedFile::Locked::Yes: break;
    case SharedFile::Locked::InUse:
      return Status::Refused("The JAM base " + path_ + " is in use by another program");
    case SharedFile::Locked::Failed:
      return Status::IOError("Could not lock the JAM base", jhrName_ + ": " + jhr_->error());
  }
  const long long size = jhr_->size();
  // An empty .jhr is filled only with create; without it, the size check below reports it as
  // damaged.
  if (size == 0 && create) {
    // A base no message came to yet (or one whose maker stopped before its
    // header): a new base header.
    base_ = JamBaseHeader();
    base_.created = localNow();
    if (!jhr_->writeAt(0, base_.encode()) || !jhr_->sync()) return failed(*jhr_);
  } else {
    unsigned char head[JAM_BASE_HEADER_SIZE];
    if (size < static_cast<long long>(JAM_BASE_HEADER_SIZE) ||
        !jhr_->readAt(0, head, sizeof head) || !base_.parse(head))
      return Status::Corruption("The JAM base has no base header.", jhrName_);
  }
  const SharedFile::Mode mode = create ? SharedFile::Mode::OrCreate : SharedFile::Mode::Write;
  jdt_ = std::make_unique<SharedFile>(jdtName_, mode);
  if (!jdt_->ok())
    return Status::IOError("Could not open the JAM base", jdtName_ + ": " + jdt_->error());
  jdx_ = std::make_unique<SharedFile>(jdxName_, mode);
  if (!jdx_->ok())
    return Status::IOError("Could not open the JAM base", jdxName_ + ": " + jdx_->error());
  // Opened just to make it exist, and closed again at the end of this block. An existing .jlr is
  // not touched.
  if (create && !platform::isRegularEntry(jlrName_)) {
    SharedFile jlr(jlrName_, SharedFile::Mode::OrCreate);
    if (!jlr.ok())
      return Status::IOError("Could not open the JAM base", jlrName_ + ": " + jlr.error());
  }
  const long long indexSize = jdx_->size();
  if (indexSize < 0) return failed(*jdx_);
  // A record cut short by a writer that stopped is written over.
  records_ = static_cast<uint32_t>(indexSize / JAM_INDEX_SIZE);
  return Status::OK();
}

// A base starting at 1 with three index records gives 4 next. Deleted messages keep their index
// record, so their numbers are not given out again.
uint32_t JamWriter::nextNumber() const { return base_.baseMsgNum + records_; }

// Expects the lock to be held, as base_ is the copy begin read. Only the eight bytes from offset 8
// are rewritten, ModCounter and then the active count; the rest of the base header stays as it is
// on disk.
Status JamWriter::raiseCounters(int activeChange) {
  base_.activeMsgs = static_cast<uint32_t>(static_cast<long long>(base_.activeMsgs) + activeChange);
  base_.modCounter += 1;  // wraps to 0 after ffffffff
  unsigned char b[8];
  writeLE32(b, base_.modCounter);
  writeLE32(b + 4, base_.activeMsgs);
  if (!jhr_->writeAt(8, b, sizeof b) || !jhr_->sync()) return failed(*jhr_);
  return Status::OK();
}

Status JamWriter::append(JamHeader header, const std::vector<JamSubfield>& subfields,
                         const std::string& text, uint32_t indexCrc, uint32_t* number) {
  if (!jhr_ || !jdt_ || !jdx_) return Status::IOError("Could not write the JAM base", path_);
  // The ends of both files, taken under the lock, are where the new text and header go, and where
  // a failed step cuts them back to.
  const long long textAt = jdt_->size(), headerAt = jhr_->size();
  if (textAt < 0) return failed(*jdt_);
  if (headerAt < 0) return failed(*jhr_);
  // Header and index store these offsets in 32 bits; a larger one would wrap and point into
  // another message.
  if (textAt > 0xFFFFFFFFLL || headerAt > 0xFFFFFFFFLL)
    return Status::IOError("The JAM base is full", path_);
  // Counted from the whole records, not from the file size, so that a cut-off record at the end is
  // overwritten and the index stays aligned.
  const long long indexAt = static_cast<long long>(records_) * JAM_INDEX_SIZE;
  const std::string fields = jamEncodeSubfields(subfields);
  header.offset = static_cast<uint32_t>(textAt);
  header.txtLen = static_cast<uint32_t>(text.size());
  header.messageNumber = nextNumber();
  header.subfieldLen = static_cast<uint32_t>(fields.size());
  unsigned char index[JAM_INDEX_SIZE];
  writeLE32(index, indexCrc);
  writeLE32(index + 4, static_cast<uint32_t>(headerAt));

  // What a failed step leaves is cut off again; what is not in the index
  // is no message, so the base reads as before.
  auto undo = [&](SharedFile& cause) {
    // The error text is taken before the truncations, which work on the same files. The index is
    // cut first, so that no record points at a header already gone.
    Status s = failed(cause);
    jdx_->truncate(indexAt);
    jhr_->truncate(headerAt);
    jdt_->truncate(textAt);
    return s;
  };
  if (!jdt_->writeAt(textAt, text) || !jdt_->sync()) return undo(*jdt_);
  if (!jhr_->writeAt(headerAt, header.encode() + fields) || !jhr_->sync()) return undo(*jhr_);
  if (!jdx_->writeAt(indexAt, index, sizeof index) || !jdx_->sync()) return undo(*jdx_);
  // A message whose counters could not be raised is taken out again too; otherwise the caller
  // would be told of a failure and a repeated save would store it twice.
  if (Status raised = raiseCounters(1); !raised.ok()) {
    jdx_->truncate(indexAt);
    jhr_->truncate(headerAt);
    jdt_->truncate(textAt);
    return raised;
  }
  // Raised only once everything is on disk, so a failed append leaves nextNumber as it was and the
  // number can be used again.
  ++records_;
  *number = header.messageNumber;
  return Status::OK();
}

bool JamWriter::header(uint32_t number, JamHeader* out, uint32_t* offset) {
  // Numbers below the base's first are turned away before the subtraction, which is unsigned and
  // would wrap.
  if (!jhr_ || !jdx_ || number < base_.baseMsgNum) return false;
  const uint32_t record = number - base_.baseMsgNum;
  if (record >= records_) return false;
  unsigned char index[JAM_INDEX_SIZE];
  if (!jdx_->readAt(static_cast<long long>(record) * JAM_INDEX_SIZE, index, sizeof index))
    return false;
  const uint32_t at = readLE32(index + 4);
  unsigned char fixed[JAM_HEADER_SIZE];
  // An index record may hold JAM_NONE in place of an offset, and an offset inside the base header
  // cannot be a message. Both count as no such message.
  if (at == JAM_NONE || at < JAM_BASE_HEADER_SIZE || !jhr_->readAt(at, fixed, sizeof fixed) ||
      !out->parse(fixed))
    return false;
  *offset = at;
  return true;
}

Status JamWriter::linkReply(uint32_t answered, uint32_t reply) {
  JamHeader h;
  uint32_t at = 0;
  if (!header(answered, &h, &at) || (h.attribute & JAM_MSG_DELETED)) return Status::OK();
  // at and field together name the link to be overwritten. If message 5 has Reply1st 8 and message
  // 8 has ReplyNext 0, linking 11 to 5 writes 11 into the ReplyNext of 8; with no answer yet it
  // goes into the Reply1st of 5.
  size_t field = JAM_REPLY1ST_AT;
  uint32_t next = h.reply1st;
  // Down the chain of answers to its last one; a chain that loops or
  // breaks ends where it does.
  for (uint32_t steps = 0; next != 0 && steps <= records_; ++steps) {
    // Already in the chain: nothing is written and ModCounter stays, so linking twice is harmless.
    if (next == reply) return Status::OK();
    JamHeader r;
    uint32_t rAt = 0;
    // A link to a message that cannot be read is itself replaced by the new answer.
    if (!header(next, &r, &rAt)) break;
    at = rAt;
    field = JAM_REPLYNEXT_AT;
    next = r.replyNext;
  }
  unsigned char b[4];
  writeLE32(b, reply);
  if (!jhr_->writeAt(static_cast<long long>(at) + field, b, sizeof b) || !jhr_->sync())
    return failed(*jhr_);
  // No message came or went, but ModCounter still rises to show that the base changed.
  return raiseCounters(0);
}

// Only the attribute is changed; text, header and index record stay in place. A message already
// marked returns early, so it is not counted out twice.
Status JamWriter::markDeleted(uint32_t number) {
  JamHeader h;
  uint32_t at = 0;
  if (!header(number, &h, &at) || (h.attribute & JAM_MSG_DELETED)) return Status::OK();
  unsigned char b[4];
  writeLE32(b, h.attribute | JAM_MSG_DELETED);
  if (!jhr_->writeAt(static_cast<long long>(at) + JAM_ATTRIBUTE_AT, b, sizeof b) || !jhr_->sync())
    return failed(*jhr_);
  // A count that is already 0 stays there, as one less would wrap to the largest 32-bit number.
  return raiseCounters(base_.activeMsgs > 0 ? -1 : 0);
}

Status JamWriter::writeLastRead(const JamLastRead& record) {
  if (!jhr_) return Status::IOError("Could not write the JAM base", path_);
  SharedFile jlr(jlrName_, SharedFile::Mode::OrCreate);
  if (!jlr.ok()) return failed(jlr);
  const long long size = jlr.size();
  if (size < 0) return failed(jlr);
  std::string all(static_cast<size_t>(size), '\0');
  if (size > 0 && !jlr.readAt(0, &all[0], all.size())) return failed(jlr);
  // The end of the last whole record, used when the user has none: with 16-byte records, a file of
  // 40 bytes gives 32, and the partial record there is overwritten.
  long long at = size - size % static_cast<long long>(JAM_LASTREAD_SIZE);
  for (long long i = 0; i + static_cast<long long>(JAM_LASTREAD_SIZE) <= size;
       i += JAM_LASTREAD_SIZE) {
    JamLastRead r;
    r.parse(reinterpret_cast<const unsigned char*>(all.data()) + i);
    // The first record with the same userCrc is replaced; one whose userId is JAM_NONE is passed
    // over even if its CRC matches.
    if (r.userCrc == record.userCrc && r.userId != JAM_NONE) {
      at = i;
      break;
    }
  }
  if (!jlr.writeAt(at, record.encode()) || !jlr.sync()) return failed(jlr);
  return Status::OK();
}

bool addScanListLine(const std::string& file, const std::string& line, std::string* reason) {
  SharedFile list(file, SharedFile::Mode::OrCreate);
  if (!list.ok()) {
    if (reason) *reason = list.error();
    return false;
  }
  const long long size = list.size();
  std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
  if (size > 0 && !list.readAt(0, &text[0], text.size())) {
    if (reason) *reason = list.error();
    return false;
  }
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string l = text.substr(at, end - at);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    // The whole line has to match, case included. The CR was taken off above, so a list with CR LF
    // ends matches as well.
    if (l == line) return true;
    at = end + 1;
  }
  // A last line without a line end gets one first, or the two names would run together: "a"
  // followed by "b" becomes "a\nb\n".
  std::string add = (!text.empty() && text.back() != '\n' ? "\n" : "") + line + "\n";
  if (!list.writeAt(static_cast<long long>(text.size()), add) || !list.sync()) {
    if (reason) *reason = list.error();
    return false;
  }
  return true;
}

}  // namespace orv
