// Tests of the option slot table, and of the paths a configuration gives.

#include "config/Config.h"
#include "config/Options.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/FileUtil.h"
#include "drivers/Unpacker.h"
#include "tests/support/FileChecks.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

using namespace orv;

// Checks how slot numbers map to the keys of the rc file, how option values are read, and how
// relative paths are resolved at start-up. The path tests work in a temporary directory: they
// write an rc file, run Config::startUp() with that directory as the start directory and compare
// the resulting slots. The last one goes on to unpack a packet with a configured archiver.
TEST(ConfigSlots, KeysFollowTheOptionTable) {
  EXPECT_STREQ(Config::keyName(0), "");
  EXPECT_STREQ(Config::keyName(8), "home");
  EXPECT_STREQ(Config::keyName(SLOT_SORT_LETTERS_BY), "SortLettersBy");
  EXPECT_STREQ(Config::keyName(SLOT_FIRST_COLOR), "MainBorder");
  EXPECT_STREQ(Config::keyName(147), "Shadow");
  EXPECT_STREQ(Config::keyName(148), "UnpackLimit");
  EXPECT_STREQ(Config::keyName(149), "BrailleFriendly");
  EXPECT_STREQ(Config::keyName(150), "Mouse");
  EXPECT_STREQ(Config::keyName(SLOT_COUNT), "");
}

TEST(ConfigSlots, YesMeansAFirstLetterY) {
  Options o;
  o.set(SLOT_PERSONAL_AREA, "Yep");
  EXPECT_TRUE(o.personalArea);
  // Whatever does not start with a y switches the option off, even "true".
  o.set(SLOT_PERSONAL_AREA, "true");
  EXPECT_FALSE(o.personalArea);
  Config c;
  // A slot beyond the table is ignored by set() and reads as null.
  c.set(200, "x");
  EXPECT_EQ(c.get(200), nullptr);
}

namespace {

// The archivers run in the work directory: a relative path of the rc file
// (or of ORVND) must still name what it named where the reader was started.
class RelativePaths : public testing::Test {
 protected:
  void SetUp() override {
    // The work files must land below root, so the other two variables that might name a temporary
    // directory are removed.
    env.set("TMPDIR", root.makeDir("tmp")).set("TEMP", std::nullopt).set("TMP", std::nullopt);
    root.makeDir("home");
    root.makeDir("w");
    root.makeDir("rel");
  }
  // Writes the rc file first, as startUp() reads it. Start-up output is captured to keep it out of
  // the test log. A gtest ASSERT cannot be used in a function returning a value, so callers must
  // check the result for null themselves.
  std::unique_ptr<Config> startUp(const std::string& rc) {
    root.write("home/orvnd.rc", rc);
    testing::internal::CaptureStdout();
    Status failure;
    std::unique_ptr<Config> config = Config::startUp(root.path(), &failure);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(config) << failure.message();
    return config;
  }

  TempDir root;
  orvtest::ScopedEnv env;
};

TEST_F(RelativePaths, AreTakenFromTheStartDirectory) {
  env.set("ORVND", "home");
  std::unique_ptr<Config> config = startUp(
      "packet: rel/down\nreply: ./up\nUnixMail: mail/mbox\nwork: w\nsignature: /abs/sig\n"
      "zipUncompress: bin/myunzip -q\nlhaUncompress: lhasa -eifq\nzipCompress: ./zip -j\n");
  ASSERT_NE(config, nullptr);
  const std::string r = root.path();
  // In a command, only the program is resolved, and only if it has a slash: "bin/myunzip -q" gets
  // the start directory in front and keeps its argument. Absolute paths stay as they are.
  const struct {
    int slot;
    std::string value;
  } cases[] = {
      {SLOT_HOME, r + "/home"},
      {SLOT_ORVND, r + "/home/orvnd"},
      {SLOT_PACKET, r + "/rel/down"},
      {SLOT_REPLY, r + "/up"},
      {SLOT_SAVE, r + "/home/orvnd/save"},
      {SLOT_UNIX_MAIL, r + "/mail/mbox"},
      {SLOT_SIGNATURE, "/abs/sig"},
      {SLOT_ZIP_UNCOMPRESS, r + "/bin/myunzip -q"},
      {SLOT_LHA_UNCOMPRESS, "lhasa -eifq"},  // searched in PATH
      {SLOT_ZIP_COMPRESS, r + "/zip -j"},
  };
  for (const auto& c : cases) EXPECT_EQ(config->text(c.slot), c.value) << Config::keyName(c.slot);
  // Only the start of the name is compared; "/w/ov" is the 5 characters added to the length of r.
  EXPECT_EQ(std::string(config->get(SLOT_WORK)).substr(0, r.size() + 5), r + "/w/ov");
  EXPECT_TRUE(orvtest::exists(r + "/rel/down"));
}

TEST_F(RelativePaths, AConfiguredArchiverFindsThePacketFromTheWorkDirectory) {
  env.set("ORVND", root.file("home"));
  root.makeDir("bin");
  // Called with -q and the packet, the script finds the packet in $2. It copies it to its current
  // directory, so copied.dat turns up in downwork only if the archiver ran there and the packet's
  // path still held.
  ASSERT_TRUE(orvtest::writeScript(root.file("bin/myunzip"), "cp \"$2\" copied.dat\n"));
  std::unique_ptr<Config> config = startUp("packet: down\nzipUncompress: bin/myunzip -q\n");
  ASSERT_NE(config, nullptr);
  const std::string packet = root.write("down/P.ZIP", std::string("PK\x03\x04", 4) + "rest");
  Options options = Options::from(*config);
  Unpacker unpacker(options);
  unpacker.setMode(UnpackMode::Archive, ArchiveType::Unknown);
  ASSERT_TRUE(unpacker.unpack(joinPath(options.packet, "P.ZIP"), options.downwork, false).ok());
  EXPECT_EQ(orvtest::readWhole(options.downwork + "/copied.dat"), orvtest::readWhole(packet));
}

}  // namespace
