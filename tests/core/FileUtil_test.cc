// Tests of the path, file, field and text helpers.

#include "core/FileUtil.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <optional>

#include "tests/support/TempDir.h"

using namespace orv;

namespace {

// Sets an environment variable for the life of the object, then restores it.
class ScopedEnv {
 public:
  // The old value is copied before the variable changes, since the pointer from getenv may not
  // survive setenv. A null value takes the variable out of the environment.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  // An empty old_ means the variable was not set before, so it is removed again, not left behind
  // as an empty string.
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object. The string literals used here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

std::string cwd() {
  char buf[4096];
  return ::getcwd(buf, sizeof buf) ? buf : "";
}

}  // namespace

// A joined path holds at most 255 characters, and the directory gives way first. The name takes 8
// and the separator 1, so 246 of the 250 d's remain.
TEST(PathNames, JoinPathCutsTheDirectoryToKeepTheName) {
  std::string dir(250, 'd');
  std::string joined = joinPath(dir, "orvnd.rc");
  EXPECT_EQ(joined.size(), 255u);
  EXPECT_EQ(joined, std::string(246, 'd') + "/orvnd.rc");
  EXPECT_EQ(joinPath("/home/u", "orvnd"), "/home/u/orvnd");
  EXPECT_EQ(joinPath("", "x"), "/x");
  // A name that alone is too long is itself cut to the 255 characters.
  EXPECT_EQ(joinPath("dir", std::string(300, 'n')), "/" + std::string(254, 'n'));
}

// The dot is added only if the last component has none and there is room: 254 characters become
// 255, while 255 stay as they are. A dot in a directory name doesn't count, and a path ending in a
// separator has no name to mark.
TEST(PathNames, MarkNoExtensionLooksAtTheLastComponentOnly) {
  struct {
    std::string in, out;
  } cases[] = {
      {"c:\\pkt\\abc", "c:\\pkt\\abc."},
      {"c:\\pkt.d\\abc", "c:\\pkt.d\\abc."},
      {"c:\\pkt\\abc.qwk", "c:\\pkt\\abc.qwk"},
      {"c:\\pkt\\", "c:\\pkt\\"},
      {"/down/BBS.QWK", "/down/BBS.QWK"},
      {"/down.x/BBS", "/down.x/BBS."},
      {"abc", "abc."},
      {"", ""},
      {std::string(254, 'a'), std::string(254, 'a') + "."},
      {std::string(255, 'a'), std::string(255, 'a')},
  };
  for (const auto& c : cases) EXPECT_EQ(markNoExtension(c.in), c.out) << c.in;
}

// The flag chooses the half: false gives the directory, true the name. Slash and backslash both
// separate, and whichever comes last decides, so "/a\b/c" splits before c. Without a separator the
// directory is ".", and a separator at the very start is itself the directory.
TEST(PathNames, SplitPathAtTheLastSeparator) {
  struct {
    std::string path, dir, name;
  } cases[] = {
      {"abc", ".", "abc"},
      {"/abc", "/", "abc"},
      {"\\abc", "\\", "abc"},
      {"c:\\x\\y.txt", "c:\\x", "y.txt"},
      {"/home/u/down/BBS.QWK", "/home/u/down", "BBS.QWK"},
      {"/a\\b/c", "/a\\b", "c"},
      {"/home/u/", "/home/u", ""},
      {"", ".", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(splitPath(c.path, false), c.dir) << c.path;
    EXPECT_EQ(splitPath(c.path, true), c.name) << c.path;
  }
}

// The addition is always "/.", after a backslash too, so "d:\mail\" becomes "d:\mail\/.". Paths
// without a trailing separator are left alone.
TEST(PathNames, MarkDirPathKeepsATrailingSeparatorMeaningful) {
  struct {
    std::string in, out;
  } cases[] = {
      {"c:/", "c://."},
      {"/home/u/", "/home/u//."},
      {"d:\\mail\\", "d:\\mail\\/."},
      {"/home/u", "/home/u"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(markDirPath(c.in), c.out) << c.in;
}

// The tilde counts only at the start and only with a separator behind it. That separator is kept
// as written, which is why a backslash can follow the home directory.
TEST(PathNames, ExpandHomeReplacesALeadingTilde) {
  ScopedEnv home("HOME", "/home/u");
  EXPECT_EQ(expandHome("~/mail"), "/home/u/mail");
  EXPECT_EQ(expandHome("~\\mail"), "/home/u\\mail");
  EXPECT_EQ(expandHome("~mail"), "~mail");
  EXPECT_EQ(expandHome("/x/~/y"), "/x/~/y");
  EXPECT_EQ(expandHome("~"), "~");
  // 7 characters of HOME + a path of 249 less its tilde: 255 fits, 256 does not.
  std::string fits = "~/" + std::string(247, 'p');
  EXPECT_EQ(expandHome(fits).size(), 255u);
  // One character more would make 256. The path then comes back unexpanded, not cut, since a cut
  // path would name another file.
  std::string tooLong = fits + "p";
  EXPECT_EQ(expandHome(tooLong), tooLong);
}

TEST(PathNames, ExpandHomeWithoutHomeKeepsThePath) {
  ScopedEnv home("HOME", nullptr);
  EXPECT_EQ(expandHome("~/mail"), "~/mail");
}

// The stem ends at the first dot, not the last. A DOS name takes at most 8 characters of the stem
// and 3 of the extension, so "verylongname.qwk" with "msgs" gives "verylong.msg".
TEST(PathNames, StemAndDosName) {
  EXPECT_EQ(stemOf("messages.dat"), "messages");
  EXPECT_EQ(stemOf("a.b.c"), "a");
  EXPECT_EQ(stemOf("noext"), "noext");
  EXPECT_EQ(makeDosName("MYBBS.QWK", "rep"), "MYBBS.rep");
  EXPECT_EQ(makeDosName("verylongname.qwk", "msgs"), "verylong.msg");
  EXPECT_EQ(dosPath("/home/u/down"), "/home/u/down");
}

TEST(Fields, LittleEndianReadsAndWrites) {
  // The low byte comes first: 0x34, 0x12 reads as 0x1234. The pair of 0xFF shows that the 16-bit
  // value is not taken as negative.
  const unsigned char bytes[] = {0x34, 0x12, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12};
  EXPECT_EQ(readLE16(bytes), 0x1234);
  EXPECT_EQ(readLE16(bytes + 2), 0xFFFF);
  EXPECT_EQ(readLE32(bytes + 4), 0x12345678u);
  // Bytes from a char buffer must not be sign-extended.
  const char high[] = {'\xFE', '\xFF', '\xFF', '\xFF'};
  EXPECT_EQ(readLE16(high), 0xFFFE);
  EXPECT_EQ(readLE32(high), 0xFFFFFFFEu);

  // The 16-bit field fills bytes 0 and 1 and the 32-bit field bytes 2 to 5, so an overlong write
  // of the first would show only if it came last.
  unsigned char out[6] = {};
  writeLE16(out, 0xABCD);
  writeLE32(out + 2, 0xDEADBEEF);
  const unsigned char expect[] = {0xCD, 0xAB, 0xEF, 0xBE, 0xAD, 0xDE};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(out[i], expect[i]) << i;
  writeLE16(out, 0x12345);  // only the low 16 bits are stored
  EXPECT_EQ(readLE16(out), 0x2345);
}

// The last byte is the exponent, offset by 0x80; the other three hold the mantissa, low byte
// first, with an implied leading 1 in place of the sign bit. For 0x20, 0x84 the mantissa is
// 0xA00000, or 0.625, and 0.625 times 2 to the 4th is 10. At exponent 0x98 all 24 bits are whole;
// a value too large for a long gives LONG_MAX.
TEST(Fields, MbfToLongGivesTheIntegerPart) {
  struct {
    unsigned char b[4];
    long value;
  } cases[] = {
      {{0x00, 0x00, 0x00, 0x81}, 1},
      {{0x00, 0x00, 0x20, 0x84}, 10},
      {{0x00, 0x00, 0x00, 0x00}, 0},
      {{0x00, 0x00, 0x00, 0x80}, 0},  // 0.5
      {{0x00, 0x00, 0x40, 0x81}, 1},  // 1.5
      {{0x00, 0x00, 0x00, 0x78}, 0},  // a tiny fraction, not a wrapped shift
      {{0x00, 0x00, 0x80, 0x81}, 1},  // the sign bit is ignored
      {{0x00, 0x40, 0x1C, 0x8E}, 10000},
      {{0xFF, 0xFF, 0x7F, 0x98}, 0xFFFFFF},  // 16777215, every mantissa bit
      {{0x00, 0x00, 0x00, 0x99}, 1L << 24},  // beyond 24 bits
      {{0x00, 0x00, 0x00, 0xFF}, LONG_MAX},
  };
  for (const auto& c : cases)
    EXPECT_EQ(mbfToLong(c.b), c.value) << std::hex << int(c.b[2]) << " " << int(c.b[3]);
}

// Control characters inside the text turn into blanks and trailing blanks are cut, but the first
// character is never cut: three blanks leave one. Bytes above 0x7F are no control characters here
// and stay.
TEST(Texts, CleanValue) {
  struct {
    std::string in, out;
  } cases[] = {
      {"value\t \r", "value"},
      {"a\x01"
       "b",
       "a b"},
      {"   ", " "},
      {"", ""},
      {" x  ", " x"},
      {"caf\xE9\xC4", "caf\xE9\xC4"},
  };
  for (auto c : cases) {
    // cleanValue changes its argument in place, so it works on a copy and the message can still
    // show the input.
    std::string s = c.in;
    cleanValue(s);
    EXPECT_EQ(s, c.out) << c.in;
  }
}

// The cut is made at the last newline and takes the text behind it along, so "a\nb\nc" loses
// "\nc". Upcasing touches ASCII letters only; the byte 0xE9 stays.
TEST(Texts, ChopNewlineAndUpcase) {
  std::string s = "a\nb\nc";
  chopNewline(s);
  EXPECT_EQ(s, "a\nb");
  s = "line";
  chopNewline(s);
  EXPECT_EQ(s, "line");
  s = "abz {}\xE9";
  upcaseString(s);
  EXPECT_EQ(s, "ABZ {}\xE9");
}

// The prefix is "re:" in either case plus exactly one blank, and it is taken off once. A second
// blank or a second prefix therefore remains, and "RE:" without its blank is no prefix.
TEST(Texts, SkipReplyPrefix) {
  struct {
    std::string in, out;
  } cases[] = {
      {"RE: hello", "hello"},   {"re: hello", "hello"},   {"rE: hello", "hello"},
      {"Re:hello", "Re:hello"}, {"Re:  hello", " hello"}, {"RE: RE: x", "RE: x"},
      {"RE:", "RE:"},           {"Reply", "Reply"},       {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(skipReplyPrefix(c.in), c.out) << c.in;
}

// The flag true gives the part before the separator, false the part after it. Without a separator
// the whole text is the head and the tail is empty. The 200-character name shows that a long head
// is not cut.
TEST(Texts, SplitAtTheFirstSeparator) {
  std::string longName(200, 'n');
  struct {
    std::string in, head, tail;
  } cases[] = {
      {"Name,Sysop", "Name", "Sysop"}, {"a,b,c", "a", "b,c"},
      {"nocomma", "nocomma", ""},      {"trailing,", "trailing", ""},
      {",lead", "", "lead"},           {longName + ",Sysop", longName, "Sysop"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(splitAt(c.in, ',', true), c.head) << c.in;
    EXPECT_EQ(splitAt(c.in, ',', false), c.tail) << c.in;
  }
}

// The command and its argument are each cut to 255 characters on their own, so a long command
// can't push the argument out. The longest result is 255 + 1 + 255 = 511.
TEST(Texts, JoinCommandCutsEachPart) {
  EXPECT_EQ(joinCommand("unzip -j", "/d/p.zip"), "unzip -j /d/p.zip");
  std::string joined = joinCommand(std::string(300, 'c'), std::string(300, 'a'));
  EXPECT_EQ(joined, std::string(255, 'c') + " " + std::string(255, 'a'));
}

// For a missing file the size is -1, which keeps it apart from an empty one, while the time is 0.
TEST(Files, TimesAndSizes) {
  TempDir dir;
  std::string p = dir.write("pkt.qwk", "hello");
  EXPECT_EQ(fileSize(p), 5);
  EXPECT_TRUE(setFileTime(p, 1000000000));
  EXPECT_EQ(fileTime(p), 1000000000);
  EXPECT_EQ(fileTime(dir.file("missing")), 0);
  EXPECT_EQ(fileSize(dir.file("missing")), -1);
  EXPECT_FALSE(setFileTime(dir.file("missing"), 1000000000));
}

TEST(Files, CreateEmptyFileTruncatesButNeverFollowsALink) {
  TempDir dir;
  dir.write("full", "content");
  createEmptyFile(dir.path(), "full");
  EXPECT_EQ(fileSize(dir.file("full")), 0);
  createEmptyFile(dir.path(), "demo.pkt");
  EXPECT_EQ(fileSize(dir.file("demo.pkt")), 0);

  // The check reads the file behind the link: truncating through the link would have emptied it.
  dir.write("outside", "keep me");
  ASSERT_EQ(::symlink(dir.file("outside").c_str(), dir.file("link").c_str()), 0);
  createEmptyFile(dir.path(), "link");
  EXPECT_EQ(dir.read("outside"), "keep me");
}

TEST(Files, CopyFileCopiesEveryByte) {
  TempDir dir;
  std::string data;
  // Because 7 is odd, i * 7 runs through all 256 byte values in every 256 steps. Zero bytes and
  // newlines are among them, so a copy that treats the data as text would fail.
  for (int i = 0; i < 200000; ++i) data += static_cast<char>(i * 7);
  dir.write("src", data);
  // The old destination is 100000 bytes longer than the source, so a copy that didn't truncate it
  // would leave x's at the end.
  dir.write("dst", std::string(300000, 'x'));
  EXPECT_EQ(copyFile(dir.file("src"), dir.file("dst")), 0);
  EXPECT_EQ(dir.read("dst"), data);

  dir.write("empty", "");
  EXPECT_EQ(copyFile(dir.file("empty"), dir.file("dst")), 0);
  EXPECT_EQ(dir.read("dst"), "");
}

TEST(Files, CopyFileFailures) {
  TempDir dir;
  dir.write("src", "abc");
  EXPECT_EQ(copyFile(dir.file("missing"), dir.file("dst")), 1);
  // A failed copy from a missing source must not leave an empty destination behind.
  EXPECT_EQ(fileSize(dir.file("dst")), -1);
  EXPECT_EQ(copyFile(dir.file("src"), dir.file("nodir/dst")), 1);
  // A link planted where the copy goes is not written through.
  dir.write("victim", "keep");
  // This also relies on the failed copies above: symlink refuses a name that already exists.
  ASSERT_EQ(::symlink(dir.file("victim").c_str(), dir.file("dst").c_str()), 0);
  EXPECT_EQ(copyFile(dir.file("src"), dir.file("dst")), 1);
  EXPECT_EQ(dir.read("victim"), "keep");
  // A directory can be opened but not read as a file.
  EXPECT_EQ(copyFile(dir.path(), dir.file("out")), 1);
}

TEST(Files, ClearDirectoryRemovesAllButDotEntries) {
  TempDir dir;
  std::string work = dir.makeDir("work");
  dir.write("work/a.txt", "a");
  dir.write("work/B.DAT", "b");
  dir.write("work/.keep", "k");
  dir.makeDir("work/emptysub");
  dir.makeDir("work/fullsub");
  // A directory can be removed only while it is empty, so this file keeps fullsub in place, and
  // the clearing must not go down into it.
  dir.write("work/fullsub/x", "x");
  dir.write("target", "t");
  ASSERT_EQ(::symlink(dir.file("target").c_str(), dir.file("work/link").c_str()), 0);
  const std::string start = cwd();

  EXPECT_TRUE(clearDirectory(work));
  EXPECT_EQ(fileSize(dir.file("work/a.txt")), -1);
  EXPECT_EQ(fileSize(dir.file("work/B.DAT")), -1);
  EXPECT_EQ(fileSize(dir.file("work/emptysub")), -1);
  // lstat looks at the link itself. The check after it shows that removing the link left its
  // target alone.
  struct stat st;
  EXPECT_NE(::lstat(dir.file("work/link").c_str(), &st), 0);
  EXPECT_EQ(dir.read("target"), "t");
  EXPECT_EQ(dir.read("work/.keep"), "k");
  EXPECT_EQ(dir.read("work/fullsub/x"), "x");  // a directory with files stays
  EXPECT_EQ(cwd(), start);                     // the directory is emptied, not entered
}

TEST(Files, ClearDirectoryOfAMissingDirectoryChangesNothing) {
  TempDir dir;
  dir.write("file", "f");
  // The test stands in a directory that holds a file. If clearDirectory failed to reach its target
  // and then cleared the current directory instead, that file would be gone.
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  EXPECT_FALSE(clearDirectory(dir.file("missing")));
  EXPECT_EQ(cwd(), dir.path());  // unchanged
  EXPECT_EQ(dir.read("file"), "f");
}

// Two calls with the same parent must give different names. Each is "ov" and six more characters,
// and the directory already exists on return, open to its owner only.
TEST(Files, TempNameMakesAPrivateDirectory) {
  TempDir dir;
  std::string a = tempName(dir.path());
  std::string b = tempName(dir.path());
  EXPECT_NE(a, b);
  EXPECT_EQ(splitPath(a, false), dir.path());
  EXPECT_EQ(splitPath(a, true).substr(0, 2), "ov");
  EXPECT_EQ(splitPath(a, true).size(), 8u);
  struct stat st;
  ASSERT_EQ(::stat(a.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // Declared outside the block, because the name is checked after TMPDIR has its old value back.
  std::string fromEnv;
  {
    // The string from makeDir lives only to the end of this declaration. That is enough, since
    // setenv copies the value.
    ScopedEnv tmpdir("TMPDIR", dir.makeDir("tmp").c_str());
    fromEnv = tempName();
  }
  EXPECT_EQ(splitPath(fromEnv, false), dir.file("tmp"));
}

TEST(Files, TempNameFailureGivesNoName) {
  TempDir dir;
  // Failure is told by an empty name alone, so a caller has to test for it before using the result
  // as a path.
  EXPECT_EQ(tempName(dir.file("missing")), "");
}

TEST(FileUtil, VisibleControlsShowsWhatWouldReachTheTerminalRaw) {
  struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"plain path/x.rc", "plain path/x.rc"},
      {"a\x1b[2Jb", "a^[[2Jb"},
      {"tab\there\r\n", "tab^Ihere^M^J"},
      {"del\x7f", "del^?"},
      {"caf\xc3\xa9 \xe2\x94\x80", "caf\xc3\xa9 \xe2\x94\x80"},  // UTF-8 stays
      {"c1 \xc2\x9b", "c1 \\x9B"},                               // CSI written as UTF-8
      {"lone \x9b byte \xff", "lone \\x9B byte \\xFF"},
      {"cut \xe2\x94", "cut \\xE2\\x94"},
      // Direction changes and invisible characters by their number.
      {"abc\xe2\x80\xae"
       "def",
       "abc\\u202Edef"},
      {"a\xe2\x80\x8b"
       "b\xef\xbb\xbf",
       "a\\u200Bb\\uFEFF"},
  };
  for (const auto& c : cases) EXPECT_EQ(visibleControls(c.in), c.out) << c.in;
}

namespace {

// A path as the user knows it, below the home directory.
TEST(TildePath, BelowTheHomeDirectoryOnly) {
  // The home directory must match up to the end of a component, so /home/anna is not below
  // /home/ann. A separator at the end of home makes no difference, and an empty home or "/"
  // shortens nothing.
  struct {
    const char *path, *home, *want;
  } cases[] = {
      {"/home/ann/orvnd/down", "/home/ann", "~/orvnd/down"},
      {"/home/ann/orvnd/down", "/home/ann/", "~/orvnd/down"},
      {"/home/ann", "/home/ann", "~"},
      {"/home/anna/down", "/home/ann", "/home/anna/down"},  // not below it
      {"/srv/down", "/home/ann", "/srv/down"},
      {"/home/ann/down", "", "/home/ann/down"},
      {"/down", "/", "/down"},
  };
  for (const auto& c : cases) EXPECT_EQ(orv::tildePath(c.path, c.home), c.want) << c.path;
}

}  // namespace
