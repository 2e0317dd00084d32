// Orvandel - tests/support/ReaderSteps.cc

#include "tests/support/ReaderSteps.h"

#include <gtest/gtest.h>

#include "tests/support/Archiver.h"
#include "tests/support/FileChecks.h"
#include "tests/support/TempDir.h"

namespace orvtest {

// Moves the reader from screen to screen by pressing a key and waiting for text of the next
// screen, so that the following key meets the right one. Longer steps are built from shorter ones
// and start where those end, so a test must call them in screen order. They return void because
// ASSERT_TRUE returns from the function it stands in.
void openPacketFromList(const Tmux& tmux, const std::string& row) {
  tmux.sendKeys({"p"});
  ASSERT_TRUE(tmux.waitFor(row)) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
}

void readLastAreasLetter(const Tmux& tmux, const std::string& areaTitle,
                         const std::string& subject) {
  tmux.sendKeys({"End", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in " + areaTitle)) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Subj: " + subject)) << tmux.screen();
}

void backToAreaList(const Tmux& tmux, const std::string& areaTitle) {
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Letters in " + areaTitle)) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
}

void answerLastAreasLetter(const Tmux& tmux, const std::string& areaTitle,
                           const std::string& subject) {
  readLastAreasLetter(tmux, areaTitle, subject);
  tmux.sendKeys({"r"});
  // For the subject Hello this waits for "Subj: Re: Hello", which the letter's own "Subj: Hello"
  // cannot satisfy.
  ASSERT_TRUE(tmux.waitFor("Subj: Re: " + subject)) << tmux.screen();
  tmux.sendKeys({"Enter"});
}

void passTaglineBox(const Tmux& tmux) {
  ASSERT_TRUE(tmux.waitFor("Select Tagline")) << tmux.screen();
  tmux.sendKeys({"Escape"});
  // Keys sent while the box is still up could go to it instead of the screen below.
  ASSERT_TRUE(tmux.waitForGone("Select Tagline")) << tmux.screen();
}

void leaveSavingReplies(const Tmux& tmux, const std::string& areaTitle, const std::string& row) {
  backToAreaList(tmux, areaTitle);
  leaveAreaListSavingReplies(tmux, row);
}

void leaveAreaListSavingReplies(const Tmux& tmux, const std::string& row) {
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Save lastread pointers?")) << tmux.screen();
  tmux.sendKeys({"n"});
  ASSERT_TRUE(tmux.waitFor("Save new replies?")) << tmux.screen();
  tmux.sendKeys({"y"});
  ASSERT_TRUE(tmux.waitFor(row)) << tmux.screen();
}

std::string replyPacketText(const std::string& path) {
  TempDir out;
  // A failed unpacking and a packet of empty files both give an empty string.
  if (!Archiver::extract(path, out.path()).ok()) return "";
  std::string text;
  // Going by sorted names keeps the text in the same order from run to run.
  for (const std::string& name : sortedNames(out.path())) text += readWhole(out.file(name));
  return text;
}

}  // namespace orvtest
