// Orvandel - tests/e2e/QwkCurrentPackets_test.cc
// Packets of current BBS programs in a real terminal: kludge and QWKE lines
// hidden in the viewer and shown by the raw view, a UTF-8 letter in the list
// and the viewer, and a reply with a long To and Subject and a line of
// characters outside code page 437 that goes into HEADERS.DAT (in UTF-8 for
// a BBS that writes it), next to the same reply to a classic packet, which
// keeps its 25-character fields and code page 437.

#include <gtest/gtest.h>

#include <string>

#include "drivers/qwk/QwkHeadersDat.h"
#include "tests/support/Archiver.h"
#include "tests/support/FileChecks.h"
#include "tests/support/QwkPacket.h"
#include "tests/support/Tmux.h"

using namespace orv;

namespace {

using orvtest::ArchiveKind;
using orvtest::Archiver;
using orvtest::QwkPacket;
using orvtest::QwkPacketBuilder;

const std::string kLongFrom = "Bartholomew Featherstonehaugh-Smythe";
const std::string kSubject = "A rather long subject line that exceeds twenty-five chars";
// Typed into the header box: 60 characters, and a 36-character recipient.
const std::string kTyped60 = "Sixty characters of subject typed into the box, to the end..";
const std::string kTypedTo = "Cornelius Throgmorton-Fitzwilliam II";
const std::string kGruesse =
    "Gr\xc3\xbc\xc3\x9f"
    "e \xe2\x80\x94 \xe2\x9c\x93";  // Grüße — ✓

// What the packet is.
enum class Kind {
  Classic,  // the fields in the header block, code page 437
  Current,  // headers.dat, QWKE and kludge lines, code page 437
  Utf8,     // the same with a UTF-8 letter (headers.dat says Utf8: true)
};

class QwkCurrentE2e : public testing::Test {
 protected:
  void SetUp() override {
    if (!Archiver::available(ArchiveKind::Zip)) GTEST_SKIP() << "zip and unzip are not installed";
  }

  // MYBBS.QWK, conference 1 "General": one letter, as the kind of packet
  // has it, with QWKE and kludge lines unless it is classic.
  void writePacket(Kind kind) {
    QwkPacket p;
    p.conference(1, "General");
    QwkPacket::Letter& l =
        p.letter(1, kLongFrom.substr(0, 25), "JOHN DOE", kSubject.substr(0, 25), "");
    l.number = 7;
    const std::string first = kind == Kind::Utf8 ? "Hello John, " + kGruesse : "Hello John.";
    if (kind == Kind::Classic) {
      l.text = first + "\nSecond line.\n";
    } else {
      l.rawText = true;
      l.text = "From: " + kLongFrom + "\nSubject: " + kSubject +
               "\n@MSGID: <7.abc@bbs>\n@TZ: 1000\n" + first + "\nSecond line.\n";
      l.headerLines = {kind == Kind::Utf8 ? "Utf8: true" : "Utf8: false", "Sender: " + kLongFrom,
                       "Subject: " + kSubject, "Message-ID: <7.abc@bbs>"};
    }
    home.writeFile("orvnd/down/.keep", "");
    orvtest::ToolResult r = Archiver::writePacket(QwkPacketBuilder(p).files(), ArchiveKind::Zip,
                                                  home.file("orvnd/down/MYBBS.QWK"));
    ASSERT_TRUE(r.ok()) << r.message;
  }

  // Opens the packet's letter; the editor adds "Editor line." and a line of
  // characters outside code page 437 to every letter.
  void start(Kind kind) {
    writePacket(kind);
    const std::string editor = home.file("editor.sh");
    ASSERT_TRUE(
        orvtest::writeScript(editor, "printf 'Editor line.\\n" + kGruesse + "\\n' >> \"$1\"\n"));
    home.writeRc("editor: " + editor + "\nPersonalArea: No\nSkipTaglineBox: Yes\n");
    ASSERT_TRUE(tmux.startReader(home));
    ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
    tmux.sendKeys({"p"});
    ASSERT_TRUE(tmux.waitFor("MYBBS   .QWK")) << tmux.screen();
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitFor("Letters in General")) << tmux.screen();
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitFor("Hello John")) << tmux.screen();
  }

  // Answers the letter shown: To and Subject typed anew, the text from the
  // editor (with asked, in a set that lacks some of its characters, sent
  // with '?' for them when the reader asks); then leaves and saves the
  // replies.
  void reply(bool asked = true) {
    tmux.sendKeys({"r"});
    ASSERT_TRUE(tmux.waitFor("Subj: Re: ")) << tmux.screen();
    tmux.sendKeys({"Up"});
    tmux.type(kTypedTo);
    tmux.sendKeys({"Enter"});
    tmux.type(kTyped60);
    tmux.sendKeys({"Enter"});
    if (asked) {
      ASSERT_TRUE(tmux.waitFor("Send with ? instead?")) << tmux.screen();
      tmux.sendKeys({"y"});
    }
    ASSERT_TRUE(tmux.waitForGone("Subj: Re: ")) << tmux.screen();
    ASSERT_TRUE(tmux.waitFor("Hello John")) << tmux.screen();
    tmux.sendKeys({"q"});
    ASSERT_TRUE(tmux.waitFor("Letters in General")) << tmux.screen();
    tmux.sendKeys({"q"});
    ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
    tmux.sendKeys({"q"});
    ASSERT_TRUE(tmux.waitFor("Save lastread pointers?")) << tmux.screen();
    tmux.sendKeys({"y"});
    ASSERT_TRUE(tmux.waitFor("Save new replies?")) << tmux.screen();
    tmux.sendKeys({"y"});
    ASSERT_TRUE(tmux.waitFor("MYBBS   .QWK")) << tmux.screen();
  }

  // The files of the reply packet.
  std::vector<std::string> unpackReply() {
    EXPECT_TRUE(Archiver::extract(home.file("orvnd/up/MYBBS.rep"), unpacked.path()).ok());
    return orvtest::sortedNames(unpacked.path());
  }

  TempHome home;
  TempHome unpacked;
  Tmux tmux;
};

