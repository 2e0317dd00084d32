// Orvandel - tests/letters/ComposeFixture.h
// A QWK packet opened on a private home, the letter viewer on a terminal
// nobody looks at, a screen controller stand-in that answers questions from
// a list, and a scripted editor: what the composer tests share.

#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/Options.h"
#include "core/FileUtil.h"
#include "letters/LetterComposer.h"
#include "letters/LetterWindow.h"
#include "letters/TaglineList.h"
#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "screen/Action.h"
#include "screen/Keys.h"
#include "screen/ScreenHost.h"
#include "screen/ScreenId.h"
#include "status/DisplayCharset.h"
#include "tests/support/Archiver.h"
#include "tests/support/CoreHome.h"
#include "tests/support/FileChecks.h"
#include "tests/support/QwkPacket.h"
#include "tests/support/TestTerminal.h"

using namespace orv;

class ComposeHostStub : public ScreenHost {
 public:
  DisplayCharset& charset() override { return charset_; }
  // Carries out what the composer answered, as the controller would: a
  // pop-up is shown (the user in the tagline window), then its continuation
  // runs; errors and notices are noted, the work of a call is done.
  void perform(const Action& action) {
    for (const Action::Item& item : action.items()) {
      if (item.step == Action::Step::SwitchTo || item.step == Action::Step::Popup) {
        const int s = static_cast<int>(item.screen);
        switched.push_back(s);
        if (item.screen == ScreenId::Taglines && onTaglines) onTaglines();
        if (item.then) perform(item.then(1));
      } else if (item.step == Action::Step::MoveList) {
        listSteps += item.value;
      } else if (item.step == Action::Step::Error) {
        errors.push_back(item.text);
      } else if (item.step == Action::Step::Notice) {
        infos.push_back(item.text);
      } else if (item.step == Action::Step::Call) {
        perform(item.then(0));
      }
    }
  }
  int choose(const char* message, const char* const*, int count) override {
    if (count == 1) {  // an error box in the middle of a dialog
      errors.push_back(message);
      return 0;
    }
    questions.push_back(message);
    if (answers.empty()) return -1;
    int a = answers.front();
    answers.pop_front();
    return a;
  }
  void requestBeep() override {}

  int state_ = static_cast<int>(ScreenId::Letter);
  DisplayCharset charset_;
  std::function<void()> onTaglines;  // the user in the tagline window
  std::deque<int> answers;           // answers to the questions, in order
  std::vector<std::string> questions, errors, infos;
  std::vector<int> switched;
  int listSteps = 0;
};

class ComposeTest : public testing::Test {
 protected:
  // The areas of the packet.
  enum : int { REPLIES = 0, PERSONAL = 1, GENERAL = 2, NET = 3 };

  void SetUp() override {
    ASSERT_TRUE(terminal.screen().started());
    home.put("orvnd/taglines", "Be nice\nSecond tagline\n");
    config().set(SLOT_TAGLINES, home.path("orvnd/taglines"));
    openService();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_NE(core().areas(), nullptr);
    taglines = std::make_unique<TaglineList>(config());
    viewer = std::make_unique<LetterWindow>(core(), host);
    composer = std::make_unique<LetterComposer>(core(), host, *viewer, *taglines);
    editor(std::string("printf 'My answer.\\n' >> \"$1\""));
  }
  // Opens the service the letters are written in: a QWK packet.
  virtual void openService() {
    orvtest::QwkPacket p;
    p.conference(1, "General").conference(12, "Net");
    orvtest::QwkPacket::Letter& a =
        p.letter(1, "ALICE SMITH", "JOHN DOE", "A subject of thirty characters",
                 "Hello John,\nhow are you?\n> an older quote\n\n... Quoted tagline\n--- Tosser\n");
    a.number = 7;
    orvtest::QwkPacket::Letter& b = p.letter(1, "SYSOP", "ALL", "Rules", "Be nice.\n");
    b.status = '*';
    p.letter(12, "BOB", "ALL", "Routing", "Anyone?\n");
    openPacket(p);
  }
  // Packs p as MYBBS.QWK in the packet directory and opens it (skipped
  // without zip).
  void openPacket(const orvtest::QwkPacket& p) {
    orvtest::ToolResult r = orvtest::Archiver::writePacket(orvtest::QwkPacketBuilder(p).files(),
                                                           orvtest::ArchiveKind::Zip,
                                                           joinPath(home.packetDir(), "MYBBS.QWK"));
    if (r.unavailable()) GTEST_SKIP() << r.message;
    ASSERT_TRUE(r.ok()) << r.message;
    ASSERT_TRUE(core().openPacket("MYBBS.QWK").ok());
  }
  // The global number of the area named name, -1 when there is none.
  int areaNamed(const std::string& name) {
    for (int i = 0; i < areas().count(); ++i)
      if (areas().info(i).name() == name) return i;
    return -1;
  }
  void TearDown() override {
    if (viewer && viewer->isOpen()) viewer->close();
    composer.reset();
    viewer.reset();
    taglines.reset();
    if (!core().areas()) return;
    core().setLetters(nullptr);
    core().close();
  }
  MailCore& core() { return home.core(); }
  Options& config() { return home.options(); }
  AreaSet& areas() { return *core().areas(); }

