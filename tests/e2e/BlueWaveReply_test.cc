// Orvandel - tests/e2e/BlueWaveReply_test.cc
// Netmail replies in a Blue Wave packet, written in a real terminal and
// saved on leaving: the reply packet's index records as other Blue Wave
// programs read them, and the replies read back when the packet is opened
// again.

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "tests/support/Archiver.h"
#include "tests/support/BlueWavePacket.h"
#include "tests/support/FileChecks.h"
#include "tests/support/ReaderSteps.h"
#include "tests/support/Samples.h"
#include "tests/support/TempDir.h"
#include "tests/support/Tmux.h"

namespace {

unsigned le16(const std::string& b, size_t at) {
  return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}
uint32_t le32(const std::string& b, size_t at) {
  return le16(b, at) | static_cast<uint32_t>(le16(b, at + 2)) << 16;
}
// The zero-terminated text of the field of length bytes at offset.
std::string field(const std::string& b, size_t at, size_t length) {
  std::string s = b.substr(at, length);
  return s.substr(0, s.find('\0'));
}

class BlueWaveReplyTest : public testing::Test {
 protected:
  void SetUp() override {
    const std::string editor = home.file("editor.sh");
    ASSERT_TRUE(orvtest::writeScript(editor, "printf 'Thanks.\\n' >> \"$1\"\n"));
    home.writeRc("editor: " + editor + "\nSkipTaglineBox: Yes\n");
    home.writeFile(std::string("orvnd/down/") + orvtest::kSampleBlueWaveName,
                   orvtest::readWhole(ORV_SOURCE_DIR "/samples/NORTHWND.MO1"));
    ASSERT_TRUE(tmux.startReader(home));
    ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
    tmux.sendKeys({"p"});
    ASSERT_TRUE(tmux.waitFor("NORTHWND.MO1")) << tmux.screen();
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitFor("Message Areas (6)")) << tmux.screen() << tmux.errorOutput();
  }

  // The screen line holding text ("" when none does).
  std::string line(const std::string& text) const {
    for (const std::string& l : tmux.screenLines())
      if (l.find(text) != std::string::npos) return l;
    return "";
  }

  // From the area list: the only letter of the area in the given row
  // (counted from the reply area) opened in the viewer, R pressed.
  void replyInArea(int row, const std::string& area, const std::string& subject) {
    tmux.sendKeys({"Home"});
    for (int i = 0; i < row; ++i) tmux.sendKeys({"Down"});
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitFor("Letters in " + area)) << tmux.screen();
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitFor("Subj: " + subject)) << tmux.screen();
    tmux.sendKeys({"r"});
    ASSERT_TRUE(tmux.waitFor("Subj: Re: " + subject)) << tmux.screen();
  }
  // Accepts the header box (Enter on the subject), waits for the viewer,
  // and goes back to the area list.
  void finishReply() {
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitForGone("Addr:")) << tmux.screen();
    tmux.sendKeys({"q"});
    ASSERT_TRUE(tmux.waitFor("Letters in ")) << tmux.screen();
    tmux.sendKeys({"q"});
    ASSERT_TRUE(tmux.waitFor("Message Areas (6)")) << tmux.screen();
  }

  TempHome home;
  Tmux tmux;
};

