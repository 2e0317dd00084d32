// Orvandel - tests/letters/ReplyHeaderBox_test.cc

#include "letters/ReplyHeaderBox.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/MailFlags.h"
#include "core/NetAddress.h"
#include "screen/ScreenHost.h"
#include "status/DisplayCharset.h"
#include "tests/support/TestTerminal.h"

using namespace orv;

namespace {

class FakeHost : public ScreenHost {
 public:
  explicit FakeHost(bool consoleLatin1 = false) : charset_(consoleLatin1) {}
  DisplayCharset& charset() override { return charset_; }
  // The one-button questions are the error boxes.
  int choose(const char* message, const char* const*, int count) override {
    if (count == 1) errors.push_back(message);
    return -1;
  }
  void requestBeep() override {}

  std::vector<std::string> errors;

 private:
  DisplayCharset charset_;
};

// The arrow keys begin with the same byte that is Escape on its own, so a test that cancels sends
// kEscape as its last key.
const std::string kEnter = "\r", kUp = "\x1bOA", kDown = "\x1bOB", kEscape = "\x1b";

class ReplyHeaderBoxTest : public testing::Test {
 protected:
  TestTerminal terminal;
  FakeHost host;
  // The two numbers are the longest name and the longest subject, in characters.
  ReplyBoxArea echo{false, false, true, 25, 25, false, false};
  ReplyBoxArea netmail{true, false, false, 35, 72, false, false};

  // A failed assertion here keeps the test body from running the box without a screen.
  void SetUp() override { ASSERT_TRUE(terminal.screen().started()); }

