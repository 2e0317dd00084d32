// A JAM message base in a temporary home, opened through the mail core as
// the file list opens it: the fixture of the JAM driver tests.

#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "config/OptionTable.h"
#include "config/Options.h"
#include "drivers/DriverSet.h"
#include "drivers/MailDriver.h"
#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "tests/support/CoreHome.h"
#include "tests/support/JamArea.h"

class JamFixture : public testing::Test {
 protected:
  // Writes the areas into home/jam (the first time) and opens that
  // directory as the JamMsgBase.
  void open() {
    if (!written_) writeBases();
    Options& o = home.options();
    o.set(SLOT_USER_NAME, userName);
    o.set(SLOT_PERSONAL_AREA, personalArea ? "Yes" : "No");
    o.set(SLOT_ADDRESS, address.empty() ? nullptr : address.c_str());
    o.set(SLOT_JAM_MSG_BASE, baseDir());
    const Status opened = core().openFile(baseDir(), false);
    ASSERT_TRUE(opened.ok()) << opened.message();
  }
  void writeBases() {
    written_ = true;
    home.makeDir("jam");
    for (const auto& a : bases) {
      std::string error;
      ASSERT_TRUE(orvtest::JamAreaBuilder(a.second).files(a.first).writeTo(baseDir(), &error))
          << error;
    }
  }
  std::string baseDir() const { return home.path("jam"); }
  // A file of the base directory ("general.jhr").
  std::string file(const std::string& name) const { return home.read("jam/" + name); }

  MailCore& core() { return home.core(); }
  AreaSet& areas() { return *core().areas(); }
  // The letter set of global area a, made current.
  LetterSet& letters(int a) {
    areas().select(a);
    areas().openLetters();
    return *core().letters();
  }
  std::string body(LetterSet& set, int i) {
    set.select(i);
    return set.body();
  }
  // The global area named name; -1 when none.
  int area(const std::string& name) {
    for (int i = 0; i < areas().count(); ++i)
      if (areas().name(i) == name) return i;
    return -1;
  }

  CoreHome home;
  std::map<std::string, orvtest::JamArea> bases;  // by file stem
  std::string userName = "John Doe";
  std::string address = "2:240/1.5";
  bool personalArea = false;

 private:
  bool written_ = false;
};
