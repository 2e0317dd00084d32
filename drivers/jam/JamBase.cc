// Orvandel - drivers/jam/JamBase.cc

#include "drivers/jam/JamBase.h"

#include <cctype>
#include <memory>
#include <unordered_map>

#include "core/FileUtil.h"
#include "platform/Entries.h"
#include "platform/Files.h"
#include "platform/SharedFile.h"

namespace orv {

namespace {

using platform::SharedFile;

// The whole file into *out; false when it cannot be opened or read.
bool readAll(const std::string& path, std::string* out) {
  SharedFile f(path, SharedFile::Mode::Read);
  if (!f.ok()) return false;
  const long long size = f.size();
  // A negative size would turn into a huge length in the cast to size_t below.
  if (size < 0) return false;
  out->resize(static_cast<size_t>(size));
  // An empty file counts as read: *out is empty then, and no read is asked for.
  return size == 0 || f.readAt(0, &(*out)[0], out->size());
}

}  // namespace

JamBase::JamBase(const std::string& path) : path_(path) {}

JamBase::~JamBase() = default;

// Can be const since both file pointers are mutable. The base stays usable: the next readHeader or
// readText opens its file again through open().
void JamBase::closeFiles() const {
  jhr_.reset();
  jdt_.reset();
}

SharedFile* JamBase::open(std::unique_ptr<SharedFile>& file, const char* extension) const {
  if (!file) {
    file = std::make_unique<SharedFile>(this->file(extension), SharedFile::Mode::Read);
    if (!file->ok()) {
      // A file that failed to open is not kept, so a later call tries again instead of finding a
      // dead object in the cache.
      file.reset();
      return nullptr;
    }
  }
  return file.get();
}

std::string JamBase::file(const char* extension) const {
  auto known = names_.find(extension);
  if (known != names_.end()) return known->second;
  std::string found = findFile(extension);
  // A file that is not there yet may come; it is looked for again then.
  if (platform::isRegularEntry(found)) names_[extension] = found;
  return found;
}

// Tries the path with the lower-case extension, then the upper-case one, then any entry of the
// directory that differs only in case: for /m/Abc and ".jhr" that is /m/Abc.jhr, /m/Abc.JHR, then
// a name such as /m/ABC.Jhr. With none there it still returns the lower-case name, so callers have
// a path to test or to name in an error.
std::string JamBase::findFile(const char* extension) const {
  std::string lower = extension, upper = extension;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (platform::isRegularEntry(path_ + lower)) return path_ + lower;
  if (platform::isRegularEntry(path_ + upper)) return path_ + upper;
  const std::string dir = splitPath(path_, false);
  if (auto found = platform::findNameNoCase(dir, splitPath(path_, true) + lower))
    return joinPath(dir, *found);
  return path_ + lower;
}

Status JamBase::read(
    const std::function<void(const Message&, const std::string& to)>& eachRecipient) {
  messages_.clear();
  damaged_ = 0;
  netmail_ = false;
  const std::string jhrPath = file(".jhr");
  if (!platform::isRegularEntry(jhrPath)) {
    missing_ = true;
    return Status::OK();
  }
  std::string jhr, jdx;
  // All offsets below are checked against this one copy, so the bounds hold even when a tosser
  // lengthens the file meanwhile.
  if (!readAll(jhrPath, &jhr)) return Status::IOError("Could not read the JAM base.", jhrPath);
  const auto* bytes = reinterpret_cast<const unsigned char*>(jhr.data());
  // The size test has to come first, as parse() gets a bare pointer and no length.
  if (jhr.size() < JAM_BASE_HEADER_SIZE || !header_.parse(bytes))
    return Status::Corruption("The JAM base has no base header.", jhrPath);
  // An index that cannot be read lists no message; one cut in a record
  // ends before it.
  const std::string jdxPath = file(".jdx");
  if (platform::isRegularEntry(jdxPath) && !readAll(jdxPath, &jdx))
    return Status::IOError("Could not read the JAM base.", jdxPath);
  const size_t records = jdx.size() / JAM_INDEX_SIZE;
  messages_.reserve(records);
  const auto* index = reinterpret_cast<const unsigned char*>(jdx.data());
  for (size_t i = 0; i < records; ++i) {
    // An index record is two little-endian 32-bit values, the recipient's CRC at byte 0 and the
    // header offset at byte 4.
    const uint32_t crc = readLE32(index + i * JAM_INDEX_SIZE);
    const uint32_t offset = readLE32(index + i * JAM_INDEX_SIZE + 4);
    if (offset == JAM_NONE) continue;  // no message here
    JamHeader h;
    // The order of these tests matters. With a .jhr of 4000 bytes and an offset of 5000, the
    // subtraction would wrap to a huge unsigned value and pass, so the offset is compared with the
    // size first. The fixed header must fit before it is parsed, and subfieldLen means something
    // only after that.
    if (offset < JAM_BASE_HEADER_SIZE || offset > jhr.size() ||
        jhr.size() - offset < JAM_HEADER_SIZE || !h.parse(bytes + offset) ||
        h.subfieldLen > jhr.size() - offset - JAM_HEADER_SIZE) {
      ++damaged_;
      continue;
    }
    if (h.attribute & JAM_MSG_DELETED) continue;
    Message m;
    // The number comes from the index record, counting those left out: with BaseMsgNum 1 and
    // records 0 and 2 kept, the messages are 1 and 3 at positions 0 and 1. Numbers may have gaps,
    // positions do not.
    m.number = header_.baseMsgNum + static_cast<uint32_t>(i);
    m.headerOffset = offset;
    m.attribute = h.attribute;
    m.indexCrc = crc;
    m.replyTo = h.replyTo;
    if (h.attribute & JAM_MSG_TYPENET) netmail_ = true;
    messages_.push_back(m);
    if (eachRecipient) {
      // The recipient alone, without taking the other subfields apart.
      std::string to;
      const unsigned char* p = bytes + offset + JAM_HEADER_SIZE;
      size_t left = h.subfieldLen;
      // A subfield has an 8-byte head, with its id in bytes 0-1 and its data length in bytes 4-7,
      // and the data follows at once.
      while (left >= 8) {
        const uint16_t id = static_cast<uint16_t>(p[0] | p[1] << 8);
        const uint32_t n = readLE32(p + 4);
        // A length that runs past the subfields ends the search, and the recipient stays empty.
        // The loop condition keeps left - 8 from wrapping.
        if (n > left - 8) break;
        if (id == JAM_RECEIVERNAME) {
          to.assign(reinterpret_cast<const char*>(p + 8), n);
          to.resize(to.find('\0') == std::string::npos ? to.size() : to.find('\0'));
          break;
        }
        p += 8 + n;
        left -= 8 + n;
      }
      // Called once per message kept, in the order of messages(), so a caller can count the calls
      // to know the position. The replyTo passed here is the header's own, as the chains are
      // linked later.
      eachRecipient(m, to);
    }
  }
  // Needs the complete list, since an answer may stand anywhere in it.
  linkChains(jhr);
  return Status::OK();
}

void JamBase::linkChains(const std::string& jhr) {
  // A message's answers are its Reply1st and the ReplyNext chain from
  // there; an answer whose ReplyTo is not set answers it all the same.
  std::unordered_map<uint32_t, size_t> byNumber;
  for (size_t i = 0; i < messages_.size(); ++i) byNumber[messages_[i].number] = i;
  const auto* bytes = reinterpret_cast<const unsigned char*>(jhr.data());
  // Needs no bounds check: read() kept only messages whose fixed header lies inside this same jhr.
  auto field = [&](const Message& m, size_t at) { return readLE32(bytes + m.headerOffset + at); };
  for (const Message& parent : messages_) {
    uint32_t next = field(parent, JAM_REPLY1ST_AT);
    // The step limit ends a damaged chain that runs in a circle, such as 5 to 7 and back to 5.
    for (size_t steps = 0; next != 0 && steps < messages_.size(); ++steps) {
      auto it = byNumber.find(next);
      // An answer that was deleted or damaged is not in the map, and the chain cannot be followed
      // past it.
      if (it == byNumber.end()) break;
      Message& answer = messages_[it->second];
      // A ReplyTo from the header or from an earlier parent is never replaced, and no message
      // becomes its own answer.
      if (answer.replyTo == 0 && answer.number != parent.number) answer.replyTo = parent.number;
      next = field(answer, JAM_REPLYNEXT_AT);
    }
  }
}

bool JamBase::readHeaders(std::string* jhr) const { return readAll(file(".jhr"), jhr); }

bool JamBase::readHeader(const Message& m, JamHeader* header, std::vector<JamSubfield>* subfields,
                         const std::string* jhr) const {
  std::string fixed;
  const unsigned char* p = nullptr;
  SharedFile* f = nullptr;
  if (jhr) {
    if (m.headerOffset > jhr->size() || jhr->size() - m.headerOffset < JAM_HEADER_SIZE)
      return false;
    p = reinterpret_cast<const unsigned char*>(jhr->data()) + m.headerOffset;
  } else {
    f = open(jhr_, ".jhr");
    fixed.resize(JAM_HEADER_SIZE);
    if (!f || !f->readAt(m.headerOffset, &fixed[0], JAM_HEADER_SIZE)) return false;
    p = reinterpret_cast<const unsigned char*>(fixed.data());
  }
  if (!header->parse(p)) return false;
  // A caller that passes no subfields wants the fixed part alone, which saves the second read.
  if (!subfields) return true;
  if (jhr) {
    if (header->subfieldLen > jhr->size() - m.headerOffset - JAM_HEADER_SIZE) return false;
    *subfields = jamParseSubfields(p + JAM_HEADER_SIZE, header->subfieldLen);
    return true;
  }
  std::string rest(header->subfieldLen, '\0');
  if (header->subfieldLen > (1u << 20) ||
      (!rest.empty() && !f->readAt(m.headerOffset + JAM_HEADER_SIZE, &rest[0], rest.size())))
    return false;
  *subfields = jamParseSubfields(reinterpret_cast<const unsigned char*>(rest.data()), rest.size());
  return true;
}

bool JamBase::readText(const JamHeader& header, std::string* text) const {
  // Cleared first, so that a false result leaves no old text behind. A header with no text
  // succeeds without .jdt being opened.
  text->clear();
  if (header.txtLen == 0) return true;
  SharedFile* f = open(jdt_, ".jdt");
  if (!f) return false;
  // A text past the end of the file is none (a damaged header may name any
  // length); the file may grow while it is read, and a read past its end
  // comes back short.
  const long long size = f->size();
  // With a file of 1000 bytes, offset 900 and length 200, only 100 bytes remain and the text is
  // refused. The offset is tested first so that the subtraction cannot wrap.
  if (size < 0 || header.offset > static_cast<unsigned long long>(size) ||
      header.txtLen > static_cast<unsigned long long>(size) - header.offset)
    return false;
  text->resize(header.txtLen);
  if (!f->readAt(header.offset, &(*text)[0], text->size())) {
    text->clear();
    return false;
  }
  return true;
}

std::optional<JamLastRead> JamBase::lastRead(uint32_t userCrc) const {
  std::string jlr;
  const std::string path = file(".jlr");
  if (!platform::isRegularEntry(path) || !readAll(path, &jlr)) return std::nullopt;
  const auto* p = reinterpret_cast<const unsigned char*>(jlr.data());
  // A record cut short at the end of the file is not looked at.
  for (size_t at = 0; at + JAM_LASTREAD_SIZE <= jlr.size(); at += JAM_LASTREAD_SIZE) {
    JamLastRead r;
    r.parse(p + at);
    // The first matching record wins; one whose userId is JAM_NONE is passed over.
    if (r.userCrc == userCrc && r.userId != JAM_NONE) return r;
  }
  return std::nullopt;
}

}  // namespace orv
