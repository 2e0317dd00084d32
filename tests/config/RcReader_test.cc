// Reading option lines of the rc file: which lines count, how a line is split
// into name and value, and the exact messages of bad lines.

#include "config/RcReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "config/Config.h"
#include "config/Options.h"
#include "tests/support/ScopedEnv.h"

using namespace orv;

namespace {

struct GoodLine {
  const char* line;
  int slot;
  const char* value;
};

TEST(RcReader, GoodLinesSetTheirSlot) {
  orvtest::ScopedEnv env;
  env.set("HOME", "/home/u");
  const GoodLine cases[] = {
      {"packet: /mail/down\n", SLOT_PACKET, "/mail/down"},
      {"PACKET:c:\\pkt\n", SLOT_PACKET, "c:\\pkt"},
      {"  QuoteHeader:\t  Hi # there \t\n", SLOT_QUOTE_HEADER, "Hi # there"},
      {"UserName John  Doe\n", SLOT_USER_NAME, "John  Doe"},
      {"ToAll:: :\tEverybody\n", SLOT_TO_ALL, "Everybody"},
      {"UserName: A\x01"
       "B\x7f\n",
       SLOT_USER_NAME, "A B\x7f"},
      {"sortlettersby: NuMbEr\n", SLOT_SORT_LETTERS_BY, "NuMbEr"},
      {"ConsoleCharset: latin-1\n", SLOT_CONSOLE_CHARSET, "latin-1"},
      {"StartupService: reply\n", SLOT_STARTUP_SERVICE, "reply"},
      {"SortPacketsBy: Date", SLOT_SORT_PACKETS_BY, "Date"},
      {"SortSystemsBy: NAME\n", SLOT_SORT_SYSTEMS_BY, "NAME"},
      {"SortNetmailBy: subject\n", SLOT_SORT_NETMAIL_BY, "subject"},
      // Directory paths ending in a separator still name the directory.
      {"packet: /mail/down/\n", SLOT_PACKET, "/mail/down//."},
      {"packet: c:\\pkt\\\n", SLOT_PACKET, "c:\\pkt\\/."},
      {"editor: ~/bin/ed -x\n", SLOT_EDITOR, "/home/u/bin/ed -x"},
      {"signature: ~\\sig\n", SLOT_SIGNATURE, "/home/u\\sig"},
      // Only path and command options are rewritten.
      {"UserName: ~/me/\n", SLOT_USER_NAME, "~/me/"},
      {"PersonalArea: Yep\n", SLOT_PERSONAL_AREA, "Yep"},
      {"Shadow: black on black\n", SLOT_LAST_COLOR, "black on black"},
      // A line without a name matches the first entry of the key table.
      {": value\n", 0, "value"},
  };
  for (const GoodLine& c : cases) {
    Config config;
    RcReader reader(config);
    EXPECT_EQ(reader.handleLine(c.line), "") << c.line;
    ASSERT_NE(config.get(c.slot), nullptr) << c.line;
    EXPECT_STREQ(config.get(c.slot), c.value) << c.line;
  }
}

TEST(RcReader, CommentsAndBlankLinesSetNothing) {
  const char* cases[] = {"# packet: /x\n", "[Directories]\n", "\n", " \t \n", "\t", "   "};
  for (const char* line : cases) {
    Config config;
    RcReader reader(config);
    EXPECT_EQ(reader.handleLine(line), "") << line;
    for (int n = 0; n < SLOT_COUNT; ++n) EXPECT_EQ(config.get(n), nullptr) << line << n;
  }
}

struct BadLine {
  const char* line;
  const char* message;
};

TEST(RcReader, BadLinesGiveTheirMessage) {
  const BadLine cases[] = {
      {"color: red\n", "Unknow option 'color'."},
      {"colour\n", "Unknow option 'colour'."},
      // Only the first character makes a comment.
      {"  # indented\n", "Unknow option '#'."},
      {"abcdefghijklmnopqrstuvwxyz0123456789: x\n",
       "Unknow option 'abcdefghijklmnopqrstuvwxyz012345'."},
      {"PersonalArea:\n", "Empty option 'PersonalArea'."},
      {"PersonalArea: \t \n", "Empty option 'PersonalArea'."},
      {"packet\n", "Empty option 'packet'."},
      {"SortLettersBy: date\n", "Invalid value, option 'SortLettersBy'."},
      {"sortlettersby: Numbers\n", "Invalid value, option 'sortlettersby'."},
      {"StartupService: Packets\n", "Invalid value, option 'StartupService'."},
      {"ConsoleCharset: latin1\n", "Invalid value, option 'ConsoleCharset'."},
      {"SortPacketsBy: size\n", "Invalid value, option 'SortPacketsBy'."},
  };
  for (const BadLine& c : cases) {
    Config config;
    RcReader reader(config);
    EXPECT_EQ(reader.handleLine(c.line), c.message) << c.line;
  }
}

TEST(RcReader, UnpackLimitValuesAreRangeChecked) {
  static const struct {
    const char* value;
    std::optional<long long> bytes;  // none: a wrong value, said when the rc file is read
  } cases[] = {
      {"0", 0},  // no limit but the free space
      {"9000", 9000},
      {"64k", 64LL << 10},
      {" 2M ", 2LL << 20},
      {"1G", 1LL << 30},
      {"8589934591G", 8589934591LL << 30},  // the largest number of G a long long holds
      {"8589934592G", std::nullopt},
      {"9000000000G", std::nullopt},     // would wrap negative
      {"1099511627776G", std::nullopt},  // would shift past 64 bits
      {"99999999999999999999", std::nullopt},
      {"abc", std::nullopt},
      {"12T", std::nullopt},
      {"12 G", std::nullopt},
      {"-1", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Options::parseSize(c.value), c.bytes) << c.value;
    Config config;
    RcReader reader(config);
    EXPECT_EQ(reader.handleLine(std::string("UnpackLimit: ") + c.value + "\n"),
              c.bytes ? "" : "Invalid value, option 'UnpackLimit'.")
        << c.value;
    if (c.bytes) {
      EXPECT_EQ(Options::from(config).unpackLimit, *c.bytes) << c.value;
    }
  }
}

// Reads text as a whole rc file into a fresh table.
std::string readText(const std::string& text, Config& config) {
  std::FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  RcReader reader(config);
  std::string error = reader.readFile(f);
  std::fclose(f);
  return error;
}

TEST(RcReader, FileReading) {
  {
    Config config;
    EXPECT_EQ(readText("ToAll: A\r\nToAll: B\r\n# done\r\n", config), "");
    EXPECT_STREQ(config.get(SLOT_TO_ALL), "B");  // the last line wins, CR LF accepted
  }
  {
    // The rest of a line longer than 127 characters is a line of its own.
    Config config;
    std::string head = "QuoteHeader: " + std::string(127 - 13, 'x');
    EXPECT_EQ(readText(head + "PersonalArea: Yes\n", config), "");
    EXPECT_EQ(std::string(config.get(SLOT_QUOTE_HEADER)), std::string(127 - 13, 'x'));
    EXPECT_STREQ(config.get(SLOT_PERSONAL_AREA), "Yes");
  }
  {
    // ... but a long comment stays a comment to its end.
    Config config;
    std::string comment = "#" + std::string(200, '-') + "color: red\n";
    EXPECT_EQ(readText(comment + "[x" + std::string(300, ' ') + "packet: /p\nToAll: C\n", config),
              "");
    EXPECT_EQ(config.get(SLOT_PACKET), nullptr);
    EXPECT_STREQ(config.get(SLOT_TO_ALL), "C");
  }
  {
    // A line of exactly 127 characters: its newline alone follows.
    Config config;
    std::string line = "ToAll: " + std::string(120, 'y');
    EXPECT_EQ(readText(line + "\nUserName: me\n", config), "");
    EXPECT_EQ(std::string(config.get(SLOT_TO_ALL)), std::string(120, 'y'));
    EXPECT_STREQ(config.get(SLOT_USER_NAME), "me");
  }
  {
    // Reading stops at the first bad line.
    Config config;
    EXPECT_EQ(readText("ToAll: A\ncolor: red\nUserName: me\n", config), "Unknow option 'color'.");
    EXPECT_EQ(config.get(SLOT_USER_NAME), nullptr);
  }
}

}  // namespace
