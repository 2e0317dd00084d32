// The status stores and the ".xti" status file of the packet formats.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "config/Config.h"
#include "core/AreaInfo.h"
#include "core/LetterInfo.h"
#include "drivers/DriverTools.h"
#include "drivers/MailDriver.h"
#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "platform/Entries.h"
#include "platform/Files.h"
#include "status/FileStatusStore.h"
#include "status/NullStatusStore.h"
#include "tests/support/CoreHome.h"

using namespace orv;

namespace {

using namespace std::string_literals;

// A driver with fixed letter counts; only the status slots do anything.
class CountingDriver : public MailDriver {
 public:
  explicit CountingDriver(std::vector<int> counts) : counts_(std::move(counts)) {}
  int areaCount() override { return static_cast<int>(counts_.size()); }
  std::unique_ptr<AreaInfo> areaInfo(int) override { return nullptr; }
  int letterCount(int area) override { return counts_[static_cast<size_t>(area)]; }
  std::unique_ptr<LetterIterator> letters(int) override { return nullptr; }
  LetterBody letterBody(const LetterInfo&) override { return {}; }
  void initLetterStatus(StatusTable&) override {}
  uint32_t readLetterStatus(StatusTable& table) override {
    seen = table;
    if (table.size() > 1 && !table[1].empty()) table[1][0] = 0x0105;
    return 0x0F07;
  }
  StatusSave writeLetterStatus(const StatusTable& table) override {
    written = table;
    return {Status::OK(), "STATUS.XTI"};
  }

  StatusTable seen;     // the table readLetterStatus was given
  StatusTable written;  // the table of the last writeLetterStatus

 private:
  std::vector<int> counts_;
};

TEST(FileStatusStore, TableFromTheDriverAndTheWordRules) {
  CoreHome home;
  CountingDriver driver({2, 3, 0});
  FileStatusStore store(driver);
  ASSERT_EQ(driver.seen.size(), 3u);
  EXPECT_EQ(driver.seen[0], std::vector<uint32_t>(2, 0));
  EXPECT_EQ(driver.seen[1], std::vector<uint32_t>(3, 0));
  EXPECT_TRUE(driver.seen[2].empty());
  EXPECT_EQ(store.statusMask(), 0x0F07u);

  // Any mark bit reads back as all four; the other bits are untouched.
  EXPECT_EQ(store.getStatus(1, 0), 0x0F05u);
  EXPECT_EQ(store.table()[1][0], 0x0105u);
  EXPECT_TRUE(store.isRead(1, 0));
  EXPECT_EQ(store.unreadCount(1), 2);
  EXPECT_EQ(store.personalCount(1), 1);

  store.setRead(1, 2, true);
  store.setStatus(0, 1, 0x0806);
  EXPECT_EQ(store.getStatus(0, 1), 0x0F06u);
  EXPECT_EQ(store.unreadCount(1), 1);
  store.setRead(1, 0, false);
  EXPECT_EQ(store.getStatus(1, 0), 0x0F04u);
  EXPECT_EQ(store.unreadCount(2), 0);

  // Outside the table nothing happens.
  store.setStatus(3, 0, 1);
  store.setRead(1, 3, true);
  store.setStatus(-1, 0, 1);
  EXPECT_EQ(store.getStatus(1, 7), 0u);
  EXPECT_FALSE(store.isRead(9, 0));
  EXPECT_EQ(store.unreadCount(-1), 0);

  const StatusSave saved = store.save();
  EXPECT_TRUE(saved.status.ok());
  EXPECT_EQ(saved.file, "STATUS.XTI");
  EXPECT_EQ(driver.written[0][1], 0x0806u);
}

TEST(NullStatusStore, RepliesAreReadAndNeverCounted) {
  NullStatusStore store;
  store.setStatus(0, 0, 0x0F00);
  store.setRead(0, 0, false);
  EXPECT_EQ(store.statusMask(), 0u);
  EXPECT_TRUE(store.isRead(0, 0));
  EXPECT_EQ(store.getStatus(0, 5), 1u);
  EXPECT_EQ(store.unreadCount(0), 0);
  EXPECT_EQ(store.personalCount(0), 0);
  EXPECT_FALSE(store.save().status.ok());
}

class StatusFile : public ::testing::Test {
 protected:
  // Opens, as a plain directory, a service holding an empty demo.pkt and the
  // given files.
  void openDemoDirectory(const std::vector<std::pair<std::string, std::string>>& files) {
    home.makeDir("svc");
    home.put("svc/demo.pkt", "");
    for (const auto& f : files) home.put("svc/" + f.first, f.second);
    ASSERT_TRUE(home.core().openFile(home.path("svc"), false).ok());
  }
  uint32_t statusOf(int area, int letter) {
    home.core().areas()->select(area);
    home.core().areas()->openLetters();
    LetterSet& letters = *home.core().letters();
    letters.select(letter);
    uint32_t word = letters.status();
    home.core().setLetters(nullptr);
    return word;
  }

