// Tests of finding the areas of a JAM base: the bases of a directory and the
// lines of the area lists tossers keep.

#include "drivers/jam/JamAreaList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TempDir.h"

using namespace orv;

namespace {

using Kind = JamAreaEntry::Kind;

// Seven names go in and three areas come out: the suffix is matched without regard to case, so
// FIDO.JHR counts, while .jhr has no stem and is left out. The result is ordered by byte value and
// not by the order of the names, so "FIDO" comes before "b" and "netmail".
TEST(JamAreaList, TheBasesOfADirectoryAreItsJhrFiles) {
  const std::vector<std::string> names = {"netmail.jhr", "netmail.jdt", "FIDO.JHR", "echo.jdx",
                                          "notes.txt",   "b.jhr",       ".jhr"};
  // Three spellings of one directory. Trailing slashes and a final "." must go before the stem is
  // joined on, or "/var/msg//." would give a different base path than "/var/msg".
  for (const char* dir : {"/var/msg", "/var/msg/", "/var/msg//."}) {
    std::vector<JamAreaEntry> areas = jamAreasOfDirectory(dir, names);
    // The count is asserted and not just expected, because the lines below index the vector up to
    // 2.
    ASSERT_EQ(areas.size(), 3u) << dir;
    EXPECT_EQ(areas[0].tag, "FIDO");
    EXPECT_EQ(areas[0].base, "/var/msg/FIDO") << "the directory and the stem, one slash between";
    EXPECT_EQ(areas[1].tag, "b");
    EXPECT_EQ(areas[2].tag, "netmail");
    EXPECT_EQ(areas[2].path, "/var/msg/netmail");
    EXPECT_EQ(areas[2].kind, Kind::Unknown) << "the messages tell";
  }
}

TEST(JamAreaList, LinesOfTheFormsTossersWrite) {
  TempDir dir;
  // An empty file is enough: its presence alone makes the line "EchoArea OLD old" a JAM area,
  // while "EchoArea NEW new" has no such file and is refused.
  dir.write("old.jhr", "");
  // An empty path in a row that has a tag means that the base is relative and the expected path is
  // worked out in the loop. The rows without a keyword show both orders, tag first ("GENERAL
  // /var/msg/general") and path first ("/var/msg/bbs BBS.ECHO"), and neither gives a kind.
  const struct {
    const char* line;
    const char* tag;  // nullptr: no area
    const char* base;
    const char* path;
    Kind kind;
  } cases[] = {
      {"AREA \"FIDO.TEST\" 2:240/1 JAM \"/var/msg/test\"", "FIDO.TEST", "/var/msg/test",
       "/var/msg/test", Kind::Echo},
      {"netmail NETMAIL 2:240/1 jam /var/msg/net", "NETMAIL", "/var/msg/net", "/var/msg/net",
       Kind::Netmail},
      {"LOCALAREA \"LOCAL\" 2:240/1 JAM \"/var/msg/local\"", "LOCAL", "/var/msg/local",
       "/var/msg/local", Kind::Local},
      {"AREA \"MSGAREA\" 2:240/1 MSG \"/var/msg/msgarea\"", nullptr, "", "", Kind::Unknown},
      {"AREA \"PASS\" 2:240/1", nullptr, "", "", Kind::Unknown},
      {"EchoArea FIDO.ECHO /var/msg/echo -b Jam -a 2:240/1", "FIDO.ECHO", "/var/msg/echo",
       "/var/msg/echo", Kind::Echo},
      {"NetmailArea NetmailArea /var/msg/nm -b jam", "NetmailArea", "/var/msg/nm", "/var/msg/nm",
       Kind::Netmail},
      {"BadArea BAD /var/msg/bad -b Jam", "BAD", "/var/msg/bad", "/var/msg/bad", Kind::Local},
      {"EchoArea SQ /var/msg/sq -b Squish", nullptr, "", "", Kind::Unknown},
      {"EchoArea PT passthrough", nullptr, "", "", Kind::Unknown},
      // No -b: the files tell.
      {"EchoArea OLD old", "OLD", "old", "", Kind::Echo},
      {"EchoArea NEW new", nullptr, "", "", Kind::Unknown},
      {"GENERAL /var/msg/general", "GENERAL", "/var/msg/general", "/var/msg/general",
       Kind::Unknown},
      {"msg/rel REL 2:240/1 2:240/2", "REL", "msg/rel", "", Kind::Unknown},
      {"/var/msg/bbs BBS.ECHO", "BBS.ECHO", "/var/msg/bbs", "/var/msg/bbs", Kind::Unknown},
      {"My BBS ! John Doe", nullptr, "", "", Kind::Unknown},
      {"EXPORT %2:240/0", nullptr, "", "", Kind::Unknown},
      {"ROUTE 2:240/0.1", nullptr, "", "", Kind::Unknown},
      {"; AREA \"X\" 2:240/1 JAM \"/x\"", nullptr, "", "", Kind::Unknown},
      {"# GENERAL /var/msg/general", nullptr, "", "", Kind::Unknown},
      {"", nullptr, "", "", Kind::Unknown},
  };
  for (const auto& c : cases) {
    // A new entry for each line, so that a field the parser leaves alone cannot pass with the
    // value of the row before.
    JamAreaEntry e;
    const bool found = parseJamAreaLine(c.line, dir.path(), &e);
    ASSERT_EQ(found, c.tag != nullptr) << c.line;
    // For a refused line the return value is all that counts; the base, path and kind of such a
    // row are fillers.
    if (!found) continue;
    EXPECT_EQ(e.tag, c.tag) << c.line;
    EXPECT_EQ(e.base, c.base) << c.line << ": as the configuration names it";
    // "msg/rel" is expected as the temporary directory plus "msg/rel", while "/var/msg/test" is
    // expected unchanged.
    const std::string path = *c.path ? std::string(c.path) : dir.file(c.base);
    EXPECT_EQ(e.path, path) << c.line << ": a relative path from the list's directory";
    EXPECT_EQ(e.kind, c.kind) << c.line;
  }
}

// Of the six area lines four are kept: MSGS is not JAM, and b.echo repeats B.ECHO, as tags are
// compared without regard to case. The base "/m/b" checked below proves that the first of the two
// lines won.
TEST(JamAreaList, AListKeepsItsOrderTheFirstLineOfATagAndTheDescriptions) {
  TempDir dir;
  // The first line ends in CR LF and the others in LF, so both line ends occur in one list.
  const std::string list = dir.write("crashmail.prefs",
                                     "SYSOP \"Sysop\"\r\n"
                                     "INBOUND \"/var/spool/in\"\n"
                                     "NETMAIL \"NETMAIL\" 2:240/1 JAM \"/m/netmail\"\n"
                                     "AREA \"B.ECHO\" 2:240/1 JAM \"/m/b\"\n"
                                     "EXPORT 2:240/0\n"
                                     "DESCRIPTION \"The B echo\"\n"
                                     "AREA \"MSGS\" 2:240/1 MSG \"/m/msgs\"\n"
                                     "DESCRIPTION \"Not ours\"\n"
                                     "AREA \"A.ECHO\" 2:240/1 JAM \"/m/a\"\n"
                                     "AREA \"b.echo\" 2:240/1 JAM \"/m/other\"\n"
                                     "EchoArea C /m/c -b Jam -d \"Sea\"\n");
  std::vector<JamAreaEntry> areas;
  std::string reason;
  ASSERT_TRUE(readJamAreaList(list, &areas, &reason)) << reason;
  ASSERT_EQ(areas.size(), 4u);
  EXPECT_EQ(areas[0].tag, "NETMAIL");
  EXPECT_EQ(areas[1].tag, "B.ECHO");
  EXPECT_EQ(areas[1].base, "/m/b");
  EXPECT_EQ(areas[1].title, "The B echo");
  EXPECT_EQ(areas[2].tag, "A.ECHO");
  EXPECT_EQ(areas[2].title, "") << "the description belonged to an area of another format";
  // Here the title comes from the -d option on the area's own line, not from a DESCRIPTION line
  // after it.
  EXPECT_EQ(areas[3].title, "Sea");

  EXPECT_FALSE(readJamAreaList(dir.file("missing"), &areas, &reason));
  EXPECT_FALSE(reason.empty());
}

// husky keeps its areas in files the configuration includes.
TEST(JamAreaList, TheFilesAHuskyConfigurationIncludesAreRead) {
  TempDir dir;
  dir.makeDir("husky");
  // The name "config" is looked up beside this file and so leads back to husky/config, which is
  // still being read. Without a record of the files already read the two would include each other
  // without end.
  dir.write("husky/areas",
            "EchoArea A.ECHO /m/a -b Jam\n"
            "include config\n"  // back to the including file: read once
            "EchoArea B.ECHO b -b Jam\n");
  // This file lies outside husky and is included by the full path that write returns, so absolute
  // and relative includes are both covered.
  const std::string netmail = dir.write("netmail.cfg", "NetmailArea NETMAIL /m/netmail -b Jam\n");
  // The areas of an included file take the place of its include line: NETMAIL first, then A.ECHO
  // and B.ECHO, and C.ECHO last. The keyword is written both "Include" and "include".
  const std::string config = dir.write("husky/config",
                                       "Address 2:240/1.5\n"
                                       "Include " +
                                           netmail +
                                           "\n"
                                           "include areas\n"
                                           "EchoArea C.ECHO /m/c -b Jam\n");
  std::vector<JamAreaEntry> areas;
  std::string reason;
  ASSERT_TRUE(readJamAreaList(config, &areas, &reason)) << reason;
  ASSERT_EQ(areas.size(), 4u);
  EXPECT_EQ(areas[0].tag, "NETMAIL");
  EXPECT_EQ(areas[0].kind, Kind::Netmail);
  EXPECT_EQ(areas[1].tag, "A.ECHO");
  EXPECT_EQ(areas[2].tag, "B.ECHO");
  EXPECT_EQ(areas[2].path, dir.file("husky/b")) << "from the directory of the file that names it";
  EXPECT_EQ(areas[3].tag, "C.ECHO");

  // The base type of the defaults, for an area whose base is not made yet.
  dir.write("husky/config",
            "EchoAreaDefaults -a 2:240/1.5 -b Jam\n"
            "EchoArea D.ECHO /m/d\n"
            "EchoArea E.ECHO /m/e -b Squish\n"
            "EchoAreaDefaults off\n"
            "EchoArea F.ECHO /m/f\n");
  // Emptied so that the count below is that of this read alone.
  areas.clear();
  ASSERT_TRUE(readJamAreaList(config, &areas, &reason)) << reason;
  // D.ECHO takes "-b Jam" from the defaults, E.ECHO overrides it with its own -b, and F.ECHO comes
  // after "off", so it has neither a type nor files to tell it by.
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0].tag, "D.ECHO");

  // An include that cannot be read fails the whole list, instead of giving a list with areas
  // missing.
  dir.write("husky/config", "include gone\n");
  areas.clear();
  EXPECT_FALSE(readJamAreaList(config, &areas, &reason));
  // The reason must start with the path of the included file, not that of the configuration; the 2
  // added to the length is for the ": " after it.
  EXPECT_EQ(reason.substr(0, dir.file("husky/gone").size() + 2), dir.file("husky/gone") + ": ");
}

}  // namespace
