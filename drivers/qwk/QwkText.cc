// Orvandel - drivers/qwk/QwkText.cc

#include "drivers/qwk/QwkText.h"

#include "drivers/qwk/QwkHeader.h"

#include "drivers/LetterText.h"

namespace QwkText {

namespace {
constexpr char LINE_END = static_cast<char>(0xE3);
constexpr char SOFT_CR = static_cast<char>(0x8D);

}  // namespace

void decodeLetter(const char* raw, size_t n, bool stripSoftCR, std::string& text) {
  if (n == 0) {
    text.clear();
    return;
  }
  text.assign(raw, n);
  char* p = &text[0];
  replaceAll(p, n, LINE_END, '\n');
  replaceAll(p, n, '\0', ' ');
  n = removeAll(p, n, '\r');
  if (stripSoftCR) n = removeAll(p, n, SOFT_CR);
  while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\n')) --n;
  text.resize(n);
}

std::string decodeLetter(const std::string& raw, bool stripSoftCR) {
  std::string text;
  decodeLetter(raw.data(), raw.size(), stripSoftCR, text);
  return text;
}

std::string encodeReply(const std::string& text) {
  if (text.empty()) return std::string();
  std::string out = text;
  for (char& c : out) {
    if (c == '\n') c = LINE_END;
  }
  long blocks = (static_cast<long>(out.size()) + QWK_BLOCK - 1) / QWK_BLOCK;
  size_t full = static_cast<size_t>(blocks * QWK_BLOCK);
  if (out.size() < full) out += out.back() == LINE_END ? ' ' : LINE_END;
  out.resize(full, ' ');
  return out;
}

std::string decodeReply(const std::string& raw) {
  size_t end = raw.find_last_not_of(std::string(" ") + LINE_END);
  if (end == std::string::npos) return std::string();
  std::string text = raw.substr(0, end + 1);
  for (char& c : text) {
    if (c == LINE_END) c = '\n';
  }
  text += '\n';
  return text;
}

}  // namespace QwkText
