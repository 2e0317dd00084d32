// Orvandel - config/RcTemplate.cc

#include "config/RcTemplate.h"

#include "config/Config.h"

namespace {

struct Section {
  const char* name;
  int first;  // first slot of the section
  int last;   // last slot of the section
};

const Section kSections[] = {
    {"Directories", SLOT_HOME, SLOT_HUDSON_MSG_BASE},
    {"Files", SLOT_ADDRESSBOOK, SLOT_AREAS_BBS},
    {"Commands", SLOT_ARJ_UNCOMPRESS, SLOT_EDITOR},
    {"Strings", SLOT_USER_NAME, SLOT_TO_ALL},
    {"Settings", SLOT_CONSOLE_CHARSET, SLOT_SORT_SYSTEMS_BY},
    {"Miscellaneous", SLOT_SUPPRESS_AREA_LIST_INFO, SLOT_CALL_REPLY_MGR},
    {"Colors", SLOT_FIRST_COLOR, SLOT_LAST_COLOR},
};

}  // namespace

std::string rcTemplate() {
  std::string text =
      "# This is the Orvandel configuration file.\n"
      "#\n"
      "# The format of an option is name: value.\n"
      "#\n"
      "# Spaces, tabs and blank lines will be ignored.\n"
      "# Lines beginning with # or [ are comments.\n";
  for (const Section& s : kSections) {
    text += "\n[";
    text += s.name;
    text += "]\n";
    for (int n = s.first; n <= s.last; ++n) {
      text += '#';
      text += Config::keyName(n);
      text += ":\n";
    }
  }
  return text;
}
