// Orvandel - tests/letters/OtherServicesCompose_test.cc
// Writing letters in Blue Wave netmail and Internet areas, in the Demo
// service, and in a service without replies.

#include "letters/LetterComposer.h"

#include "core/MailFlags.h"
#include "tests/letters/ComposeFixture.h"
#include "tests/support/BlueWavePacket.h"
#include "tests/support/Mbox.h"

using namespace orv;

namespace {

// Composes letters end to end in three kinds of service. Each fixture's openService() puts a Blue
// Wave packet, the Demo service or a mailbox file behind core(); a test then opens a letter, gives
// the viewer a reply target and a recipient, and calls composeLetter(). Keys for the header box
// and the tagline choice are set up before that call, which uses them up. Results are read back
// from the reply area, and endsWith() looks at the last lines of the text, which differ by kind of
// area.
bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class BlueWaveCompose : public ComposeTest {
 protected:
  void openService() override {
    orvtest::BlueWavePacket p;
    // The string "1" is what ties the first letter below to this area; "2" and "3" do the same for
    // the others.
    p.area("1", "NETMAIL", "Private netmail").netmail = true;
    p.area("2", "GENERAL", "General chat");
    orvtest::BlueWavePacket::Area& mail = p.area("3", "EMAIL", "Internet mail");
    // Internet mail counts as netmail too, so both flags are set here.
    mail.netmail = mail.internet = true;
    orvtest::BlueWavePacket::Letter& n =
        p.letter("1", "ALICE BETA", "JOHN DOE", "Routing", "Can you route this?\n");
    // Zone, net and node make 2:240/1, the address the first test expects to read back.
    n.zone = 2;
    n.net = 240;
    n.node = 1;
    n.attributes = ATTR_PRIVATE;
    p.letter("2", "BOB", "ALL", "Echo talk", "Hi all.\n");
    p.letter("3", "Carol", "JOHN DOE", "Mail", "Hello by mail.\n");
    home.makeDir("svc");
    ASSERT_TRUE(orvtest::BlueWavePacketBuilder(p).files().writeTo(home.path("svc")));
    ASSERT_TRUE(core().openFile(home.path("svc"), false).ok());
  }
};

TEST_F(BlueWaveCompose, NetmailReplyWithAddressAndFlags) {
  const int netmail = areaNamed("NETMAIL");
  ASSERT_GT(netmail, 0);
  LetterSet& letters = openLetter(netmail, 0);
  // Checked first because this address is handed on as the recipient's, and a filled address
  // decides on which field the box starts.
  ASSERT_EQ(letters.netAddress().format(false), "2:240/1");
  viewer->setReplyTarget(netmail, REPLY_QUOTE);
  viewer->setRecipient(letters.from(), letters.netAddress());
  // The address is there: the box starts on the subject. Ctrl-F then Ctrl-R
  // leaves only F/Req, Ctrl-C adds Crash; Up goes to the address, which is
  // typed anew with a point of 0.
  terminal.type("\x06\x12\x03\x1bOA2:240/7.0\r\r");
  host.perform(composer->composeLetter());
  ASSERT_EQ(replyCount(), 1);
  // Recipient, address and attributes are read through a letter set on the reply area, so the test
  // sees what was stored and not what the box held.
  LetterSet set(core(), REPLIES, LetterSet::MODE_REPLY);
  EXPECT_EQ(set.to(), "ALICE BETA");
  EXPECT_EQ(set.subject(), "Re: Routing");
  // The typed 2:240/7.0 comes back as 2:240/7, since a point of 0 is not written out.
  EXPECT_EQ(set.netAddress().format(false), "2:240/7");
  // No key was typed for ATTR_PRIVATE, as netmail offers no Pvt switch; the composer adds it.
  // ATTR_FILE is missing because Ctrl-R for F/Req switched off the w/File set by Ctrl-F.
  EXPECT_EQ(set.attributes(), unsigned(ATTR_PRIVATE | ATTR_FREQ | ATTR_CRASH));
  // Netmail: no tagline window, no tagline, no tear line.
  EXPECT_TRUE(host.switched.empty());
  const std::string text = reply(0).text;
  // The leading line end makes sure the answer is a whole line, and nothing may follow it.
  EXPECT_TRUE(endsWith(text, "\nMy answer.\n")) << text;
}

TEST_F(BlueWaveCompose, PlainNetmailStillPrivate) {
  const int netmail = areaNamed("NETMAIL");
  openLetter(netmail, 0, false);
  // Without REPLY_QUOTE this is a new letter, so the subject has to be typed below.
  viewer->setReplyTarget(netmail, 0);
  viewer->setRecipient("ALICE BETA", NetAddress());
  // No address yet: the box starts on it.
  terminal.type("2:240/1\rNew subject\r");
  host.perform(composer->composeLetter());
  ASSERT_EQ(replyCount(), 1);
  LetterSet set(core(), REPLIES, LetterSet::MODE_REPLY);
  // No flag key was typed, so the private bit alone is what netmail gets by itself.
  EXPECT_EQ(set.attributes(), unsigned(ATTR_PRIVATE));
  EXPECT_EQ(set.netAddress().format(false), "2:240/1");
}

TEST_F(BlueWaveCompose, InternetAreaSignature) {
  const int mail = areaNamed("EMAIL");
  ASSERT_GT(mail, 0);
  config().set(SLOT_SIGNATURE, home.put("sig", "John\nhttp://example.org\n"));
  openLetter(mail, 0);
  NetAddress to;
  // The packet sets no address for Carol's letter, so the test supplies one. With it filled the
  // box starts on the subject and a single Enter accepts.
  to.parse("carol@example.org");
  viewer->setReplyTarget(mail, REPLY_QUOTE);
  viewer->setRecipient("Carol", to);
  terminal.type("\r");
  host.perform(composer->composeLetter());
  ASSERT_EQ(replyCount(), 1);
  const std::string text = reply(0).text;
  // The signature stands after an empty line and a line of two dashes and a space, with both of
  // its lines kept.
  EXPECT_TRUE(endsWith(text, "\nMy answer.\n\n-- \nJohn\nhttp://example.org\n")) << text;
  EXPECT_TRUE(host.switched.empty()) << "a signature file: no tagline";
  LetterSet set(core(), REPLIES, LetterSet::MODE_REPLY);
  EXPECT_EQ(set.netAddress().format(true), "carol@example.org");

  // Without a signature file the chosen tagline is the signature.
  config().set(SLOT_SIGNATURE, nullptr);
  openLetter(mail, 0);
  viewer->setReplyTarget(mail, REPLY_QUOTE);
  viewer->setRecipient("Carol", to);
  // Taglines count from 0, so 1 is the second one.
  chooseTagline(1);
  terminal.type("\r");
  host.perform(composer->composeLetter());
  ASSERT_EQ(replyCount(), 2);
  // The second letter is stored after the first, hence index 1.
  const std::string second = reply(1).text;
  // Here the tagline takes the signature's place under the dashes, without the three dots it gets
  // in an echo area.
  EXPECT_TRUE(endsWith(second, "\nMy answer.\n\n-- \nSecond tagline\n")) << second;
}

TEST_F(BlueWaveCompose, EchoReplyHasTaglineButNoTearLine) {
  const int general = areaNamed("GENERAL");
  LetterSet& letters = openLetter(general, 0);
  viewer->setReplyTarget(general, REPLY_QUOTE);
  // An echo area has no address field, so an empty address does not hold up the box.
  viewer->setRecipient(letters.from(), NetAddress());
  chooseTagline(0);
  terminal.type("\r");
  host.perform(composer->composeLetter());
  ASSERT_EQ(replyCount(), 1);
  const std::string text = reply(0).text;
  // The text must stop right after the tagline; a tear line would follow it, as in the Demo test
  // below.
  EXPECT_TRUE(endsWith(text, "\nMy answer.\n\n... Be nice\n")) << text;
}

class DemoCompose : public ComposeTest {
 protected:
  void openService() override { ASSERT_TRUE(core().openDemo().ok()); }
};

TEST_F(DemoCompose, ReplyInTheTestArea) {
  const int test = areaNamed("TA");
  ASSERT_GT(test, 0) << "the Demo service's test area";
  LetterSet& letters = openLetter(test, 0);
  viewer->setReplyTarget(test, REPLY_QUOTE);
  viewer->setRecipient(letters.from(), NetAddress());
  chooseTagline(0);
  terminal.type("\r");
  host.perform(composer->composeLetter());
  ASSERT_EQ(replyCount(), 1);
  Stored r = reply(0);
  EXPECT_EQ(r.from, "You");
  EXPECT_EQ(r.subject, "Re: " + letters.subject());
  // Tagline and tear line both appear here. The tear line is built from core().version(), so a new
  // version does not break the test.
  EXPECT_TRUE(endsWith(r.text, "\nMy answer.\n\n... Be nice\n--- " + core().version() + "\n"))
      << r.text;
}

class MailboxCompose : public ComposeTest {
 protected:
  void openService() override {
    orvtest::Mbox box;
    box.letter("Alice <alice@example.org>", "john@example.org", "Hello", "Hi John!\n");
    home.makeDir("mail");
    // The mailbox has to be on disk before openFile() is given its path.
    ASSERT_TRUE(orvtest::writeWhole(home.path("mail/inbox"), orvtest::MboxBuilder(box).text()));
    config().set(SLOT_UNIX_MAIL, home.path("mail/inbox"));
    ASSERT_TRUE(core().openFile(home.path("mail/inbox"), true).ok());
  }
};

TEST_F(MailboxCompose, RepliesAreNotSupported) {
  LetterSet& letters = openLetter(0, 0);
  viewer->setReplyTarget(0, REPLY_QUOTE);
  viewer->setRecipient(letters.from(), letters.netAddress());
  // No keys are queued, because the refusal has to come before the header box would read any.
  host.perform(composer->composeLetter());
  EXPECT_EQ(host.errors, std::vector<std::string>{"Replies are not supported"});
  // A refused reply leaves no text file behind, and the recipient set above is dropped.
  EXPECT_TRUE(workFiles().empty());
  EXPECT_FALSE(viewer->recipient());
}

}  // namespace
