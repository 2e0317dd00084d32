// Orvandel - tests/letters/AttachmentSaver_test.cc
// The names the files that came with a letter are saved under, and the
// lines the viewer shows for them.

#include "letters/AttachmentSaver.h"

#include <gtest/gtest.h>

#include <string>

#include "core/SafeName.h"
#include "tests/support/TempDir.h"

using namespace orv;

namespace {

// Three independent tests call the naming and listing helpers directly, without the rest of the
// program. The first runs a table of raw names, the second needs a real directory because a free
// name depends on the files already there, and the last builds a small list by hand.
TEST(AttachmentSaver, NamesAreMadeSafe) {
  struct {
    std::string name;
    const char* safe;
  } cases[] = {
      {"report.pdf", "report.pdf"},
      {"../../etc/passwd", "passwd"},
      {"C:\\Users\\me\\photo.jpg", "photo.jpg"},
      {".profile", "_profile"},
      {"..hidden", "__hidden"},
      {"a\x01\x1b[2Jb\x7f.txt", "a__[2Jb_.txt"},
      {"dir/", "attachment"},
      {"..", "attachment"},
      {"", "attachment"},
      {"Gr\xC3\xBC\xC3\x9F"
       "e.txt",
       "Gr\xC3\xBC\xC3\x9F"
       "e.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(attachmentFileName(c.name), c.safe) << c.name;
}

TEST(AttachmentSaver, AFreeNameNeverNamesAFileThatIsThere) {
  TempDir dir;
  EXPECT_EQ(AttachmentSaver::freeName(dir.path(), "a.txt"), dir.file("a.txt"));
  dir.write("a.txt", "x");
  dir.write("a.txt.1", "x");
  // Both "a.txt" and "a.txt.1" are taken, so counting goes on to ".2".
  EXPECT_EQ(AttachmentSaver::freeName(dir.path(), "a.txt"), dir.file("a.txt.2"));
  EXPECT_EQ(AttachmentSaver::freeName(dir.path(), dir.file("a.txt")), dir.file("a.txt.2"))
      << "a whole path";
}

TEST(AttachmentSaver, LinesForTheAttachmentsTheTextDoesNotName) {
  std::vector<Attachment> list(3);
  list[0].name = "FILE.ZIP";
  list[0].size = 2048;
  list[1].name = "listed.txt";
  list[1].listedInText = true;
  list[2].name = "small.txt";
  list[2].size = 12;
  // The listed attachment is skipped. 2048 bytes are shown as 2 KB, 12 bytes as they are, and the
  // two leading line ends appear only when there is a line to show.
  EXPECT_EQ(attachmentLines(list),
            "\n\n[Attachment: FILE.ZIP, 2 KB]\n[Attachment: small.txt, 12 bytes]");
  EXPECT_EQ(attachmentLines({list[1]}), "");
  EXPECT_EQ(attachmentLines({}), "");
}

}  // namespace
