// Orvandel - drivers/jam/JamAreaList.h
// Where the areas of a JAM message base are: the *.jhr files of one
// directory, or the areas a tosser's configuration lists.

#pragma once

#include <string>
#include <vector>

namespace orv {

struct JamAreaEntry {
  enum class Kind {
    Unknown,  // the messages tell (a directory of bases)
    Echo,     // echomail
    Netmail,  // netmail
    Local,    // local to the system: never scanned out
  };
  std::string tag;    // the area's name
  std::string title;  // its description, when the list gives one
  std::string base;   // the base path without extension, as the tosser's configuration names it
  std::string path;   // the same, made absolute, to open the files by
  Kind kind = Kind::Unknown;
};

// The areas of directory dir whose names are names (a listing of it): one
// per name ending in ".jhr" (any letter case), named by the stem, sorted by
// name. Its base is dir as written (without a trailing "/." or "/") and the
// stem, joined with one slash.
std::vector<JamAreaEntry> jamAreasOfDirectory(const std::string& dir,
                                              const std::vector<std::string>& names);

// The areas of an area list, in its order (the first line for a tag wins).
// These lines are read, keywords in any letter case, words in double
// quotes or separated by blanks; other lines are left out:
//   AREA "TAG" AKA JAM "PATH"          CrashMail (NETMAIL and LOCALAREA too;
//                                      other message base types are left out;
//                                      a DESCRIPTION line after it is its title)
//   EchoArea TAG PATH ... -b Jam       husky (NetmailArea, LocalArea, BadArea,
//                                      DupeArea too; without -b when PATH.jhr
//                                      is there; -d "text" is its title)
//   TAG PATH                           plain, PATH holding a '/' (no FTN address)
//   PATH TAG [links]                   areas.bbs, PATH holding a '/'
// A list with lines of the CrashMail or husky forms is a tosser's
// configuration: its other lines are not read as plain or areas.bbs lines.
// husky's "include FILE" lines read FILE's lines in their place, and the
// -b of an "EchoAreaDefaults" line holds for the EchoArea lines after it
// that have none ("EchoAreaDefaults off" ends it). A relative
// PATH or FILE is taken from the directory of the list that names it.
// False, with the system's reason (naming an included file), when the list
// or a file it includes cannot be read.
bool readJamAreaList(const std::string& listPath, std::vector<JamAreaEntry>* out,
                     std::string* reason);

// One line of an area list read as readJamAreaList reads it; listDir is the
// list's directory; keywordsOnly: the list is a tosser's configuration.
// False for a line that names no JAM area.
bool parseJamAreaLine(const std::string& line, const std::string& listDir, JamAreaEntry* out,
                      bool keywordsOnly = false);

}  // namespace orv
