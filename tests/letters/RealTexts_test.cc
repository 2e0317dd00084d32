// Orvandel - tests/letters/RealTexts_test.cc
// Letters written by other software (../shared/realdata) as the viewer lays
// them out: the Synchronet packet's texts without stray control bytes, and
// the attachments of real mailboxes as their texts list them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/Config.h"
#include "core/FileUtil.h"
#include "letters/BodyLayout.h"
#include "letters/BodyLines.h"
#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "tests/support/CoreHome.h"
#include "tests/support/FileChecks.h"

using namespace orv;

namespace {

// Brings real packets and mailboxes into a temporary home, opens them through the core and
// compares each letter's layout or attachment list with its text. A test selects an area, opens
// its letters, selects one and only then reads its body. The first test looks at the laid out
// lines, the second at the raw body and the attachment data. Both skip when the real file can't be
// brought.
class RealTexts : public ::testing::Test {
 protected:
  AreaSet& areas() { return *home.core().areas(); }
  LetterSet& openArea(int area) {
    areas().select(area);
    areas().openLetters();
    return *home.core().letters();
  }
  // The current letter laid out as the viewer does it, from what its
  // driver told of the text.
  static std::vector<TextLine> laidOut(LetterSet& set) {
    // The body is read before the options are filled, since lastBody() tells of the body read
    // last; asked earlier, it could describe another letter.
    const std::string body = set.body();
    LayoutOptions o;
    o.width = 79;
    o.utf8 = set.coding() == TextCoding::Utf8;
    o.latin1 = set.coding() == TextCoding::Latin1;
    o.colorCodes = set.lastBody().colorCodes;
    o.flowed = set.lastBody().flowed;
    o.delSp = set.lastBody().delSp;
    return layoutBody(body, o).lines;
  }

  CoreHome home;
};

TEST_F(RealTexts, SynchronetLettersShowNoControlBytes) {
  if (!orvtest::bringRealFile("SYNCTEST.QWK", home.packetDir()))
    GTEST_SKIP() << "no " << orvtest::kRealData;
  ASSERT_TRUE(home.core().openPacket("SYNCTEST.QWK").ok());
  // Set once the letter with the exact expected text has turned up; without it, a packet lacking
  // that letter would pass with the comparison never made.
  bool colours = false;
  int letters = 0;
  for (int a = 0; a < areas().count(); ++a) {
    LetterSet& set = openArea(a);
    for (int i = 0; i < set.count(); ++i) {
      set.select(i);
      ++letters;
      const std::vector<TextLine> lines = laidOut(set);
      std::string shown;
      for (const TextLine& l : lines) shown += l.text + "\n";
      SCOPED_TRACE(set.subject());
      EXPECT_EQ(shown.find('\x01'), std::string::npos) << shown;
      // Looking for the word as well catches a control line that lost only its leading \x01 and
      // was then shown as ordinary text.
      EXPECT_EQ(shown.find("MSGID"), std::string::npos) << shown;
      EXPECT_EQ(bodyLinesText(lines, true, "GC").find('\x01'), std::string::npos);
      if (set.subject() == "Colours in the text") {
        colours = true;
        EXPECT_EQ(shown,
                  "A cyan line that starts with a colour code.\n"
                  "Mid-line: bright then normal, red.\n");
      }
    }
  }
  EXPECT_TRUE(colours) << "the packet's letter about colours";
  // Keeps the test from passing when the loops found few letters or none.
  EXPECT_GE(letters, 8);
}

TEST_F(RealTexts, MailboxAttachmentsAreTheOnesTheTextLists) {
  int withAttachments = 0;
  for (const char* name : {"notmuch-default.mbox", "mailarc-1.mbox"}) {
    SCOPED_TRACE(name);
    const std::string dir = home.makeDir(std::string("mail-") + name);
    // The skip leaves the whole test, so if the second mailbox is missing, the count at the end is
    // not checked either.
    if (!orvtest::bringRealFile(name, dir)) GTEST_SKIP() << "no " << orvtest::kRealData;
    const std::string path = joinPath(dir, name);
    home.options().set(SLOT_USER_NAME, "John Doe");
    home.options().set(SLOT_UNIX_MAIL, path);
    ASSERT_TRUE(home.core().openFile(path, true).ok());
    LetterSet& set = openArea(0);
    for (int i = 0; i < set.count(); ++i) {
      set.select(i);
      const std::string body = set.body();
      const std::vector<Attachment> list = set.attachments();
      size_t lines = 0;
      // The search resumes one character past the last match, so each marker counts once, even
      // when two attachments have the same name.
      for (size_t at = body.find("[Attachment: "); at != std::string::npos;
           at = body.find("[Attachment: ", at + 1))
        ++lines;
      EXPECT_EQ(list.size(), lines) << "letter " << i;
      for (int k = 0; k < static_cast<int>(list.size()); ++k) {
        // The pattern stops after the type; the size is checked below against the data itself.
        EXPECT_NE(body.find("[Attachment: " + list[k].name + ", " + list[k].type),
                  std::string::npos)
            << "letter " << i << " attachment " << k;
        std::string data;
        ASSERT_TRUE(set.attachmentData(k, &data).ok()) << "letter " << i << " attachment " << k;
        EXPECT_EQ(data.size(), list[k].size) << "letter " << i << " attachment " << k;
      }
      if (!list.empty()) ++withAttachments;
    }
    // The letters are dropped before the core closes the file they came from; the reference set
    // must not be used after this.
    home.core().setLetters(nullptr);
    home.core().close();
  }
  // Counts letters with attachments over both mailboxes, so that empty lists matching texts
  // without markers are not enough.
  EXPECT_GE(withAttachments, 2);
}

}  // namespace