TEST_F(BlueWaveReplyTest, NetmailRepliesGoIntoTheUplAndNetRecords) {
  // FTN netmail: the address comes from the letter; w/File and F/Req
  // exclude each other.
  replyInArea(1, "FidoNet netmail", "Your new point number");
  ASSERT_TRUE(tmux.waitFor("Addr: 2:240/50")) << tmux.screen();
  tmux.sendKeys({"C-f"});
  ASSERT_TRUE(tmux.waitFor("Stat: w/File")) << tmux.screen();
  tmux.sendKeys({"C-r"});
  ASSERT_TRUE(tmux.waitFor("Stat: F/Req")) << tmux.screen();
  EXPECT_EQ(line("Stat:").find("w/File"), std::string::npos) << tmux.screen();
  finishReply();

  // Internet netmail: the letter has no address to offer, one is typed.
  replyInArea(5, "Internet e-mail", "Photos of the regatta");
  tmux.type("anna@example.org");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Addr: anna@example.org")) << tmux.screen();
  finishReply();
  EXPECT_NE(line("REPLY  Letters written by you").find(" 2 "), std::string::npos) << tmux.screen();

  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Save lastread pointers?")) << tmux.screen();
  tmux.sendKeys({"n"});
  ASSERT_TRUE(tmux.waitFor("Save new replies?")) << tmux.screen();
  tmux.sendKeys({"y"});
  ASSERT_TRUE(tmux.waitFor("Size   Unread Total")) << tmux.screen() << tmux.errorOutput();

  TempDir out;
  orvtest::ToolResult r =
      orvtest::Archiver::extract(home.file("orvnd/up/NORTHWND.new"), out.path());
  if (r.unavailable()) GTEST_SKIP() << r.message;
  ASSERT_TRUE(r.ok()) << r.message;
  EXPECT_EQ(
      orvtest::sortedNames(out.path()),
      (std::vector<std::string>{"1.001", "5.001", "NORTHWND.net", "NORTHWND.upi", "NORTHWND.upl"}));

  const std::string upl = out.read("NORTHWND.upl");
  ASSERT_EQ(upl.size(), 256u + 2 * 320u);
  EXPECT_EQ(field(upl, 116, 44), "JOHN DOE");
  EXPECT_EQ(field(upl, 160, 44), "JOHNNY");
  const std::string ftn = upl.substr(256, 320), inet = upl.substr(576, 320);
  EXPECT_EQ(field(ftn, 0, 36), "JOHN DOE");
  EXPECT_EQ(field(ftn, 36, 36), "Nils Berg");
  EXPECT_EQ(field(ftn, 72, 72), "Re: Your new point number");
  EXPECT_EQ(le16(ftn, 144), 2u);
  EXPECT_EQ(le16(ftn, 146), 240u);
  EXPECT_EQ(le16(ftn, 148), 50u);
  EXPECT_EQ(le16(ftn, 150), 0u);
  EXPECT_EQ(le16(ftn, 152), 0x0032u);  // answers a letter, netmail, private
  EXPECT_EQ(le16(ftn, 154), 0x0800u);  // F/Req; private is no attribute here
  EXPECT_EQ(le32(ftn, 160), 12u);
  EXPECT_EQ(field(ftn, 164, 13), "1.001");
  EXPECT_EQ(field(ftn, 177, 21), "NETMAIL");
  EXPECT_EQ(ftn[219], 0);
  EXPECT_EQ(field(ftn, 220, 100), "");

  EXPECT_EQ(field(inet, 36, 36), "anna@example.org");
  EXPECT_EQ(le32(inet, 144), 0u);  // no FTN destination
  EXPECT_EQ(le32(inet, 148), 0u);
  EXPECT_EQ(le16(inet, 152), 0x0032u);
  EXPECT_EQ(le16(inet, 154), 0u);
  EXPECT_EQ(le32(inet, 160), 4u);
  EXPECT_EQ(field(inet, 164, 13), "5.001");
  EXPECT_EQ(field(inet, 177, 21), "INTERNET");
  EXPECT_EQ(inet[219], 1);
  EXPECT_EQ(field(inet, 220, 100), "anna@example.org");

  // No ordinary replies: the .upi file is its header alone.
  EXPECT_EQ(out.read("NORTHWND.upi").size(), 55u);

  const std::string net = out.read("NORTHWND.net");
  ASSERT_EQ(net.size(), 2 * 232u);
  const std::string n1 = net.substr(0, 232), n2 = net.substr(232, 232);
  EXPECT_EQ(field(n1, 0, 36), "JOHN DOE");
  EXPECT_EQ(field(n1, 36, 36), "Nils Berg");
  const std::time_t added = le32(ftn, 156);
  char date[32];
  std::strftime(date, sizeof date, "%d %b %y  %H:%M:%S", std::localtime(&added));
  EXPECT_EQ(field(n1, 144, 20), date);
  EXPECT_EQ(le16(n1, 166), 50u);   // destination node
  EXPECT_EQ(le16(n1, 168), 57u);   // the user's node
  EXPECT_EQ(le16(n1, 172), 240u);  // the user's net
  EXPECT_EQ(le16(n1, 174), 240u);  // destination net
  EXPECT_EQ(le16(n1, 184), 12u);
  EXPECT_EQ(le16(n1, 186), 0x0801u);  // F/Req and private
  EXPECT_EQ(field(n1, 190, 13), "1.001");
  EXPECT_EQ(field(n1, 203, 21), "NETMAIL");
  EXPECT_EQ(le16(n1, 224), 2u);
  EXPECT_EQ(le16(n1, 226), 0u);
  EXPECT_EQ(le32(n1, 228), static_cast<uint32_t>(added));
  EXPECT_EQ(le16(n2, 166), 0u);
  EXPECT_EQ(le16(n2, 174), 0u);
  EXPECT_EQ(le16(n2, 224), 0u);
  EXPECT_EQ(le16(n2, 186), 0x0001u);
  EXPECT_EQ(field(n2, 190, 13), "5.001");
  EXPECT_EQ(field(n2, 203, 21), "INTERNET");

  // The texts have CR LF line ends.
  const std::string text = out.read("1.001");
  ASSERT_GE(text.size(), 9u);
  EXPECT_EQ(text.substr(text.size() - 9), "Thanks.\r\n");
  for (size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1))
    EXPECT_EQ(text[i - 1], '\r') << "line feed at " << i;

  // Opened again, the packet shows both replies.
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Message Areas (6)")) << tmux.screen() << tmux.errorOutput();
  EXPECT_NE(line("REPLY  Letters written by you").find(" 2 "), std::string::npos) << tmux.screen();
  tmux.sendKeys({"Home", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in Letters written by you")) << tmux.screen();
  EXPECT_NE(line("Re: Your new point number").find("FidoNet netmail"), std::string::npos);
  EXPECT_NE(line("Re: Photos of the regatta").find("anna@example.org"), std::string::npos);
}

TEST_F(BlueWaveReplyTest, ANewNetmailLetterTakesItsRecipientFromTheAddressBook) {
  // The address book is read whenever it opens.
  home.writeFile("orvnd/address.bk", "Nils Berg\n2:240/50\n\nMary Keel\n1:234/5\n\n");
  tmux.sendKeys({"Home", "Down"});
  ASSERT_TRUE(tmux.waitFor("Type: Blue Wave Netmail")) << tmux.screen();
  tmux.sendKeys({"e"});  // E in a netmail area opens the address book first
  ASSERT_TRUE(tmux.waitFor("Q: Quit addressbook")) << tmux.screen();
  ASSERT_TRUE(tmux.waitFor("Mary Keel")) << tmux.screen();
  tmux.sendKeys({"Down", "Enter"});
  ASSERT_TRUE(tmux.waitFor("To: Mary Keel")) << tmux.screen();
  ASSERT_TRUE(tmux.waitFor("Addr: 1:234/5")) << tmux.screen();
  tmux.type("Charts");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForGone("Addr:")) << tmux.screen();
  ASSERT_TRUE(tmux.waitFor("Message Areas (6)")) << tmux.screen();
  // The area list shows before the letter is saved: its row counts it after.
  EXPECT_TRUE(tmux.waitFor("REPLY  Letters written by you" + std::string(19, ' ') + "1 "))
      << tmux.screen();

  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Save new replies?")) << tmux.screen();
  tmux.sendKeys({"y"});
  ASSERT_TRUE(tmux.waitFor("Size   Unread Total")) << tmux.screen() << tmux.errorOutput();
  TempDir out;
  orvtest::ToolResult r =
      orvtest::Archiver::extract(home.file("orvnd/up/NORTHWND.new"), out.path());
  if (r.unavailable()) GTEST_SKIP() << r.message;
  ASSERT_TRUE(r.ok()) << r.message;
  const std::string upl = out.read("NORTHWND.upl");
  ASSERT_EQ(upl.size(), 256u + 320u);
  const std::string letter = upl.substr(256, 320);
  EXPECT_EQ(field(letter, 36, 36), "Mary Keel");
  EXPECT_EQ(field(letter, 72, 72), "Charts");
  EXPECT_EQ(le16(letter, 144), 1u);
  EXPECT_EQ(le16(letter, 146), 234u);
  EXPECT_EQ(le16(letter, 148), 5u);
  EXPECT_EQ(le32(letter, 160), 0u) << "a new letter answers nothing";
}