TEST_F(QwkCurrentE2e, KludgeAndQwkeLinesOnlyInTheRawView) {
  start(Kind::Current);
  EXPECT_NE(tmux.screen().find("From: " + kLongFrom), std::string::npos) << tmux.screen();
  EXPECT_NE(tmux.screen().find("Subj: " + kSubject), std::string::npos) << tmux.screen();
  EXPECT_EQ(tmux.screen().find("@MSGID"), std::string::npos) << tmux.screen();
  EXPECT_EQ(tmux.screen().find("Subject:"), std::string::npos) << tmux.screen();
  tmux.sendKeys({"x"});
  ASSERT_TRUE(tmux.waitFor("@MSGID: <7.abc@bbs>")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("Subject: " + kSubject), std::string::npos) << tmux.screen();
  tmux.sendKeys({"x"});
  ASSERT_TRUE(tmux.waitForGone("@MSGID")) << tmux.screen();
}

TEST_F(QwkCurrentE2e, LongReplyFieldsGoIntoHeadersDat) {
  start(Kind::Current);
  reply();
  ASSERT_EQ(unpackReply(), (std::vector<std::string>{"HEADERS.DAT", "MYBBS.msg"}));
  const std::string msg = unpacked.readFile("MYBBS.msg");
  ASSERT_GE(msg.size(), 256u);
  EXPECT_EQ(msg.substr(128 + 21, 25), kTypedTo.substr(0, 25));
  EXPECT_EQ(msg.substr(128 + 71, 25), kTyped60.substr(0, 25));
  QwkHeadersDat h;
  h.parse(unpacked.readFile("HEADERS.DAT"));
  const QwkHeadersDat::Fields* f = h.find(0x80);
  ASSERT_NE(f, nullptr) << unpacked.readFile("HEADERS.DAT");
  EXPECT_EQ(f->to, kTypedTo);
  EXPECT_EQ(f->subject, kTyped60);
  EXPECT_EQ(f->utf8, std::optional<bool>(false));
  EXPECT_EQ(f->inReplyTo, "<7.abc@bbs>");
  // The packet's letters carried @MSGID: the reply threads with @REPLY.
  const std::string top =
      "To: " + kTypedTo + "\xe3Subject: " + kTyped60 + "\xe3@REPLY: <7.abc@bbs>\xe3";
  EXPECT_EQ(msg.substr(256, top.size()), top);
}

TEST_F(QwkCurrentE2e, ClassicPacketKeepsTwentyFiveCharacters) {
  start(Kind::Classic);
  reply();
  ASSERT_EQ(unpackReply(), std::vector<std::string>{"MYBBS.msg"});
  const std::string msg = unpacked.readFile("MYBBS.msg");
  ASSERT_GE(msg.size(), 256u);
  // The box took 25 characters of each; typing on replaced the last one.
  EXPECT_EQ(msg.substr(128 + 21, 24), kTypedTo.substr(0, 24));
  EXPECT_EQ(msg.substr(128 + 71, 24), kTyped60.substr(0, 24));
  EXPECT_EQ(msg.find("Subject:"), std::string::npos);
  // Code page 437: what it lacks is a '?'.
  EXPECT_NE(msg.find("Editor line.\xe3Gr\x81\xe1"
                     "e ? ?\xe3"),
            std::string::npos)
      << msg;
}

TEST_F(QwkCurrentE2e, Utf8LetterAndReplyOnAUtf8Terminal) {
  start(Kind::Utf8);
  EXPECT_NE(tmux.screen().find("Hello John, " + kGruesse), std::string::npos) << tmux.screen();
  EXPECT_NE(tmux.screen().find("From: " + kLongFrom), std::string::npos) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Letters in General")) << tmux.screen();
  EXPECT_NE(tmux.screen().find(kLongFrom.substr(0, 16)), std::string::npos) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Hello John")) << tmux.screen();

  reply(false);
  ASSERT_EQ(unpackReply(), (std::vector<std::string>{"HEADERS.DAT", "MYBBS.msg"}));
  const std::string headers = unpacked.readFile("HEADERS.DAT");
  QwkHeadersDat h;
  h.parse(headers);
  const QwkHeadersDat::Fields* f = h.find(0x80);
  ASSERT_NE(f, nullptr) << headers;
  EXPECT_EQ(f->utf8, std::optional<bool>(true)) << headers;
  EXPECT_EQ(f->to, kTypedTo);
  EXPECT_EQ(f->subject, kTyped60);
  // The text as it was written, in UTF-8 with line feeds.
  const std::string msg = unpacked.readFile("MYBBS.msg");
  EXPECT_NE(msg.find("Editor line.\n" + kGruesse + "\n"), std::string::npos) << msg;
  EXPECT_NE(msg.find(" BF> Hello John, " + kGruesse + "\n"), std::string::npos) << msg;
  EXPECT_EQ(msg.substr(128 + 71, 25), kTyped60.substr(0, 25));

  // Opened again, the reply shows as it was written.
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  tmux.sendKeys({"Home", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in Letters written by you")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor(kGruesse)) << tmux.screen();
  EXPECT_NE(tmux.screen().find("Subj: " + kTyped60), std::string::npos) << tmux.screen();
}

}  // namespace
