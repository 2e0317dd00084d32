// Orvandel - tests/support/ByteRecord.h
// Fixed-size binary records written field by field, little-endian and byte by
// byte, the way every mail format here lays out its headers. Bytes are held in
// a std::string (any byte value, NUL included).

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace orvtest {

class ByteRecord {
 public:
  // A record of size bytes, all set to fill.
  explicit ByteRecord(size_t size, char fill = '\0');

  // Each setter writes inside the record only: bytes that would fall past its
  // end are dropped, so a test can describe a field that overruns its room.
  ByteRecord& u8(size_t offset, unsigned value);
  ByteRecord& le16(size_t offset, unsigned value);
  ByteRecord& le32(size_t offset, uint32_t value);
  // The bytes of text, at most width of them; the rest of the field is left
  // as it is (so a zero-filled record gives a zero-padded field).
  ByteRecord& text(size_t offset, size_t width, const std::string& text);
  // Like text, but at most width - 1 bytes, so the field always ends in the
  // record's fill (a terminator when the fill is zero).
  ByteRecord& cstr(size_t offset, size_t width, const std::string& text);
  // The text cut to width and padded with pad to exactly width bytes.
  ByteRecord& padded(size_t offset, size_t width, const std::string& text, char pad = ' ');
  // A length byte (the text's true length, capped at 255) followed by the
  // text's bytes: a counted string. A text longer than capacity runs on into
  // the bytes after the field, as damaged bases do.
  ByteRecord& counted(size_t offset, size_t capacity, const std::string& text);
  // Raw bytes at offset.
  ByteRecord& raw(size_t offset, const std::string& bytes);

  const std::string& bytes() const { return data_; }
  size_t size() const { return data_.size(); }

 private:
  std::string data_;
};

// Appends value as 2 or 4 little-endian bytes.
void appendLE16(std::string& out, unsigned value);
void appendLE32(std::string& out, uint32_t value);

// The 4 bytes of value as a Microsoft Binary Format single-precision number
// (the record numbers of QWK index files): mantissa low byte first, then the
// exponent byte (bias 128, with the hidden leading bit); 0 gives four zero
// bytes. value must be below 2^24 to be exact.
std::string mbfBytes(uint32_t value);

// Text with every "\n" replaced by lineEnd.
std::string withLineEnds(const std::string& text, const std::string& lineEnd);

}  // namespace orvtest
