// Tests of the directory snapshot: which entries it keeps, searching, opening
// and sorting.

#include "drivers/DirListing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "core/FileUtil.h"
#include "tests/support/TempDir.h"

using namespace orv;

namespace {

std::string cwd() {
  char buf[4096];
  // A failure gives an empty string, so callers compare plain strings and need not handle null.
  return ::getcwd(buf, sizeof buf) ? buf : "";
}

// The names of the listing in its current order.
std::string names(DirListing& l) {
  std::string out;
  for (int i = 0; i < l.count(); ++i) {
    // Going through the entries moves the selection and leaves it on the last one. A test that
    // reads size or time afterwards has to search or select again first.
    l.select(i);
    out += l.name() + " ";
  }
  return out;
}

}  // namespace

TEST(DirListing, EmptyDirectory) {
  TempDir dir;
  // Remembered before the listing is made, to show that the process stays in its directory.
  const std::string start = cwd();
  DirListing l(dir.path());
  EXPECT_EQ(l.count(), 0);
  EXPECT_EQ(l.directory(), dir.path());
  EXPECT_EQ(cwd(), start);  // listing a directory does not enter it
  EXPECT_EQ(l.find(".dat"), nullptr);
  l.sort(DirListing::Order::ByName);
  EXPECT_EQ(l.count(), 0);
  // -1 means that no entry is selected.
  EXPECT_EQ(l.selection(), -1);
  EXPECT_EQ(l.openFound("x", "rb"), nullptr);
}

TEST(DirListing, KeepsUsableFilesAndSubdirectories) {
  TempDir dir;
  dir.write("a.qwk", "12345");
  // Left out of the expected names because it cannot be written. The other entries missing there
  // are the hidden file and the link whose target does not exist.
  ASSERT_EQ(::chmod(dir.write("readonly.qwk", "x").c_str(), 0444), 0);
  dir.write(".hidden", "h");
  dir.makeDir("sub");
  ASSERT_EQ(::symlink(dir.file("gone").c_str(), dir.file("dangling").c_str()), 0);
  // Set after the file is written, since writing would put the current time back.
  setFileTime(dir.file("a.qwk"), 1000000000);

  DirListing l(dir.path());
  l.sort(DirListing::Order::ByName);
  EXPECT_EQ(names(l), "a.qwk sub ");
  // find also selects the entry it returns, and the size and time read next are those of the
  // selection.
  ASSERT_NE(l.find("a.qwk"), nullptr);
  EXPECT_EQ(l.size(), 5);
  EXPECT_EQ(l.modTime(), 1000000000);
}

TEST(DirListing, MissingDirectoryIsAnEmptyListingThatSaysSo) {
  TempDir dir;
  DirListing l(dir.file("missing"));
  EXPECT_EQ(l.count(), 0);
  // An empty listing alone cannot tell a missing directory from an empty one; the status does, and
  // it names the path.
  EXPECT_EQ(l.status().message(), "Could not open directory. (" + dir.file("missing") + ")");
}

TEST(DirListing, FifosAndDevicesAreNeitherListedNorOpened) {
  TempDir dir;
  dir.write("mail", "From a\n");
  // Opening a pipe for reading waits until something opens it for writing, so a reader that tried
  // would hang. It has to be refused before the open.
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  DirListing l(dir.path(), true);
  EXPECT_EQ(names(l), "mail ");
  EXPECT_EQ(l.openFound("pipe", "rb"), nullptr);
  DirListing dev("/dev", true);
  EXPECT_EQ(dev.find("zero"), nullptr);
  EXPECT_EQ(dev.openFound("zero", "rb"), nullptr);
}

