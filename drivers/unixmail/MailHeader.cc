// Orvandel - drivers/unixmail/MailHeader.cc

#include "drivers/unixmail/MailHeader.h"

#include <strings.h>

#include <gmime/gmime.h>

#include <cstring>

#include "core/FileUtil.h"
#include "core/ThreadKey.h"
#include "drivers/DriverTools.h"
#include "drivers/unixmail/MailCharset.h"
#include "status/CharsetHints.h"

namespace orv {

namespace {

// The value after "name:" (any letter case) and the blanks after it, or
// nullopt when line is no such header.
std::optional<std::string_view> valueOf(std::string_view line, std::string_view name) {
  // The size test comes first so that line[name.size()] stays in range. A line "To:" with nothing
  // after the colon still matches and gives an empty view, not nullopt, so a header that is there
  // but empty can be told from a missing one.
  if (line.size() <= name.size() || line[name.size()] != ':' || !startsWithNoCase(line, name))
    return std::nullopt;
  std::string_view v = line.substr(name.size() + 1);
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  return v;
}

// Takes off blanks and tabs alone; line ends are expected to be gone before the lines get here.
void trimEnd(std::string& s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
}

// The result is a view into the same bytes as s and lives no longer than they do.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool isContinuation(std::string_view line) {
  return !line.empty() && (line[0] == ' ' || line[0] == '\t');
}

// Characters that only an RFC 5322 reading of an address gets right.
bool needsAddressParser(std::string_view value) {
  // A plain "Ann <ann>" has none of these and skips the parser. A comma may part two addresses, a
  // parenthesis opens a comment, and quotes and backslashes change how the rest is read.
  for (unsigned char c : value)
    if (c == '"' || c == '(' || c == '\\' || c == ',' || c >= 0x80) return true;
  return value.find("=?") != std::string_view::npos;
}

// The cast matters where char is signed: without it each UTF-8 byte of 0x80 and above would be
// negative, count as below 0x20 and be blanked.
void blankControls(std::string& s) {
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
}

}  // namespace

std::string MailHeader::charset() const { return headerParameter(contentType, "charset"); }

MailHeader readMailHeader(const std::vector<std::string>& lines) {
  // The views point into the strings of lines, which outlive the call; the MailHeader returned
  // holds copies.
  std::vector<std::string_view> views(lines.begin(), lines.end());
  return readMailHeader(views.data(), views.size());
}

MailHeader readMailHeader(const std::string_view* lines, size_t count) {
  MailHeader h;
  // The value the next continuation line belongs to, nullptr when the
  // header is one that is not kept.
  std::string* current = nullptr;
  for (const std::string_view* at = lines; at != lines + count; ++at) {
    std::string_view line = *at;
    if (isContinuation(line)) {
      // A folded line goes to the charset rule whatever field it continues, a folded Subject too,
      // and before it is trimmed, so with the blanks it begins with.
      mimeCharset(line, h.latin1);
      std::string_view more = trimmed(line);
      if (current && !more.empty()) {
        // No blank is put before the first text of a value: "Subject:" followed by the folded line
        // " Hello" gives "Hello", while "Subject: Big" followed by it gives "Big Hello".
        if (!current->empty()) current->push_back(' ');
        current->append(more);
      }
      continue;
    }
    // Forgets the field before, so that the folded lines of a header that is not kept are dropped
    // instead of being added to the last kept one.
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
      // Reached by lines that are none of the four shown fields, so a Subject that merely speaks
      // of a charset does not change latin1.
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
      // field is still nullptr on this branch, so the assignment below must not be reached.
      continue;
    }
    *field = std::string(*v);
    // Points at the string inside the optional of h, which stays in place while h is filled. A
    // repeated header assigns anew above, so the folded lines that follow go to the later value.
    current = &**field;
    trimEnd(*current);
  }
  return h;
}

