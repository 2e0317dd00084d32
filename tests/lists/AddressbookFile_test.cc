// Orvandel - tests/lists/AddressbookFile_test.cc

#include "lists/AddressbookFile.h"

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

using namespace orv;

namespace {

// Checks the address book file from end to end: parsing it into entries, appending, replacing and
// removing records, finding an entry and drawing its row. A record is a name line followed by an
// address line, and an empty line closes it. Edits go straight to the file, so the tests compare
// its exact bytes or read it again. The index used for edits and returned by a search is the
// entry's place in the list that reading yields, which ties these calls together.
std::vector<std::string> shown(const std::vector<AddressEntry>& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries) out.push_back(e.name + "|" + addressText(e.address));
  return out;
}

}  // namespace

TEST(AddressbookFileTest, ReadsRecordsAndSkipsWhatDoesNotFit) {
  using V = std::vector<std::string>;
  // Lines after the address are ignored up to the next empty line. A name with no address line
  // directly below it gives no entry, and reading goes on with the next record. "2:250" is still
  // kept as an address, although it has too few numbers for an FTN one.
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
    // A fresh directory for each case keeps one case's file from reaching the next.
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
  // Names hold at most 29 characters, so 40 are cut to 29 and the rest is dropped.
  EXPECT_EQ(entries[0].name, std::string(29, 'n'));
}

TEST(AddressbookFileTest, MissingFileIsEmpty) {
  TempDir dir;
  EXPECT_TRUE(readAddressbook(dir.file("none")).empty());
}

TEST(AddressbookFileTest, AppendWritesARecordThatReadsBack) {
  struct {
    const char* what;
    // Null means that the file does not exist yet, which differs from an empty file; appending
    // then has to create it.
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
    // An append first completes what is there. After "A\n1:1/1" it adds both the line end and the
    // empty line, and after a full record it adds neither. Without that empty line the new name
    // would be taken for a comment of the record before it.
    EXPECT_EQ(dir.read("addrbook"), c.after) << c.what;
    auto entries = readAddressbook(path);
    ASSERT_FALSE(entries.empty()) << c.what;
    EXPECT_EQ(entries.back().name, "Alpha Beta") << c.what;
  }
}

TEST(AddressbookFileTest, AppendFailsWhenTheFileCannotBeWritten) {
  TempDir dir;
  // Missing parent directories are not created; the append reports failure.
  EXPECT_FALSE(appendAddress(dir.file("no/such/dir/addrbook"), "A", "1:1/1"));
}

TEST(AddressbookFileTest, RowShowsNameAndAddress) {
  AddressEntry entry;
  entry.name = "Alpha Beta";
  entry.address.parse("2:250/1.5");
  std::string line = addressbookLine(74, &entry);
  ASSERT_EQ(line.size(), 74u);
  // The address begins at column 33: one blank, ten characters of name, 21 blanks of filling and
  // one separating blank. The filling keeps addresses aligned from row to row.
  EXPECT_EQ(line.substr(0, 33), " Alpha Beta" + std::string(21, ' ') + " ");
  EXPECT_EQ(line.substr(33, 9), "2:250/1.5");
  // A null entry gives a blank row of the full width, not an empty string.
  EXPECT_EQ(addressbookLine(74, nullptr), std::string(74, ' '));
}

