// Orvandel - drivers/qwk/QwkHeader.cc

#include "drivers/qwk/QwkHeader.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/FileUtil.h"

namespace orv {

namespace {

// A fixed-width text field: control bytes become blanks, trailing blanks go.
std::string textField(const unsigned char* p, size_t len) {
  size_t end = len;
  while (end > 0 && (p[end - 1] < 32 || p[end - 1] == ' ')) --end;
  std::string s(reinterpret_cast<const char*>(p), end);
  for (char& c : s) {
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  }
  return s;
}

// A fixed-width decimal field; blanks around the digits are allowed, anything
// that is not a number gives 0.
long numberField(const unsigned char* p, size_t len) {
  // As strtol reads the field: blanks, a sign, the digits up to the first
  // other byte. Read by hand: every header of a packet passes through here.
  size_t i = 0;
  while (i < len && (p[i] == ' ' || (p[i] >= '\t' && p[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < len && (p[i] == '+' || p[i] == '-')) negative = p[i++] == '-';
  long value = 0;
  for (; i < len && p[i] >= '0' && p[i] <= '9'; ++i) value = value * 10 + (p[i] - '0');
  return negative ? -value : value;
}

// Copies text into a field of len bytes, cut or padded with blanks.
void putField(unsigned char* out, size_t len, const std::string& text) {
  std::memset(out, ' ', len);
  std::memcpy(out, text.data(), text.size() < len ? text.size() : len);
}

// Every byte of the field is a blank or one of the allowed ones.
bool onlyOf(const unsigned char* p, size_t len, const char* allowed) {
  for (size_t i = 0; i < len; ++i) {
    if (p[i] == ' ' || (p[i] >= '0' && p[i] <= '9')) continue;
    if (std::strchr(allowed, p[i]) == nullptr || p[i] == 0) return false;
  }
  return true;
}

}  // namespace

bool QwkHeader::plausible(const unsigned char* b, long at, long fileSize) {
  if (std::strchr(" -*+~`%^!#$", b[0]) == nullptr || b[0] == 0) return false;
  if (!onlyOf(b + 1, 7, "") || !onlyOf(b + 108, 8, "")) return false;
  if (!onlyOf(b + 8, 8, "-/") || !onlyOf(b + 16, 5, ":")) return false;
  // The block count: digits with blanks around them, nothing else.
  const unsigned char* c = b + 116;
  size_t i = 0;
  while (i < 6 && c[i] == ' ') ++i;
  long blocks = 0;
  size_t digits = 0;
  for (; i < 6 && c[i] >= '0' && c[i] <= '9'; ++i, ++digits) blocks = blocks * 10 + (c[i] - '0');
  while (i < 6 && c[i] == ' ') ++i;
  if (digits == 0 || i != 6 || blocks < 1) return false;
  return at + (blocks - 1) * QWK_BLOCK < fileSize;
}

QwkHeader QwkHeader::parse(const unsigned char* b) {
  QwkHeader h;
  h.notHeader = b[0] == 0x00 || b[0] == 0xFF;
  h.isPrivate = b[0] == '*' || b[0] == '+';
  h.number = static_cast<int>(numberField(b + 1, 7));
  h.date = textField(b + 8, 8) + " " + textField(b + 16, 5);
  // Some writers separate the date's parts with '/'.
  for (size_t i = 0; i < 8 && i < h.date.size(); ++i) {
    if (h.date[i] == '/') h.date[i] = '-';
  }
  h.to = textField(b + 21, 25);
  h.from = textField(b + 46, 25);
  h.subject = textField(b + 71, 25);
  h.replyTo = static_cast<int>(numberField(b + 108, 8));
  h.blocks = numberField(b + 116, 6);
  h.conference = readLE16(b + 123);
  return h;
}

QwkHeader QwkHeader::peek(const unsigned char* b, bool withRecipient) {
  QwkHeader h;
  h.notHeader = b[0] == 0x00 || b[0] == 0xFF;
  if (withRecipient) h.to = textField(b + 21, 25);
  h.blocks = numberField(b + 116, 6);
  h.conference = readLE16(b + 123);
  return h;
}

void QwkHeader::formatReply(unsigned char* out) const {
  char num[16];
  std::memset(out, ' ', QWK_BLOCK);
  out[0] = isPrivate ? '*' : ' ';
  std::snprintf(num, sizeof num, " %-6d", conference);
  putField(out + 1, 7, num);
  // date holds "MM-DD-YY HH:MM": the date and the time go to their own fields.
  putField(out + 8, 8, date.substr(0, 8));
  putField(out + 16, 5, date.size() > 9 ? date.substr(9, 5) : std::string());
  putField(out + 21, 25, to);
  putField(out + 46, 25, from);
  putField(out + 71, 25, subject);
  if (replyTo != 0) {
    std::snprintf(num, sizeof num, " %-7d", replyTo);
    putField(out + 108, 8, num);
  }
  std::snprintf(num, sizeof num, "%-6ld", blocks);
  putField(out + 116, 6, num);
  out[122] = 0xE1;
  writeLE16(out + 123, static_cast<unsigned>(conference));
}

}  // namespace orv
