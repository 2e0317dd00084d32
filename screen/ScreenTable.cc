// Orvandel - screen/ScreenTable.cc
// The rows of the screens and their key tables.

#include "screen/ScreenTable.h"

#include <cstddef>
#include <initializer_list>

namespace orv {

namespace {

using S = KeyShown;

// Builds the table of screens, one row for each ScreenId at the index of its number. The key lists
// below are joined with shared lines by listKeys, or with each other by joined, and stored in the
// rows. startList and popupList fill in the navigation that similar screens share, and
// standardRows sets the rest. ScreenTable::standard builds the table once, on its first call, and
// hands it out const, so bind works on a copy. That first call must come after this file's key
// lists are constructed, not from another file's static initialisation.
const KeyHelpLine kGap = {nullptr, nullptr, S::Always};

// Each list's own keys, then Enter and the back keys of that list.
const std::vector<KeyHelpLine> kServices = {
    {"P", "Packets", S::Always},
    {"F", "Files/databases", S::Always},
    {"R", "Replies", S::Always},
    {"G", "Get and send mail (BBS list)", S::Always},
    {"D", "Demo", S::DemoService},
    {"A", "Addressbook", S::Always},
    kGap,
    {"Enter", "Open the service", S::Always},
    {"Q", "Quit Orvandel", S::Always},
};

// Entries count from left to right, then down; that is the order in which the help gets them.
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

const std::vector<KeyHelpLine> kBbses = {
    {"A", "run All BBSes", S::Always},
    kGap,
    {"Enter", "Send and fetch with the BBS", S::Always},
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

// Takes the place of kLetters as a whole in the reply area, so a key both areas share must be
// changed in both lists. E edits an existing letter here, where in kLetters it enters a new one.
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

// Enter saves here instead of taking an item, which is why standardRows changes the enter field of
// this row after popupList has set it.
const std::vector<KeyHelpLine> kAttachments = {
    {"|", "pipe to a command", S::Always},
    kGap,
    {"Enter", "Save the attachment", S::Always},
    {"Q", "Close the list", S::Always},
};

// The viewer's keys: its three groups, then the movement keys.
const std::vector<KeyHelpLine> kViewerFirst = {
    {"#", "rot13 decryption", S::Always},
    {"A", "Addressbook", S::Always},
    {"C", "toggle Character set translation", S::Always},
    kGap,
};
// Stands between kViewerFirst, which ends with a gap, and kViewerLast, which begins with one; a
// gap of its own would double them.
const std::vector<KeyHelpLine> kViewerReply = {
    {"D", "move to Different area", S::Always},
    {"E", "Edit letter", S::Always},
    {"^E", "Edit letter (body only)", S::Always},
    {"K", "Kill letter", S::Always},
};
// The counterpart of kViewerReply for letters outside the reply area; D and E mean something
// different in each.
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
    {"W", "save attachments", S::Always},
};
// The movement keys are spelled out because the viewer's rows are made by joined, which adds no
// shared lines as listKeys does.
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

// Takes pointers so that the lists are not copied into the initializer list; each is copied once,
// into the result, in the order given.
std::vector<KeyHelpLine> joined(std::initializer_list<const std::vector<KeyHelpLine>*> parts) {
  std::vector<KeyHelpLine> out;
  for (const std::vector<KeyHelpLine>* part : parts)
    out.insert(out.end(), part->begin(), part->end());
  return out;
}

// A list's own keys, then the movement keys and the keys every screen has.
// left and right: what Left and Right do when they do more than move a line
// (right null: both move a line, as left says; both null: unused).
std::vector<KeyHelpLine> listKeys(const std::vector<KeyHelpLine>& own, const char* left,
                                  const char* right) {
  // Works on a copy, so the shared key list stays as it is for the next caller.
  std::vector<KeyHelpLine> out = own;
  out.push_back(kGap);
  out.push_back({"Up/Down", "Move one line", S::Always});
  if (left && !right) out.push_back({"Left/Right", left, S::Always});
  // left goes into its line unchecked, so a caller that gives right must give left as well. The
  // area list does so and gets two separate lines.
  if (right) {
    out.push_back({"Left", left, S::Always});
    out.push_back({"Right", right, S::Always});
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

// Passed as left with right null, this yields the single line "Left/Right: Move one line".
const char* const kMoveLine = "Move one line";

// A screen below which the welcome box stays, opened from the service list.
ScreenRow startList(ScreenId id, const std::vector<KeyHelpLine>& own) {
  // Fields not set here keep the defaults of ScreenRow: asks stays false, so going back to the
  // service list does not ask the screen first.
  ScreenRow row;
  row.id = id;
  row.enter = EnterGoes::Screen;
  row.back = BackGoes::To;
  row.backTo = ScreenId::ServiceList;
  row.keyBox = true;
  row.welcome = true;
  row.keys = listKeys(own, kMoveLine, nullptr);
  return row;
}

// A pop-up list: Enter takes its item, the back keys close it.
ScreenRow popupList(ScreenId id, std::vector<KeyHelpLine> keys) {
  ScreenRow row;
  row.id = id;
  row.popup = true;
  row.enter = EnterGoes::Take;
  // Close needs no target screen, so backTo stays None.
  row.back = BackGoes::Close;
  row.keyBox = true;
  row.keys = std::move(keys);
  return row;
}

std::vector<ScreenRow> standardRows() {
  // The size comes from the last id: BbsList is 14, which makes 15 rows counting None. An id added
  // after BbsList must take its place here, or at would index past the end.
  std::vector<ScreenRow> rows(static_cast<int>(ScreenId::BbsList) + 1);
  // The references it returns stay valid throughout, since rows is never resized after this point.
  auto at = [&rows](ScreenId id) -> ScreenRow& {
    ScreenRow& row = rows[static_cast<std::size_t>(id)];
    row.id = id;
    return row;
  };

  // Filled by hand because startList would send the back keys to the service list, which is this
  // screen itself; here they quit.
  ScreenRow& services = at(ScreenId::ServiceList);
  services.enter = EnterGoes::Screen;
  services.back = BackGoes::Quit;
  services.keyBox = true;
  services.welcome = true;
  services.keys = listKeys(kServices, kMoveLine, nullptr);

  // The assignment replaces the whole row, including the id that at has just set, so startList
  // sets the id again.
  at(ScreenId::PacketList) = startList(ScreenId::PacketList, kPackets);
  at(ScreenId::FileList) = startList(ScreenId::FileList, kFiles);
  at(ScreenId::ReplyMgr) = startList(ScreenId::ReplyMgr, kReplyManager);
  at(ScreenId::BbsList) = startList(ScreenId::BbsList, kBbses);

  ScreenRow& areas = at(ScreenId::AreaList);
  areas.enter = EnterGoes::Screen;
  areas.back = BackGoes::Service;
  areas.keyBox = true;
  areas.keys = listKeys(kAreas, "Previous area with letters", "Next area with letters");

  ScreenRow& letters = at(ScreenId::LetterList);
  letters.enter = EnterGoes::Screen;
  letters.back = BackGoes::To;
  letters.backTo = ScreenId::AreaList;
  letters.asks = true;  // the letter list lets its letters go
  letters.keyBox = true;
  letters.keys = listKeys(kLetters, "Previous unread letter", "Next unread letter");
  // Only rows with a second list fill replyKeys; keysOf falls back to keys for the others.
  letters.replyKeys = listKeys(kReplyLetters, "Previous unread letter", "Next unread letter");

  ScreenRow& viewer = at(ScreenId::Letter);
  viewer.enter = EnterGoes::Screen;
  viewer.back = BackGoes::To;
  viewer.backTo = ScreenId::LetterList;
  // Coming from the letter list the viewer is entered anew; a return from another screen, such as
  // the key summary, does not match this field.
  viewer.enteredFrom = ScreenId::LetterList;
  viewer.keys = joined({&kViewerFirst, &kViewerOther, &kViewerLast});
  viewer.replyKeys = joined({&kViewerFirst, &kViewerReply, &kViewerLast});

  // The viewer with its key summary (the viewer's keys): any key goes back.
  ScreenRow& summary = at(ScreenId::LetterHelp);
  // The row's own key lists stay empty, so keysOf returns an empty list for LetterHelp; the lines
  // to show are those of the Letter row.
  summary.enter = EnterGoes::Back;
  summary.back = BackGoes::Return;
  summary.anyKeyBack = true;

  // With both texts null the help gets no line for Left and Right.
  at(ScreenId::LittleAreaList) =
      popupList(ScreenId::LittleAreaList, listKeys(kLittleAreas, nullptr, nullptr));
  at(ScreenId::Addressbook) =
      popupList(ScreenId::Addressbook, listKeys(kAddressbook, kMoveLine, nullptr));
  at(ScreenId::Taglines) = popupList(ScreenId::Taglines, listKeys(kTaglines, kMoveLine, nullptr));

  // Enter saves the attachment under the cursor, and the list stays.
  at(ScreenId::Attachments) =
      popupList(ScreenId::Attachments, listKeys(kAttachments, kMoveLine, nullptr));
  // Must follow the assignment above, which would otherwise put Take back.
  at(ScreenId::Attachments).enter = EnterGoes::Screen;

  // No keys and no keyBox: this row only says that the screen answers Enter itself and that the
  // back keys return to where it was shown from.
  ScreenRow& ansi = at(ScreenId::Ansi);
  ansi.enter = EnterGoes::Screen;
  ansi.back = BackGoes::Return;
  return rows;
}

}  // namespace

const ScreenTable& ScreenTable::standard() {
  // A function-local static is built on the first call and shared afterwards. The lambda may fill
  // the private rows_ because it stands inside a member function.
  static const ScreenTable table = [] {
    ScreenTable t;
    t.rows_ = standardRows();
    return t;
  }();
  return table;
}

const ScreenRow& ScreenTable::row(ScreenId s) const {
  const std::size_t i = static_cast<std::size_t>(s);
  // An id past the end gets the None row, whose Enter and back keys do nothing. A negative id
  // becomes a huge index and ends there too. front needs at least one row, so the table must come
  // from standard() or a copy of it.
  return i < rows_.size() ? rows_[i] : rows_.front();
}

const std::vector<KeyHelpLine>& ScreenTable::keysOf(ScreenId s, bool replyArea) const {
  const ScreenRow& r = row(s);
  // For the area list, which has no replyKeys, replyArea makes no difference; for the letter list
  // it switches to kReplyLetters.
  return replyArea && !r.replyKeys.empty() ? r.replyKeys : r.keys;
}

void ScreenTable::bind(ScreenId s, View& view) {
  const std::size_t i = static_cast<std::size_t>(s);
  // Only the address is stored, and a second bind for the same id replaces the first. An id
  // without a row is ignored, so the None row that stands in for it in row() is never bound by
  // mistake.
  if (i < rows_.size()) rows_[i].view = &view;
}

}  // namespace orv
