// Tests against the tosser Debian ships, CrashMail II: bases it wrote from
// packets of crashwrite are read, letters answered into them are scanned
// out by it again and tossed into a second base, where every field reads
// back; and JamNNTPd serves what was written.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/AreaInfo.h"
#include "core/FileUtil.h"
#include "core/LetterInfo.h"
#include "core/MailFlags.h"
#include "core/Version.h"
#include "drivers/jam/JamBase.h"
#include "drivers/jam/JamText.h"
#include "drivers/jam/JamWriter.h"
#include "tests/drivers/jam/JamFixture.h"
#include "tests/support/Tosser.h"

using namespace orv;
using orvtest::Tosser;

namespace {

const char kUtf8Text[] =
    "Gr\xc3\xbc\xc3\x9f"
    "e aus K\xc3\xb6ln \xe2\x82\xac";
const char kLongSubject[] =
    "A subject that is long enough to fill every one of the seventy-one places";

class JamTosserTest : public JamFixture {
 protected:
  void SetUp() override {
    if (!Tosser::available()) GTEST_SKIP() << "crashmail is not installed";
    tosser = std::make_unique<Tosser>(
        home.makeDir("fido"), std::vector<std::string>{"2:240/1", "2:240/1.5"}, "2:240/0",
        std::vector<Tosser::Area>{
            {"TEST.ECHO"}, {"NETMAIL", Tosser::Netmail}, {"OLD.ECHO", Tosser::Echo, 1}});
    ASSERT_TRUE(tosser->write({"Alice Example", "2:240/0", "All", "", "First echo", "TEST.ECHO",
                               "Hello world.\nSecond line.\n", "Test origin"}))
        << tosser->error();
    ASSERT_TRUE(
        tosser->write({"Bjoern Stroem", "2:240/0", "All", "", "UTF-8 text", "TEST.ECHO",
                       std::string("\x01") + "CHRS: UTF-8 4\n" + kUtf8Text + "\n", "Utf origin"}))
        << tosser->error();
    ASSERT_TRUE(tosser->write({"Carol Sender", "2:240/0", "John Doe", "2:240/1.5",
                               "Netmail to a point", "", "A netmail for the point.\n", ""}))
        << tosser->error();
    ASSERT_TRUE(tosser->write(
        {"Dave Long", "2:240/0", "John Doe", "", kLongSubject, "TEST.ECHO", "Long.\n", ""}))
        << tosser->error();
    ASSERT_TRUE(tosser->write(
        {"Erin Old", "2:240/0", "All", "", "Deleted", "OLD.ECHO", "Gone soon.\n", ""}))
        << tosser->error();
    ASSERT_TRUE(
        tosser->write({"Erin Old", "2:240/0", "All", "", "Kept", "OLD.ECHO", "Still here.\n", ""}))
        << tosser->error();
    ASSERT_TRUE(tosser->toss()) << tosser->error();
    ASSERT_TRUE(tosser->maintain()) << tosser->error();
  }
  // Opens the bases as the tosser's configuration lists them.
  void openList() {
    Options& o = home.options();
    o.set(SLOT_USER_NAME, userName);
    o.set(SLOT_ADDRESS, address);
    o.set(SLOT_PERSONAL_AREA, personalArea ? "Yes" : "No");
    o.set(SLOT_JAM_AREAS, tosser->config());
    const Status opened = core().openFile(tosser->config(), true);
    ASSERT_TRUE(opened.ok()) << opened.message();
  }

