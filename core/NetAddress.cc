// Orvandel - core/NetAddress.cc

#include "core/NetAddress.h"

#include <climits>
#include <cstdio>

namespace orv {

namespace {

// Reads one decimal number at *p, after optional white space, as scanf's
// "%u" would; a value beyond the unsigned range is held at its maximum.
// False (p unchanged) when no digit follows.
bool readNumber(const char*& p, unsigned* out) {
  const char* q = p;
  while (*q == ' ' || (*q >= '\t' && *q <= '\r')) ++q;
  if (*q < '0' || *q > '9') return false;
  unsigned long long v = 0;
  while (*q >= '0' && *q <= '9') {
    v = v * 10 + static_cast<unsigned>(*q - '0');
    if (v > UINT_MAX) v = UINT_MAX;
    ++q;
  }
  *out = static_cast<unsigned>(v);
  p = q;
  return true;
}

// How many numbers of "zone:net/node.point" text holds from its start.
int scanAddress(const char* text, unsigned n[4]) {
  static const char kSeparators[] = ":/.";
  const char* p = text;
  int count = 0;
  while (count < 4) {
    if (!readNumber(p, &n[count])) break;
    ++count;
    if (count == 4 || *p != kSeparators[count - 1]) break;
    ++p;
  }
  return count;
}

}  // namespace

void NetAddress::set(unsigned zone, unsigned net, unsigned node, unsigned point) {
  zone_ = zone;
  net_ = net;
  node_ = node;
  point_ = point;
}

void NetAddress::parse(const char* text) {
  unsigned n[4] = {0, 0, 0, 0};
  if (text && scanAddress(text, n) >= 3) {
    set(n[0], n[1], n[2], n[3]);
    return;
  }
  if (text) {
    text_ = text;
  } else {
    text_.reset();
    set(0, 0, 0, 0);
  }
}

std::optional<std::string> NetAddress::format(bool asInternet) const {
  if (asInternet) {
    if (text_ && !text_->empty()) return text_;
    return std::nullopt;
  }
  if (zone_ == 0 && net_ == 0 && node_ == 0 && point_ == 0) return std::nullopt;
  char buf[48];
  if (point_ == 0)
    std::snprintf(buf, sizeof buf, "%u:%u/%u", zone_, net_, node_);
  else
    std::snprintf(buf, sizeof buf, "%u:%u/%u.%u", zone_, net_, node_, point_);
  return std::string(buf);
}

}  // namespace orv
