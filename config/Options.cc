// Orvandel - config/Options.cc

#include "config/Options.h"

#include <climits>

#include "config/Config.h"

namespace orv {

namespace {

// Turns the option texts of a Config into typed fields. from() walks the slot table and hands each
// text to set(), which picks the field by slot number and converts; sizes go through parseSize().
// A null text means the slot is unset, which differs from an empty text, and each case decides
// what unset gives. Words are told apart by their first letter alone, in either case, so "Yes",
// "y" and "yonder" all switch an option on.
bool firstIs(const char* text, char upper) {
  return text && (text[0] == upper || text[0] == upper - 'A' + 'a');
}

}  // namespace

// The index is the archive kind: 0 unknown, 1 ARJ, 2 ZIP, 3 LHA. set() and
// Config::setBuiltInDefaults() use the same numbers, so the order must not change.
const std::array<const char*, kArchiveKinds> Options::kDefaultUncompress = {
    "", "arj e -y", "unzip -j -o -qq", "lhasa -eifq"};
const std::array<const char*, kArchiveKinds> Options::kDefaultCompress = {"", "arj a -e -hf -y",
                                                                          "zip -j -q", "jlha a"};

// value stands in for a null text as "", while text itself is kept to tell unset from empty.
void Options::set(int n, const char* text) {
  const std::string value = text ? text : "";
  auto optional = [text, &value]() -> std::optional<std::string> {
    return text ? std::optional<std::string>(value) : std::nullopt;
  };
  // False for a null text too, so an unset switch is turned off whatever the field held before.
  const bool yes = firstIs(text, 'Y');
  // A text option that is unset has its default.
  auto setText = [this, text](std::string Options::*field) {
    // Built once, on first use; the member pointer then picks the one field to copy from it.
    static const Options kDefaults;
    this->*field = text ? std::string(text) : kDefaults.*field;
  };
  // Slot 65 goes to index 0 and slot 147 to index 82. An unset colour is stored as an empty text.
  if (n >= SLOT_FIRST_COLOR && n <= SLOT_LAST_COLOR) {
    colors[static_cast<size_t>(n - SLOT_FIRST_COLOR)] = value;
    return;
  }
  switch (n) {
    case SLOT_HOME: setText(&Options::home); break;
    case SLOT_ORVND: setText(&Options::orvnd); break;
    case SLOT_PACKET: setText(&Options::packet); break;
    case SLOT_REPLY: setText(&Options::reply); break;
    case SLOT_SAVE: setText(&Options::save); break;
    case SLOT_INF: setText(&Options::inf); break;
    case SLOT_WORK: setText(&Options::work); break;
    case SLOT_HUDSON_MSG_BASE: hudsonMsgBase = optional(); break;
    case SLOT_ADDRESSBOOK: setText(&Options::addressbook); break;
    case SLOT_TAGLINES: setText(&Options::taglines); break;
    case SLOT_SIGNATURE: signature = optional(); break;
    case SLOT_STATISTICS: setText(&Options::statistics); break;
    case SLOT_UNIX_MAIL: unixMail = optional(); break;
    case SLOT_AREAS_BBS: areasBbs = optional(); break;
    // An unset command becomes empty here; the built-in ones arrive as slot texts, set by Config
    // before the rc file is read.
    case SLOT_UNKNOWN_UNCOMPRESS: uncompress[0] = value; break;
    case SLOT_ARJ_UNCOMPRESS: uncompress[1] = value; break;
    case SLOT_ZIP_UNCOMPRESS: uncompress[2] = value; break;
    case SLOT_LHA_UNCOMPRESS: uncompress[3] = value; break;
    case SLOT_UNKNOWN_COMPRESS: compress[0] = value; break;
    case SLOT_ARJ_COMPRESS: compress[1] = value; break;
    case SLOT_ZIP_COMPRESS: compress[2] = value; break;
    case SLOT_LHA_COMPRESS: compress[3] = value; break;
    case SLOT_EDITOR: setText(&Options::editor); break;
    case SLOT_USER_NAME: setText(&Options::userName); break;
    case SLOT_QUOTE_HEADER: setText(&Options::quoteHeader); break;
    case SLOT_TO_ALL: setText(&Options::toAll); break;
    case SLOT_CONSOLE_CHARSET:
      consoleCharset = firstIs(text, 'L') ? ConsoleCharset::Latin1 : ConsoleCharset::IbmPc;
      break;
    case SLOT_STARTUP_SERVICE:
      // Unset, empty or any other first letter means no start-up service.
      startupService = firstIs(text, 'F')   ? StartupService::File
                       : firstIs(text, 'P') ? StartupService::Packet
                       : firstIs(text, 'R') ? StartupService::Reply
                                            : StartupService::None;
      break;
    case SLOT_SORT_PACKETS_BY:
      // Only an unset slot falls back to the name order: a text that does not begin with N, even
      // an empty one, sorts by date.
      sortPacketsBy = !text || firstIs(text, 'N') ? SortBy::Name : SortBy::Date;
      break;
    case SLOT_SORT_SYSTEMS_BY:
      sortSystemsBy = !text || firstIs(text, 'N') ? SortBy::Name : SortBy::Date;
      break;
    case SLOT_SORT_LETTERS_BY:
      // Unlike the packet order, unset is not tested apart and gives the subject order.
      sortLettersBy = firstIs(text, 'N') ? LetterOrder::Number : LetterOrder::Subject;
      break;
    case SLOT_SORT_NETMAIL_BY:
      // Unset stays a state of its own here; the reset also drops a value from an earlier call.
      if (text)
        sortNetmailBy = firstIs(text, 'N') ? LetterOrder::Number : LetterOrder::Subject;
      else
        sortNetmailBy.reset();
      break;
    case SLOT_SUPPRESS_AREA_LIST_INFO: suppressAreaListInfo = yes; break;
    case SLOT_LONG_AREA_LIST: longAreaList = yes; break;
    case SLOT_SAVE_LASTREAD_POINTERS: saveLastreadPointers = yes; break;
    case SLOT_LONG_LETTER_LIST: longLetterList = yes; break;
    case SLOT_FULLSIZE_LETTER_LIST: fullsizeLetterList = yes; break;
    case SLOT_SMART_SCROLL_LETTER_LIST: smartScrollLetterList = yes; break;
    case SLOT_SKIP_LETTER_LIST: skipLetterList = yes; break;
    case SLOT_SUPPRESS_LINE_COUNTER: suppressLineCounter = yes; break;
    case SLOT_ENABLE_SIGDASHES: enableSigdashes = yes; break;
    case SLOT_DISPLAY_KLUDGELINES: displayKludgelines = yes; break;
    case SLOT_BEEP_ON_PERSONAL_MAIL: beepOnPersonalMail = yes; break;
    case SLOT_SKIP_TAGLINE_BOX: skipTaglineBox = yes; break;
    case SLOT_OMIT_REPLY_RE: omitReplyRe = yes; break;
    case SLOT_ARROW_NO_QUOTE: arrowNoQuote = yes; break;
    case SLOT_POS1_INPUT: pos1Input = yes; break;
    case SLOT_STRIP_SOFT_CR: stripSoftCr = yes; break;
    case SLOT_DRAW_SORT_MARK: drawSortMark = yes; break;
    case SLOT_PERSONAL_AREA:
      personalArea = yes;
      // Tells an explicit "no" from an option that was not given, which the switch alone cannot.
      personalAreaGiven = text != nullptr;
      break;
    case SLOT_LETTER_MAX_SCROLL: letterMaxScroll = yes; break;
    case SLOT_TRANSPARENCY: transparency = yes; break;
    case SLOT_OMIT_SYSTEM: omitSystem = yes; break;
    case SLOT_SAVE_REPLIES: saveReplies = yes; break;
    case SLOT_OMIT_DEMO_SERVICE: omitDemoService = yes; break;
    case SLOT_DRAW_REPLY_MARK: drawReplyMark = yes; break;
    case SLOT_CALL_REPLY_MGR: callReplyMgr = yes; break;
    case SLOT_UNPACK_LIMIT:
      // An unset or unreadable size gives the default without a message; a plain "0" does parse
      // and is kept as 0.
      unpackLimit = parseSize(text ? text : "").value_or(kDefaultUnpackLimit);
      break;
    case SLOT_BRAILLE_FRIENDLY: brailleFriendly = yes; break;
    case SLOT_MOUSE: mouse = yes; break;
    case SLOT_JAM_MSG_BASE: jamMsgBase = optional(); break;
    case SLOT_JAM_AREAS: jamAreas = optional(); break;
    case SLOT_ADDRESS: setText(&Options::address); break;
    case SLOT_DATE_FORMAT: dateFormat = optional(); break;
    default: break;
  }
}

// Accepts spaces, digits, one optional unit letter directly after them, and spaces. "64M" gives 64
// << 20 = 67108864; "10MB" and "1.5G" give nothing, because characters are left over or unknown.
std::optional<long long> Options::parseSize(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  long long number = 0;
  size_t digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
    // Tested before multiplying, since signed overflow is undefined; the 9 leaves room for the
    // largest next digit.
    if (number > (LLONG_MAX - 9) / 10) return std::nullopt;  // past what a long long holds
    number = number * 10 + (text[i] - '0');
  }
  if (digits == 0) return std::nullopt;
  int shift = 0;
  if (i < text.size()) {
    switch (text[i]) {
      case 'k':
      case 'K': shift = 10; break;
      case 'm':
      case 'M': shift = 20; break;
      case 'g':
      case 'G': shift = 30; break;
      default: return std::nullopt;
    }
    ++i;
  }
  while (i < text.size() && text[i] == ' ') ++i;
  // Comparing with the shifted-down maximum avoids overflow in the shift: with G the largest
  // number accepted is 8589934591.
  if (i != text.size() || number > (LLONG_MAX >> shift)) return std::nullopt;
  return number << shift;
}

Options Options::from(const Config& config) {
  Options options;
  // Unset slots are passed on as well, as nullptr, so that set() applies its rule for them.
  for (int n = 0; n < SLOT_COUNT; ++n)
    if (optionSlot(n).kind != OptionKind::None) options.set(n, config.get(n));
  // These have no slot in the table, so they are copied directly; they are empty when no work
  // directory was made.
  options.downwork = config.downwork();
  options.upwork = config.upwork();
  options.infwork = config.infwork();
  return options;
}

}  // namespace orv
