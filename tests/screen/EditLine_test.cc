// Orvandel - tests/screen/EditLine_test.cc

#include "screen/EditLine.h"

#include <gtest/gtest.h>

#include "screen/ColorKey.h"
#include "screen/ShadowWindow.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestTerminal.h"

using namespace orv;

namespace {

// Key sequences of the xterm terminal the tests draw on.
const std::string kHome = "\x1bOH", kEnd = "\x1bOF", kLeft = "\x1bOD", kRight = "\x1bOC";
const std::string kUp = "\x1bOA", kDown = "\x1bOB", kInsert = "\x1b[2~", kDelete = "\x1b[3~";
const std::string kPageDown = "\x1b[6~", kF5 = "\x1b[15~", kBackspace = "\x7f";
const std::string kEnter = "\r", kEscape = "\x1b";

class EditLineTest : public testing::Test {
 protected:
  TestTerminal terminal;
  std::unique_ptr<ShadowWindow> box;

  void SetUp() override {
    ASSERT_TRUE(terminal.screen().started());
    // A bordered box: the field from column 2 is 21 columns wide.
    box = std::make_unique<ShadowWindow>(5, 24, 2, 2, colors[ColorKey::SaveBoxBorder], nullptr,
                                         colors[ColorKey::SaveBoxBorder]);
  }

