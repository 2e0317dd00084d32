// Orvandel - tests/support/ByteRecord.cc

#include "tests/support/ByteRecord.h"

#include <algorithm>

namespace orvtest {

// Builds fixed-size binary records by writing fields at byte offsets, and offers helpers for byte
// strings that grow. The setters return the record so that calls can be chained, and they all end
// in u8 or raw, which drop bytes past the end instead of enlarging the record. Bytes that no
// setter touches keep the fill value, and a later write to the same offset replaces an earlier
// one.
ByteRecord::ByteRecord(size_t size, char fill) : data_(size, fill) {}

ByteRecord& ByteRecord::u8(size_t offset, unsigned value) {
  if (offset < data_.size()) data_[offset] = static_cast<char>(value & 0xFF);
  return *this;
}

// Higher bits are dropped without notice: 70000 (0x11170) is stored as 70 11, which reads back as
// 4464.
ByteRecord& ByteRecord::le16(size_t offset, unsigned value) {
  u8(offset, value);
  return u8(offset + 1, value >> 8);
}

ByteRecord& ByteRecord::le32(size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) u8(offset + i, value >> (8 * i));
  return *this;
}

ByteRecord& ByteRecord::text(size_t offset, size_t width, const std::string& text) {
  return raw(offset, text.substr(0, std::min(width, text.size())));
}

ByteRecord& ByteRecord::cstr(size_t offset, size_t width, const std::string& text) {
  // Keeps the last byte of the field free for the zero but does not write it, so that byte holds
  // whatever was there before. A width of 36 takes at most 35 characters.
  return this->text(offset, width == 0 ? 0 : width - 1, text);
}

ByteRecord& ByteRecord::padded(size_t offset, size_t width, const std::string& text, char pad) {
  std::string field = text.substr(0, std::min(width, text.size()));
  // Fills the whole field, unlike text and cstr: "AB" with width 5 gets three pad characters.
  field.resize(width, pad);
  return raw(offset, field);
}

ByteRecord& ByteRecord::counted(size_t offset, size_t capacity, const std::string& text) {
  (void)capacity;  // the caller's field size; an overlong text deliberately overruns it
  // The count is one byte, so a text of 300 characters is stored as the count 255 and its first
  // 255 characters.
  u8(offset, static_cast<unsigned>(std::min<size_t>(text.size(), 255)));
  return raw(offset + 1, text.substr(0, std::min<size_t>(text.size(), 255)));
}

ByteRecord& ByteRecord::raw(size_t offset, const std::string& bytes) {
  for (size_t i = 0; i < bytes.size() && offset + i < data_.size(); ++i)
    data_[offset + i] = bytes[i];
  return *this;
}

void appendLE16(std::string& out, unsigned value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void appendLE32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// For 10, bits is 4 and the mantissa 0xA00000, which gives the bytes 00 00 20 84. Zero has no top
// bit to normalise and stays four zero bytes. Values that need more than 24 bits lose their lowest
// ones.
std::string mbfBytes(uint32_t value) {
  std::string out(4, '\0');
  if (value == 0) return out;
  int bits = 0;
  while (bits < 32 && (value >> bits) != 0) ++bits;
  // Normalise to a 24-bit mantissa whose top bit is the hidden one.
  uint32_t mantissa = bits <= 24 ? value << (24 - bits) : value >> (bits - 24);
  out[0] = static_cast<char>(mantissa & 0xFF);
  out[1] = static_cast<char>((mantissa >> 8) & 0xFF);
  out[2] = static_cast<char>((mantissa >> 16) & 0x7F);  // sign bit clear
  out[3] = static_cast<char>(128 + bits);
  return out;
}

// Only "\n" is replaced; a CR already in the text is kept, so "\r\n" with a CR LF line end would
// become CR CR LF.
std::string withLineEnds(const std::string& text, const std::string& lineEnd) {
  if (lineEnd == "\n") return text;
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n')
      out += lineEnd;
    else
      out.push_back(c);
  }
  return out;
}

}  // namespace orvtest
