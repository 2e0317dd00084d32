// Orvandel - config/OptionTable.h
// The one table of the options: the number, rc key, kind and template
// section of every slot. The rc reader, the template and the typed options
// are all made from it.

#pragma once

#include <string>

namespace orv {

// The slots without an rc key (numbers 0-7) are kept free, so that every
// option has the number it always had.
enum : int {
  SLOT_HOME = 8,
  SLOT_ORVND = 9,
  SLOT_PACKET = 10,
  SLOT_REPLY = 11,
  SLOT_SAVE = 12,
  SLOT_INF = 13,
  SLOT_WORK = 14,
  SLOT_HUDSON_MSG_BASE = 15,
  SLOT_ADDRESSBOOK = 16,
  SLOT_TAGLINES = 17,
  SLOT_SIGNATURE = 18,
  SLOT_STATISTICS = 19,
  SLOT_UNIX_MAIL = 20,
  SLOT_AREAS_BBS = 21,
  SLOT_ARJ_UNCOMPRESS = 22,
  SLOT_ZIP_UNCOMPRESS = 23,
  SLOT_LHA_UNCOMPRESS = 24,
  SLOT_UNKNOWN_UNCOMPRESS = 25,
  SLOT_ARJ_COMPRESS = 26,
  SLOT_ZIP_COMPRESS = 27,
  SLOT_LHA_COMPRESS = 28,
  SLOT_UNKNOWN_COMPRESS = 29,
  SLOT_EDITOR = 30,
  SLOT_USER_NAME = 31,
  SLOT_QUOTE_HEADER = 32,
  SLOT_TO_ALL = 33,
  SLOT_CONSOLE_CHARSET = 34,
  SLOT_STARTUP_SERVICE = 35,
  SLOT_SORT_PACKETS_BY = 36,
  SLOT_SORT_LETTERS_BY = 37,
  SLOT_SORT_NETMAIL_BY = 38,
  SLOT_SORT_SYSTEMS_BY = 39,
  SLOT_SUPPRESS_AREA_LIST_INFO = 40,
  SLOT_LONG_AREA_LIST = 41,
  SLOT_SAVE_LASTREAD_POINTERS = 42,
  SLOT_LONG_LETTER_LIST = 43,
  SLOT_FULLSIZE_LETTER_LIST = 44,
  SLOT_SMART_SCROLL_LETTER_LIST = 45,
  SLOT_SKIP_LETTER_LIST = 46,
  SLOT_SUPPRESS_LINE_COUNTER = 47,
  SLOT_ENABLE_SIGDASHES = 48,
  SLOT_DISPLAY_KLUDGELINES = 49,
  SLOT_BEEP_ON_PERSONAL_MAIL = 50,
  SLOT_SKIP_TAGLINE_BOX = 51,
  SLOT_OMIT_REPLY_RE = 52,
  SLOT_ARROW_NO_QUOTE = 53,
  SLOT_POS1_INPUT = 54,
  SLOT_STRIP_SOFT_CR = 55,
  SLOT_DRAW_SORT_MARK = 56,
  SLOT_PERSONAL_AREA = 57,
  SLOT_LETTER_MAX_SCROLL = 58,
  SLOT_TRANSPARENCY = 59,
  SLOT_OMIT_SYSTEM = 60,
  SLOT_SAVE_REPLIES = 61,
  SLOT_OMIT_DEMO_SERVICE = 62,
  SLOT_DRAW_REPLY_MARK = 63,
  SLOT_CALL_REPLY_MGR = 64,
  SLOT_FIRST_COLOR = 65,  // colour options 65-147, in ColorKey order
  SLOT_LAST_COLOR = 147,
  SLOT_UNPACK_LIMIT = 148,      // most bytes a packet may unpack to (default 1 GiB)
  SLOT_BRAILLE_FRIENDLY = 149,  // the cursor shows where the user is, for screen readers
  SLOT_MOUSE = 150,             // the mouse scrolls, selects and clicks keys
  SLOT_COUNT = 151,
};

// What the value of a slot is.
enum class OptionKind : int {
  None,     // no rc key (slots 0-7)
  Path,     // a path: a trailing slash gets "/.", a leading "~/" is HOME
  Command,  // a command line, rewritten as a path is
  Text,     // a text taken as it is
  Choice,   // one of the words of the slot (letter case ignored)
  YesNo,    // on when it begins with Y or y
  Color,    // a colour value
  Size,     // a number of bytes with K, M or G
};

struct OptionSlot {
  const char* key;           // the rc key ("" for slots 0-7)
  OptionKind kind;           // what the value is
  const char* section;       // the template section; nullptr: not in the template
  const char* const* words;  // Choice: the words it accepts, nullptr-ended
};

// The entry of slot n; an empty entry (no key) out of range.
const OptionSlot& optionSlot(int n);
// The slot whose key is name (letter case ignored), or -1. An empty name
// is the first slot.
int findOption(const std::string& name);

}  // namespace orv
