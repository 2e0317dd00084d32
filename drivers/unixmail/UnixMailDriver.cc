// Orvandel - drivers/unixmail/UnixMailDriver.cc

#include "drivers/unixmail/UnixMailDriver.h"

#include <strings.h>

#include <cstring>

#include "app/FatalError.h"
#include "config/Config.h"
#include "core/AreaInfo.h"
#include "core/FileUtil.h"
#include "core/LetterInfo.h"
#include "core/MailCore.h"
#include "core/MailFlags.h"
#include "drivers/DirListing.h"
#include "drivers/DriverSet.h"
#include "status/CharsetHints.h"
#include "status/DriverTools.h"

namespace {

// The rest of line after a header name (matched ignoring case), or nullptr.
const char* headerValue(const std::string& line, const char* name) {
  size_t n = std::strlen(name);
  if (line.size() < n || strncasecmp(line.c_str(), name, n) != 0) return nullptr;
  return line.c_str() + n;
}

// True when a Content-Type line (as mimeCharset took it) names UTF-8.
bool namesUtf8(const std::string& line) {
  std::string value = line.substr(line.find("charset=") + 8);
  value.erase(0, value.find_first_not_of(" \""));
  return startsWithNoCase(value, "utf-8") || startsWithNoCase(value, "utf8");
}

}  // namespace

UnixMailDriver::UnixMailDriver(MailCore& core)
    : core_(core), tools_(std::make_unique<DriverTools>(core, *this)) {
  Config& config = core.config();
  const char* user = config.get(SLOT_USER_NAME);
  config.set(SLOT_LOGINNAME, user);
  config.set(SLOT_ALIASNAME, user);
  config.set(SLOT_SYSOPNAME, user);
  config.set(SLOT_SYSTEMNAME, "Unix Mail File");
  const char* option = config.get(SLOT_UNIX_MAIL);
  DirListing* listing = core.listing();
  if (option != nullptr && listing != nullptr)
    file_ = listing->openFound(splitPath(option, true), "rb");
  if (!file_) fatalError("Could not open mail file.");
  mailbox_ = std::make_unique<Mailbox>(file_.get());
}

UnixMailDriver::~UnixMailDriver() = default;

std::unique_ptr<AreaInfo> UnixMailDriver::getNextArea() {
  if (areaCursor_ >= 1) return nullptr;
  ++areaCursor_;
  int count = mailbox_->count();
  return std::make_unique<AreaInfo>(core_, core_.drivers()->firstAreaOf(this), "PERS",
                                    "PERSONAL", "Letters addressed to you", "Unix",
                                    AREA_ACTIVE | AREA_NETMAIL | AREA_INTERNET, count, count,
                                    80, 99);
}

void UnixMailDriver::selectArea(int) { rewindLetters(); }

std::unique_ptr<LetterInfo> UnixMailDriver::getNextLetter() {
  if (letterCursor_ >= mailbox_->count()) return nullptr;
  int i = letterCursor_++;
  std::string from, to, subject, date;
  bool latin1 = true;
  bool utf8 = false;
  bool hasAddress = false;
  NetAddress address;
  for (const std::string& line : mailbox_->headerLines(i)) {
    if (const char* v = headerValue(line, "From: ")) {
      DriverTools::AddressParts parts = DriverTools::splitAddress(v);
      if (!parts.name.empty()) from = std::string(parts.name);
      if (!parts.address.empty()) {
        address = NetAddress();
        address.parse(std::string(parts.address));
        hasAddress = true;
      }
    } else if (const char* v = headerValue(line, "To: ")) {
      DriverTools::AddressParts parts = DriverTools::splitAddress(v);
      to = std::string(parts.name.empty() ? parts.address : parts.name);
    } else if (const char* v = headerValue(line, "Subject: ")) {
      subject = v;
    } else if (const char* v = headerValue(line, "Date: ")) {
      date = v;
    } else if (mimeCharset(line, latin1)) {
      utf8 = namesUtf8(line);
    }
  }
  auto info = std::make_unique<LetterInfo>(core_, i, from.c_str(), to.c_str(),
                                           skipReplyPrefix(subject).c_str(), date.c_str(), i + 1,
                                           0, 0, ATTR_PRIVATE, latin1,
                                           hasAddress ? &address : nullptr, this);
  if (utf8) info->setCoding(TextCoding::Utf8);
  return info;
}

const std::string& UnixMailDriver::getLetterBody(int, int letter, LetterInfo&) {
  body_.clear();
  if (letter >= 0 && letter < mailbox_->count()) body_ = mailbox_->text(letter);
  return body_;
}

void UnixMailDriver::initLetterStatus(StatusTable&) {}

uint32_t UnixMailDriver::readLetterStatus(StatusTable& table) {
  if (table.empty()) return STATUS_READ;
  std::vector<uint32_t>& row = table[0];
  for (int i = 0; i < mailbox_->count() && static_cast<size_t>(i) < row.size(); ++i)
    row[i] = mailbox_->letter(i).read ? STATUS_READ : 0u;
  return STATUS_READ;
}

std::optional<std::string> UnixMailDriver::writeLetterStatus(const StatusTable&) {
  return std::string();
}
