// Orvandel - drivers/qwk/QwkReplyFile.cc

#include "drivers/qwk/QwkReplyFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "drivers/qwk/QwkText.h"

namespace QwkReplyFile {

std::string replyBlocks(const QwkHeader& header, const std::string& text) {
  std::string body = QwkText::encodeReply(text);
  QwkHeader h = header;
  h.blocks = 1 + static_cast<long>(body.size()) / QWK_BLOCK;
  unsigned char block[QWK_BLOCK];
  h.formatReply(block);
  return std::string(reinterpret_cast<char*>(block), QWK_BLOCK) + body;
}

bool readText(const std::string& path, std::string* text) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  std::string raw;
  char buf[65536];
  size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) raw.append(buf, got);
  bool ok = !std::ferror(f);
  std::fclose(f);
  if (!ok) return false;
  text->clear();
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    *text += raw[i];
  }
  return true;
}

bool write(const std::string& path, const std::string& bbsId, const std::vector<QwkReply>& replies) {
  std::string data(QWK_BLOCK, ' ');
  std::memcpy(&data[0], bbsId.data(), bbsId.size() < data.size() ? bbsId.size() : data.size());
  for (const QwkReply& r : replies) {
    std::string text;
    if (!readText(r.textFile, &text)) return false;
    data += replyBlocks(r.header, text);
  }
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  bool ok = ::close(fd) == 0 && done == data.size();
  return ok;
}

bool parse(const std::string& data, std::vector<Stored>* out) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data.data());
  size_t size = data.size();
  size_t pos = QWK_BLOCK;  // block 0 holds the identifier
  while (pos < size) {
    if (size - pos < static_cast<size_t>(QWK_BLOCK)) return false;
    Stored s;
    s.header = QwkHeader::parse(p + pos);
    if (s.header.notHeader || s.header.blocks < 1) return false;
    pos += QWK_BLOCK;
    size_t textBytes = static_cast<size_t>(s.header.blocks - 1) * QWK_BLOCK;
    if (textBytes > size - pos) return false;
    s.text = QwkText::decodeReply(data.substr(pos, textBytes));
    pos += textBytes;
    s.header.number = 0;
    out->push_back(s);
  }
  return true;
}

}  // namespace QwkReplyFile
