// Orvandel - auxiliary/KeyHelp.cc
// The key tables of the key help boxes and their layout in columns.

#include "auxiliary/KeyHelp.h"

#include <algorithm>

namespace orv {

namespace {

using S = KeyShown;

const KeyHelpLine kGap = {nullptr, nullptr, S::Always};

// Each list's own keys, then Enter and the back keys of that list.
const std::vector<KeyHelpLine> kServices = {
    {"P", "Packets", S::Always},
    {"F", "Files/databases", S::Always},
    {"R", "Replies", S::Always},
    {"D", "Demo", S::DemoService},
    {"A", "Addressbook", S::Always},
    kGap,
    {"Enter", "Open the service", S::Always},
    {"Q", "Quit Orvandel", S::Always},
};

const std::vector<KeyHelpLine> kPackets = {
    {"A", "Addressbook", S::Always},         {"K", "Kill packet (also Delete)", S::Always},
    {"O", "change sort Order", S::Always},   kGap,
    {"Enter", "Open the packet", S::Always}, {"Q", "Back to service list", S::Always},
};

const std::vector<KeyHelpLine> kFiles = {
    {"A", "Addressbook", S::Always},
    kGap,
    {"Enter", "Open the file or database", S::Always},
    {"Q", "Back to service list", S::Always},
};

const std::vector<KeyHelpLine> kReplyManager = {
    {"A", "Addressbook", S::Always},
    {"K", "Kill file (also Delete)", S::Always},
    {"O", "change sort Order", S::Always},
    kGap,
    {"Enter", "Open the system's replies", S::Always},
    {"Q", "Back to service list", S::Always},
};

const std::vector<KeyHelpLine> kAreas = {
    {"A", "Addressbook", S::Always},           {"C", "toggle Character set translation", S::Always},
    {"E", "Enter letter in area", S::Always},  {"I", "toggle area Info", S::Always},
    {"L", "Long/short area list", S::Always},  {"S", "Show letter list", S::SkipLetterList},
    {"!", "save replies now", S::ReplyDriver}, {"/", "Search all areas", S::Always},
    {"N", "search Next", S::Always},           kGap,
    {"Enter", "Open the area", S::Always},     {"Q", "Back to service(s)", S::Always},
};

const std::vector<KeyHelpLine> kLetters = {
    {"A", "Addressbook", S::Always},
    {"C", "toggle Character set translation", S::Always},
    {"E", "Enter letter in area", S::Always},
    {"L", "List all/unread", S::Always},
    {"M", "Mark/unmark letter", S::MarkBits},
    {"O", "change sort Order", S::SortableArea},
    {"S", "Save messages", S::Always},
    {"U", "Unread/read toggle", S::ReadBit},
    {"/", "Search letters", S::Always},
    {"N", "search Next", S::Always},
    kGap,
    {"Enter", "Read the letter", S::Always},
    {"Q", "Back to area list", S::Always},
};

const std::vector<KeyHelpLine> kReplyLetters = {
    {"A", "Addressbook", S::Always},
    {"C", "toggle Character set translation", S::Always},
    {"D", "move to Different area", S::Always},
    {"E", "Edit letter", S::Always},
    {"K", "Kill letter (also Delete)", S::Always},
    {"L", "List all/unread", S::Always},
    {"S", "Save messages", S::Always},
    {"/", "Search letters", S::Always},
    {"N", "search Next", S::Always},
    kGap,
    {"Enter", "Read the letter", S::Always},
    {"Q", "Back to area list", S::Always},
};

const std::vector<KeyHelpLine> kLittleAreas = {
    {"C", "toggle Character set translation", S::Always},
    kGap,
    {"Enter", "Choose the area", S::Always},
    {"Q", "Choose no area", S::Always},
};

const std::vector<KeyHelpLine> kAddressbook = {
    {"E", "Edit entry", S::Always},
    {"K", "Kill entry (also Delete)", S::Always},
    {"P", "Pick from letter", S::PickOffered},
    kGap,
    {"Enter", "Take the entry as recipient", S::Always},
    {"Q", "Quit addressbook", S::Always},
};

const std::vector<KeyHelpLine> kTaglines = {
    {"E", "Manual enter tagline", S::Always}, {"R", "Random select tagline", S::Always},
    {"L", "Reload tagline file", S::Always},  kGap,
    {"Enter", "Take the tagline", S::Always}, {"Q", "Quit taglines", S::Always},
};

// The viewer's box: its three groups, then the movement keys.
const std::vector<KeyHelpLine> kViewerFirst = {
    {"#", "rot13 decryption", S::Always},
    {"A", "Addressbook", S::Always},
    {"C", "toggle Character set translation", S::Always},
    kGap,
};
const std::vector<KeyHelpLine> kViewerReply = {
    {"D", "move to Different area", S::Always},
    {"E", "Edit letter", S::Always},
    {"^E", "Edit letter (body only)", S::Always},
    {"K", "Kill letter", S::Always},
};
const std::vector<KeyHelpLine> kViewerOther = {
    {"D", "reply to Different area", S::Always},
    {"E", "Enter letter to area", S::Always},
    {"F", "Forward letter to area", S::Always},
    {"M", "Mark/unmark letter", S::Always},
    {"N", "Netmail reply", S::Always},
    {"O", "reply to Original sender", S::Always},
    {"R", "Reply to letter", S::Always},
    {"T", "Tagline management", S::Always},
    {"^T", "get Tagline", S::Always},
    {"U", "Unread/read toggle", S::Always},
};
const std::vector<KeyHelpLine> kViewerLast = {
    kGap,
    {"S", "Save letter", S::Always},
    {"/", "Search (Enter: again)", S::Always},
    {"V", "ANSI Viewer", S::Always},
    {"X", "toggle kludge line display", S::Always},
    {"Q", "Back to letter list", S::Always},
    {"Space", "Page through area", S::Always},
    kGap,
    {"Up/Down", "Scroll one line", S::Always},
    {"PgUp/PgDn", "Scroll one page", S::Always},
    {"Home/End", "Start/end of letter", S::Always},
    {"Left/Right", "Previous/next letter", S::Always},
    {"Enter", "Next letter", S::Always},
};

// What Left and Right do on a list, when they do more than move a line (the
// little area list leaves them unused).
struct LeftRight {
  const char* left;
  const char* right;
};
LeftRight leftRightOf(KeyHelpTable table) {
  switch (table) {
    case KeyHelpTable::Areas: return {"Previous area with letters", "Next area with letters"};
    case KeyHelpTable::Letters:
    case KeyHelpTable::ReplyLetters: return {"Previous unread letter", "Next unread letter"};
    case KeyHelpTable::LittleAreas: return {nullptr, nullptr};
    default: return {"Move one line", nullptr};
  }
}

void append(std::vector<KeyHelpLine>& out, const std::vector<KeyHelpLine>& lines) {
  out.insert(out.end(), lines.begin(), lines.end());
}

}  // namespace

std::vector<KeyHelpLine> keyHelpLines(KeyHelpTable table) {
  std::vector<KeyHelpLine> out;
  switch (table) {
    case KeyHelpTable::Viewer:
    case KeyHelpTable::ReplyViewer:
      append(out, kViewerFirst);
      append(out, table == KeyHelpTable::ReplyViewer ? kViewerReply : kViewerOther);
      append(out, kViewerLast);
      return out;
    case KeyHelpTable::Services: append(out, kServices); break;
    case KeyHelpTable::Packets: append(out, kPackets); break;
    case KeyHelpTable::Files: append(out, kFiles); break;
    case KeyHelpTable::ReplyManager: append(out, kReplyManager); break;
    case KeyHelpTable::Areas: append(out, kAreas); break;
    case KeyHelpTable::Letters: append(out, kLetters); break;
    case KeyHelpTable::ReplyLetters: append(out, kReplyLetters); break;
    case KeyHelpTable::LittleAreas: append(out, kLittleAreas); break;
    case KeyHelpTable::Addressbook: append(out, kAddressbook); break;
    case KeyHelpTable::Taglines: append(out, kTaglines); break;
  }
  // The keys every list shares.
  out.push_back(kGap);
  out.push_back({"Up/Down", "Move one line", S::Always});
  const LeftRight sideways = leftRightOf(table);
  if (sideways.left && !sideways.right) out.push_back({"Left/Right", sideways.left, S::Always});
  if (sideways.right) {
    out.push_back({"Left", sideways.left, S::Always});
    out.push_back({"Right", sideways.right, S::Always});
  }
  out.push_back({"PgUp/PgDn", "Move one page", S::Always});
  out.push_back({"Space", "Next page", S::Always});
  out.push_back({"Home/End", "First/last line", S::Always});
  out.push_back(kGap);
  out.push_back({"F1/?", "This help", S::Always});
  out.push_back({"Esc", "Same as Q", S::Always});
  out.push_back({"Alt-Q", "Back to the service list", S::Always});
  out.push_back({"Alt-X", "Leave Orvandel", S::Always});
  out.push_back({"Alt-D", "Shell", S::Always});
  return out;
}

std::string keyHelpText(const KeyHelpLine& line) {
  if (!line.key) return std::string();
  std::string text = line.key[0] == '^' ? "" : " ";
  text += line.key;
  text += ": ";
  text += line.description ? line.description : "";
  return text;
}

std::vector<std::vector<std::string>> keyHelpColumns(const std::vector<std::string>& lines,
                                                     int maxRows) {
  if (maxRows < 1) return {};
  // The groups: runs of lines between gaps.
  std::vector<std::vector<std::string>> groups(1);
  for (const std::string& line : lines) {
    if (line.empty()) {
      if (!groups.back().empty()) groups.emplace_back();
    } else {
      groups.back().push_back(line);
    }
  }
  if (groups.back().empty()) groups.pop_back();
  const int total = static_cast<int>(lines.size());
  // Lays the groups out in columns of at most rows lines; a group longer
  // than a column is split.
  auto layout = [&](int rows) {
    std::vector<std::vector<std::string>> columns(1);
    for (const std::vector<std::string>& group : groups) {
      std::vector<std::string>& column = columns.back();
      const int used = static_cast<int>(column.size());
      const int size = static_cast<int>(group.size());
      const bool fits = used == 0 ? size <= rows : used + 1 + size <= rows;
      if (!fits && used > 0) columns.emplace_back();
      for (const std::string& line : group) {
        std::vector<std::string>* current = &columns.back();
        if (static_cast<int>(current->size()) >= rows) {
          columns.emplace_back();
          current = &columns.back();
        }
        if (&line == &group.front() && !current->empty()) current->push_back(std::string());
        current->push_back(line);
      }
    }
    return columns;
  };
  // The fewest columns, then the shortest columns for that many.
  const int fewest = static_cast<int>(layout(maxRows).size());
  for (int rows = std::min(maxRows, std::max(1, (total + fewest - 1) / fewest)); rows < maxRows;
       ++rows) {
    std::vector<std::vector<std::string>> columns = layout(rows);
    if (static_cast<int>(columns.size()) <= fewest) return columns;
  }
  return layout(maxRows);
}

}  // namespace orv
