// Orvandel - tests/e2e/InProcessArchives_test.cc
// With the archiver commands at their defaults, a user whose PATH holds no
// archiver at all reads a zip and an lha packet and saves the replies to the
// zip one: the reader unpacks both and writes the zip reply packet itself,
// and unzip reads that packet as one zip made.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/support/Archiver.h"
#include "tests/support/FileChecks.h"
#include "tests/support/QwkPacket.h"
#include "tests/support/ReaderSteps.h"
#include "tests/support/Tmux.h"

namespace {

using orvtest::ArchiveKind;
using orvtest::Archiver;
using orvtest::QwkPacket;
using orvtest::QwkPacketBuilder;

class InProcessArchivesE2e : public testing::Test {
 protected:
  void SetUp() override {
    for (ArchiveKind kind : {ArchiveKind::Zip, ArchiveKind::Lha})
      if (!Archiver::available(kind))
        GTEST_SKIP() << Archiver::kindName(kind) << " archivers are not installed";
    // Only what the terminal's own script needs around the reader.
    home.writeFile("bin/.keep", "");
    home.writeFile("orvnd/down/.keep", "");
    for (const char* tool : {"sh", "stty", "mv"}) {
      const std::string target = Archiver::findInPath(tool);
      ASSERT_FALSE(target.empty()) << tool;
      ASSERT_EQ(::symlink(target.c_str(), home.file(std::string("bin/") + tool).c_str()), 0);
    }
  }

  void writePacket(const std::string& name, ArchiveKind kind, const std::string& text) {
    QwkPacket p;
    p.bbsId = name;
    p.conference(1, "General");
    p.letter(1, "SAM", "JOHN DOE", "Hello", text);
    orvtest::ToolResult r = Archiver::writePacket(QwkPacketBuilder(p).files(), kind,
                                                  home.file("orvnd/down/" + name + ".QWK"));
    ASSERT_TRUE(r.ok()) << r.message;
  }

  TempHome home;
  Tmux tmux;
};

TEST_F(InProcessArchivesE2e, PacketsReadAndRepliesSavedWithoutArchiverPrograms) {
  writePacket("AZIP", ArchiveKind::Zip, "Zipped letter.\n");
  writePacket("BLHA", ArchiveKind::Lha, "Lha letter.\n");
  const std::string editor = home.file("editor.sh");
  ASSERT_TRUE(orvtest::writeScript(editor, "printf 'My answer.\\n' >> \"$1\"\n"));
  home.writeRc("editor: " + editor + "\nPersonalArea: No\nSkipTaglineBox: Yes\n");
  ASSERT_TRUE(tmux.startReader(home, 80, 24, {{"PATH", home.file("bin")}}));
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();

  // The zip packet (first in the list): its letter answered, the replies
  // saved.
  orvtest::openPacketFromList(tmux, "AZIP    .QWK");
  orvtest::answerLastAreasLetter(tmux, "General", "Hello");
  ASSERT_TRUE(tmux.waitFor("Zipped letter.")) << tmux.screen();
  orvtest::leaveSavingReplies(tmux, "General", "AZIP    .QWK");
  EXPECT_EQ(tmux.screen().find("Unable"), std::string::npos) << tmux.screen();

  // The lha packet: its letter, nothing saved.
  tmux.sendKeys({"Down", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen() << tmux.errorOutput();
  orvtest::readLastAreasLetter(tmux, "General", "Hello");
  ASSERT_TRUE(tmux.waitFor("Lha letter.")) << tmux.screen();
  orvtest::backToAreaList(tmux, "General");
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Save lastread pointers?")) << tmux.screen();
  tmux.sendKeys({"n"});
  ASSERT_TRUE(tmux.waitFor("BLHA    .QWK")) << tmux.screen();

  // unzip (here, with the test's PATH) takes the reply packet as it is.
  const std::string rep = home.file("orvnd/up/AZIP.rep");
  std::string output;
  EXPECT_EQ(Archiver::run({"unzip", "-t", rep}, home.path(), &output), 0) << output;
  TempHome out;
  ASSERT_TRUE(Archiver::extract(rep, out.path()).ok());
  ASSERT_EQ(orvtest::sortedNames(out.path()), std::vector<std::string>{"AZIP.msg"});
  EXPECT_NE(orvtest::readWhole(out.file("AZIP.msg")).find("My answer."), std::string::npos);
}

}  // namespace
