// Orvandel - tests/support/XtiFile.h
// The letter status file (".xti") carried inside packets: for every area in
// driver order (without a personal area) and every letter of it, the status
// word as two bytes, low byte first. No header.
//
//   XtiFile s;
//   s.area({0x0001, 0x0000, 0x0107}).area({0x0004});
//   files.put(XtiFile::fileName("MYBBS"), s.bytes());

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvtest {

struct XtiFile {
  std::vector<std::vector<uint16_t>> areas;  // status words per area, per letter

  // Appends the words of one more area.
  XtiFile& area(std::vector<uint16_t> words);
  std::string bytes() const;
  // "%.8s.xti" of the base name (BBS identifier, packet base, "demo").
  static std::string fileName(const std::string& base);
  // The words of a status file, split into areas of the given letter counts;
  // missing bytes read as 0.
  static XtiFile parse(const std::string& bytes, const std::vector<size_t>& letterCounts);
};

}  // namespace orvtest
