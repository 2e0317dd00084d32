// Orvandel - drivers/unixmail/UnixMailDriver.cc

#include "drivers/unixmail/UnixMailDriver.h"

#include <algorithm>
#include <utility>

#include "config/Options.h"
#include "core/AreaInfo.h"
#include "core/FileUtil.h"
#include "core/LetterInfo.h"
#include "core/MailFlags.h"
#include "core/Session.h"
#include "drivers/DirListing.h"
#include "drivers/DriverSet.h"
#include "drivers/DriverTools.h"
#include "drivers/LetterText.h"
#include "drivers/unixmail/MailCharset.h"
#include "drivers/unixmail/MailHeader.h"
#include "drivers/unixmail/Mailbox.h"
#include "drivers/unixmail/Maildir.h"
#include "drivers/unixmail/MimeText.h"
#include "status/LetterStatusFile.h"

namespace orv {

namespace {

bool namesLatin1(const std::string& charset) {
  return sameNoCase(charset, "iso-8859-1") || sameNoCase(charset, "iso_8859-1") ||
         sameNoCase(charset, "latin1") || sameNoCase(charset, "latin-1");
}

// A letter with one plain text and no transfer encoding: its text is read
// as it stands, as it always was.
bool isPlainLetter(const MailHeader& h) {
  std::string_view type = h.contentType;
  type = type.substr(0, type.find(';'));
  while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) type.remove_suffix(1);
  bool plainType = type.empty() || sameNoCase(type, "text/plain") || sameNoCase(type, "text");
  std::string_view cte = h.transferEncoding;
  bool identity = cte.empty() || startsWithNoCase(cte, "7bit") || startsWithNoCase(cte, "8bit") ||
                  startsWithNoCase(cte, "binary");
  return plainType && identity;
}

// Where the text of a body() begins: after the control line that is the
// empty line ending the header ("\x01\n").
size_t textStartOf(const std::string& body) {
  if (body.compare(0, 2, "\x01\n") == 0) return 2;
  size_t at = body.find("\n\x01\n");
  return at == std::string::npos ? body.size() : at + 3;
}

// A plain letter keeps its own characters where the classic reading shows
// them right: no bytes above ASCII (in a set where they are ASCII), or a
// charset (or no charset and no
// UTF-8) that the Latin-1 and code page 437 readings have always shown.
bool keepsItsCoding(const std::string& charset, std::string_view text) {
  if (!hasHighBytes(text)) return !codesInSevenBits(charset);
  if (charset.empty()) return !isUtf8(text);
  return namesLatin1(charset) || sameNoCase(charset, "us-ascii");
}

// The charset to read 8-bit bytes in when a letter is decoded: a label that
// cannot be right (us-ascii with 8-bit bytes) counts as none.
std::string readingCharset(const std::string& charset) {
  return sameNoCase(charset, "us-ascii") ? std::string() : charset;
}

// True when a header value needs no decoding: no encoded words, and any
// bytes above ASCII are Latin-1 in a letter the lists take as Latin-1.
bool showsAsItStands(const std::string& value, const std::string& charset, bool latin1) {
  if (value.find("=?") != std::string::npos) return false;
  if (!hasHighBytes(value)) return true;
  if (!latin1 || isUtf8(value)) return false;
  if (charset.empty() || namesLatin1(charset)) return true;
  // Windows-1252 is Latin-1 but for its characters at 0x80-0x9F.
  for (unsigned char c : value)
    if (c >= 0x80 && c <= 0x9F) return false;
  return sameNoCase(charset, "windows-1252");
}

// A charset whose text keeps every ASCII byte as the same character, so
// that a text in it that holds an ASCII word holds it in its raw bytes too.
bool keepsAscii(const std::string& charset) {
  if (charset.empty() || sameNoCase(charset, "us-ascii") || sameNoCase(charset, "utf-8") ||
      sameNoCase(charset, "utf8") || namesLatin1(charset))
    return true;
  std::string_view c = charset;
  auto numbered = [&c](std::string_view prefix) {
    if (c.size() <= prefix.size() || !startsWithNoCase(c, prefix)) return false;
    for (char d : c.substr(prefix.size()))
      if (d < '0' || d > '9') return false;
    return true;
  };
  return numbered("iso-8859-") || numbered("windows-125");
}

}  // namespace

UnixMailDriver::UnixMailDriver(const DriverContext& context)
    : context_(context), tools_(std::make_unique<DriverTools>(context_, *this)) {
  const Options& options = context.options;
  const std::string& user = options.userName;
  context.session.loginName = user;
  context.session.aliasName = user;
  context.session.sysopName = user;
  context.session.systemName = "Unix Mail File";
  // The mailbox being opened (one of a directory of them), else the option's.
  const char* option = !context.session.mailbox.empty() ? context.session.mailbox.c_str()
                       : options.unixMail               ? options.unixMail->c_str()
                                                        : nullptr;
  DirListing* listing = context.listing;
  std::string path;
  if (option != nullptr && listing != nullptr) {
    if (const char* found = listing->find(folderName(option))) {
      path = joinPath(listing->directory(), found);
      name_ = found;
      if (Maildir::isMaildir(path))
        folder_ = std::make_unique<Maildir>(path);
      else
        file_ = platform::openRegularFile(path, "rb");  // never a FIFO or device
    }
  }
  if (!folder_ && !file_) {
    fail(Status::IOError("Could not open mail file.", option ? option : ""));
    return;
  }
  if (!folder_) folder_ = std::make_unique<Mailbox>(file_.get());
  status_ = std::make_unique<LetterStatusFile>(options.inf, path);
}