  // Types keys, then edits text in a field of capacity characters at (1, 2).
  EditResult edit(std::string& text, const std::string& keys, int capacity = 20,
                  bool startAtBeginning = false, ToggleLine* toggles = nullptr) {
    terminal.type(keys);
    return editLine(*box, 1, 2, text, capacity, colors[ColorKey::SaveBoxInput],
                    colors[ColorKey::SaveBoxHeader], startAtBeginning, toggles, nullptr);
  }
};

TEST_F(EditLineTest, KeysOnAHelloField) {
  struct {
    const char* name;
    std::string keys;
    bool startAtBeginning;
    EditResult result;
    const char* text;
  } cases[] = {
      {"a character as first key replaces the text", "X" + kEnter, false, EditResult::Enter, "X"},
      {"End first, then a character appends", kEnd + "X" + kEnter, false, EditResult::Enter,
       "HelloX"},
      {"Enter at once keeps the text", kEnter, false, EditResult::Enter, "Hello"},
      {"Escape after typing keeps the text", "Bye" + kEscape, false, EditResult::Escape, "Hello"},
      {"Backspace first removes the last character", kBackspace + kEnter, false, EditResult::Enter,
       "Hell"},
      {"Backspace first at the beginning does nothing", kBackspace + kEnter, true,
       EditResult::Enter, "Hello"},
      {"Delete first at the beginning removes the first", kDelete + kEnter, true, EditResult::Enter,
       "ello"},
      {"a field emptied by deleting keeps its text",
       kBackspace + kBackspace + kBackspace + kBackspace + kBackspace + kEnter, false,
       EditResult::Enter, "Hello"},
      {"insert in the middle", kHome + kRight + "X" + kEnter, false, EditResult::Enter, "HXello"},
      {"overwrite in the middle", kHome + kRight + kInsert + "XY" + kEnter, false,
       EditResult::Enter, "HXYlo"},
      {"Right stops after the last character",
       kHome + kRight + kRight + kRight + kRight + kRight + kRight + kRight + "!" + kEnter, false,
       EditResult::Enter, "Hello!"},
      {"Left stops at the first character",
       kLeft + kLeft + kLeft + kLeft + kLeft + kLeft + kLeft + "!" + kEnter, false,
       EditResult::Enter, "!Hello"},
      {"Up leaves with the edited text", kEnd + "s" + kUp, false, EditResult::Up, "Hellos"},
      {"Down leaves with the edited text", "New" + kDown, false, EditResult::Down, "New"},
      {"a page key as first key changes nothing", kPageDown + kEnd + "!" + kEnter, false,
       EditResult::Enter, "Hello!"},
      {"a function key while editing changes nothing", kEnd + kF5 + "!" + kEnter, false,
       EditResult::Enter, "Hello!"},
      {"Ctrl-H without a toggle line deletes", kEnd + "\x08" + kEnter, false, EditResult::Enter,
       "Hell"},
  };
  for (const auto& c : cases) {
    std::string text = "Hello";
    EXPECT_EQ(edit(text, c.keys, 20, c.startAtBeginning), c.result) << c.name;
    EXPECT_EQ(text, c.text) << c.name;
  }
}

TEST_F(EditLineTest, EntryTextIsCleaned) {
  std::string text = "a\tb\x01  ";
  EXPECT_EQ(edit(text, kEnter), EditResult::Enter);
  EXPECT_EQ(text, "a b");
  EXPECT_EQ(box->textAt(1, 2, 5), "a b  ");
}

TEST_F(EditLineTest, LongTextScrolls) {
  const std::string thirty = "abcdefghijklmnopqrstuvwxyz0123";
  std::string text = thirty;
  terminal.type(kEnter);
  editLine(*box, 1, 2, text, 40, colors[ColorKey::SaveBoxInput], colors[ColorKey::SaveBoxHeader],
           false, nullptr, nullptr);
  // After editing the field shows the text from its first character.
  EXPECT_EQ(box->textAt(1, 2, 20), thirty.substr(0, 20));

  // Typing past the right edge scrolls; Home brings the start back.
  text = "";
  std::string keys = thirty + kHome + "<" + kEnd + ">" + kEnter;
  EXPECT_EQ(edit(text, keys, 40), EditResult::Enter);
  EXPECT_EQ(text, "<" + thirty + ">");
}

TEST(EditLineViewTest, FirstShownCharacterAtTheStart) {
  struct {
    int length, width, capacity;
    bool startAtBeginning;
    int first;
  } cases[] = {
      {30, 20, 40, false, 11},  // the last 19 characters and one free cell
      {30, 20, 40, true, 0},    // the first 20
      {19, 20, 40, false, 0},   // fits
      {20, 20, 40, false, 1},   // the free cell needs one more column
      {25, 25, 25, false, 0},   // fills the capacity: nothing more can be typed
      {99, 69, 99, false, 0},  {0, 20, 40, false, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(firstShownCharacter(c.length, c.width, c.capacity, c.startAtBeginning), c.first)
        << c.length << " in " << c.width << " of " << c.capacity;
}

// A full field takes no more characters: nothing typed is lost, the box
// hears why nothing came; overwriting inside the text still works.
TEST_F(EditLineTest, FullTextAtTheCapacity) {
  struct {
    const char* name;
    std::string given, keys;
    const char* text;
    int refused;
  } cases[] = {
      {"insert into a full text", "abcde", kHome + "X" + kEnter, "abcde", 1},
      {"overwrite at the last position", "abcde", kEnd + kInsert + "X" + "Y" + kEnter, "abcdY", 0},
      {"overwrite inside", "abcde", kHome + kInsert + "XY" + kEnter, "XYcde", 0},
      {"typing past the capacity", "", "1234567" + kEnter, "12345", 2},
      {"room again after a deletion", "abcde", kEnd + kBackspace + "Z" + "W" + kEnter, "abcZe", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int refused = 0;
    FieldNotes notes;
    notes.atCapacity = [&refused]() { ++refused; };
    std::string text = c.given;
    terminal.type(c.keys);
    EXPECT_EQ(editLine(*box, 1, 2, text, 5, colors[ColorKey::SaveBoxInput],
                       colors[ColorKey::SaveBoxHeader], false, nullptr, nullptr, false, &notes),
              EditResult::Enter);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(refused, c.refused);
  }
  // A longer text handed in is cut to the capacity.
  std::string text = "abcdefgh";
  EXPECT_EQ(edit(text, kEnter, 5), EditResult::Enter);
  EXPECT_EQ(text, "abcde");
}

// A control key the field and its toggles leave unused is told to the box;
// a toggle key is not.
TEST_F(EditLineTest, UnusedControlKeysAreTold) {
  ToggleLine toggles{3, 2, {{3, "Crash", false, -1}}};
  std::vector<int> told;
  FieldNotes notes;
  notes.unusedKey = [&told](int key) { told.push_back(key); };
  std::string text = "Hi";
  terminal.type("\x10\x03\x09" + kEnter);  // Ctrl-P, Ctrl-C (a toggle), Tab
  editLine(*box, 1, 2, text, 20, colors[ColorKey::SaveBoxInput], colors[ColorKey::SaveBoxHeader],
           false, &toggles, nullptr, false, &notes);
  EXPECT_EQ(told, (std::vector<int>{16, 9}));
  EXPECT_TRUE(toggles.entries[0].on);
  EXPECT_EQ(text, "Hi");
}

TEST_F(EditLineTest, ToggleKeysSwitchOptions) {
  ToggleLine toggles{3,
                     2,
                     {{3, "Crash", false, -1},
                      {6, "w/File", false, 3},
                      {8, "Hold", false, -1},
                      {18, "F/Req", false, 1}}};
  std::string text = "Hello";
  // Ctrl-H switches Hold and does not delete; Backspace deletes.
  EXPECT_EQ(edit(text, kEnd + "\x08" + kBackspace + kEnter, 20, false, &toggles),
            EditResult::Enter);
  EXPECT_EQ(text, "Hell");
  EXPECT_TRUE(toggles.entries[2].on);
  // The labels of the options that are on are shown side by side.
  text = "Hello";
  EXPECT_EQ(edit(text, std::string("\x03") + kEnter, 20, false, &toggles), EditResult::Enter);
  EXPECT_EQ(box->textAt(3, 2, 21), "Crash Hold" + std::string(11, ' '));
  // A toggle key as the first key keeps the first-key rule for the next key.
  EXPECT_EQ(text, "Hello");

  struct {
    std::string keys;
    bool file, freq;
  } exclusions[] = {
      {"\x06\x12", false, true},   // Ctrl-F then Ctrl-R: only F/Req
      {"\x12\x06", true, false},   // Ctrl-R then Ctrl-F: only w/File
      {"\x06\x06", false, false},  // twice: off again
  };
  for (const auto& c : exclusions) {
    toggles.entries[1].on = toggles.entries[3].on = false;
    text = "x";
    edit(text, c.keys + kEscape, 20, false, &toggles);
    EXPECT_EQ(toggles.entries[1].on, c.file) << c.keys;
    EXPECT_EQ(toggles.entries[3].on, c.freq) << c.keys;
  }
}

TEST_F(EditLineTest, ShellKeepsTheField) {
  orvtest::ScopedEnv env;
  env.set("SHELL", std::string("/bin/true"));
  std::string text = "Hello";
  EXPECT_EQ(edit(text, kEnd + " wor" +
                           "\x1b"
                           "d" +
                           "ld" + kEnter),
            EditResult::Enter);
  EXPECT_EQ(text, "Hello world");
}

// The field of a reply stored as UTF-8: it holds UTF-8, keeps characters
// the console's set lacks, moves and counts by character.
TEST_F(EditLineTest, Utf8FieldKeepsEveryCharacter) {
  const std::string ue = "\xC3\xBC", check = "\xE2\x9C\x93", wide = "\xE6\x97\xA5";
  struct {
    const char* name;
    std::string text;
    std::string keys;
    int capacity;
    std::string want;
  } cases[] = {
      {"typed characters outside code page 437",
       "Gr" + ue +
           "\xC3\x9F"
           "e",
       kEnd + " " + check + " " + wide + kEnter, 20,
       "Gr" + ue +
           "\xC3\x9F"
           "e " +
           check + " " + wide},
      {"Backspace removes a whole character", "ab" + wide, kBackspace + kEnter, 20, "ab"},
      {"Left moves by character", "a" + wide + "b", kEnd + kLeft + kLeft + "X" + kEnter, 20,
       "aX" + wide + "b"},
      {"Delete removes a whole character", wide + ue + "c", kHome + kDelete + kDelete + kEnter, 20,
       "c"},
      {"overwrite replaces a character by a character", ue + ue + ue,
       kHome + kInsert + "x" + wide + kEnter, 20, "x" + wide + ue},
      {"the capacity counts characters", "", wide + wide + wide + wide + kEnter, 3,
       wide + wide + wide},
      {"the text is cut to the capacity by characters", ue + ue + ue + ue, kEnter, 2, ue + ue},
      {"a combining mark goes onto its letter", "", std::string("e") + "\xCC\x81" + "x" + kEnter, 2,
       "e\xCC\x81x"},
      {"a first character replaces the text", "old", ue + kEnter, 20, ue},
      {"Escape keeps the text", ue, "xyz" + kEscape, 20, ue},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    terminal.type(c.keys);
    editLine(*box, 1, 2, text, c.capacity, colors[ColorKey::SaveBoxInput],
             colors[ColorKey::SaveBoxHeader], false, nullptr, nullptr, true);
    EXPECT_EQ(text, c.want) << c.name;
  }
  // Wide characters scroll by width: 21 columns show 10 of them and the
  // cursor's free cell.
  std::string text;
  for (int i = 0; i < 15; ++i) text += wide;
  terminal.type(kEnd + kEnter);
  editLine(*box, 1, 2, text, 40, colors[ColorKey::SaveBoxInput], colors[ColorKey::SaveBoxHeader],
           false, nullptr, nullptr, true);
  EXPECT_EQ(box->utf8At(1, 2, 21), text.substr(0, 10 * 3) + " ");
}

}  // namespace