TEST(DirListing, FindEndingsInListingOrder) {
  TempDir dir;
  dir.write("messages.dat", "m");
  dir.write("control.dat", "c");
  dir.write("MYBBS.INF", "i");
  dir.write("dat", "no dot: too short for the ending");
  // Upper case sorts before lower case, so the order is MYBBS.INF, control.dat, dat, messages.dat.
  // A search text that starts with a dot matches an ending; other texts must match the whole name,
  // and letter case is ignored in both.
  DirListing l(dir.path());
  l.sort(DirListing::Order::ByName);
  EXPECT_STREQ(l.find(".dat"), "control.dat");
  EXPECT_STREQ(l.findNext(".dat"), "messages.dat");
  EXPECT_EQ(l.findNext(".dat"), nullptr);
  EXPECT_EQ(l.name(), "messages.dat");  // a failed search keeps the selection
  EXPECT_STREQ(l.find(".inf"), "MYBBS.INF");
  EXPECT_STREQ(l.find(".DAT"), "control.dat");
  EXPECT_STREQ(l.find("CONTROL.DAT"), "control.dat");
  EXPECT_EQ(l.find("control"), nullptr);  // a whole name must match
  // find starts afresh and leaves nothing selected when it fails, whereas a failed findNext keeps
  // the entry it had.
  EXPECT_EQ(l.selection(), -1);
  EXPECT_EQ(l.find(nullptr), nullptr);
}

TEST(DirListing, SelectBounds) {
  TempDir dir;
  dir.write("a", "");
  dir.write("b", "");
  DirListing l(dir.path());
  l.sort(DirListing::Order::ByName);
  // select hands back the index it was given even when it refuses it, so the return value does not
  // show whether the selection moved; selection() does.
  EXPECT_EQ(l.select(1), 1);
  EXPECT_EQ(l.select(2), 2);  // index == count changes nothing
  EXPECT_EQ(l.selection(), 1);
  EXPECT_EQ(l.select(-2), -2);
  EXPECT_EQ(l.selection(), 1);
  // Unlike -2, -1 is accepted: it clears the selection, and findNext then begins at entry 0.
  l.select(-1);
  EXPECT_STREQ(l.findNext("A"), "a");  // searches from the first entry
}

TEST(DirListing, NamesDifferingInCaseBothMatch) {
  TempDir dir;
  // Needs a file system that tells letter case apart; elsewhere both writes would go to one file
  // and the second search would find nothing.
  dir.write("bbsid.rep", "");
  dir.write("BBSID.REP", "");
  DirListing l(dir.path());
  l.sort(DirListing::Order::ByName);
  EXPECT_STREQ(l.find("Bbsid.Rep"), "BBSID.REP");
  EXPECT_STREQ(l.findNext("Bbsid.Rep"), "bbsid.rep");
}

TEST(DirListing, SortByNameOrNewestFirst) {
  TempDir dir;
  struct {
    const char* name;
    std::time_t time;
  } files[] = {{"b.qwk", 300}, {"a.qwk", 100}, {"C.qwk", 200}};
  // The times follow neither the names nor the order of creation, so a sort that did nothing could
  // not pass by luck.
  for (const auto& f : files) {
    dir.write(f.name, "");
    setFileTime(dir.file(f.name), f.time);
  }
  DirListing l(dir.path());
  l.sort(DirListing::Order::ByName);
  EXPECT_EQ(names(l), "C.qwk a.qwk b.qwk ");
  l.sort(DirListing::Order::NewestFirst);
  EXPECT_EQ(names(l), "b.qwk C.qwk a.qwk ");
  // Done while the list is newest first, so that falling back to the order by name would show.
  l.sort(static_cast<DirListing::Order>(1));  // no order: as it is
  EXPECT_EQ(names(l), "b.qwk C.qwk a.qwk ");
}

TEST(DirListing, OpenFoundUsesTheStoredName) {
  TempDir dir;
  dir.write("CONTROL.DAT", "line");
  DirListing l(dir.path());
  // On a file system that tells letter case apart, opening the name as asked would fail; the
  // listing finds the entry and opens it under the name it has on disk.
  platform::FilePtr f = l.openFound("control.dat", "rb");
  ASSERT_TRUE(f);
  char buf[8] = {};
  // Up to 8 bytes are asked for and 4 come back, which shows that the file ends there.
  EXPECT_EQ(std::fread(buf, 1, sizeof buf, f.get()), 4u);
  EXPECT_EQ(l.openFound("missing.dat", "rb"), nullptr);
}
