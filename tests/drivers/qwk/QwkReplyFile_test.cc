// Tests of BBSID.msg, the content of a QWK reply packet.

#include "drivers/qwk/QwkReplyFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/FileChecks.h"
#include "tests/support/TempDir.h"

using namespace orv;

namespace {

// file() puts a reply's text on disk and reply() wraps its path in a QwkReply, since write() takes
// texts as files, not as strings.
class QwkReplyFileTest : public testing::Test {
 protected:
  void SetUp() override { dir_ = temp_.path(); }

  std::string file(const std::string& name, const std::string& content) {
    std::string path = dir_ + "/" + name;
    // Binary mode keeps the line ends as given. The temporary stream closes at the end of the
    // statement, so the file is complete before its path is used.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  QwkReply reply(int conference, const std::string& subject, const std::string& textFile) {
    QwkReply r;
    r.header.conference = conference;
    r.header.date = "03-05-26 12:00";
    r.header.from = "Joe User";
    r.header.to = "All";
    r.header.subject = subject;
    r.textFile = textFile;
    return r;
  }

  TempDir temp_;
  std::string dir_;
};

TEST_F(QwkReplyFileTest, WritesBlocksAndReadsThemBack) {
  // The three texts cover mixed line ends, no text at all, and 201 characters, which need a second
  // text block.
  std::vector<QwkReply> replies = {
      reply(1, "First", file("a.txt", "Line one\r\nLine two\n")),
      reply(12, "Empty", file("b.txt", "")),
      reply(3, "Long", file("c.txt", std::string(200, 'x') + "\n")),
  };
  std::string path = dir_ + "/MYBBS.msg";
  ASSERT_TRUE(QwkReplyFile::write(path, "MYBBS", replies));
  std::string data = orvtest::readWhole(path);
  ASSERT_EQ(data.size(), 128u * (1 + 2 + 1 + 3));
  EXPECT_EQ(data.substr(0, 128), "MYBBS" + std::string(123, ' '));
  EXPECT_EQ(data.substr(128 + 116, 6), "2     ");
  // The carriage return is dropped: both kinds of line end become the single byte E3, and spaces
  // fill the block.
  EXPECT_EQ(data.substr(256, 20), "Line one\xE3Line two\xE3  ");
  EXPECT_EQ(data.substr(3 * 128 + 116, 6), "1     ") << "an empty text is its header alone";
  EXPECT_EQ(data.substr(3 * 128 + 1, 7), " 12    ");
  EXPECT_EQ(data.substr(4 * 128 + 116, 6), "3     ");

  std::vector<QwkReplyFile::Stored> back;
  ASSERT_TRUE(QwkReplyFile::parse(data, &back));
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].header.subject, "First");
  EXPECT_EQ(back[0].header.conference, 1);
  EXPECT_EQ(back[0].text, "Line one\nLine two\n");
  EXPECT_EQ(back[1].header.conference, 12);
  EXPECT_EQ(back[1].text, "");
  EXPECT_EQ(back[2].text, std::string(200, 'x') + "\n");
  // The field that holds a letter's number has the conference in a reply, so the 3 must not come
  // back as a number.
  EXPECT_EQ(back[2].header.number, 0);
}

TEST_F(QwkReplyFileTest, WriteFailsWhenATextIsMissing) {
  std::vector<QwkReply> replies = {reply(1, "Gone", dir_ + "/missing.txt")};
  EXPECT_FALSE(QwkReplyFile::write(dir_ + "/X.msg", "X", replies));
}

TEST_F(QwkReplyFileTest, DamagedPacketsAreRefused) {
  QwkHeader h;
  h.conference = 1;
  h.date = "01-01-26 10:00";
  std::string block0(128, ' ');
  std::string good = QwkReplyFile::replyBlocks(h, "text\n");
  ASSERT_EQ(good.size(), 256u);
  std::string notHeader = good;
  notHeader[0] = '\0';
  // Claims 9 blocks where header and text make 2.
  std::string tooManyBlocks = good;
  tooManyBlocks.replace(116, 6, "9     ");
  // The count includes the header, so 1 is the least it can be. A 0 would give the reader no step
  // to the next reply.
  std::string zeroBlocks = good.substr(0, 128);
  zeroBlocks.replace(116, 6, "0     ");
  const struct {
    const char* what;
    std::string data;
    bool ok;
  } cases[] = {
      {"block 0 only", block0, true},
      {"one reply", block0 + good, true},
      {"short last block", block0 + good + "abc", false},
      {"not a header", block0 + notHeader, false},
      {"block count past the end", block0 + tooManyBlocks, false},
      {"block count 0", block0 + zeroBlocks, false},
  };
  for (const auto& c : cases) {
    std::vector<QwkReplyFile::Stored> out;
    EXPECT_EQ(QwkReplyFile::parse(c.data, &out), c.ok) << c.what;
  }
}

}  // namespace