  bool run(const ReplyBoxArea& area, ReplyHeaderFields& fields, const std::string& keys) {
    terminal.type(keys);
    return replyHeaderBox(host, area, fields);
  }
};

TEST_F(ReplyHeaderBoxTest, EnterAcceptsOnTheSubject) {
  // An echo area has no address, hence the null pointer. With To filled in, the box starts on the
  // subject, where one Enter accepts.
  ReplyHeaderFields fields{"Me", "Alpha Beta", "Re: Lunch", nullptr, 0};
  EXPECT_TRUE(run(echo, fields, kEnter));
  EXPECT_EQ(fields.from, "Me");
  EXPECT_EQ(fields.to, "Alpha Beta");
  EXPECT_EQ(fields.subject, "Re: Lunch");
  EXPECT_EQ(fields.attributes, 0u);
}

TEST_F(ReplyHeaderBoxTest, FieldsAreCutToTheAreaLimits) {
  // Both texts are longer than the limit of 25 and are cut although nothing is typed into them.
  ReplyHeaderFields fields{std::string(30, 'f'), "All", std::string(40, 's'), nullptr, 0};
  EXPECT_TRUE(run(echo, fields, kEnter));
  EXPECT_EQ(fields.from, std::string(25, 'f'));
  EXPECT_EQ(fields.subject, std::string(25, 's'));
}

TEST_F(ReplyHeaderBoxTest, UpAndDownMoveBetweenFields) {
  ReplyHeaderFields fields{"Me", "All", "Hello", nullptr, 0};
  // From the subject up to To, replace it, Enter goes on to the subject;
  // Down on the subject stays there; Up twice reaches From and no further.
  EXPECT_TRUE(run(echo, fields,
                  kUp + "Bob" + kEnter + kDown + kUp + kUp + kUp + "Ann" + kDown + kDown + kEnter));
  // The first character typed into a field replaces its text, so this is "Ann" and not "MeAnn".
  // The subject was only passed through and keeps its text.
  EXPECT_EQ(fields.from, "Ann");
  EXPECT_EQ(fields.to, "Bob");
  EXPECT_EQ(fields.subject, "Hello");
}

TEST_F(ReplyHeaderBoxTest, AnEmptyFieldCannotBeLeft) {
  ReplyHeaderFields fields{"Me", "", "", nullptr, 0};
  // The box starts on the empty To field.
  EXPECT_TRUE(run(echo, fields, kEnter + kDown + "Bob" + kEnter + kEnter + "Subject" + kEnter));
  // The first Enter and Down are refused on the empty To field; after "Bob" the second of the two
  // Enters is refused on the empty subject.
  EXPECT_EQ(fields.to, "Bob");
  EXPECT_EQ(fields.subject, "Subject");
}

TEST_F(ReplyHeaderBoxTest, EscapeCancels) {
  ReplyHeaderFields fields{"Me", "All", "Hello", nullptr, ATTR_PRIVATE};
  EXPECT_FALSE(run(echo, fields, "Changed" + kEscape));
  // "Changed" had already been typed, so the box must not write to the caller's fields before it
  // is accepted.
  EXPECT_EQ(fields.subject, "Hello");
  EXPECT_EQ(fields.attributes, unsigned(ATTR_PRIVATE));
}

TEST_F(ReplyHeaderBoxTest, PrivateChoice) {
  ReplyHeaderFields fields{"Me", "All", "Hello", nullptr, ATTR_PRIVATE};
  EXPECT_TRUE(run(echo, fields, kEnter));
  EXPECT_EQ(fields.attributes, unsigned(ATTR_PRIVATE));
  EXPECT_TRUE(run(echo, fields, "\x10" + kEnter));  // Ctrl-P switches it off
  EXPECT_EQ(fields.attributes, 0u);
  ReplyBoxArea noPrivate = echo;
  noPrivate.offersPrivate = false;
  // Set again because the run before cleared it; the 0 below then comes from the box.
  fields.attributes = ATTR_PRIVATE;
  EXPECT_TRUE(run(noPrivate, fields, "\x10" + kEnter));
  EXPECT_EQ(fields.attributes, 0u);  // no choices: no bits
}

TEST_F(ReplyHeaderBoxTest, NetmailAddressAndFlags) {
  NetAddress address;
  ReplyHeaderFields fields{"Me", "Alpha Beta", "Re: Lunch", &address, 0};
  // The box starts on the empty address; a text that is no address is
  // refused and edited again.
  EXPECT_TRUE(run(netmail, fields, "junk" + kEnter + "2:240/1.0" + kEnter + "\x06\x12" + kEnter));
  EXPECT_EQ(host.errors, std::vector<std::string>{"Invalid address"});
  EXPECT_EQ(address.format(false), "2:240/1");
  EXPECT_EQ(fields.attributes, unsigned(ATTR_FREQ));

  // A prefilled address starts the box on the subject.
  address.set(2, 240, 5, 0);
  fields.attributes = ATTR_HOLD | ATTR_CRASH;
  EXPECT_TRUE(run(netmail, fields, kEnter));
  EXPECT_EQ(address.format(false), "2:240/5");
  EXPECT_EQ(fields.attributes, unsigned(ATTR_HOLD | ATTR_CRASH));
}

TEST_F(ReplyHeaderBoxTest, InternetAddress) {
  NetAddress address;
  address.parse("someone@example.org");
  ReplyBoxArea mail{true, true, false, 80, 99, true, false};
  ReplyHeaderFields fields{"Me", "Someone", "Hi", &address, 0};
  // Up goes from the subject to the address. The first Enter returns to the subject and the second
  // accepts.
  EXPECT_TRUE(run(mail, fields, kUp + "other@example.org" + kEnter + kEnter));
  EXPECT_EQ(address.format(true), "other@example.org");
  EXPECT_EQ(fields.attributes, 0u);
}

TEST(ReplyHeaderBoxLatin1Test, NamesAreShownForTheConsoleAndStoredAsCodePage437) {
  TestTerminal terminal(true);
  ASSERT_TRUE(terminal.screen().started());
  FakeHost host(true);
  ReplyBoxArea area{false, false, false, 25, 25, false, false};
  // In code page 437 the byte 84 is a-umlaut, 81 is u-umlaut and E1 is sharp s.
  ReplyHeaderFields fields{"J\x84rg", "All", "Gr\x81\xE1", nullptr, 0};
  // End comes first so that the typed letter is added to the subject instead of replacing it.
  terminal.type("\x1bOF\xc3\xa4\r");  // End, then a typed a-umlaut
  EXPECT_TRUE(replyHeaderBox(host, area, fields));
  EXPECT_EQ(fields.from, "J\x84rg");
  // The two UTF-8 bytes that were typed are stored as the single byte 84.
  EXPECT_EQ(fields.subject, "Gr\x81\xE1\x84");
}

// A reply stored as UTF-8: its fields are edited as UTF-8, cut by
// characters, and stored as typed, also on a Latin-1 console.
TEST(ReplyHeaderBoxUtf8, FieldsStayUtf8) {
  TestTerminal terminal(true);
  ASSERT_TRUE(terminal.screen().started());
  FakeHost host(true);
  ReplyBoxArea area{false, false, false, 5, 25, false, false};
  area.utf8 = true;
  const std::string ue = "\xC3\xBC";
  ReplyHeaderFields fields{"J" + ue + "rgen", "M" + ue + "ller Hans",
                           "Gr" + ue +
                               "\xC3\x9F"
                               "e",
                           nullptr, 0};
  terminal.type("\x1bOF \xE2\x9C\x93\r");  // End, then " ✓" on the subject
  EXPECT_TRUE(replyHeaderBox(host, area, fields));
  EXPECT_EQ(fields.from, "J" + ue + "rge") << "five characters, not bytes";
  EXPECT_EQ(fields.to, "M" + ue + "lle");
  EXPECT_EQ(fields.subject, "Gr" + ue +
                                "\xC3\x9F"
                                "e \xE2\x9C\x93");
}

}  // namespace
