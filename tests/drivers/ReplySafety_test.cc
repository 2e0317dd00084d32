// Replies survive faults while the reply packet is written: an archiver that
// fails (after writing half a packet), a reply directory that is full or
// read-only, a run killed in the middle of packing, and a backup left
// without its packet by an interrupted save. The previous reply packet stays
// whole and the replies stay in the session.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "config/Config.h"
#include "core/FileUtil.h"
#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "platform/Entries.h"
#include "platform/Files.h"
#include "tests/support/Archiver.h"
#include "tests/support/BlueWavePacket.h"
#include "tests/support/CoreHome.h"
#include "tests/support/FileChecks.h"
#include "tests/support/QwkPacket.h"

using namespace orv;

namespace {

using namespace orvtest;
using std::string;

struct Format {
  const char* name;
  const char* replyPacket;  // its name in the reply directory
  bool archived;            // packed with an archiver (else copied)
};

const Format kFormats[] = {
    {"QWK", "MYBBS.rep", true},
    {"Blue Wave", "MYBBS.new", true},
    {"Demo", "demo.drs", false},
};

class ReplySafety : public ::testing::Test {
 public:
  void SetUp() override {
    if (!Archiver::available(ArchiveKind::Zip)) GTEST_SKIP() << "zip and unzip are not installed";
  }

  // Opens the service of the format (its packet made the first time).
  void open(const Format& f) {
    string name = f.name;
    if (name == "Demo") {
      ASSERT_TRUE(home.core().openDemo().ok());
      return;
    }
    const string packetName = name == "QWK" ? "QWK.PKT" : "BW.PKT";
    string packet = home.packetDir() + "/" + packetName;
    if (!platform::isRegularEntry(packet)) {
      FileSet files;
      if (name == "QWK") {
        QwkPacket p;
        p.conference(1, "General");
        p.letter(1, "ALICE", "JOHN DOE", "Hello", "Hello John.\n");
        files = QwkPacketBuilder(p).files();
      } else {
        BlueWavePacket p;
        p.area("1", "GENERAL", "General");
        p.letter("1", "ALICE", "JOHN DOE", "Hello", "Hello John.\n");
        files = BlueWavePacketBuilder(p).files();
      }
      ToolResult r = Archiver::writePacket(files, ArchiveKind::Zip, packet);
      ASSERT_TRUE(r.ok()) << r.message;
    }
    ASSERT_TRUE(home.core().openPacket(packetName).ok());
  }

  void close() {
    home.core().setLetters(nullptr);
    home.core().close();
  }

  AreaSet& areas() { return *home.core().areas(); }

  void addReply(const string& subject) {
    string text = "Text of " + subject + "\n";
    string file = home.put("work/reply." + std::to_string(++files_), text);
    areas().addReply(PendingLetter{1, "JOHN DOE", "ALICE", subject, 0, 0, false, {}, file},
                     static_cast<long>(text.size()));
  }

  // The subjects and bodies of the replies in the session.
  std::vector<string> replies() {
    home.core().setLetters(nullptr);
    areas().select(0);
    areas().openLetters();
    LetterSet& set = *home.core().letters();
    std::vector<string> out;
    for (int i = 0; i < set.count(); ++i) {
      set.select(i);
      out.push_back(set.subject() + ": " + set.body());
    }
    home.core().setLetters(nullptr);
    return out;
  }

  // A reply packet of the format holding one reply, "Earlier", and its bytes.
  string previousPacket(const Format& f) {
    open(f);
    addReply("Earlier");
    EXPECT_TRUE(areas().makeReplyPacket().ok());
    close();
    return readWhole(home.replyDir() + "/" + f.replyPacket);
  }

  // Files of the reply directory other than reply packets (what a failed
  // or interrupted save left).
  std::vector<string> partials() {
    std::vector<string> out;
    for (const string& n : sortedNames(home.replyDir()))
      if (n != "MYBBS.rep" && n != "MYBBS.new" && n != "demo.drs") out.push_back(n);
    return out;
  }

  // A pack command that writes half an archive and fails.
  string failingArchiver() {
    string script = home.path("failing-pack.sh");
    EXPECT_TRUE(writeScript(script, "printf 'half an archive' > \"$1\"\nexit 1\n"));
    return script;
  }