TEST(BlueWaveAreaRules, RepliesFollowTheAreasRuleOnPrivateLetters) {
  if (!orvtest::Archiver::available(orvtest::ArchiveKind::Zip))
    GTEST_SKIP() << "zip and unzip are not installed";
  orvtest::BlueWavePacket p;
  p.area("1", "OPEN", "Public letters only").extraFlags = 0x0040;
  p.area("2", "SECRETS", "Private letters only").extraFlags = 0x0080;
  p.letter("1", "ALICE", "JOHN DOE", "Just for you", "A private letter.\n").attributes = 0x0001;
  p.letter("2", "BOB", "ALL", "Hello all", "A public letter.\n");
  TempHome home;
  home.writeFile("orvnd/down/.keep", "");
  ASSERT_TRUE(orvtest::Archiver::writePacket(orvtest::BlueWavePacketBuilder(p).files(),
                                             orvtest::ArchiveKind::Zip,
                                             home.file("orvnd/down/MYBBS.MO1"))
                  .ok());
  const std::string editor = home.file("editor.sh");
  ASSERT_TRUE(orvtest::writeScript(editor, "printf 'Thanks.\\n' >> \"$1\"\n"));
  home.writeRc("editor: " + editor + "\nSkipTaglineBox: Yes\nPersonalArea: No\n");
  Tmux tmux;
  ASSERT_TRUE(tmux.startReader(home));
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
  tmux.sendKeys({"p"});
  ASSERT_TRUE(tmux.waitFor("MYBBS   .MO1")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Message Areas (3)")) << tmux.screen() << tmux.errorOutput();

  struct {
    int row;
    const char* title;
    const char* subject;
    const char* told;
    bool privateReply;
    const char* rule;  // what the header box says to Ctrl-P
  } cases[] = {
      // Blue Wave replies outside netmail are public anyway: nothing to tell.
      {1, "Public letters only", "Just for you", nullptr, false,
       "This area takes public letters only."},
      {2, "Private letters only", "Hello all", "This area takes private letters only.", true,
       "This area takes private letters only."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    tmux.sendKeys({"Home"});
    for (int i = 0; i < c.row; ++i) tmux.sendKeys({"Down"});
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitFor(std::string("Letters in ") + c.title)) << tmux.screen();
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitFor(std::string("Subj: ") + c.subject)) << tmux.screen();
    tmux.sendKeys({"r"});
    // A reply that would break the rule: the user is told, and it follows it.
    if (c.told) {
      ASSERT_TRUE(tmux.waitFor(c.told)) << tmux.screen();
    }
    ASSERT_TRUE(tmux.waitFor(std::string("Subj: Re: ") + c.subject)) << tmux.screen();
    // Ctrl-P cannot change what the area allows.
    tmux.sendKeys({"C-p"});
    // The box's bottom line gives the rule once the key has been handled.
    ASSERT_TRUE(tmux.waitFor(std::string("\u2500 ") + c.rule + " \u2500")) << tmux.screen();
    // The header box's own Stat row (the viewer's header has one as well).
    if (c.privateReply)
      EXPECT_TRUE(tmux.waitFor(" \u2502 Stat: Pvt")) << tmux.screen();
    else
      EXPECT_EQ(tmux.screen().find(" \u2502 Stat:"), std::string::npos) << tmux.screen();
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitForGone("Subj: Re:")) << tmux.screen();
    tmux.sendKeys({"q"});
    ASSERT_TRUE(tmux.waitFor("Letters in ")) << tmux.screen();
    tmux.sendKeys({"q"});
    ASSERT_TRUE(tmux.waitFor("Message Areas (3)")) << tmux.screen();
  }
  orvtest::leaveAreaListSavingReplies(tmux, "Size   Unread Total");

  TempDir out;
  ASSERT_TRUE(orvtest::Archiver::extract(home.file("orvnd/up/MYBBS.new"), out.path()).ok());
  const std::string upl = out.read("MYBBS.upl");
  ASSERT_EQ(upl.size(), 256u + 2 * 320u);
  const std::string open = upl.substr(256, 320), secret = upl.substr(576, 320);
  EXPECT_EQ(field(open, 177, 21), "OPEN");
  EXPECT_EQ(le16(open, 152) & 0x0002u, 0u) << "public in the area that takes no private letters";
  EXPECT_EQ(field(secret, 177, 21), "SECRETS");
  EXPECT_EQ(le16(secret, 152) & 0x0002u, 0x0002u) << "private where no public letters go";
}

}  // namespace