UnixMailDriver::~UnixMailDriver() = default;

std::string UnixMailDriver::folderName(std::string option) {
  while (option.size() > 1 && option.back() == '/') option.pop_back();
  return splitPath(option, true);
}

std::unique_ptr<AreaInfo> UnixMailDriver::areaInfo(int area) {
  if (area != 0) return nullptr;
  int count = folder_->count();
  // The mailbox is its own area, by its name: every letter in it is the
  // user's anyway.
  return std::make_unique<AreaInfo>(context_.driver, 0, "MAIL", name_.c_str(), name_.c_str(),
                                    "Unix", AREA_ACTIVE | AREA_NETMAIL | AREA_INTERNET, count,
                                    count, 80, 99);
}

std::unique_ptr<LetterIterator> UnixMailDriver::letters(int area) {
  return std::make_unique<IndexedLetters>(letterCount(area),
                                          [this](int i) { return listLetter(i); });
}

LetterInfo UnixMailDriver::listLetter(int i) {
  MailHeader h = folder_->listHeader(i);
  std::string charset = h.charset();
  // A field with encoded words, or with characters that the letter's
  // classic set does not show, makes the letter UTF-8.
  bool decoded = false;
  for (const std::optional<std::string>* field : {&h.from, &h.to, &h.subject})
    if (*field && !showsAsItStands(**field, charset, h.latin1)) decoded = true;
  MailName from;
  if (h.from) {
    from = readMailName(*h.from, charset);
  } else {
    from.address = folder_->envelopeSender(i);
  }
  std::string to = h.to ? readMailName(*h.to, charset).shown() : std::string();
  std::string subject;
  if (h.subject) subject = decoded ? decodeHeaderText(*h.subject, charset) : *h.subject;
  NetAddress address;
  if (!from.address.empty()) address.parse(from.address);
  const std::string sender = from.shown(), bareSubject = skipReplyPrefix(subject);
  LetterFields f = context_.letterFields();
  f.index = i;
  f.area = 0;
  f.number = i + 1;
  f.attributes = ATTR_PRIVATE;
  f.coding = h.latin1 ? TextCoding::Latin1 : TextCoding::Cp437;
  if (decoded || sameNoCase(charset, "utf-8") || sameNoCase(charset, "utf8"))
    f.coding = TextCoding::Utf8;
  f.from = sender;
  f.to = to;
  f.subject = bareSubject;
  f.writtenSubject = subject;
  if (h.date) f.date = *h.date;
  f.address = from.address.empty() ? nullptr : &address;
  return LetterInfo(f);
}

MailDriver::ThreadIds UnixMailDriver::threadIds(int, int letter) {
  ThreadIds out;
  if (letter < 0 || letter >= folder_->count()) return out;
  MailThreadIds ids = folder_->threadIds(letter);
  out.id = std::move(ids.id);
  out.parents = std::move(ids.parents);
  out.answers = ids.answers;
  return out;
}

bool UnixMailDriver::threadKeys(int, int letter, ThreadKeys* out) {
  if (letter < 0 || letter >= folder_->count()) return false;
  MailThreadKeys keys;
  keys.parents = std::move(out->parents);
  folder_->threadKeys(letter, &keys);
  out->id = keys.id;
  out->parents = std::move(keys.parents);
  out->answers = keys.answers;
  return true;
}

LetterBody UnixMailDriver::letterBody(const LetterInfo& info) {
  LetterBody out{std::string(), info.coding(), std::nullopt};
  const int letter = info.index();
  if (letter < 0 || letter >= folder_->count()) return out;
  std::string& body = out.text;
  // The letter's bytes are read once, header and text together.
  std::string bytes = folder_->bytes(letter);
  size_t end = MailFolder::headerEnd(bytes);
  MailHeader h = readMailHeader(MailFolder::splitHeader(bytes));
  std::string charset = h.charset();
  // What attachments() answers for this letter, learned on the way.
  attachmentsOf_ = letter;
  attachments_.clear();
  if (isPlainLetter(h)) {
    out.flowed = isFlowedType(h.contentType, &out.delSp);
    body = MailFolder::letterText(std::move(bytes), end);
    std::string_view text = std::string_view(body).substr(textStartOf(body));
    if (codesInSevenBits(charset)) {
      // The header's control lines are ASCII, which such a set reads
      // otherwise ("+" begins a UTF-7 sequence): only the text is converted.
      const size_t start = textStartOf(body);
      body = body.substr(0, start) + toUtf8(std::string_view(body).substr(start), charset);
      out.coding = TextCoding::Utf8;
    } else if (info.utf8() || !keepsItsCoding(charset, text)) {
      body = toUtf8(body, readingCharset(charset));
      out.coding = TextCoding::Utf8;
    }
    return out;
  }
  std::string text = mimeLetterText(bytes.data(), bytes.size(), &attachments_);
  bytes.resize(end == 0 ? bytes.size() : end);
  body = toUtf8(MailFolder::letterText(std::move(bytes), end), readingCharset(charset));
  if (end != 0) body += "\n" + text;
  trimLetterEnd(body);
  out.coding = TextCoding::Utf8;
  return out;
}