std::string headerParameter(std::string_view value, std::string_view name) {
  // Each round looks at the piece after the next ';', so the media type before the first one is
  // never taken for a parameter. In "text/plain; format=flowed; charset=utf-8" the second round
  // finds charset.
  for (size_t at = 0; at < value.size();) {
    size_t semi = value.find(';', at);
    if (semi == std::string_view::npos) return std::string();
    std::string_view rest = value.substr(semi + 1);
    std::string_view param = trimmed(rest.substr(0, rest.find(';')));
    at = semi + 1;
    // A piece no longer than the name has no room for '='. A longer name that begins the same is
    // turned away two lines on: "charsetx=a" leaves "x=a", which does not start with '='.
    if (param.size() <= name.size() || !startsWithNoCase(param, name)) continue;
    std::string_view after = trimmed(param.substr(name.size()));
    if (after.empty() || after[0] != '=') continue;
    std::string_view v = trimmed(after.substr(1));
    if (!v.empty() && v[0] == '"') {
      v.remove_prefix(1);
      // Without a closing quote the value runs to the end of the piece.
      size_t q = v.find('"');
      if (q != std::string_view::npos) v = v.substr(0, q);
    } else {
      size_t end = v.find_first_of(" \t\"");
      if (end != std::string_view::npos) v = v.substr(0, end);
    }
    // The first parameter of that name decides, even when its value is empty.
    return std::string(v);
  }
  return std::string();
}

bool headerNeedsDecoding(std::string_view value) {
  // The mark "=?" is enough, whether or not a whole encoded word follows; text that is none costs
  // a decoding but no harm to the answer.
  return hasHighBytes(value) || value.find("=?") != std::string_view::npos;
}

std::string decodeHeaderText(std::string_view value, std::string_view charset) {
  // charset counts only when the bytes are not well-formed UTF-8 already. This comes before the
  // encoded words, which name a charset of their own.
  std::string text = isUtf8(value) ? std::string(value) : toUtf8(value, charset);
  if (text.find("=?") != std::string::npos) {
    useMimeLibrary();
    // GMime hands over a new string, which is copied and then released with g_free.
    if (char* decoded = g_mime_utils_header_decode_text(nullptr, text.c_str())) {
      text = decoded;
      g_free(decoded);
    }
  }
  // Has to come after the decoding, as an encoded word can bring in controls: "a=0Ab" in a Q word
  // becomes a line feed between a and b, and here a blank.
  blankControls(text);
  return text;
}

namespace {

// The digit's value, or -1 for any other character; both letter cases are taken.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The six-bit value, or -1. '=' gives -1 too, so decodeB has to deal with padding before it asks.
int base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// The bytes of the text of a "Q" encoded word; false when it is not well
// formed.
bool decodeQ(std::string_view text, std::string* out) {
  // "=41" gives 4 * 16 + 1 = 65, an 'A'. On failure out may already hold the bytes before the bad
  // place, so the caller passes a string it can throw away.
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '_') {
      out->push_back(' ');
    } else if (c == '=') {
      // Two digits must follow the '=': in "=4" i + 2 is 2, the size, and the word is refused
      // before text[i + 2] is read.
      if (i + 2 >= text.size()) return false;
      int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
      if (hi < 0 || lo < 0) return false;
      out->push_back(static_cast<char>(hi * 16 + lo));
      i += 2;
    } else {
      out->push_back(c);
    }
  }
  return true;
}

// The bytes of the text of a "B" encoded word; false unless it is whole
// base64 (groups of four, padding only at the end).
bool decodeB(std::string_view text, std::string* out) {
  if (text.empty() || text.size() % 4 != 0) return false;
  for (size_t i = 0; i < text.size(); i += 4) {
    int v[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      char c = text[i + k];
      // Padding is taken in the third or fourth place of the last group; elsewhere '=' falls
      // through to the tests below and fails the word.
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        v[k] = 0;
        ++pad;
        continue;
      }
      // A character after padding, as in "TW=u", makes the word malformed.
      if (pad > 0) return false;
      v[k] = base64Value(c);
      if (v[k] < 0) return false;
    }
    // Four values of six bits make three bytes: "TWFu" is 19, 22, 5, 46, so n is 0x4D616E, "Man".
    // Each '=' takes one byte off the end: "TQ==" gives "M" alone.
    unsigned n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
    out->push_back(static_cast<char>(n >> 16));
    if (pad < 2) out->push_back(static_cast<char>((n >> 8) & 0xFF));
    if (pad < 1) out->push_back(static_cast<char>(n & 0xFF));
  }
  return true;
}

