// Tests of the seeded generators of large inputs.

#include "tests/support/LargeInputs.h"
#include "tests/support/TempDir.h"
#include "tests/support/FileChecks.h"

#include <gtest/gtest.h>

using namespace orvtest;

// Checks that the generators of large test data give the requested sizes and are repeatable. One
// LargeShape drives the QWK, Blue Wave, Hudson and mailbox generators, and the results are
// measured in the built files. The same shape must give the same bytes, and another seed different
// ones.
TEST(LargeInputs, FullSizeQwkPacketHasTheRequestedShape) {
  LargeShape shape;  // 50,000 letters in 200 conferences, one of 10,000
  QwkPacket p = largeQwkPacket(shape);
  FileSet files = QwkPacketBuilder(p).files();
  EXPECT_EQ(files.get("001.NDX").size(), 10000u * 5);
  size_t total = 0;
  for (int c = 1; c <= 200; ++c) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d.NDX", c);
    size_t n = files.get(name).size() / 5;
    // The other 199 conferences share 40,000 letters. 199 * 201 is 39,999, so one letter is left
    // over and one conference has 202.
    if (c > 1) {
      EXPECT_TRUE(n == 201 || n == 202) << name << " " << n;
    }
    total += n;
  }
  EXPECT_EQ(total, 50000u);
  EXPECT_GT(files.get("PERSONAL.NDX").size(), 0u);
}

TEST(LargeInputs, SameSeedSameBytes) {
  LargeShape shape;
  shape.letters = 2000;
  shape.areas = 7;
  shape.largestArea = 500;
  std::string a = QwkPacketBuilder(largeQwkPacket(shape)).messagesDat();
  EXPECT_EQ(QwkPacketBuilder(largeQwkPacket(shape)).messagesDat(), a);
  EXPECT_EQ(BlueWavePacketBuilder(largeBlueWavePacket(shape)).datFile(),
            BlueWavePacketBuilder(largeBlueWavePacket(shape)).datFile());
  EXPECT_EQ(HudsonBaseBuilder(largeHudsonBase(shape)).msgHdr(),
            HudsonBaseBuilder(largeHudsonBase(shape)).msgHdr());
  // Only the seed changes, so a difference in the bytes must come from it.
  shape.seed = 2;
  EXPECT_NE(QwkPacketBuilder(largeQwkPacket(shape)).messagesDat(), a);

  TempDir dir;
  ASSERT_TRUE(writeLargeMailbox(dir.file("one"), shape));
  ASSERT_TRUE(writeLargeMailbox(dir.file("two"), shape));
  std::string box = dir.read("one");
  EXPECT_EQ(box, dir.read("two"));
  // Every letter starts with a "From " line, and no body line does.
  size_t separators = box.compare(0, 5, "From ") == 0 ? 1 : 0;
  for (size_t pos = box.find("\nFrom "); pos != std::string::npos;
       pos = box.find("\nFrom ", pos + 1))
    ++separators;
  EXPECT_EQ(separators, shape.letters);
}

TEST(LargeInputs, HudsonBoardsAreInterleavedAndCounted) {
  LargeShape shape;
  shape.letters = 30000;
  HudsonBase base = largeHudsonBase(shape);
  HudsonBaseBuilder b(base);
  std::string info = b.msgInfo();
  unsigned sum = 0;
  for (int board = 1; board <= 200; ++board)
    sum += static_cast<unsigned char>(info[6 + 2 * (board - 1)]) |
           (static_cast<unsigned char>(info[7 + 2 * (board - 1)]) << 8);
  EXPECT_EQ(sum, 30000u);
  EXPECT_EQ(static_cast<unsigned char>(info[6]) | (static_cast<unsigned char>(info[7]) << 8),
            10000u);
  // A live base mixes the boards: most neighbours in msghdr.bbs differ.
  size_t changes = 0;
  // Messages sorted by board would change board only 199 times in 30,000, far below the half
  // required here.
  for (size_t i = 1; i < base.messages.size(); ++i)
    changes += base.messages[i].board != base.messages[i - 1].board ? 1 : 0;
  EXPECT_GT(changes, base.messages.size() / 2);
}
