// Orvandel - tests/lists/AddressbookFile_test.cc

#include "lists/AddressbookFile.h"

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

using namespace orv;

namespace {

std::vector<std::string> shown(const std::vector<AddressEntry>& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries) out.push_back(e.name + "|" + addressText(e.address));
  return out;
}

}  // namespace

TEST(AddressbookFileTest, ReadsRecordsAndSkipsWhatDoesNotFit) {
  using V = std::vector<std::string>;
  struct {
    const char* what;
    const char* content;
    V entries;
  } cases[] = {
      {"one blank line between", "Alpha\n2:250/1\n\nBeta\n2:250/1.5\n\n",
       V{"Alpha|2:250/1", "Beta|2:250/1.5"}},
      {"two blank lines between", "Alpha\n2:250/1\n\n\nBeta\n2:250/1.5\n\n",
       V{"Alpha|2:250/1", "Beta|2:250/1.5"}},
      {"comment line", "Alpha\n2:250/1\na comment\nmore\n\nBeta\n1:1/1\n",
       V{"Alpha|2:250/1", "Beta|1:1/1"}},
      {"internet address", "Gamma\ngamma@example.org\n", V{"Gamma|gamma@example.org"}},
      {"two numbers are not FTN", "Delta\n2:250\n", V{"Delta|2:250"}},
      {"name at the end", "Alpha\n2:250/1\n\nLonely\n", V{"Alpha|2:250/1"}},
      {"name before an empty line", "Lonely\n\nBeta\n1:2/3\n", V{"Beta|1:2/3"}},
      {"CR LF lines", "Alpha\r\n2:250/1\r\n\r\nBeta\r\nb@x\r\n", V{"Alpha|2:250/1", "Beta|b@x"}},
      {"leading empty lines", "\n\n\nAlpha\n2:250/1", V{"Alpha|2:250/1"}},
      {"empty file", "", V{}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    std::string path = dir.write("addrbook", c.content);
    EXPECT_EQ(shown(readAddressbook(path)), c.entries) << c.what;
  }
}

TEST(AddressbookFileTest, LongNameIsCut) {
  TempDir dir;
  std::string path = dir.write("addrbook", std::string(40, 'n') + "\n2:250/1\n");
  auto entries = readAddressbook(path);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, std::string(29, 'n'));
}

TEST(AddressbookFileTest, MissingFileIsEmpty) {
  TempDir dir;
  EXPECT_TRUE(readAddressbook(dir.file("none")).empty());
}

TEST(AddressbookFileTest, AppendWritesARecordThatReadsBack) {
  struct {
    const char* what;
    const char* before;
    const char* after;
  } cases[] = {
      {"new file", nullptr, "Alpha Beta\n2:250/1\n\n"},
      {"after a full record", "A\n1:1/1\n\n", "A\n1:1/1\n\nAlpha Beta\n2:250/1\n\n"},
      {"after a record without its empty line", "A\n1:1/1\n",
       "A\n1:1/1\n\nAlpha Beta\n2:250/1\n\n"},
      {"after a last line without its end", "A\n1:1/1", "A\n1:1/1\n\nAlpha Beta\n2:250/1\n\n"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    std::string path = dir.file("addrbook");
    if (c.before) dir.write("addrbook", c.before);
    ASSERT_TRUE(appendAddress(path, "Alpha Beta", "2:250/1")) << c.what;
    EXPECT_EQ(dir.read("addrbook"), c.after) << c.what;
    auto entries = readAddressbook(path);
    ASSERT_FALSE(entries.empty()) << c.what;
    EXPECT_EQ(entries.back().name, "Alpha Beta") << c.what;
  }
}

TEST(AddressbookFileTest, AppendFailsWhenTheFileCannotBeWritten) {
  TempDir dir;
  EXPECT_FALSE(appendAddress(dir.file("no/such/dir/addrbook"), "A", "1:1/1"));
}

TEST(AddressbookFileTest, RowShowsNameAndAddress) {
  AddressEntry entry;
  entry.name = "Alpha Beta";
  entry.address.parse("2:250/1.5");
  std::string line = addressbookLine(74, &entry);
  ASSERT_EQ(line.size(), 74u);
  EXPECT_EQ(line.substr(0, 33), " Alpha Beta" + std::string(21, ' ') + " ");
  EXPECT_EQ(line.substr(33, 9), "2:250/1.5");
  EXPECT_EQ(addressbookLine(74, nullptr), std::string(74, ' '));
}

// Editing and deleting a record touch only its own lines: comments, the
// other records and the file's line ends stay.
TEST(AddressbookFileTest, RecordsAreReplacedAndRemovedInPlace) {
  struct {
    const char* what;
    const char* before;
    bool remove;  // else replace with "New Name" / "1:2/3"
    int index;
    bool done;
    const char* after;
  } cases[] = {
      {"replace keeps the comment", "Alpha\n2:250/1\na comment\n\nBeta\n1:1/1\n\n", false, 0, true,
       "New Name\n1:2/3\na comment\n\nBeta\n1:1/1\n\n"},
      {"replace the last, no final empty line", "Alpha\n2:250/1\n\nBeta\nb@x", false, 1, true,
       "Alpha\n2:250/1\n\nNew Name\n1:2/3\n"},
      {"replace keeps CR LF", "Alpha\r\n2:250/1\r\n\r\n", false, 0, true,
       "New Name\r\n1:2/3\r\n\r\n"},
      {"remove with its comment and empty line", "Alpha\n2:250/1\nnote\n\nBeta\n1:1/1\n\n", true, 0,
       true, "Beta\n1:1/1\n\n"},
      {"remove the last", "Alpha\n2:250/1\n\nBeta\n1:1/1", true, 1, true, "Alpha\n2:250/1\n\n"},
      {"a lone name line does not count", "Lonely\n\nBeta\n1:1/1\n\n", true, 0, true, "Lonely\n\n"},
      {"no such record", "Alpha\n2:250/1\n\n", true, 1, false, "Alpha\n2:250/1\n\n"},
      {"no such record to replace", "Alpha\n2:250/1\n\n", false, -1, false, "Alpha\n2:250/1\n\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir.write("address.bk", c.before);
    const bool done = c.remove ? removeAddress(path, c.index)
                               : replaceAddress(path, c.index, "New Name", "1:2/3");
    EXPECT_EQ(done, c.done);
    EXPECT_EQ(dir.read("address.bk"), c.after);
  }
  TempDir dir;
  EXPECT_FALSE(removeAddress(dir.file("missing"), 0));
}

TEST(AddressbookFileTest, AnEntryIsFoundByNameAndAddress) {
  TempDir dir;
  const std::vector<AddressEntry> entries =
      readAddressbook(dir.write("address.bk", "Alpha Beta\n2:250/1\n\nGamma\ng@x\n\n"));
  EXPECT_EQ(findAddress(entries, "ALPHA BETA", "2:250/1"), 0);
  EXPECT_EQ(findAddress(entries, "Gamma", "g@x"), 1);
  EXPECT_EQ(findAddress(entries, "Gamma", "2:250/1"), -1);
  EXPECT_EQ(findAddress(entries, "Delta", "g@x"), -1);
}