// The UTF-8 text of one encoded word "=?charset?e?text?=" in a charset
// whose every byte string converts the same everywhere (UTF-8 that is well
// formed, Latin-1, ASCII); false for any other.
bool decodeWord(std::string_view word, std::string* out) {
  if (word.size() < 8 || word.compare(0, 2, "=?") != 0 ||
      word.compare(word.size() - 2, 2, "?=") != 0)
    return false;
  std::string_view inner = word.substr(2, word.size() - 4);
  size_t q1 = inner.find('?');
  // The encoding is one letter between two question marks. In "utf-8?Q?a" q1 is 5, the letter is
  // at 6, the second mark at 7 and the text starts at 8, q1 + 3.
  if (q1 == std::string_view::npos || q1 + 2 >= inner.size() || inner[q1 + 2] != '?') return false;
  std::string_view charset = inner.substr(0, q1);
  // Setting bit 0x20 makes 'Q' and 'B' lower case.
  char encoding = static_cast<char>(inner[q1 + 1] | 0x20);
  std::string_view text = inner.substr(q1 + 3);
  if (text.find('?') != std::string_view::npos) return false;
  // Decoded apart from out, which is appended to only once the word has passed its tests; a word
  // that is refused leaves out as it was.
  std::string bytes;
  if (!(encoding == 'q' ? decodeQ(text, &bytes) : encoding == 'b' && decodeB(text, &bytes)))
    return false;
  if (sameNoCase(charset, "utf-8")) {
    // Checked for each word by itself, so a character whose bytes are split over two words is
    // refused here and the value goes to the parser.
    if (!isUtf8(bytes)) return false;
    out->append(bytes);
  } else if (sameNoCase(charset, "iso-8859-1")) {
    for (unsigned char c : bytes) {
      if (c < 0x80) {
        out->push_back(static_cast<char>(c));
      } else {
        // A Latin-1 byte is its own code point, and from 0x80 on UTF-8 needs two bytes for it:
        // 0xE9 becomes 0xC3 0xA9.
        out->push_back(static_cast<char>(0xC0 | (c >> 6)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
      }
    }
  } else if (sameNoCase(charset, "us-ascii")) {
    if (hasHighBytes(bytes)) return false;
    out->append(bytes);
  } else {
    return false;
  }
  return true;
}

// Kept narrow on purpose of the fast path: a name word with any other character, such as the dot
// in "J.", sends the whole value to the parser.
bool isAtomChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '\'';
}

bool isAddressChar(char c) { return isAtomChar(c) || c == '.' || c == '_' || c == '+' || c == '@'; }

// The common "Name <address>" with a name of plain words and encoded words,
// read as the address parser reads it: encoded words decoded (those next
// to each other joined), one blank between the rest. False for any other
// value (nothing is changed then).
bool readSimpleName(std::string_view value, MailName* out) {
  if (value.size() < 5 || value.back() != '>') return false;
  size_t open = value.find('<');
  // At least one character of a name and a blank must stand before the '<'.
  if (open == std::string_view::npos || open < 2 || value[open - 1] != ' ') return false;
  std::string_view address = value.substr(open + 1, value.size() - open - 2);
  size_t at = address.find('@');
  // Exactly one '@', with something on both sides of it.
  if (at == 0 || at == std::string_view::npos || at + 1 >= address.size() ||
      address.find('@', at + 1) != std::string_view::npos)
    return false;
  for (char c : address)
    if (!isAddressChar(c)) return false;
  std::string_view phrase = value.substr(0, open - 1);
  std::string name;
  bool lastEncoded = false;
  // start may equal the size, so a phrase that ends in a blank yields one more, empty word and is
  // refused, as a doubled blank is. After the last word start is past the size and the loop ends.
  for (size_t start = 0; start <= phrase.size();) {
    size_t end = phrase.find(' ', start);
    if (end == std::string_view::npos) end = phrase.size();
    std::string_view word = phrase.substr(start, end - start);
    if (word.empty()) return false;
    bool encoded = word.size() >= 2 && word[0] == '=' && word[1] == '?';
    // The blank between two encoded words is not part of the text, as long names are cut into
    // several: "=?utf-8?Q?An?= =?utf-8?Q?na?=" gives "Anna", but "=?utf-8?Q?An?= na" gives "An
    // na".
    if (!name.empty() && !(encoded && lastEncoded)) name.push_back(' ');
    if (encoded) {
      if (!decodeWord(word, &name)) return false;
    } else {
      for (char c : word)
        if (!isAtomChar(c)) return false;
      name.append(word);
    }
    lastEncoded = encoded;
    start = end + 1;
  }
  // What decoding made of the blanks and controls is left to the parser.
  if (name.empty() || name.front() == ' ' || name.back() == ' ' ||
      name.find("  ") != std::string::npos)
    return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F) return false;
  // out is written only here, after the last test, so a false return leaves it untouched for the
  // parser path.
  out->name = std::move(name);
  out->address = std::string(address);
  return true;
}

}  // namespace