  CoreHome home;
  int files_ = 0;
};

TEST_F(ReplySafety, FailedSavesKeepThePreviousPacketAndTheReplies) {
  struct Fault {
    const char* what;
    bool archivedOnly;
    std::function<bool(ReplySafety&)> set;  // false: cannot be made here
    std::function<void(ReplySafety&)> clear;
  };
  const Fault faults[] = {
      {"an archiver that fails after writing", true,
       [](ReplySafety& t) {
         t.home.options().set(SLOT_ZIP_COMPRESS, t.failingArchiver());
         return true;
       },
       [](ReplySafety& t) { t.home.options().set(SLOT_ZIP_COMPRESS, "zip -j -q"); }},
      {"a missing archiver", true,
       [](ReplySafety& t) {
         t.home.options().set(SLOT_ZIP_COMPRESS, "no-such-archiver-here");
         return true;
       },
       [](ReplySafety& t) { t.home.options().set(SLOT_ZIP_COMPRESS, "zip -j -q"); }},
      {"a full disk (files limited to 64 bytes)", false,
       [](ReplySafety&) {
         ::signal(SIGXFSZ, SIG_IGN);
         struct rlimit limit = {64, RLIM_INFINITY};
         return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
       },
       [](ReplySafety&) {
         struct rlimit limit = {RLIM_INFINITY, RLIM_INFINITY};
         ::setrlimit(RLIMIT_FSIZE, &limit);
         ::signal(SIGXFSZ, SIG_DFL);
       }},
      {"a read-only reply directory", false,
       [](ReplySafety& t) {
         ::chmod(t.home.replyDir().c_str(), 0555);
         // The superuser writes anyway: then this fault cannot be made.
         string probe = t.home.replyDir() + "/probe";
         if (::access(t.home.replyDir().c_str(), W_OK) == 0 && platform::createEmpty(probe)) {
           platform::removeFile(probe);
           ::chmod(t.home.replyDir().c_str(), 0755);
           return false;
         }
         return true;
       },
       [](ReplySafety& t) { ::chmod(t.home.replyDir().c_str(), 0755); }},
  };
  for (const Format& f : kFormats) {
    for (const Fault& fault : faults) {
      if (fault.archivedOnly && !f.archived) continue;
      SCOPED_TRACE(string(f.name) + ", " + fault.what);
      platform::removeFile(home.replyDir() + "/" + f.replyPacket);
      const string before = previousPacket(f);
      ASSERT_FALSE(before.empty());
      open(f);
      addReply("Later");
      bool made = fault.set(*this);
      if (!made) {
        close();
        continue;
      }
      const Status saved = areas().makeReplyPacket();
      fault.clear(*this);
      EXPECT_FALSE(saved.ok());
      // Why, with the path: for the error box.
      const Status& why = saved;
      EXPECT_EQ(why.text(), "Unable to save new replies!");
      EXPECT_EQ(why.file().rfind(home.root(), 0), 0u) << why.file();
      EXPECT_EQ(readWhole(home.replyDir() + "/" + f.replyPacket), before);
      EXPECT_EQ(partials(), std::vector<string>{});
      EXPECT_EQ(replies(),
                (std::vector<string>{"Earlier: Text of Earlier", "Later: Text of Later"}));
      // With the fault gone the same session saves both.
      EXPECT_TRUE(areas().makeReplyPacket().ok());
      close();
      open(f);
      EXPECT_EQ(replies(),
                (std::vector<string>{"Earlier: Text of Earlier", "Later: Text of Later"}));
      close();
    }
  }
}

TEST_F(ReplySafety, ARunKilledWhilePackingLeavesThePreviousPacket) {
  for (const Format& f : kFormats) {
    if (!f.archived) continue;
    SCOPED_TRACE(f.name);
    platform::removeFile(home.replyDir() + "/" + f.replyPacket);
    const string before = previousPacket(f);
    // The pack command writes half an archive, then kills the reader.
    string script = home.path("killing-pack.sh");
    ASSERT_TRUE(writeScript(script, "printf 'half an archive' > \"$1\"\nkill -9 $PPID\nsleep 5\n"));
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      open(f);
      addReply("Lost");
      home.options().set(SLOT_ZIP_COMPRESS, script);
      areas().makeReplyPacket();
      ::_exit(0);  // not reached when the kill came
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the reader was not killed while saving";
    EXPECT_EQ(readWhole(home.replyDir() + "/" + f.replyPacket), before);
    string partial = f.replyPacket;
    partial.back() = '~';
    EXPECT_EQ(partials(), std::vector<string>{partial});
    // The next run reads the previous replies and saves over what was left.
    open(f);
    EXPECT_EQ(replies(), std::vector<string>{"Earlier: Text of Earlier"});
    addReply("Again");
    EXPECT_TRUE(areas().makeReplyPacket().ok());
    EXPECT_EQ(partials(), std::vector<string>{});
    close();
  }
}

TEST_F(ReplySafety, ABackupWithoutItsPacketIsRestored) {
  for (const Format& f : kFormats) {
    SCOPED_TRACE(f.name);
    platform::removeFile(home.replyDir() + "/" + f.replyPacket);
    const string before = previousPacket(f);
    string backup = string(f.replyPacket);
    backup.back() = '$';
    ASSERT_TRUE(platform::renameFile(home.replyDir() + "/" + f.replyPacket,
                                     home.replyDir() + "/" + backup));
    open(f);
    EXPECT_EQ(home.core().takeNotices(),
              std::vector<string>{"Reply packet " + string(f.replyPacket) +
                                  " restored from its backup."});
    EXPECT_EQ(replies(), std::vector<string>{"Earlier: Text of Earlier"});
    EXPECT_EQ(readWhole(home.replyDir() + "/" + f.replyPacket), before);
    close();
    // A backup beside its packet is an older copy: the packet is read.
    ASSERT_TRUE(copyFile(home.replyDir() + "/" + f.replyPacket, home.replyDir() + "/" + backup) ==
                0);
    open(f);
    EXPECT_TRUE(home.core().takeNotices().empty());
    close();
    platform::removeFile(home.replyDir() + "/" + backup);
  }
}

}  // namespace
