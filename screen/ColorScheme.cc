// Orvandel - screen/ColorScheme.cc
// Colour defaults, the colour value parser and the published colour table.

#include "screen/ColorScheme.h"

#include <cstring>
#include <strings.h>

#include "config/Options.h"
#include "screen/Screen.h"

namespace orv {

// Turns the colour options into the display attributes that drawing code looks up by key. A scheme
// starts from a table of defaults, lets parse() change the parts an option names, and holds the
// results as packed numbers that need no terminal. Only apply() converts them through Screen and
// writes them to this global table, so a scheme has no effect on drawing until then, and the one
// applied last is the one in force.
ColorTable colors;

namespace {

// A default in readable form, which makeValue() packs into a ColorValue.
struct DefaultColor {
  int foreground;
  int background;
  bool bold;
};

// Indexed by the number of the ColorKey, so the rows must stand in the order of that enum. A row
// too few still compiles: the last key would then be filled with zeros, which is plain black on
// black.
const DefaultColor kDefaults[COLOR_KEY_COUNT] = {
    {COLOR_NUM_BLUE, COLOR_NUM_BLACK, true},      // MainBorder
    {COLOR_NUM_WHITE, COLOR_NUM_BLACK, false},    // MainBackground
    {COLOR_NUM_MAGENTA, COLOR_NUM_BLACK, false},  // MainBottomSeparator
    {COLOR_NUM_BLUE, COLOR_NUM_BLACK, true},      // WelcomeBorder
    {COLOR_NUM_YELLOW, COLOR_NUM_BLACK, true},    // WelcomeHeader
    {COLOR_NUM_CYAN, COLOR_NUM_BLACK, true},      // WelcomeText
    {COLOR_NUM_WHITE, COLOR_NUM_BLUE, true},      // HelpBorder
    {COLOR_NUM_YELLOW, COLOR_NUM_BLUE, true},     // HelpText
    {COLOR_NUM_YELLOW, COLOR_NUM_BLACK, true},    // HelpKeys
    {COLOR_NUM_WHITE, COLOR_NUM_BLACK, true},     // HelpDescription
    {COLOR_NUM_CYAN, COLOR_NUM_BLUE, true},       // ServiceListBorder
    {COLOR_NUM_GREEN, COLOR_NUM_BLUE, true},      // ServiceListTopText
    {COLOR_NUM_WHITE, COLOR_NUM_BLUE, true},      // ServiceList
    {COLOR_NUM_YELLOW, COLOR_NUM_BLUE, true},     // PacketListBorder
    {COLOR_NUM_GREEN, COLOR_NUM_BLUE, true},      // PacketListHeader
    {COLOR_NUM_CYAN, COLOR_NUM_BLUE, true},       // PacketList
    {COLOR_NUM_YELLOW, COLOR_NUM_BLUE, true},     // ReplyMgrListBorder
    {COLOR_NUM_GREEN, COLOR_NUM_BLUE, true},      // ReplyMgrListHeader
    {COLOR_NUM_CYAN, COLOR_NUM_BLUE, true},       // ReplyMgrList
    {COLOR_NUM_MAGENTA, COLOR_NUM_BLUE, true},    // ReplyMgrListPacket
    {COLOR_NUM_BLUE, COLOR_NUM_BLACK, true},      // AreaListBorder
    {COLOR_NUM_WHITE, COLOR_NUM_BLACK, true},     // AreaListTopText
    {COLOR_NUM_GREEN, COLOR_NUM_BLACK, true},     // AreaListHeader
    {COLOR_NUM_CYAN, COLOR_NUM_BLACK, true},      // AreaListUnread
    {COLOR_NUM_BLUE, COLOR_NUM_BLACK, false},     // AreaListRead
    {COLOR_NUM_MAGENTA, COLOR_NUM_BLACK, false},  // AreaListReply
    {COLOR_NUM_YELLOW, COLOR_NUM_BLACK, true},    // AreaListInfoDescription
    {COLOR_NUM_WHITE, COLOR_NUM_BLACK, true},     // AreaListInfoText
    {COLOR_NUM_CYAN, COLOR_NUM_BLUE, true},       // LittleAreaListBorder
    {COLOR_NUM_YELLOW, COLOR_NUM_BLUE, true},     // LittleAreaListTopText
    {COLOR_NUM_WHITE, COLOR_NUM_BLUE, true},      // LittleAreaList
    {COLOR_NUM_WHITE, COLOR_NUM_BLUE, false},     // LittleAreaListReadonly
    {COLOR_NUM_YELLOW, COLOR_NUM_BLUE, true},     // LetterListBorder
    {COLOR_NUM_WHITE, COLOR_NUM_BLUE, true},      // LetterListTopText
    {COLOR_NUM_YELLOW, COLOR_NUM_BLUE, true},     // LetterListArea
    {COLOR_NUM_GREEN, COLOR_NUM_BLUE, true},      // LetterListHeader
    {COLOR_NUM_CYAN, COLOR_NUM_BLUE, true},       // LetterListUnread
    {COLOR_NUM_WHITE, COLOR_NUM_BLUE, false},     // LetterListRead
    {COLOR_NUM_YELLOW, COLOR_NUM_BLUE, true},     // LetterListFromUser
    {COLOR_NUM_MAGENTA, COLOR_NUM_BLUE, true},    // LetterListToUser
    {COLOR_NUM_BLUE, COLOR_NUM_CYAN, false},      // LetterHeaderBorder
    {COLOR_NUM_GREEN, COLOR_NUM_CYAN, true},      // LetterHeaderMsgnum
    {COLOR_NUM_WHITE, COLOR_NUM_CYAN, true},      // LetterHeaderText
    {COLOR_NUM_BLUE, COLOR_NUM_CYAN, false},      // LetterHeaderFrom
    {COLOR_NUM_BLUE, COLOR_NUM_CYAN, false},      // LetterHeaderTo
    {COLOR_NUM_BLACK, COLOR_NUM_CYAN, false},     // LetterHeaderSubject
    {COLOR_NUM_GREEN, COLOR_NUM_CYAN, true},      // LetterHeaderDate
    {COLOR_NUM_WHITE, COLOR_NUM_CYAN, false},     // LetterHeaderFlags
    {COLOR_NUM_YELLOW, COLOR_NUM_CYAN, true},     // LetterHeaderFlagsHigh
    {COLOR_NUM_WHITE, COLOR_NUM_BLACK, false},    // LetterText
    {COLOR_NUM_YELLOW, COLOR_NUM_BLACK, false},   // LetterQuotedText
    {COLOR_NUM_CYAN, COLOR_NUM_BLACK, false},     // LetterTagline
    {COLOR_NUM_CYAN, COLOR_NUM_BLACK, false},     // LetterSignature
    {COLOR_NUM_BLUE, COLOR_NUM_BLACK, true},      // LetterTearline
    {COLOR_NUM_GREEN, COLOR_NUM_BLACK, true},     // LetterOrigin
    {COLOR_NUM_BLACK, COLOR_NUM_BLACK, true},     // LetterKludgeline
    {COLOR_NUM_YELLOW, COLOR_NUM_MAGENTA, true},  // LetterBottomline
    {COLOR_NUM_YELLOW, COLOR_NUM_BLUE, true},     // ReplyBoxBorder
    {COLOR_NUM_WHITE, COLOR_NUM_BLUE, true},      // ReplyBoxDescription
    {COLOR_NUM_CYAN, COLOR_NUM_BLUE, true},       // ReplyBoxText
    {COLOR_NUM_BLACK, COLOR_NUM_CYAN, false},     // ReplyBoxInput
    {COLOR_NUM_BLACK, COLOR_NUM_WHITE, false},    // ReplyBoxHelpText
    {COLOR_NUM_YELLOW, COLOR_NUM_BLUE, true},     // SaveBoxBorder
    {COLOR_NUM_WHITE, COLOR_NUM_BLUE, true},      // SaveBoxHeader
    {COLOR_NUM_BLACK, COLOR_NUM_CYAN, false},     // SaveBoxInput
    {COLOR_NUM_RED, COLOR_NUM_BLACK, false},      // AddressbookBorder
    {COLOR_NUM_WHITE, COLOR_NUM_BLACK, true},     // AddressbookTopText
    {COLOR_NUM_GREEN, COLOR_NUM_BLACK, true},     // AddressbookHeader
    {COLOR_NUM_BLUE, COLOR_NUM_BLACK, true},      // AddressbookList
    {COLOR_NUM_BLACK, COLOR_NUM_CYAN, false},     // AddressbookInput
    {COLOR_NUM_YELLOW, COLOR_NUM_BLACK, true},    // AddressbookKeys
    {COLOR_NUM_WHITE, COLOR_NUM_BLACK, true},     // AddressbookDescription
    {COLOR_NUM_RED, COLOR_NUM_BLACK, false},      // TaglineBoxBorder
    {COLOR_NUM_WHITE, COLOR_NUM_BLACK, true},     // TaglineBoxTopText
    {COLOR_NUM_BLUE, COLOR_NUM_BLACK, true},      // TaglineBoxList
    {COLOR_NUM_BLACK, COLOR_NUM_CYAN, false},     // TaglineBoxInput
    {COLOR_NUM_YELLOW, COLOR_NUM_BLACK, true},    // TaglineBoxKeys
    {COLOR_NUM_WHITE, COLOR_NUM_BLACK, true},     // TaglineBoxDescription
    {COLOR_NUM_WHITE, COLOR_NUM_RED, true},       // WarningText
    {COLOR_NUM_YELLOW, COLOR_NUM_RED, true},      // WarningKeys
    {COLOR_NUM_CYAN, COLOR_NUM_BLUE, true},       // InfoText
    {COLOR_NUM_CYAN, COLOR_NUM_BLUE, true},       // SystemCallHeader
    {COLOR_NUM_BLACK, COLOR_NUM_BLACK, true},     // Shadow
};

// The position of a name is its colour number, so the order must match the COLOR_NUM_ values: CYAN
// stands at 3, as COLOR_NUM_CYAN does.
const char* const kColorNames[8] = {"BLACK", "BLUE",    "GREEN",  "CYAN",
                                    "RED",   "MAGENTA", "YELLOW", "WHITE"};

// Compares the whole field without regard to case: "Cyan" gives 3, but "CYAN " with a blank after
// it gives -1, as does an empty field.
int colorNumber(const char* field) {
  for (int i = 0; i < 8; ++i)
    if (strcasecmp(field, kColorNames[i]) == 0) return i;
  return -1;
}

}  // namespace

// The masks keep each colour within its three bits, so neither can spill into the other or into
// the attributes. Bold white on blue is 7 * 8 + 1 = 57 with ATTR_BOLD added.
ColorValue ColorScheme::makeValue(int foreground, int background, bool bold) {
  return static_cast<ColorValue>((foreground & 7) * 8 + (background & 7)) | (bold ? ATTR_BOLD : 0);
}

// The key is used as an index unchecked and must be below COLOR_KEY_COUNT.
ColorValue ColorScheme::defaultValue(ColorKey key) {
  const DefaultColor& d = kDefaults[static_cast<int>(key)];
  return makeValue(d.foreground, d.background, d.bold);
}

ColorScheme::ColorScheme(const Options& options) {
  for (int i = 0; i < COLOR_KEY_COUNT; ++i) {
    values_[i] = defaultValue(static_cast<ColorKey>(i));
    const std::string& text = options.colors[static_cast<size_t>(i)];
    // The default already stored is handed in as the fallback, so an option that names only a
    // foreground keeps the background and boldness of its key.
    if (!text.empty()) values_[i] = parse(text.c_str(), values_[i]);
  }
}

ColorValue ColorScheme::background() const { return value(ColorKey::MainBackground); }

ColorValue ColorScheme::value(ColorKey key) const { return values_[static_cast<int>(key)]; }

// The Screen is not used itself, as attributeOf is called on the class; asking for it makes the
// caller have one.
void ColorScheme::apply(const Screen&) {
  for (int i = 0; i < COLOR_KEY_COUNT; ++i) colors.value[i] = Screen::attributeOf(values_[i]);
}

// Each field replaces one part of the default. With blue on black (8) as the default,
// "yellow,,bold" sets the foreground to 6, leaves the background 0 because the middle field is
// empty, and gives 48 with ATTR_BOLD.
ColorValue ColorScheme::parse(const char* text, ColorValue defaultValue) {
  int foreground = (defaultValue >> 3) & 7;
  int background = defaultValue & 7;
  // Clears the six colour bits and keeps the rest, so the attribute of the default survives a text
  // without a third field.
  ColorValue attribute = defaultValue & ~ColorValue{63};
  const char* p = text ? text : "";
  // Text after a third comma is never looked at.
  for (int field = 0; field < 3; ++field) {
    // The text may end after any field; "RED" alone changes just the foreground.
    if (*p == '\0') break;
    while (*p == ' ' || *p == '\t') ++p;
    const char* end = std::strchr(p, ',');
    if (!end) end = p + std::strlen(p);
    // Zeroed so that the copied field is always terminated. Seven characters fit, the length of
    // MAGENTA and REVERSE, the longest words known here; a longer field leaves the word empty,
    // which matches nothing.
    char word[8] = {};
    size_t length = static_cast<size_t>(end - p);
    if (length < sizeof word) std::memcpy(word, p, length);  // longer: empty
    if (field < 2) {
      int n = colorNumber(word);
      // An unknown name gives -1 and leaves the colour as it was.
      if (n >= 0) (field == 0 ? foreground : background) = n;
    } else if (strcasecmp(word, "NORMAL") == 0) {
      // The attribute is replaced as a whole, so NORMAL also takes away a bold that came from the
      // default.
      attribute = 0;
    } else if (strcasecmp(word, "BOLD") == 0) {
      attribute = ATTR_BOLD;
    } else if (strcasecmp(word, "REVERSE") == 0) {
      // Reverse is made by exchanging the colours, not by ATTR_REVERSE: "white,blue,reverse" turns
      // 7 and 1 into 1 and 7, which packs to 15 without bold. Colours kept from the default are
      // exchanged too.
      int swap = foreground;
      foreground = background;
      background = swap;
      attribute = 0;
    }
    p = end;
    // Steps over a comma only; at the end of the text p stays on the terminator, which ends the
    // loop on its next pass.
    if (*p == ',') ++p;
  }
  return static_cast<ColorValue>(foreground * 8 + background) | attribute;
}

}  // namespace orv
