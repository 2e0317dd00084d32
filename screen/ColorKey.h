// Orvandel - screen/ColorKey.h
// The colour keys (named as the colour options of the rc file) and the table
// of converted colours that every screen draws with.

#pragma once

#include "screen/Attr.h"

namespace orv {

// Numbers the colour settings and holds the converted attribute for each in one global table. A
// key's number is its index throughout: ColorTable casts it to reach its slot, and ColorScheme
// uses the same number for the defaults, the option texts and the packed values. The numbers
// therefore run without gaps from 0, and inserting or moving a key means changing the defaults
// table and the order of the option texts along with it.
enum class ColorKey : int {
  MainBorder = 0,
  MainBackground = 1,
  MainBottomSeparator = 2,
  WelcomeBorder = 3,
  WelcomeHeader = 4,
  WelcomeText = 5,
  HelpBorder = 6,
  HelpText = 7,
  HelpKeys = 8,
  HelpDescription = 9,
  ServiceListBorder = 10,
  ServiceListTopText = 11,
  ServiceList = 12,
  PacketListBorder = 13,
  PacketListHeader = 14,
  PacketList = 15,
  ReplyMgrListBorder = 16,
  ReplyMgrListHeader = 17,
  ReplyMgrList = 18,
  ReplyMgrListPacket = 19,
  AreaListBorder = 20,
  AreaListTopText = 21,
  AreaListHeader = 22,
  AreaListUnread = 23,
  AreaListRead = 24,
  AreaListReply = 25,
  AreaListInfoDescription = 26,
  AreaListInfoText = 27,
  LittleAreaListBorder = 28,
  LittleAreaListTopText = 29,
  LittleAreaList = 30,
  LittleAreaListReadonly = 31,
  LetterListBorder = 32,
  LetterListTopText = 33,
  LetterListArea = 34,
  LetterListHeader = 35,
  LetterListUnread = 36,
  LetterListRead = 37,
  LetterListFromUser = 38,
  LetterListToUser = 39,
  LetterHeaderBorder = 40,
  LetterHeaderMsgnum = 41,
  LetterHeaderText = 42,
  LetterHeaderFrom = 43,
  LetterHeaderTo = 44,
  LetterHeaderSubject = 45,
  LetterHeaderDate = 46,
  LetterHeaderFlags = 47,
  LetterHeaderFlagsHigh = 48,
  LetterText = 49,
  LetterQuotedText = 50,
  LetterTagline = 51,
  LetterSignature = 52,
  LetterTearline = 53,
  LetterOrigin = 54,
  LetterKludgeline = 55,
  LetterBottomline = 56,
  ReplyBoxBorder = 57,
  ReplyBoxDescription = 58,
  ReplyBoxText = 59,
  ReplyBoxInput = 60,
  ReplyBoxHelpText = 61,
  SaveBoxBorder = 62,
  SaveBoxHeader = 63,
  SaveBoxInput = 64,
  AddressbookBorder = 65,
  AddressbookTopText = 66,
  AddressbookHeader = 67,
  AddressbookList = 68,
  AddressbookInput = 69,
  AddressbookKeys = 70,
  AddressbookDescription = 71,
  TaglineBoxBorder = 72,
  TaglineBoxTopText = 73,
  TaglineBoxList = 74,
  TaglineBoxInput = 75,
  TaglineBoxKeys = 76,
  TaglineBoxDescription = 77,
  WarningText = 78,
  WarningKeys = 79,
  InfoText = 80,
  SystemCallHeader = 81,
  Shadow = 82,
};

// One more than the last key, Shadow = 82; it sizes the arrays here and in ColorScheme, so it must
// grow with the enum.
constexpr int COLOR_KEY_COUNT = 83;

// The curses attribute of every colour key; all zero until
// ColorScheme::apply has filled it.
struct ColorTable {
  Attr value[COLOR_KEY_COUNT] = {};
  // There is no range check: k must be a real key, 0 to 82.
  Attr operator[](ColorKey k) const { return value[static_cast<int>(k)]; }
  Attr& operator[](ColorKey k) { return value[static_cast<int>(k)]; }
};

// Defined in ColorScheme.cc and rewritten as a whole by ColorScheme::apply.
extern ColorTable colors;

}  // namespace orv
