// Tests of reading pieces of a file at an offset: through a mapped window
// that moves, and with readAt.

#include "platform/FileWindow.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/Files.h"
#include "platform/ReadAt.h"
#include "tests/support/TempDir.h"

using namespace orv;

namespace {

// A file whose byte i is a function of i, so every piece can be checked.
std::string pattern(size_t n) {
  // Multiplying by 7, an odd number, gives 256 neighbouring bytes nearly all different values, and
  // i / 251 shifts the sequence so that it does not simply repeat every 256 bytes. Byte 0 is 0 and
  // byte 256 is (1792 + 1) % 256 = 1, so a piece taken from a wrong page does not pass for the
  // right one.
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + i / 251) % 256);
  return s;
}

}  // namespace

TEST(FileWindow, ServesEveryPieceOfTheFile) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  // The file is longer than the window and ends 100 bytes into a page, so the window has to move
  // and the last page is only partly filled.
  const size_t window = 2 * page;
  const std::string bytes = pattern(5 * page + 100);
  const long long size = static_cast<long long>(bytes.size());
  TempDir dir;
  platform::FilePtr f = platform::openFile(dir.write("data", bytes), "rb");
  ASSERT_TRUE(f);
  platform::FileWindow w(f.get(), window);
  EXPECT_EQ(w.size(), size);

  // The cases share one window and run in order, each starting from where the last one left it.
  // With 4096-byte pages, offset 12289 lies beyond the first 8192 bytes, and the next case then
  // has to go back to offset 3.
  const struct {
    const char* what;
    long long offset;
    size_t n;
    size_t expect;  // bytes served
  } cases[] = {
      {"the first bytes", 0, 10, 10},
      {"across a page inside the window", static_cast<long long>(page) - 5, 10, 10},
      {"past the window: it moves", static_cast<long long>(3 * page) + 1, 200, 200},
      {"back to the start", 3, 1, 1},
      {"as much as fits behind a page start", static_cast<long long>(page) + 7, window - page,
       window - page},
      {"larger than the window", 1, window + 1, window + 1},
      {"the whole file", 0, bytes.size(), bytes.size()},
      {"the last byte", size - 1, 1, 1},
      {"cut at the end of the file", size - 30, 100, 30},
      {"at the end", size, 1, 0},
      {"past the end", size + 4096, 1, 0},
      {"a negative offset", -1, 5, 0},
      {"nothing asked", 10, 0, 0},
  };
  for (const auto& c : cases) {
    // No case expects 99, so a view that leaves the count unset fails, even where nothing is
    // served.
    size_t got = 99;
    // The counter is a running total, so only its growth is compared. It must grow by the bytes
    // served, not those asked for: 30 when 100 are asked for 30 bytes before the end.
    unsigned long long before = platform::piecesRead();
    const unsigned char* p = w.view(c.offset, c.n, &got);
    EXPECT_EQ(got, c.expect) << c.what;
    EXPECT_EQ(platform::piecesRead() - before, c.expect) << c.what << ": bytes counted";
    if (c.expect == 0) {
      EXPECT_EQ(p, nullptr) << c.what;
      // Leaving here also keeps substr below from an offset past the end, which would throw.
      continue;
    }
    ASSERT_NE(p, nullptr) << c.what;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p), got),
              bytes.substr(static_cast<size_t>(c.offset), c.expect))
        << c.what;
  }

  char out[64];
  // Unlike view, read is all or nothing: 64 bytes from size - 64 end exactly at the end of the
  // file, while from size - 63 one byte is lacking.
  EXPECT_TRUE(w.read(size - 64, out, sizeof out));
  EXPECT_EQ(std::string(out, sizeof out), bytes.substr(bytes.size() - 64));
  EXPECT_FALSE(w.read(size - 63, out, sizeof out)) << "a piece the file does not have whole";
}

TEST(FileWindow, EmptyFileHasNothing) {
  TempDir dir;
  platform::FilePtr f = platform::openFile(dir.write("empty", ""), "rb");
  ASSERT_TRUE(f);
  platform::FileWindow w(f.get());
  size_t got = 1;
  EXPECT_EQ(w.view(0, 10, &got), nullptr);
  EXPECT_EQ(got, 0u);
  char c;
  EXPECT_FALSE(w.read(0, &c, 1));
}

TEST(ReadAt, ReadsThePieceAndLeavesTheStreamPosition) {
  TempDir dir;
  const std::string bytes = pattern(1000);
  platform::FilePtr f = platform::openFile(dir.write("data", bytes), "rb");
  ASSERT_TRUE(f);
  char first[4];
  // Moves the stream to position 4. The read after the loop must go on with bytes 4 to 7, whatever
  // readAt did in between.
  ASSERT_EQ(std::fread(first, 1, 4, f.get()), 4u);

  const struct {
    long long offset;
    size_t n, expect;
  } cases[] = {{10, 20, 20}, {990, 20, 10}, {1000, 5, 0}, {-3, 5, 0}, {0, 0, 0}};
  for (const auto& c : cases) {
    std::string buf(c.n, '\0');
    unsigned long long before = platform::piecesRead();
    size_t got = platform::readAt(f.get(), c.offset, &buf[0], c.n);
    EXPECT_EQ(got, c.expect) << c.offset;
    EXPECT_EQ(platform::piecesRead() - before, c.expect) << c.offset;
    // An offset of -3 turned into size_t would be huge and make substr throw, so bytes are
    // compared only when some were read.
    if (got) {
      EXPECT_EQ(buf.substr(0, got), bytes.substr(static_cast<size_t>(c.offset), got));
    }
  }
  char next[4];
  ASSERT_EQ(std::fread(next, 1, 4, f.get()), 4u);
  EXPECT_EQ(std::string(next, 4), bytes.substr(4, 4));
}
