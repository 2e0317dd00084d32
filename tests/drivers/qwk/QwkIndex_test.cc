// Tests of the QWK index files: which area a file is, which letters it lists.

#include "drivers/qwk/QwkIndex.h"

#include <gtest/gtest.h>

#include <string>

using namespace orv;

namespace {

TEST(QwkIndex, FileNameGivesTheConference) {
  const struct {
    const char* name;
    QwkIndex::Kind kind;
    int conference;
  } cases[] = {
      {"001.ndx", QwkIndex::INDEX_CONFERENCE, 1},
      {"1.NDX", QwkIndex::INDEX_CONFERENCE, 1},
      {"012.Ndx", QwkIndex::INDEX_CONFERENCE, 12},
      {"000.ndx", QwkIndex::INDEX_CONFERENCE, 0},
      {"0.ndx", QwkIndex::INDEX_NONE, 0},
      {"00.ndx", QwkIndex::INDEX_NONE, 0},
      {"PERSONAL.NDX", QwkIndex::INDEX_PERSONAL, 0},
      {"personal.ndx", QwkIndex::INDEX_PERSONAL, 0},
      {"1a.ndx", QwkIndex::INDEX_NONE, 0},
      {".ndx", QwkIndex::INDEX_NONE, 0},
      {"001.dat", QwkIndex::INDEX_NONE, 0},
  };
  for (const auto& c : cases) {
    int conference = -1;
    EXPECT_EQ(QwkIndex::classify(c.name, &conference), c.kind) << c.name;
    if (c.kind == QwkIndex::INDEX_CONFERENCE) {
      EXPECT_EQ(conference, c.conference) << c.name;
    }
  }
}

TEST(QwkIndex, RecordsGivePositionsWithinMessagesDat) {
  // Header blocks 2, 4 and 10 (MBF 2.0, 4.0, 10.0), block 1 (the packet
  // header), block 40 (past the end of a 10-block file), then 3 stray bytes.
  std::string data =
      std::string("\x00\x00\x00\x82\x01", 5) + std::string("\x00\x00\x00\x83\x01", 5) +
      std::string("\x00\x00\x20\x84\x01", 5) + std::string("\x00\x00\x00\x81\x01", 5) +
      std::string("\x00\x00\x20\x86\x01", 5) + std::string("\x00\x00\x00", 3);
  bool outside = false;
  std::vector<long> got = QwkIndex::positions(data, 10 * 128, &outside);
  EXPECT_EQ(got, (std::vector<long>{256, 512, 1280}));
  EXPECT_TRUE(outside) << "the index is broken";
  outside = false;
  EXPECT_TRUE(QwkIndex::positions("", 1280, &outside).empty());
  EXPECT_EQ(QwkIndex::positions(data.substr(0, 10) + "xyz", 1280, &outside).size(), 2u);
  EXPECT_FALSE(outside) << "a trailing partial record breaks nothing";
}

TEST(QwkIndex, HugeRecordNumbersNameNoLetter) {
  // Exponents that make the largest values a single can hold (and more than
  // a long can) must be dropped, not turned into an offset.
  std::string data = std::string("\xff\xff\x7f\xff\x01", 5) +
                     std::string("\x00\x00\x00\xc0\x01", 5) +
                     std::string("\x00\x00\x00\x82\x01", 5);
  EXPECT_EQ(QwkIndex::positions(data, 10 * 128), (std::vector<long>{256}));
}

}  // namespace
