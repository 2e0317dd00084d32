// Orvandel - drivers/qwk/QwkReplyFile.cc

#include "drivers/qwk/QwkReplyFile.h"

#include <cstdio>
#include <cstring>

#include "core/FileUtil.h"
#include "drivers/qwk/QwkText.h"
#include "platform/Files.h"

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
  std::string raw;
  if (!readWholeFile(path, &raw)) return false;
  *text = textModeOf(raw);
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
  // Opened for writing, the file is never reached through a symbolic link.
  platform::FilePtr f = platform::openFile(path, "wb");
  if (!f) return false;
  bool ok = std::fwrite(data.data(), 1, data.size(), f.get()) == data.size();
  return std::fclose(f.release()) == 0 && ok;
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
