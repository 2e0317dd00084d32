// Orvandel - tests/screen/ColorScheme_test.cc

#include "screen/ColorScheme.h"

#include <gtest/gtest.h>

#include "config/Options.h"
#include "screen/Screen.h"

using namespace orv;

namespace {

ColorValue value(int fg, int bg, bool bold) { return ColorScheme::makeValue(fg, bg, bold); }

TEST(ColorSchemeTest, ParsesColourValues) {
  // Each field falls back to this default by itself, so its three parts differ from what most
  // cases ask for and show which field was taken.
  const ColorValue kDefault = value(COLOR_NUM_GREEN, COLOR_NUM_BLUE, true);
  // The fields are foreground, background and attribute. Blanks before a word are skipped, but one
  // behind it belongs to the word: "BLUE ,BLACK" looks for "BLUE ", finds nothing and keeps the
  // green. REVERSE swaps the two colours and drops bold, so WHITE,BLUE,REVERSE is blue on white. A
  // fourth field is ignored.
  struct {
    const char* text;
    ColorValue expected;
  } cases[] = {
      {"BLUE, BLACK, BOLD", value(COLOR_NUM_BLUE, COLOR_NUM_BLACK, true)},
      {"blue,black,bold", value(COLOR_NUM_BLUE, COLOR_NUM_BLACK, true)},
      {"\tred,\t green", value(COLOR_NUM_RED, COLOR_NUM_GREEN, true)},
      {"YELLOW", value(COLOR_NUM_YELLOW, COLOR_NUM_BLUE, true)},
      {",,NORMAL", value(COLOR_NUM_GREEN, COLOR_NUM_BLUE, false)},
      {",,BOLD", value(COLOR_NUM_GREEN, COLOR_NUM_BLUE, true)},
      {"WHITE,BLUE,REVERSE", value(COLOR_NUM_BLUE, COLOR_NUM_WHITE, false)},
      {"REVERSE", kDefault},  // field 0 is a colour: the word matches nothing
      {"BLUE ,BLACK", value(COLOR_NUM_GREEN, COLOR_NUM_BLACK, true)},
      {"MAGENTA1", kDefault},
      {"MAGENTA,WHITE,NORMAL,RED", value(COLOR_NUM_MAGENTA, COLOR_NUM_WHITE, false)},
      {"", kDefault},
      {",", kDefault},
      {"cyan,", value(COLOR_NUM_CYAN, COLOR_NUM_BLUE, true)},
      {"purple,black,blinking", value(COLOR_NUM_GREEN, COLOR_NUM_BLACK, true)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ColorScheme::parse(c.text, kDefault), c.expected) << '"' << c.text << '"';
}

TEST(ColorSchemeTest, DefaultsAndOptions) {
  Options config;
  // The colour slots follow one another in the order of ColorKey, so a key's number is its
  // distance from the first slot. "yellow" sets the foreground alone; the red and the bold
  // expected below come from the key's default.
  config.set(SLOT_FIRST_COLOR + static_cast<int>(ColorKey::WarningText), "yellow");
  // Two fields leave the attribute to the default, which is why the background comes out as not
  // bold.
  config.set(SLOT_FIRST_COLOR + static_cast<int>(ColorKey::MainBackground), "black,cyan");
  ColorScheme scheme(config);
  EXPECT_EQ(scheme.value(ColorKey::MainBorder), value(COLOR_NUM_BLUE, COLOR_NUM_BLACK, true));
  EXPECT_EQ(scheme.value(ColorKey::Shadow), value(COLOR_NUM_BLACK, COLOR_NUM_BLACK, true));
  EXPECT_EQ(scheme.value(ColorKey::LetterHeaderSubject),
            value(COLOR_NUM_BLACK, COLOR_NUM_CYAN, false));
  EXPECT_EQ(scheme.value(ColorKey::WarningText), value(COLOR_NUM_YELLOW, COLOR_NUM_RED, true));
  EXPECT_EQ(scheme.background(), value(COLOR_NUM_BLACK, COLOR_NUM_CYAN, false));
}

TEST(ColorSchemeTest, AttributeOfValue) {
  // Black on black shows through pair 63, white on white through no pair.
  EXPECT_EQ(Screen::attributeOf(value(COLOR_NUM_BLACK, COLOR_NUM_BLACK, true)),
            ATTR_BOLD | colorPair(63));
  // A pair's number is foreground * 8 + background. In curses' numbering, black 0 and white 7,
  // white on white would be 7 * 8 + 7 = 63, the number black on black uses. Black on black cannot
  // have its own 0, as curses keeps that pair for the terminal's default colours.
  EXPECT_EQ(Screen::attributeOf(value(COLOR_NUM_WHITE, COLOR_NUM_WHITE, false)), ATTR_NORMAL);
  EXPECT_EQ(Screen::attributeOf(value(COLOR_NUM_CYAN, COLOR_NUM_BLUE, true)),
            ATTR_BOLD | colorPair(COLOR_NUM_CYAN * 8 + COLOR_NUM_BLUE));
}

TEST(ColorSchemeTest, SelectionBar) {
  auto attr = [](int fg, int bg, bool bold) {
    return Screen::attributeOf(ColorScheme::makeValue(fg, bg, bold));
  };
  // The exceptions keep the bar visible. On a white background the text goes onto black, but black
  // text there would become black on black, so it turns white. Pair 63 has no other colours to
  // change to, so bold alone marks the bar.
  struct {
    const char* what;
    Attr normal;
    Attr bar;
  } cases[] = {
      {"bold on a colour: black on white", attr(COLOR_NUM_CYAN, COLOR_NUM_BLUE, true),
       attr(COLOR_NUM_BLACK, COLOR_NUM_WHITE, false)},
      {"normal: old background on white", attr(COLOR_NUM_WHITE, COLOR_NUM_BLUE, false),
       attr(COLOR_NUM_BLUE, COLOR_NUM_WHITE, false)},
      {"normal on black: black on white, bold", attr(COLOR_NUM_BLUE, COLOR_NUM_BLACK, false),
       attr(COLOR_NUM_BLACK, COLOR_NUM_WHITE, true)},
      {"on white: foreground on black", attr(COLOR_NUM_YELLOW, COLOR_NUM_WHITE, false),
       attr(COLOR_NUM_YELLOW, COLOR_NUM_BLACK, false)},
      {"on white keeps bold", attr(COLOR_NUM_RED, COLOR_NUM_WHITE, true),
       attr(COLOR_NUM_RED, COLOR_NUM_BLACK, true)},
      {"black on white: white on black", attr(COLOR_NUM_BLACK, COLOR_NUM_WHITE, false),
       attr(COLOR_NUM_WHITE, COLOR_NUM_BLACK, false)},
      {"pair 63 toggles bold", attr(COLOR_NUM_BLACK, COLOR_NUM_BLACK, true),
       attr(COLOR_NUM_BLACK, COLOR_NUM_BLACK, false)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Screen::highlight(c.normal, ATTR_STANDOUT), c.bar) << c.what;
    // Without the standout flag the attribute must come back unchanged, the pair 63 case included.
    EXPECT_EQ(Screen::highlight(c.normal, 0), c.normal) << c.what;
  }
}

}  // namespace
