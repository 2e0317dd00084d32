// The reader's own files of a home replaced by something that would stop or
// flood it (a FIFO, a link to an endless device, a file far too large): the
// reader goes on, says which file it left alone, and never writes over it.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "letters/TaglineFile.h"
#include "lists/AddressbookFile.h"
#include "mail/MailCore.h"
#include "mail/StatsFile.h"
#include "status/LetterStatusFile.h"
#include "tests/support/CoreHome.h"
#include "tests/support/Mbox.h"

using namespace orv;

namespace {

enum class Stand { Fifo, EndlessDevice, TooLarge };

const struct {
  const char* what;
  Stand stand;
} kStands[] = {
    {"a FIFO", Stand::Fifo},
    {"a link to /dev/zero", Stand::EndlessDevice},
    {"a file too large", Stand::TooLarge},
};

// Puts the stand-in at path; size is what "too large" means for the file.
void putStandIn(const std::string& path, Stand stand, long long size) {
  switch (stand) {
    case Stand::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
    case Stand::EndlessDevice: ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0); break;
    case Stand::TooLarge:
      // Sparse: no disk, and the reader must not read it.
      if (std::FILE* f = std::fopen(path.c_str(), "wb")) std::fclose(f);
      ASSERT_EQ(::truncate(path.c_str(), size), 0);
      break;
  }
}

// The stand-in is still there as it was put.
void expectLeftAlone(const std::string& path, Stand stand, long long size) {
  struct stat st;
  ASSERT_EQ(::lstat(path.c_str(), &st), 0) << path;
  switch (stand) {
    case Stand::Fifo: EXPECT_TRUE(S_ISFIFO(st.st_mode)) << path; break;
    case Stand::EndlessDevice: EXPECT_TRUE(S_ISLNK(st.st_mode)) << path; break;
    case Stand::TooLarge:
      EXPECT_TRUE(S_ISREG(st.st_mode)) << path;
      EXPECT_EQ(st.st_size, size) << path;
      break;
  }
}

bool mentions(const std::vector<std::string>& texts, const std::string& path) {
  for (const std::string& t : texts)
    if (t.find(path) != std::string::npos) return true;
  return false;
}

TEST(OwnFiles, AMailboxStatusFileStandInIsToldAndLeftAlone) {
  for (const auto& s : kStands) {
    SCOPED_TRACE(s.what);
    CoreHome home;
    orvtest::Mbox box;
    box.letter("alice@example.org", "bob@example.org", "Hello", "Hello Bob.\n");
    home.makeDir("mail");
    const std::string mbox = home.put("mail/inbox", orvtest::MboxBuilder(box).text());
    home.options().set(SLOT_UNIX_MAIL, mbox);
    const std::string status = LetterStatusFile(home.infDir(), mbox).path();
    const long long size = LetterStatusFile::kFileLimit + 1;
    putStandIn(status, s.stand, size);

    const Status opened = home.core().openFile(mbox, true);
    ASSERT_TRUE(opened.ok()) << opened.message();
    const std::vector<std::string> notices = home.core().takeNotices();
    EXPECT_TRUE(mentions(notices, status));
    // The letters are there; their state is not kept in a file left alone.
    EXPECT_FALSE(home.core().keepsLastread());
    EXPECT_TRUE(home.core().saveLastread().ok());
    home.core().close();
    expectLeftAlone(status, s.stand, size);
  }
}

TEST(OwnFiles, TheAddressBookTaglinesAndStatisticsStandInsAreLeftAlone) {
  struct File {
    const char* name;
    long long limit;
    // Reads the file as the reader does, then tries to write it; the
    // message of the read.
    std::function<std::string(CoreHome&, const std::string&)> use;
  };
  const File files[] = {
      {"address.bk", kAddressbookLimit,
       [](CoreHome&, const std::string& path) {
         std::string problem;
         EXPECT_TRUE(readAddressbook(path, false, &problem).empty());
         EXPECT_FALSE(appendAddress(path, "Alice", "1:2/3"));
         EXPECT_FALSE(replaceAddress(path, 0, "Alice", "1:2/3"));
         EXPECT_FALSE(removeAddress(path, 0));
         return problem;
       }},
      {"taglines", kTaglineFileLimit,
       [](CoreHome&, const std::string& path) {
         std::string problem;
         std::vector<std::string> taglines{"kept"};
         EXPECT_FALSE(readTaglines(path, &taglines, false, &problem));
         EXPECT_EQ(taglines, std::vector<std::string>{"kept"});
         EXPECT_FALSE(storeTagline(path, taglines, "A new one"));
         return problem;
       }},
      {"stats", StatsFile::kFileLimit,
       [](CoreHome& home, const std::string&) {
         StatsFile stats(home.core());
         stats.update("A.QWK", 1000, 4, 2);
         std::string problem = stats.takeProblem();
         EXPECT_EQ(stats.takeProblem(), "") << "told once";
         stats.save();
         return problem;
       }},
  };
  for (const File& f : files) {
    for (const auto& s : kStands) {
      SCOPED_TRACE(std::string(f.name) + " as " + s.what);
      CoreHome home;
      const std::string path = home.path(std::string("orvnd/") + f.name);
      putStandIn(path, s.stand, f.limit + 1);
      const std::string problem = f.use(home, path);
      EXPECT_EQ(problem.find(path), 0u) << problem;
      EXPECT_NE(problem.find("left alone"), std::string::npos) << problem;
      expectLeftAlone(path, s.stand, f.limit + 1);
    }
  }
}

}  // namespace