bool UnixMailDriver::textMayHold(const LetterInfo& info, const TextFinder& finder) {
  const int letter = info.index();
  if (letter < 0 || letter >= folder_->count()) return true;
  MailHeader h = folder_->listHeader(letter);
  if (!isPlainLetter(h) || !keepsAscii(h.charset())) return true;
  std::string scratch;
  return finder.mayBeInRaw(folder_->rawText(letter, scratch));
}

std::vector<Attachment> UnixMailDriver::attachments(const LetterInfo& info) {
  const int letter = info.index();
  if (letter < 0 || letter >= folder_->count()) return {};
  if (letter == attachmentsOf_) return attachments_;
  std::string bytes = folder_->bytes(letter);
  MailHeader h = readMailHeader(MailFolder::splitHeader(bytes));
  attachments_ =
      isPlainLetter(h) ? std::vector<Attachment>() : mimeAttachments(bytes.data(), bytes.size());
  attachmentsOf_ = letter;
  return attachments_;
}

Status UnixMailDriver::attachmentData(const LetterInfo& info, int k, std::string* data) {
  const int letter = info.index();
  if (letter < 0 || letter >= folder_->count()) return Status::NotFound("No such attachment");
  std::string bytes = folder_->bytes(letter);
  MailHeader h = readMailHeader(MailFolder::splitHeader(bytes));
  if (isPlainLetter(h) || !mimeAttachmentData(bytes.data(), bytes.size(), k, data))
    return Status::NotFound("No such attachment");
  return Status::OK();
}

LetterBody UnixMailDriver::letterRaw(const LetterInfo& info) {
  LetterBody out = letterBody(info);  // decides the letter's coding
  out.text.clear();
  const int letter = info.index();
  if (letter < 0 || letter >= folder_->count()) return out;
  out.text = folder_->text(letter);
  if (out.coding == TextCoding::Utf8) {
    MailHeader h = folder_->listHeader(letter);
    out.text = toUtf8(out.text, readingCharset(h.charset()));
  }
  return out;
}

void UnixMailDriver::initLetterStatus(StatusTable&) {}

uint32_t UnixMailDriver::keptBits() const {
  return keepsLetterStatus() ? STATUS_READ | STATUS_MARKED : STATUS_READ;
}

uint32_t UnixMailDriver::ownWord(int i) const { return folder_->isRead(i) ? STATUS_READ : 0u; }

uint32_t UnixMailDriver::readLetterStatus(StatusTable& table) {
  int n = folder_->count();
  keys_.resize(static_cast<size_t>(n));
  // Copies of one letter (the same Message-ID) are told apart by their
  // order: found by sorting the keys, which is quicker than a hash table
  // for the many letters of a large mailbox.
  std::vector<std::pair<uint64_t, int>> order(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) order[i] = {folder_->key(i), i};
  std::sort(order.begin(), order.end());
  int copies = 0;
  for (size_t k = 0; k < order.size(); ++k) {
    copies = k > 0 && order[k - 1].first == order[k].first ? copies + 1 : 1;
    keys_[order[k].second] =
        copies > 1 ? LetterStatusFile::repeatedKey(order[k].first, copies) : order[k].first;
  }
  LetterStatusFile::Words kept = status_->load();
  if (!status_->problem().empty()) context_.session.notices.push_back(status_->problem());
  uint32_t bits = keptBits();
  if (table.empty()) return bits;
  std::vector<uint32_t>& row = table[0];
  for (int i = 0; i < n && static_cast<size_t>(i) < row.size(); ++i) {
    const uint32_t* k = LetterStatusFile::find(kept, keys_[i]);
    row[i] = k ? *k & bits : ownWord(i);
  }
  return bits;
}

StatusSave UnixMailDriver::writeLetterStatus(const StatusTable& table) {
  if (!keepsLetterStatus() || table.empty()) return {};
  // Only the words that differ from the letters' own marks are kept, so a
  // folder read elsewhere since shows what was done there.
  LetterStatusFile::Words words;
  const std::vector<uint32_t>& row = table[0];
  uint32_t bits = keptBits();
  for (size_t i = 0; i < row.size() && i < keys_.size(); ++i) {
    uint32_t word = row[i] & bits;
    if (word & STATUS_MARKED) word |= STATUS_MARKED;
    if (word != ownWord(static_cast<int>(i))) words.emplace_back(keys_[i], word);
  }
  if (!status_->save(std::move(words)))
    return {Status::IOError("Could not write the status file", status_->path()), std::string()};
  return {};
}

bool UnixMailDriver::keepsLetterStatus() const { return status_ && status_->usable(); }

}  // namespace orv
