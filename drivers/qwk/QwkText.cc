// Orvandel - drivers/qwk/QwkText.cc

#include "drivers/qwk/QwkText.h"

#include "drivers/qwk/QwkHeader.h"

namespace QwkText {

namespace {
constexpr char LINE_END = static_cast<char>(0xE3);
constexpr char SOFT_CR = static_cast<char>(0x8D);
}  // namespace

std::string decodeLetter(const std::string& raw, bool stripSoftCR) {
  std::string text;
  text.reserve(raw.size());
  for (char c : raw) {
    if (c == '\0') {
      text += ' ';
    } else if (c == SOFT_CR && stripSoftCR) {
      continue;
    } else if (c == LINE_END) {
      text += '\n';
    } else if (c != '\r') {
      text += c;
    }
  }
  size_t end = text.find_last_not_of(" \n");
  text.erase(end == std::string::npos ? 0 : end + 1);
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
