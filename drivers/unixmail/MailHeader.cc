// Orvandel - drivers/unixmail/MailHeader.cc

#include "drivers/unixmail/MailHeader.h"

#include <strings.h>

#include <gmime/gmime.h>

#include <cstring>

#include "core/FileUtil.h"
#include "drivers/DriverTools.h"
#include "drivers/unixmail/MailCharset.h"
#include "status/CharsetHints.h"

namespace orv {

namespace {

// The value after "name:" (any letter case) and the blanks after it, or
// nullopt when line is no such header.
std::optional<std::string_view> valueOf(std::string_view line, std::string_view name) {
  if (line.size() <= name.size() || line[name.size()] != ':' || !startsWithNoCase(line, name))
    return std::nullopt;
  std::string_view v = line.substr(name.size() + 1);
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  return v;
}

void trimEnd(std::string& s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool isContinuation(const std::string& line) {
  return !line.empty() && (line[0] == ' ' || line[0] == '\t');
}

// Characters that only an RFC 5322 reading of an address gets right.
bool needsAddressParser(std::string_view value) {
  for (unsigned char c : value)
    if (c == '"' || c == '(' || c == '\\' || c == ',' || c >= 0x80) return true;
  return value.find("=?") != std::string_view::npos;
}

void blankControls(std::string& s) {
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
}

}  // namespace

std::string MailHeader::charset() const { return headerParameter(contentType, "charset"); }

MailHeader readMailHeader(const std::vector<std::string>& lines) {
  MailHeader h;
  // The value the next continuation line belongs to, nullptr when the
  // header is one that is not kept.
  std::string* current = nullptr;
  for (const std::string& line : lines) {
    if (isContinuation(line)) {
      mimeCharset(line, h.latin1);
      std::string_view more = trimmed(line);
      if (current && !more.empty()) {
        if (!current->empty()) current->push_back(' ');
        current->append(more);
      }
      continue;
    }
    current = nullptr;
    std::optional<std::string>* field = nullptr;
    std::optional<std::string_view> v;
    if ((v = valueOf(line, "From"))) {
      field = &h.from;
    } else if ((v = valueOf(line, "To"))) {
      field = &h.to;
    } else if ((v = valueOf(line, "Subject"))) {
      field = &h.subject;
    } else if ((v = valueOf(line, "Date"))) {
      field = &h.date;
    } else {
      mimeCharset(line, h.latin1);
      if ((v = valueOf(line, "Content-Type"))) {
        current = &h.contentType;
      } else if ((v = valueOf(line, "Content-Transfer-Encoding"))) {
        current = &h.transferEncoding;
      } else {
        continue;
      }
      *current = std::string(*v);
      trimEnd(*current);
      continue;
    }
    *field = std::string(*v);
    current = &**field;
    trimEnd(*current);
  }
  return h;
}

std::string headerParameter(std::string_view value, std::string_view name) {
  for (size_t at = 0; at < value.size();) {
    size_t semi = value.find(';', at);
    if (semi == std::string_view::npos) return std::string();
    std::string_view rest = value.substr(semi + 1);
    std::string_view param = trimmed(rest.substr(0, rest.find(';')));
    at = semi + 1;
    if (param.size() <= name.size() || !startsWithNoCase(param, name)) continue;
    std::string_view after = trimmed(param.substr(name.size()));
    if (after.empty() || after[0] != '=') continue;
    std::string_view v = trimmed(after.substr(1));
    if (!v.empty() && v[0] == '"') {
      v.remove_prefix(1);
      size_t q = v.find('"');
      if (q != std::string_view::npos) v = v.substr(0, q);
    } else {
      size_t end = v.find_first_of(" \t\"");
      if (end != std::string_view::npos) v = v.substr(0, end);
    }
    return std::string(v);
  }
  return std::string();
}

bool headerNeedsDecoding(std::string_view value) {
  return hasHighBytes(value) || value.find("=?") != std::string_view::npos;
}

std::string decodeHeaderText(std::string_view value, std::string_view charset) {
  std::string text = isUtf8(value) ? std::string(value) : toUtf8(value, charset);
  if (text.find("=?") != std::string::npos) {
    useMimeLibrary();
    if (char* decoded = g_mime_utils_header_decode_text(nullptr, text.c_str())) {
      text = decoded;
      g_free(decoded);
    }
  }
  blankControls(text);
  return text;
}

MailName readMailName(std::string_view value, std::string_view charset) {
  MailName out;
  value = trimmed(value);
  if (needsAddressParser(value)) {
    useMimeLibrary();
    std::string text = isUtf8(value) ? std::string(value) : toUtf8(value, charset);
    InternetAddressList* list = internet_address_list_parse(nullptr, text.c_str());
    bool found = false;
    if (list) {
      if (internet_address_list_length(list) > 0) {
        InternetAddress* a = internet_address_list_get_address(list, 0);
        if (INTERNET_ADDRESS_IS_MAILBOX(a)) {
          const char* addr = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(a));
          if (addr && std::strchr(addr, '@')) {
            const char* name = internet_address_get_name(a);
            out.name = name ? name : "";
            out.address = addr;
            found = true;
          }
        }
      }
      g_object_unref(list);
    }
    if (found) {
      blankControls(out.name);
      return out;
    }
    value = text;  // the split below reads the UTF-8 text
    DriverTools::AddressParts parts = DriverTools::splitAddress(value);
    out.name = decodeHeaderText(parts.name, charset);
    out.address = std::string(parts.address);
    return out;
  }
  DriverTools::AddressParts parts = DriverTools::splitAddress(value);
  out.name = std::string(parts.name);
  out.address = std::string(parts.address);
  return out;
}

std::string envelopeSender(std::string_view line) {
  line = trimmed(line);
  size_t end = line.find_first_of(" \t\r\n");
  if (end == std::string_view::npos) return std::string();
  // A separator line has the delivery time after the sender; a line of
  // text that only begins with "From " has none.
  std::string_view rest = line.substr(end);
  bool timed = false;
  for (size_t i = 0; i + 5 <= rest.size() && !timed; ++i) {
    auto digit = [&](size_t k) { return rest[k] >= '0' && rest[k] <= '9'; };
    timed = digit(i) && digit(i + 1) && rest[i + 2] == ':' && digit(i + 3) && digit(i + 4);
  }
  return timed ? std::string(line.substr(0, end)) : std::string();
}

namespace {

// The "<...>" ids of a header value, in order.
std::vector<std::string> messageIds(std::string_view value) {
  std::vector<std::string> out;
  size_t i = 0;
  while ((i = value.find('<', i)) != std::string_view::npos) {
    const size_t end = value.find('>', i + 1);
    if (end == std::string_view::npos) break;
    if (end > i + 1) out.emplace_back(value.substr(i, end - i + 1));
    i = end + 1;
  }
  return out;
}

}  // namespace

MailThreadIds readMailThreadIds(const std::vector<std::string>& lines) {
  MailThreadIds out;
  std::string messageId, inReplyTo, references, subject;
  std::string* field = nullptr;
  for (const std::string& line : lines) {
    if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) {
      if (field) *field += " " + line;  // a folded line goes on with its field
      continue;
    }
    field = nullptr;
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string name = line.substr(0, colon);
    if (strcasecmp(name.c_str(), "Message-ID") == 0)
      field = &messageId;
    else if (strcasecmp(name.c_str(), "In-Reply-To") == 0)
      field = &inReplyTo;
    else if (strcasecmp(name.c_str(), "References") == 0)
      field = &references;
    else if (strcasecmp(name.c_str(), "Subject") == 0)
      field = &subject;
    if (field) *field = line.substr(colon + 1);
  }
  const size_t first = subject.find_first_not_of(" \t");
  out.answers = first != std::string::npos && strncasecmp(subject.c_str() + first, "re:", 3) == 0;
  std::vector<std::string> own = messageIds(messageId);
  if (!own.empty()) out.id = own.front();
  out.parents = messageIds(references);
  std::vector<std::string> answered = messageIds(inReplyTo);
  if (!answered.empty() && (out.parents.empty() || out.parents.back() != answered.front()))
    out.parents.push_back(answered.front());
  return out;
}

}  // namespace orv
