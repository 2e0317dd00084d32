// Orvandel - config/RcTemplate.cc

#include "config/RcTemplate.h"

#include <cstring>

#include "config/OptionTable.h"

namespace orv {

// Builds the template by walking the option table once in slot order, starting a new heading when
// the section changes. Slots without a section are left out.
std::string rcTemplate() {
  std::string text =
      "# This is the Orvandel configuration file.\n"
      "#\n"
      "# The format of an option is name: value.\n"
      "#\n"
      "# Spaces, tabs and blank lines will be ignored.\n"
      "# Lines beginning with # or [ are comments.\n";
  // The slots of a section follow each other in the table.
  const char* section = nullptr;
  for (int n = 0; n < SLOT_COUNT; ++n) {
    const OptionSlot& option = optionSlot(n);
    if (!option.section) continue;
    // Compares the text, not the pointers, so equal names stored at different addresses still
    // share one heading.
    if (!section || std::strcmp(option.section, section) != 0) {
      section = option.section;
      text += "\n[";
      text += section;
      text += "]\n";
    }
    text += '#';
    text += option.key;
    text += ":\n";
  }
  return text;
}

}  // namespace orv
