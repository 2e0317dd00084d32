// Zero-padded text fields and the check of file names taken from packets.

#include "drivers/bluewave/BlueWaveFields.h"

#include <gtest/gtest.h>

using namespace orv;

// Three dots pass while one or two fail, since only "." and ".." name directories. A slash, a
// backslash, a colon or a line feed refuses the name wherever it stands.
TEST(BwFields, PlainFileNamesStayInTheirDirectory) {
  struct {
    const char* name;
    bool plain;
  } cases[] = {
      {"MYBBS", true},  {"1.001", true}, {"a b", true},   {"", false},
      {".", false},     {"..", false},   {"../x", false}, {"x/y", false},
      {"..\\x", false}, {"c:x", false},  {"a\nb", false}, {"...", true},
  };
  for (const auto& c : cases) EXPECT_EQ(bwIsPlainFileName(c.name), c.plain) << c.name;
}

TEST(BwFields, PutFieldCutsAndPadsWithZeros) {
  unsigned char f[8];
  // Ten letters go into eight bytes: seven are kept and the eighth stays zero as the terminator.
  bwPutField(f, sizeof f, "abcdefghij");
  EXPECT_EQ(bwFieldText(f, sizeof f), "abcdefg");
  EXPECT_EQ(f[7], 0);
  bwPutField(f, sizeof f, "abcdef", 3);
  EXPECT_EQ(bwFieldText(f, sizeof f), "abc");
  // Bytes 3 to 6 still held "defg" from the first call, so this shows that a shorter text clears
  // the rest of the field.
  for (int i = 3; i < 8; ++i) EXPECT_EQ(f[i], 0) << i;
  unsigned char full[4] = {'w', 'x', 'y', 'z'};
  EXPECT_EQ(bwFieldText(full, 4), "wxyz");
  unsigned char padded[6] = {'a', 0, 'b', 0, 0, 0};
  EXPECT_EQ(bwFieldText(padded, 6), "a");
}