// Editing and deleting a record touch only its own lines: comments, the
// other records and the file's line ends stay.
TEST(AddressbookFileTest, RecordsAreReplacedAndRemovedInPlace) {
  struct {
    const char* what;
    const char* before;
    bool remove;  // else replace with "New Name" / "1:2/3"
    // Counts from zero over records that have an address, as reading does. In the "Lonely" case
    // index 0 is therefore Beta, and the lone name line stays in the file.
    int index;
    // False when the index fits no record, below zero or past the end; the file must then be
    // unchanged.
    bool done;
    // A replaced record takes over the line end in use, CR LF included, and gets one if its last
    // line had none. Its comment survives a replacement but goes with the record on removal.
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
  // Removing from a file that does not exist reports failure.
  EXPECT_FALSE(removeAddress(dir.file("missing"), 0));
}

TEST(AddressbookFileTest, AnEntryIsFoundByNameAndAddress) {
  TempDir dir;
  const std::vector<AddressEntry> entries =
      readAddressbook(dir.write("address.bk", "Alpha Beta\n2:250/1\n\nGamma\ng@x\n\n"));
  // Upper and lower case do not matter in the name, and the result is the entry's index.
  EXPECT_EQ(findAddress(entries, "ALPHA BETA", "2:250/1"), 0);
  EXPECT_EQ(findAddress(entries, "Gamma", "g@x"), 1);
  // Both parts have to match: this name and this address each occur, but in different entries, so
  // the result is -1.
  EXPECT_EQ(findAddress(entries, "Gamma", "2:250/1"), -1);
  EXPECT_EQ(findAddress(entries, "Delta", "g@x"), -1);
}

// Names are written as the list holds them (UTF-8 on a terminal that shows
// Unicode) and read back in the form the list asks for: a UTF-8 list keeps
// every character, a code page 437 one what that set has; a line of an
// older code page 437 file reads as before in both.
TEST(AddressbookFileTest, NamesKeepTheirCharactersThroughTheFile) {
  // Forty characters of two bytes each make 80 bytes. The limit of 29 characters leaves 58 bytes
  // in a UTF-8 list and 29 question marks in a code page 437 one, which shows that the cut counts
  // characters in both.
  const std::string cyrillic40 = [] {
    std::string s;
    for (int i = 0; i < 40; ++i) s += "\xD0\x96";  // Ж
    return s;
  }();
  struct {
    const char* what;
    std::string written;  // the name line in the file
    std::string utf8;     // as a UTF-8 list holds it
    std::string cp437;    // as a code page 437 list holds it
  } cases[] = {
      {"Polish", "\xC5\x81ukasz \xC5\xBB\xC3\xB3\xC5\x82\xC4\x87",
       "\xC5\x81ukasz \xC5\xBB\xC3\xB3\xC5\x82\xC4\x87", "?ukasz ?\xA2??"},
      {"Japanese", "\xE6\x97\xA5\xE6\x9C\xAC \xE5\xA4\xAA\xE9\x83\x8E",
       "\xE6\x97\xA5\xE6\x9C\xAC \xE5\xA4\xAA\xE9\x83\x8E", "?? ??"},
      {"check mark", "M\xC3\xBCller \xE2\x9C\x93", "M\xC3\xBCller \xE2\x9C\x93", "M\x81ller ?"},
      {"older code page 437 file", "M\x81ller", "M\xC3\xBCller", "M\x81ller"},
      {"ASCII", "Alpha Beta", "Alpha Beta", "Alpha Beta"},
      {"cut by characters", cyrillic40, cyrillic40.substr(0, 58), std::string(29, '?')},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string path = dir.file("addrbook");
    ASSERT_TRUE(appendAddress(path, c.written, "2:250/1")) << c.what;
    // Both lists are read from the same file, so the flag changes only the form in memory.
    const std::vector<AddressEntry> utf8 = readAddressbook(path, true);
    const std::vector<AddressEntry> cp437 = readAddressbook(path, false);
    ASSERT_EQ(utf8.size(), 1u) << c.what;
    ASSERT_EQ(cp437.size(), 1u) << c.what;
    EXPECT_EQ(utf8[0].name, c.utf8) << c.what;
    EXPECT_EQ(cp437[0].name, c.cp437) << c.what;
    // The sender of a letter is found again under its UTF-8 name.
    EXPECT_EQ(findAddress(utf8, c.utf8, "2:250/1", true), 0) << c.what;
    // Written back as held (an edit), the name reads the same.
    ASSERT_TRUE(replaceAddress(path, 0, utf8[0].name, "2:250/1")) << c.what;
    // Editing has to start from the UTF-8 form: the question marks of the code page 437 list would
    // replace the real characters in the file for good.
    EXPECT_EQ(readAddressbook(path, true)[0].name, c.utf8) << c.what;
  }
}

TEST(AddressbookFileTest, UnicodeRowCountsColumnsAsShown) {
  AddressEntry entry;
  entry.name = "\xE6\x97\xA5\xE6\x9C\xAC \xE5\xA4\xAA\xE9\x83\x8E";  // 9 columns
  entry.address.parse("2:250/1");
  const std::string line = addressbookLine(50, &entry, true);
  // The name is 13 bytes and 5 characters but takes 9 columns, so 22 blanks follow it: 1 + 9 + 22
  // + 1 again puts the address at column 33. Its 7 columns and 10 blanks complete the 50. Filling
  // by bytes would shift the address to the left.
  EXPECT_EQ(line, " " + entry.name + std::string(22, ' ') + " 2:250/1" + std::string(10, ' '));
}