MailName readMailNameByParser(std::string_view value, std::string_view charset) {
  MailName out;
  value = trimmed(value);
  useMimeLibrary();
  std::string text = isUtf8(value) ? std::string(value) : toUtf8(value, charset);
  InternetAddressList* list = internet_address_list_parse(nullptr, text.c_str());
  bool found = false;
  if (list) {
    if (internet_address_list_length(list) > 0) {
      InternetAddress* a = internet_address_list_get_address(list, 0);
      // Only the first entry is looked at; a group of addresses is no mailbox and goes on to the
      // split below.
      if (INTERNET_ADDRESS_IS_MAILBOX(a)) {
        const char* addr = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(a));
        // Without an '@' the entry may be a bare name or an FTN address, which splitAddress reads
        // instead.
        if (addr && std::strchr(addr, '@')) {
          const char* name = internet_address_get_name(a);
          // Name and address belong to the list, so they are copied before it is released below.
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
  // Encoded words are still in the name on this path, since the parser's reading was not used.
  out.name = decodeHeaderText(parts.name, charset);
  out.address = std::string(parts.address);
  return out;
}

MailName readMailName(std::string_view value, std::string_view charset) {
  MailName out;
  value = trimmed(value);
  // Three ways, the cheapest first: a plain value is split at once without GMime, a common form is
  // read by readSimpleName, and the rest goes to the parser. readSimpleName must answer as the
  // parser does, or a name would depend on the way taken.
  if (needsAddressParser(value)) {
    if (readSimpleName(value, &out)) return out;
    return readMailNameByParser(value, charset);
  }
  DriverTools::AddressParts parts = DriverTools::splitAddress(value);
  out.name = std::string(parts.name);
  out.address = std::string(parts.address);
  return out;
}

std::string envelopeSender(std::string_view line) {
  line = trimmed(line);
  size_t end = line.find_first_of(" \t\r\n");
  // A single word has no time after it and so is no separator line.
  if (end == std::string_view::npos) return std::string();
  // A separator line has the delivery time after the sender; a line of
  // text that only begins with "From " has none.
  std::string_view rest = line.substr(end);
  bool timed = false;
  // Slides a window of five characters over the rest; the bound keeps rest[i + 4] in range. "ann
  // Mon 10:42" gives "ann", "me to you" gives an empty string.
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
    // An empty "<>" is passed over, and a '<' that is never closed ends the search: "<a> x <> <b"
    // gives "<a>" alone.
    if (end > i + 1) out.emplace_back(value.substr(i, end - i + 1));
    i = end + 1;
  }
  return out;
}

}  // namespace

MailThreadIds readMailThreadIds(const std::vector<std::string>& lines) {
  std::vector<std::string_view> views(lines.begin(), lines.end());
  return readMailThreadIds(views.data(), views.size());
}

namespace {

// The Message-ID, In-Reply-To, References and Subject of the count header
// lines at lines into fields[0..3] (folded lines joined with a blank; the
// last of a field that is there twice; empty when it is missing).
void gatherThreadFields(const std::string_view* lines, size_t count, std::string (&fields)[4]) {
  std::string& messageId = fields[0];
  std::string& inReplyTo = fields[1];
  std::string& references = fields[2];
  std::string& subject = fields[3];
  // The caller may hand in the strings of the letter before, so what they hold is dropped first; a
  // field missing here would otherwise keep the old letter's ids.
  for (std::string& f : fields) f.clear();
  std::string* field = nullptr;
  for (const std::string_view* at = lines; at != lines + count; ++at) {
    std::string_view line = *at;
    if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) {
      if (field) {  // a folded line goes on with its field
        // Added untrimmed, unlike in readMailHeader: the ids are found by their angle brackets, so
        // extra blanks between them do not matter.
        field->push_back(' ');
        field->append(line);
      }
      continue;
    }
    field = nullptr;
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view name = line.substr(0, colon);
    // A name with a NUL counts up to the NUL. Mailbox::noteHeaderLine marks a letter with such a
    // line as unplaced, so that all its header lines are read here rather than the noted places
    // alone.
    name = name.substr(0, name.find('\0'));  // compared as a C string
    if (sameNoCase(name, "Message-ID"))
      field = &messageId;
    else if (sameNoCase(name, "In-Reply-To"))
      field = &inReplyTo;
    else if (sameNoCase(name, "References"))
      field = &references;
    else if (sameNoCase(name, "Subject"))
      field = &subject;
    if (field) field->assign(line.substr(colon + 1));
  }
}

}  // namespace