  // The editor: a shell script with this body (the letter file is "$1").
  void editor(const std::string& body) {
    const std::string path = home.path("editor.sh");
    ASSERT_TRUE(orvtest::writeScript(path, body + "\n"));
    config().set(SLOT_EDITOR, path);
  }
  // Enters area and makes letter (a position in driver order) current;
  // with the viewer on screen, it shows it.
  LetterSet& openLetter(int area, int letter, bool onScreen = true) {
    if (viewer->isOpen()) viewer->close();
    core().setLetters(nullptr);
    areas().select(area);
    areas().openLetters();
    LetterSet& set = *core().letters();
    set.select(letter);
    host.state_ = static_cast<int>(onScreen ? ScreenId::Letter : ScreenId::LetterList);
    if (onScreen) viewer->open(true);
    return set;
  }
  // The composer's S (what it tells carried out by the host): true when a
  // letter was written.
  bool saveLetters(SaveChoice choice) {
    bool written = false;
    host.perform(composer->saveLetters(choice, &written));
    return written;
  }
  // The composer's Ctrl-E, carried out by the host: true when the text
  // changed.
  bool editReplyText() {
    bool changed = false;
    host.perform(composer->editReplyText([&changed](bool c) {
      changed = c;
      return Action();
    }));
    return changed;
  }
  // The user chooses the tagline at index in the tagline window.
  void chooseTagline(int index) {
    host.onTaglines = [this, index]() {
      taglines->open();
      taglines->processKey(KEY_HOME);
      for (int i = 0; i < index; ++i) taglines->processKey(KEY_DOWN);
      taglines->take();
      taglines->close();
    };
  }
  // The reply at position i of the reply area: its header and its text.
  struct Stored {
    std::string from, to, subject, text;  // text: the letter file as stored
    int area, replyTo;
    unsigned attributes;
  };
  Stored reply(int i) {
    LetterSet set(core(), REPLIES, LetterSet::MODE_REPLY);
    set.select(i);
    std::string file = areas().replyFile(i + 1);
    return {set.from(),
            set.to(),
            set.subject(),
            orvtest::readWhole(file),
            set.currentInfo().area(),
            set.replyTo(),
            set.attributes()};
  }
  int replyCount() { return areas().info(0).letterCount(); }
  // The letter files in the work directory.
  std::vector<std::string> workFiles() {
    std::vector<std::string> files;
    for (const std::string& name : orvtest::sortedNames(home.path("work")))
      if (name.find('.') != std::string::npos) files.push_back(name);
    return files;
  }

  TestTerminal terminal;
  CoreHome home;
  ComposeHostStub host;
  std::unique_ptr<TaglineList> taglines;
  std::unique_ptr<LetterWindow> viewer;
  std::unique_ptr<LetterComposer> composer;
};