  std::unique_ptr<Tosser> tosser;
};

TEST_F(JamTosserTest, TheBasesTheTosserWroteRead) {
  personalArea = true;
  openList();
  ASSERT_EQ(areas().count(), 6) << "reply area, personal area, BAD and the three areas";
  EXPECT_EQ(areas().name(2), "BAD");
  EXPECT_EQ(areas().letterCount(2), 0) << "a base the tosser has not made yet";
  const int echo = area("TEST.ECHO"), net = area("NETMAIL"), old = area("OLD.ECHO");
  EXPECT_FALSE(areas().isNetmail(echo));
  EXPECT_TRUE(areas().isNetmail(net));

  LetterSet& set = letters(echo);
  ASSERT_EQ(set.count(), 3);
  const LetterInfo& first = set.info(0);
  EXPECT_EQ(first.from(), "Alice Example");
  EXPECT_EQ(first.to(), "All");
  EXPECT_EQ(first.subject(), "First echo");
  EXPECT_EQ(first.netAddress().format(false).value_or(""), "2:240/0");
  const std::string text = body(set, 0);
  EXPECT_EQ(text.substr(0, 8), "\x01MSGID: ");
  EXPECT_NE(text.find("\nHello world.\nSecond line.\n--- CrashWrite"), std::string::npos) << text;
  EXPECT_NE(text.find("\n * Origin: Test origin (2:240/0"), std::string::npos) << text;
  EXPECT_NE(text.find("\n\x01PATH: 240/1"), std::string::npos) << text;

  EXPECT_EQ(set.info(1).coding(), TextCoding::Utf8) << "the CHRS line made a kludge";
  EXPECT_NE(body(set, 1).find(std::string("\x01") + "CHRS: UTF-8 4\n" + kUtf8Text),
            std::string::npos);
  EXPECT_EQ(set.info(2).subject(), std::string(kLongSubject).substr(0, 71));

  LetterSet& netmail = letters(net);
  ASSERT_EQ(netmail.count(), 1);
  EXPECT_EQ(netmail.info(0).to(), "John Doe");
  const std::string nm = body(netmail, 0);
  EXPECT_EQ(nm.substr(0, 22), "\x01INTL 2:240/1 2:240/0\n") << nm;
  EXPECT_NE(nm.find("\x01TOPT 5\n"), std::string::npos) << nm;

  LetterSet& kept = letters(old);
  ASSERT_EQ(kept.count(), 1) << "the deleted message is passed over";
  EXPECT_EQ(kept.info(0).subject(), "Kept");

  // The long subject and the netmail are the user's, in the areas' order.
  LetterSet& personal = letters(1);
  ASSERT_EQ(personal.count(), 2);
  EXPECT_EQ(personal.info(0).from(), "Dave Long");
  EXPECT_EQ(personal.info(1).subject(), "Netmail to a point");
}

// CrashMail 1.7 as Debian builds it reads the numbers of a JAM base through
// signed chars: a number with a byte of 0x80 or more is misread, and a
// message whose header offset, subfield length, text offset or text length
// is such a number cannot be scanned out (it writes them right). The
// letters written here are made of sizes it reads right: the first message
// of an empty area, names of 35 characters and a subject that bring the
// subfields to 300 bytes.
bool crashmailReads(uint32_t n) {
  for (int i = 0; i < 4; ++i)
    if ((n >> (8 * i) & 0xFF) >= 0x80) return false;
  return true;
}

TEST_F(JamTosserTest, AnswersGoOutThroughTheTosserAndReadBackInAnotherBase) {
  setenv("TZ", "UTC", 1);
  tzset();
  const std::string me = "John Doe of the Harbour Point Crew.";
  const std::string alice = "Alice Example of the Northwind Club";
  ASSERT_EQ(me.size(), 35u);
  ASSERT_EQ(alice.size(), 35u);
  userName = me;
  // Two areas no message came to yet: the first message of a base.
  tosser = std::make_unique<Tosser>(home.path("fido"),
                                    std::vector<std::string>{"2:240/1", "2:240/1.5"}, "2:240/0",
                                    std::vector<Tosser::Area>{{"TEST.ECHO"},
                                                              {"NETMAIL", Tosser::Netmail},
                                                              {"OLD.ECHO", Tosser::Echo, 1},
                                                              {"ROUND.TRIP"},
                                                              {"NETOUT", Tosser::Netmail}});
  openList();
  const int echo = area("TEST.ECHO"), round = area("ROUND.TRIP"), netout = area("NETOUT");
  ASSERT_GT(round, 0);
  ASSERT_GT(netout, 0);
  std::string answered;  // the MSGID of the letter answered
  {
    LetterSet& set = letters(echo);
    body(set, 0);
    answered = set.body(0).substr(8, set.body(0).find('\n') - 8);
  }
  const std::string pid = versionText(false, systemName());
  // OADDRESS, names, subject, MSGID, REPLYID, PID, TZUTC, CHRS (and DADDRESS).
  const size_t fixed = 8 * 9 + 9 + 35 + 35 + 18 + answered.size() + pid.size() + 4 + 13;
  ASSERT_LT(fixed, 300u);
  const std::string subject = "Re: " + std::string(300 - fixed - 4, 's');
  const std::string netSubject = "Re: " + std::string(300 - fixed - 15 - 4, 'n');
  auto write = [&](int target, const std::string& subj, const std::string& text, bool netmail) {
    LetterSet& set = letters(echo);
    body(set, 0);
    PendingLetter p;
    p.target = target;
    p.from = me;
    p.to = alice;
    p.subject = subj;
    p.replyTo = set.info(0).number();
    p.path = home.put("work/letter." + std::to_string(target), text);
    if (netmail) {
      p.netmail = true;
      p.attributes = ATTR_PRIVATE | ATTR_CRASH;
      p.address.parse("2:240/0");
    }
    areas().addReply(p, static_cast<long>(text.size()));
  };
  write(round, subject, "Hello Alice.\n\n--- tear\n", false);
  write(netout, netSubject, "Thanks, Alice.\n", true);
  ASSERT_TRUE(core().saveRepliesOnLeaving().ok());
  core().close();
  EXPECT_EQ(home.read("fido/msg/echomail.jam"), tosser->base("ROUND.TRIP") + "\n");
  EXPECT_EQ(home.read("fido/msg/netmail.jam"), tosser->base("NETOUT") + "\n");

  // What was written, as this base holds it.
  for (const char* tag : {"ROUND.TRIP", "NETOUT"}) {
    JamBase base(tosser->base(tag));
    ASSERT_TRUE(base.read(nullptr).ok());
    ASSERT_EQ(base.messages().size(), 1u) << tag;
    JamHeader h;
    std::vector<JamSubfield> f;
    ASSERT_TRUE(base.readHeader(base.messages()[0], &h, &f));
    for (uint32_t n : {base.messages()[0].headerOffset, h.subfieldLen, h.offset, h.txtLen})
      ASSERT_TRUE(crashmailReads(n)) << tag << ": " << n << " (subfields " << h.subfieldLen << ")";
    const JamFields fields = JamFields::of(f);
    EXPECT_EQ(fields.tzutc, "0000");
    EXPECT_EQ(fields.kludges, std::vector<std::string>{"CHRS: CP437 2"});
  }

  // The tosser scans them out as its scan lists say ...
  ASSERT_TRUE(tosser->scanDotJam(tosser->baseDir() + "/echomail.jam")) << tosser->error();
  ASSERT_TRUE(tosser->scanDotJam(tosser->baseDir() + "/netmail.jam")) << tosser->error();
  // ... and a second system, the link, tosses them into its base.
  Tosser link(home.makeDir("link"), {"2:240/0"}, "2:240/1",
              {{"ROUND.TRIP"}, {"NETMAIL", Tosser::Netmail}});
  ASSERT_EQ(tosser->deliver(home.path("link/in")), 2) << "an echomail and a netmail packet";
  ASSERT_TRUE(link.toss(home.path("link/in"))) << link.error();

  home.options().set(SLOT_USER_NAME, "Alice Example of the Northwind Club");
  home.options().set(SLOT_JAM_AREAS, link.config());
  ASSERT_TRUE(core().openFile(link.config(), true).ok());
  LetterSet& echoBack = letters(area("ROUND.TRIP"));
  ASSERT_EQ(echoBack.count(), 1) << home.read("fido/crashmail.log")
                                 << home.read("link/crashmail.log");
  const LetterInfo& e = echoBack.info(0);
  EXPECT_EQ(e.from(), me);
  EXPECT_EQ(e.to(), alice);
  EXPECT_EQ(std::string(e.subject()), subject.substr(4, 71 - 4)) << "a packet's subject has 71";
  EXPECT_EQ(e.netAddress().format(false).value_or(""), "2:240/1.5");
  const std::string echoText = body(echoBack, 0);
  EXPECT_NE(echoText.find("\x01MSGID: 2:240/1.5 "), std::string::npos) << echoText;
  EXPECT_NE(echoText.find("\x01REPLY: " + answered + "\n"), std::string::npos) << echoText;
  EXPECT_NE(echoText.find("\x01PID: " + pid + "\n"), std::string::npos) << echoText;
  EXPECT_NE(echoText.find("\nHello Alice.\n\n--- tear\n * Origin: " + me + " (2:240/1.5)"),
            std::string::npos)
      << echoText;

  LetterSet& netBack = letters(area("NETMAIL"));
  ASSERT_EQ(netBack.count(), 1);
  const LetterInfo& n = netBack.info(0);
  EXPECT_EQ(n.from(), me);
  EXPECT_EQ(n.to(), alice);
  EXPECT_TRUE(n.isPrivate());
  EXPECT_TRUE(n.attributes() & ATTR_CRASH);
  const std::string netText = body(netBack, 0);
  EXPECT_NE(netText.find("\x01INTL 2:240/0 2:240/1\n\x01"
                         "FMPT 5\n"),
            std::string::npos)
      << netText;
  EXPECT_NE(netText.find("\x01REPLY: " + answered), std::string::npos) << netText;
  EXPECT_NE(netText.find("\nThanks, Alice."), std::string::npos) << netText;
  EXPECT_EQ(netText.find(" * Origin:"), std::string::npos) << netText;
}

TEST_F(JamTosserTest, TheTosserWaitsWhileTheReaderWrites) {
  // The reader holds the base's lock, as while it writes; the tosser,
  // tossing a letter into the same base, waits for it.
  JamBase base(tosser->base("TEST.ECHO"));
  JamWriter writer(base.path(), base.file(".jhr"), base.file(".jdt"), base.file(".jdx"),
                   base.file(".jlr"));
  ASSERT_TRUE(writer.begin(false).ok());
  ASSERT_TRUE(
      tosser->write({"Frank Late", "2:240/0", "All", "", "Late", "TEST.ECHO", "Late.\n", ""}))
      << tosser->error();
  std::thread done([&writer] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    writer.end();
  });
  const auto start = std::chrono::steady_clock::now();
  const bool tossed = tosser->toss();
  const double waited =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  done.join();
  ASSERT_TRUE(tossed) << tosser->error();
  EXPECT_GE(waited, 1.0) << "the tosser did not wait for the lock";
  ASSERT_TRUE(base.read(nullptr).ok());
  EXPECT_EQ(base.messages().size(), 4u) << "and then tossed the letter";
}

}  // namespace