MailThreadIds readMailThreadIds(const std::string_view* lines, size_t count) {
  MailThreadIds out;
  std::string fields[4];
  gatherThreadFields(lines, count, fields);
  const std::string& messageId = fields[0];
  const std::string& inReplyTo = fields[1];
  const std::string& references = fields[2];
  const std::string& subject = fields[3];
  const size_t first = subject.find_first_not_of(" \t");
  // Blanks before the "re:" are skipped. The compare stops at the end of the C string, so a
  // Subject shorter than three characters is no trouble.
  out.answers = first != std::string::npos && strncasecmp(subject.c_str() + first, "re:", 3) == 0;
  std::vector<std::string> own = messageIds(messageId);
  if (!own.empty()) out.id = own.front();
  out.parents = messageIds(references);
  std::vector<std::string> answered = messageIds(inReplyTo);
  // Compared with the last reference alone. References "<a> <b>" with In-Reply-To "<b>" gives a,
  // b; with "<c>" it gives a, b, c; with "<a>" it gives a, b, a. Of several ids in In-Reply-To the
  // first is used.
  if (!answered.empty() && (out.parents.empty() || out.parents.back() != answered.front()))
    out.parents.push_back(answered.front());
  return out;
}

}  // namespace orv

namespace orv {

namespace {

// Calls f with each "<...>" id of value, in order, until f returns false.
template <typename F>
void eachMessageId(std::string_view value, F f) {
  // The same search as messageIds, but passing views instead of making strings. The two must find
  // the same ids, or the hashes here would differ from those of MailFolder::threadKeys for the
  // same letter.
  size_t i = 0;
  while ((i = value.find('<', i)) != std::string_view::npos) {
    const size_t end = value.find('>', i + 1);
    if (end == std::string_view::npos) break;
    if (end > i + 1 && !f(value.substr(i, end - i + 1))) return;
    i = end + 1;
  }
}

}  // namespace

// Has to give what hashing the result of readMailThreadIds gives, because Mailbox::threadKeys
// takes one way or the other depending on the letter. A change to the rules of one belongs in
// both.
void readMailThreadKeys(const std::string_view* lines, size_t count, MailThreadKeys* out,
                        std::string (&fields)[4]) {
  gatherThreadFields(lines, count, fields);
  const std::string& messageId = fields[0];
  const std::string& inReplyTo = fields[1];
  const std::string& references = fields[2];
  const std::string& subject = fields[3];
  const size_t first = subject.find_first_not_of(" \t");
  // The length is tested first because a view, unlike a C string, has no end mark to stop the
  // compare.
  out->answers = first != std::string::npos && first + 3 <= subject.size() &&
                 sameNoCase(std::string_view(subject).substr(first, 3), "re:");
  out->id = 0;
  eachMessageId(messageId, [out](std::string_view id) {
    out->id = threadKey(id);
    // Stops after the first id, as readMailThreadIds takes the front one.
    return false;
  });
  out->parents.clear();
  // A view into references, that is fields[2], which must not change until the In-Reply-To id has
  // been compared.
  std::string_view last;
  eachMessageId(references, [out, &last](std::string_view id) {
    out->parents.push_back(threadKey(id));
    last = id;
    return true;
  });
  eachMessageId(inReplyTo, [out, &last](std::string_view id) {
    // Compares the ids themselves, not their hashes, as readMailThreadIds does. last is unset only
    // while parents is empty, and that case is tested first.
    if (out->parents.empty() || last != id) out->parents.push_back(threadKey(id));
    return false;
  });
}

}  // namespace orv
