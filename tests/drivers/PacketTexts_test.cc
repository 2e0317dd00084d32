// Orvandel - tests/drivers/PacketTexts_test.cc
// The texts a packet carries beside its letters: the three control.dat
// names, the bulletins and the new-files list, each found as it is there.

#include "drivers/PacketTexts.h"

#include <gtest/gtest.h>

#include "tests/support/QwkPacket.h"
#include "tests/support/TempDir.h"

using namespace orv;

namespace {

std::vector<std::string> titles(const std::vector<PacketText>& texts) {
  std::vector<std::string> out;
  for (const PacketText& t : texts) out.push_back(t.title + " = " + t.file);
  return out;
}

TEST(PacketTexts, WhatControlDatNamesThenBulletinsAndNewFiles) {
  TempDir dir;
  orvtest::QwkPacket p;
  p.conference(0, "Main");
  p.conference(1, "General");
  p.trailer = {"HELLO", "news", "GOODBYE"};
  dir.write("control.dat", orvtest::QwkPacketBuilder(p).controlDat());
  dir.write("HELLO", "Welcome\n");
  dir.write("NEWS", "News\n");  // named in lower case: found all the same
  dir.write("BLT-1", "One\n");
  dir.write("BLT-0.2", "Two\n");
  dir.write("NEWFILES.DAT", "New files\n");
  dir.write("messages.dat", "");  // no GOODBYE: not listed
  EXPECT_EQ(titles(packetTexts(dir.path())),
            (std::vector<std::string>{"Welcome screen (HELLO) = HELLO", "News (NEWS) = NEWS",
                                      "Bulletin (BLT-0.2) = BLT-0.2", "Bulletin (BLT-1) = BLT-1",
                                      "New files (NEWFILES.DAT) = NEWFILES.DAT"}));
}

// A Blue Wave packet: the files its .inf names for the reader (five names
// of 13 bytes after the version byte), each that is there.
TEST(PacketTexts, TheFilesABlueWaveInfNames) {
  TempDir dir;
  std::string inf(1230, '\0');
  inf[0] = 3;
  inf.replace(1, 7, "WELCOME");
  inf.replace(14, 8, "NEWS.TXT");
  inf.replace(27, 7, "MISSING");
  dir.write("NORTHWND.INF", inf);
  dir.write("WELCOME", "Hi\n");
  dir.write("news.txt", "News\n");
  EXPECT_EQ(titles(packetTexts(dir.path())),
            (std::vector<std::string>{"Packet file (WELCOME) = WELCOME",
                                      "Packet file (news.txt) = news.txt"}));
  dir.write("NORTHWND.INF", inf.substr(0, 1000));  // cut short: none
  EXPECT_TRUE(packetTexts(dir.path()).empty());
}

TEST(PacketTexts, ADamagedControlDatOrNoneGivesTheOthersOnly) {
  struct {
    const char* what;
    std::string control;
  } cases[] = {
      {"no control.dat", ""},
      {"a count that is no number", "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nmany\n0\nMain\nHELLO\n"},
      {"a count past the end", "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\n40\n0\nMain\nHELLO\n"},
      {"a name with a path", "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\n0\n0\nMain\n../HELLO\n"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    if (!c.control.empty()) dir.write("control.dat", c.control);
    dir.write("HELLO", "Welcome\n");
    dir.write("BLT-1", "One\n");
    EXPECT_EQ(titles(packetTexts(dir.path())),
              (std::vector<std::string>{"Bulletin (BLT-1) = BLT-1"}))
        << c.what;
  }
}

}  // namespace
