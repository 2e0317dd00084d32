// Orvandel - config/Config.h
// The option table: 149 text slots, read by number everywhere in the program.

#pragma once

#include "core/Status.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

class WorkDirectory;

// Internal slots (no rc key; filled by the program at run time).
enum : int {
  SLOT_DOWNWORK = 0,    // work subdirectory into which packets are unpacked
  SLOT_UPWORK = 1,      // work subdirectory for reply files
  SLOT_INFWORK = 2,     // work subdirectory for reply-information files
  SLOT_PACKETNAME = 3,  // file name of the open packet; unset when none is open
  SLOT_SYSTEMNAME = 4,  // name of the open system, set by the reading driver
  SLOT_SYSOPNAME = 5,   // sysop of the open system, set by the reading driver
  SLOT_LOGINNAME = 6,   // the user's name on the open system
  SLOT_ALIASNAME = 7,   // the user's alias on the open system
};

// Keyed slots, named after their rc keys.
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
  SLOT_UNPACK_LIMIT = 148,  // most bytes a packet may unpack to (default 1 GiB)
  SLOT_COUNT = 149,
};

class Config {
 public:
  // An empty table: every slot unset; no directories are made.
  Config();
  // The configuration of a run: built-in defaults, the rc file of the home
  // directory (ORVND, else HOME, else startDirectory), created from the
  // template after the new-user dialogue on the console when it does not
  // exist yet; then the defaults of the data paths, the data directories and
  // the taglines file, and a new work directory with its subdirectories
  // (slots 14, 0, 1, 2). A failure (a bad rc file, a data directory that
  // cannot be made) gives nullptr with *failure saying why in the reader's
  // words; the caller ends the program with it. The new user's "Q" ends it
  // with status 1.
  static std::unique_ptr<Config> startUp(const std::string& startDirectory, Status* failure);
  // Removes the work directory when this configuration made one.
  virtual ~Config();
  Config(const Config&) = delete;
  Config& operator=(const Config&) = delete;

  // The text of slot n, or nullptr when unset or n is out of range.
  // The pointer stays valid until the slot is set again.
  const char* get(int n) const;
  // The text of slot n as a string; fallback when it is unset.
  std::string text(int n, const char* fallback = "") const;
  // Stores a copy of text in slot n (nullptr unsets); ignored out of range.
  void set(int n, const char* text);
  void set(int n, const std::string& text) { set(n, text.c_str()); }
  // True when slot n is set and begins with 'Y' or 'y'.
  bool isYes(int n) const;
  // When slot n is unset: sets it to the data directory (slot 9) joined with name.
  void setDefault(int n, const char* name);
  // Unsets every slot.
  void clear();

  // The rc key of slot n ("" for the internal slots 0-7 and out of range).
  static const char* keyName(int n);

  // The text of the question asked when a new rc file was made.
  static const char* const kWelcomeText;

 private:
  void setBuiltInDefaults();
  // Each answers why it failed; an empty text when it did not.
  std::string readRcFile(const std::string& rcPath);
  std::string makeDirectories();

  std::array<std::optional<std::string>, SLOT_COUNT> slots_;
  std::unique_ptr<WorkDirectory> work_;  // declared last: removed first
};