  CoreHome home;
};

TEST_F(StatusFile, WrittenFromTheFirstStoredAreaLowByteFirst) {
  openDemoDirectory({});
  CountingDriver driver({1, 3, 2});
  DriverTools tools(home.core().driverContext(0), driver);
  StatusTable table = {{0x0001}, {0x0107, 0x0000, 0x12345}, {0x0F00, 0x0002}};
  // Area 0 is a personal area: its words are not stored.
  EXPECT_EQ(tools.writeStatusFile(table, 1, "MYBBS").file, "MYBBS.xti");
  EXPECT_EQ(home.read("svc/MYBBS.xti"), "\x07\x01\x00\x00\x45\x23\x00\x0F\x02\x00"s);
  EXPECT_EQ(tools.writeStatusFile(table, 0, "LONGBASENAME").file, "LONGBASE.xti");
  EXPECT_EQ(home.read("svc/LONGBASE.xti").size(), 12u);
}

TEST_F(StatusFile, NamesFromPacketDataStayInTheServiceDirectory) {
  openDemoDirectory({});
  CountingDriver driver({1});
  DriverTools tools(home.core().driverContext(0), driver);
  StatusTable table = {{0x0001}};
  for (const char* base : {"../evil", "a/b", "..", ""}) {
    SCOPED_TRACE(base);
    const StatusSave saved = tools.writeStatusFile(table, 0, base);
    ASSERT_TRUE(saved.status.ok());
    const std::string& name = saved.file;
    EXPECT_EQ(name.find('/'), std::string::npos);
    EXPECT_NE(name.front(), '.');
    EXPECT_TRUE(platform::isRegularEntry(home.path("svc/" + name)));
  }
  EXPECT_FALSE(platform::isRegularEntry(home.path("evil.xti")));
  // The file is not written through a link.
  ASSERT_EQ(::symlink(home.path("outside").c_str(), home.path("svc/LINK.xti").c_str()), 0);
  EXPECT_FALSE(tools.writeStatusFile(table, 0, "LINK").status.ok());
  EXPECT_FALSE(platform::isRegularEntry(home.path("outside")));
}

TEST_F(StatusFile, ReadFromTheServiceOrDefaults) {
  // The Demo service's test area: 51 letters, area 0 unless a personal area
  // comes first. Any name ending in .xti, in any letter case, is the file;
  // words past its end are 0.
  openDemoDirectory({{"other.XTI", "\x01\x00\x03\x01\x04\x00"s}});
  EXPECT_EQ(statusOf(1, 0), 0x0001u);
  EXPECT_EQ(statusOf(1, 1), 0x0F03u);
  EXPECT_EQ(statusOf(1, 2), 0x0004u);
  EXPECT_EQ(statusOf(1, 3), 0x0000u);
  EXPECT_EQ(statusOf(1, 50), 0x0000u);
  home.core().close();

  // Without a status file the driver's defaults: letter 0 is personal.
  platform::removeFile(home.path("svc/other.XTI"));
  ASSERT_TRUE(home.core().openFile(home.path("svc"), false).ok());
  EXPECT_EQ(statusOf(1, 0), 0x0004u);
  EXPECT_EQ(statusOf(1, 1), 0x0000u);
  home.core().close();

  // With the personal area, the file starts at the test area.
  home.options().set(SLOT_PERSONAL_AREA, "Yes");
  home.put("svc/demo.xti", "\x02\x00"s);
  ASSERT_TRUE(home.core().openFile(home.path("svc"), false).ok());
  EXPECT_EQ(statusOf(2, 0), 0x0002u);
  // The personal area mirrors the letter it duplicates.
  EXPECT_EQ(statusOf(1, 0), 0x0002u);
}

}  // namespace
