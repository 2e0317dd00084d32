// The layer check of scripts/check-layers.sh: the tree passes it, and an
// include that points up the layers, or core code that names the driver
// class, fails it, naming the file and the line.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

orvtest::ChildResult checkLayers(const std::string& root) {
  return orvtest::runChild(
      {"/bin/sh", std::string(ORV_SOURCE_DIR) + "/scripts/check-layers.sh", root},
      orvtest::ChildOptions());
}

TEST(CheckLayers, TheTreePasses) {
  orvtest::ChildResult r = checkLayers(ORV_SOURCE_DIR);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("include only from their own layer or below"), std::string::npos) << r.out;
}

TEST(CheckLayers, AnUpwardIncludeFails) {
  // A small tree: every file includes from its own layer or below, one
  // planted file from above.
  TempDir dir;
  for (const char* d : {"platform", "core", "drivers", "status", "mail", "net", "screen", "letters",
                        "lists", "app"})
    dir.makeDir(d);
  dir.write("platform/Files.h", "#pragma once\n");
  dir.write("core/Text.h", "#pragma once\n#include \"platform/Files.h\"\n");
  dir.write("drivers/Qwk.cc", "#include \"status/Store.h\"\n#include \"core/Text.h\"\n");
  dir.write("status/Store.h", "#include \"status/Word.h\"\n#include \"core/Text.h\"\n");
  dir.write("letters/Viewer.h", "#pragma once\n#include \"screen/Window.h\"\n");
  dir.write("lists/List.cc", "#include \"letters/Viewer.h\"\n#include \"screen/Window.h\"\n");
  dir.write("net/Fetch.cc", "#include \"mail/Core.h\"\n#include \"drivers/Qwk.h\"\n");
  dir.write("app/Main.cc", "#include \"lists/List.h\"\n#include \"mail/Core.h\"\n");
  orvtest::ChildResult clean = checkLayers(dir.path());
  EXPECT_EQ(clean.status, 0) << clean.out;

  struct {
    const char* file;
    const char* text;
    const char* said;
  } cases[] = {
      {"lists/Bad.cc", "#include \"lists/List.h\"\n#include \"app/UiController.h\"\n",
       "lists/Bad.cc:2:#include \"app/UiController.h\": lists must not include from app"},
      {"core/Bad.h", "#pragma once\n  #  include \"mail/MailCore.h\"\n",
       "core/Bad.h:2:  #  include \"mail/MailCore.h\": core must not include from mail"},
      {"drivers/Bad.cc", "#include \"mail/AreaSet.h\"\n",
       "drivers/Bad.cc:1:#include \"mail/AreaSet.h\": drivers must not include from mail"},
      // The lists open the viewer; the viewer knows no list.
      {"letters/Bad.cc", "#include \"lists/List.h\"\n",
       "letters/Bad.cc:1:#include \"lists/List.h\": letters must not include from lists"},
      // The transfers check packets with the drivers and know no screen;
      // the mail core knows no transfer.
      {"net/Bad.cc", "#include \"net/Fetch.h\"\n#include \"screen/Window.h\"\n",
       "net/Bad.cc:2:#include \"screen/Window.h\": net must not include from screen"},
      {"mail/Bad.cc", "#include \"net/Fetch.h\"\n",
       "mail/Bad.cc:1:#include \"net/Fetch.h\": mail must not include from net"},
      // The status stores lie below the drivers that fill them.
      {"status/Bad.h", "#pragma once\n#include \"drivers/MailDriver.h\"\n",
       "status/Bad.h:2:#include \"drivers/MailDriver.h\": status must not include from drivers"},
      // Core's records name no driver class, not even declared ahead.
      {"core/Record.h", "#pragma once\nnamespace orv {\nclass MailDriver;\n}\n",
       "core/Record.h:3:class MailDriver;: core must not name MailDriver"},
      {"core/Record.cc", "#include \"core/Text.h\"\nint f(orv::MailDriver* d);\n",
       "core/Record.cc:2:int f(orv::MailDriver* d);: core must not name MailDriver"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = dir.write(c.file, c.text);
    orvtest::ChildResult r = checkLayers(dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
    ::unlink(path.c_str());
  }
}

}  // namespace
