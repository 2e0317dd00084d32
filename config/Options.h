// Orvandel - config/Options.h
// The options of a run as typed fields, made once at start-up from the
// option table and the rc file's values. The program reads them only.

#pragma once

#include <array>
#include <optional>
#include <string>

#include "config/OptionTable.h"

namespace orv {

class Config;

// ConsoleCharset.
enum class ConsoleCharset : int {
  IbmPc,   // code page 437 (unset, or IBMPC)
  Latin1,  // LATIN-1
};

// StartupService: the list the reader starts in.
enum class StartupService : int {
  None,    // the service list
  File,    // the file list
  Packet,  // the packet list
  Reply,   // the reply packet manager
};

// SortPacketsBy, SortSystemsBy.
enum class SortBy : int {
  Name,  // unset, or NAME
  Date,  // DATE
};

// SortLettersBy, SortNetmailBy.
enum class LetterOrder : int {
  Subject = 0,  // unset, or SUBJECT
  Number = 1,   // NUMBER
};

// The archive types the archiver options are given for, in their order.
enum : int { kArchiveKinds = 4 };  // unknown, arj, zip, lha

struct Options {
  // Sets the field of slot n from an option text (nullptr: unset, as when
  // the rc file does not name it, which gives the field its default below):
  // paths and texts as they are, Yes/No on
  // when it begins with Y or y, a choice by its first letter, a colour kept
  // for the colour scheme, the unpack limit in bytes. Slots without a field
  // (0-7) and numbers out of range are ignored.
  void set(int n, const char* text);
  void set(int n, const std::string& text) { set(n, text.c_str()); }

  // The options of a configuration: every slot of its table, then the work
  // directories it made.
  static Options from(const Config& config);

  // Directories and files (home ... AreasBBS).
  std::string home = ".";                    // base directory
  std::string orvnd = ".";                   // data directory
  std::string packet = ".";                  // incoming packets
  std::string reply = ".";                   // reply packets written
  std::string save = ".";                    // saved letters
  std::string inf = ".";                     // reply information files
  std::string work = ".";                    // the work directory (after start-up: the one made)
  std::optional<std::string> hudsonMsgBase;  // a Hudson message base
  std::string addressbook;                   // the address book file
  std::string taglines;                      // the taglines file
  std::optional<std::string> signature;      // the signature file
  std::string statistics;                    // the packet statistics file
  std::optional<std::string> unixMail;       // a Unix mailbox (or Maildir)
  std::optional<std::string> areasBbs;       // area names of the Hudson base
  std::optional<std::string> jamMsgBase;     // a directory of JAM message bases
  std::optional<std::string> jamAreas;       // a tosser's list of JAM areas
  // The work subdirectories made at start-up.
  std::string downwork;  // the unpacked packet, the opened service
  std::string upwork;    // reply files, reply packet assembly
  std::string infwork;   // files of a reply information file

  // Commands, by archive type (unknown, arj, zip, lha); empty: none.
  std::array<std::string, kArchiveKinds> uncompress;
  std::array<std::string, kArchiveKinds> compress;
  // The commands a configuration has when the rc file leaves them unset, by
  // archive type ("" for the unknown type).
  static const std::array<const char*, kArchiveKinds> kDefaultUncompress;
  static const std::array<const char*, kArchiveKinds> kDefaultCompress;
  // Whether the command of an archive type is the default one: the reader
  // then unpacks zip and lha packets, and packs zip ones, itself.
  bool defaultUncompress(int kind) const {
    return kind > 0 && kind < kArchiveKinds && uncompress[kind] == kDefaultUncompress[kind];
  }
  bool defaultCompress(int kind) const {
    return kind > 0 && kind < kArchiveKinds && compress[kind] == kDefaultCompress[kind];
  }
  std::string editor;  // the letter editor

  // Strings.
  std::string userName;  // the user's name for services without one
  std::string quoteHeader = "-=> @O wrote to @R <=-@N@N";  // first line(s) of a quoted reply
  std::string toAll = "All";                               // default recipient of a new letter
  std::string address;  // the user's FidoNet address (zone:net/node[.point]); empty: unset

  // Settings.
  ConsoleCharset consoleCharset = ConsoleCharset::IbmPc;
  StartupService startupService = StartupService::None;
  SortBy sortPacketsBy = SortBy::Name;
  LetterOrder sortLettersBy = LetterOrder::Subject;
  std::optional<LetterOrder> sortNetmailBy;  // unset: as sortLettersBy
  SortBy sortSystemsBy = SortBy::Name;

  // Yes/No options.
  bool suppressAreaListInfo = false;
  bool longAreaList = false;
  bool saveLastreadPointers = false;
  bool longLetterList = false;
  bool fullsizeLetterList = false;
  bool smartScrollLetterList = false;
  bool skipLetterList = false;
  bool suppressLineCounter = false;
  bool enableSigdashes = false;
  bool displayKludgelines = false;
  bool beepOnPersonalMail = false;
  bool skipTaglineBox = false;
  bool omitReplyRe = false;
  bool arrowNoQuote = false;
  bool pos1Input = false;
  bool stripSoftCr = false;
  bool drawSortMark = false;
  bool personalArea = false;
  bool personalAreaGiven = false;  // the rc file names PersonalArea (QWK guesses when not)
  bool letterMaxScroll = false;
  bool transparency = false;
  bool omitSystem = false;
  bool saveReplies = false;
  bool omitDemoService = false;
  bool drawReplyMark = false;
  bool callReplyMgr = false;

  // The colour values as written (empty: the default), in ColorKey order.
  std::array<std::string, SLOT_LAST_COLOR - SLOT_FIRST_COLOR + 1> colors;

  // Most bytes a packet may unpack to: UnpackLimit (digits, then K, M or G
  // for KiB, MiB, GiB), 1 GiB when unset or not such a number; 0 for no
  // limit but the free space.
  long long unpackLimit = kDefaultUnpackLimit;
  static constexpr long long kDefaultUnpackLimit = 1LL << 30;
  // A size value: digits, then K, M or G, blanks around; none when text is
  // not one, or is more than the reader can hold (a long long).
  static std::optional<long long> parseSize(const std::string& text);

  // The visible cursor rests on what the user works on (the selected row,
  // the first text line, the active field, the answer a question takes),
  // for screen readers and braille displays.
  bool brailleFriendly = false;
  // The terminal's mouse: the wheel scrolls, a click selects a row, a double
  // click opens it, a click on a shown key is that key.
  bool mouse = false;
  // How the viewer shows a letter's date (strftime); none: a date that names
  // its zone in local time as "MM-DD-YY HH:MM", any other as written.
  std::optional<std::string> dateFormat;
};

}  // namespace orv
