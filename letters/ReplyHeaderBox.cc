// Orvandel - letters/ReplyHeaderBox.cc

#include "letters/ReplyHeaderBox.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "core/NetAddress.h"
#include "core/Utf8.h"
#include "letters/ReplyChoices.h"
#include "screen/ColorKey.h"
#include "screen/EditLine.h"
#include "screen/Screen.h"
#include "screen/ScreenHost.h"
#include "screen/ShadowWindow.h"
#include "status/DisplayCharset.h"

namespace orv {

namespace {

// Width of a field whose area gives no limit.
constexpr int kNoLimit = 99;

// One row of the box. text holds the display form that is drawn and edited, not the stored form.
// isAddress keeps a field out of the UTF-8 paths, so an address is drawn and edited as plain bytes
// even in a UTF-8 area.
struct Field {
  const char* label;
  int row;
  int width;
  std::string text;
  bool isAddress;
};

}  // namespace

// Works on display copies of the header in f, edited one field at a time by editLine. The caller's
// fields are written only after the loop ends with Enter on the subject, which is why Escape can
// simply return.
bool replyHeaderBox(ScreenHost& host, const ReplyBoxArea& area, ReplyHeaderFields& fields) {
  DisplayCharset& charset = host.charset();
  const int nameWidth = area.nameLength > 0 ? area.nameLength : kNoLimit;
  const int subjectWidth = area.subjectLength > 0 ? area.subjectLength : kNoLimit;
  // The text is cut before it is converted: by characters for UTF-8, by bytes otherwise.
  auto shown = [&](const std::string& text, int width) {
    if (area.utf8) return utf8CutCharacters(text, width);
    std::string s = text.substr(0, width);
    charset.toDisplay(s, area.latin1);
    return s;
  };
  // A field's text at its place, at most width characters.
  auto putField = [&](ShadowWindow& box, const Field& field) {
    // field.width counts characters but putUtf8 gets a width in columns, so the columns of the cut
    // text are measured.
    if (area.utf8 && !field.isAddress)
      box.putUtf8(field.row, 8, field.text,
                  utf8Columns(utf8CutCharacters(field.text, field.width)));
    else
      box.putString(field.row, 8, field.text, field.width);
  };

  std::vector<Field> f;
  f.push_back({"From:", 1, nameWidth, shown(fields.from, nameWidth), false});
  f.push_back({"  To:", 2, nameWidth, shown(fields.to, nameWidth), false});
  if (fields.address) {
    const int width = area.internet ? 99 : 23;
    f.push_back({"Addr:", 3, width,
                 addressFieldText(*fields.address, area.internet).substr(0, width), true});
  }
  // The subject is the last field, and its index fixes the layout below it. With an address it is
  // 3: subject on row 4, flags on row 5. Without one it is 2, and both move up a row.
  const int subjectIndex = static_cast<int>(f.size());
  f.push_back(
      {"Subj:", subjectIndex + 1, subjectWidth, shown(fields.subject, subjectWidth), false});

  const std::vector<ReplyChoice> choices =
      replyChoices(area.netmail, area.internet, area.offersPrivate, area.privacy);
  const int statRow = subjectIndex + 2;
  const int lastRow = choices.empty() ? subjectIndex + 1 : statRow;
  // Made outside build, so flags already switched survive a new layout.
  ToggleLine toggles = choiceToggles(choices, fields.attributes, statRow, 8);

  // The boxes for the terminal's size now; made again when it changes.
  std::unique_ptr<ShadowWindow> boxPtr, help;
  // Draws from f and choices alone, so it can run any number of times. The help window goes before
  // the box it was laid out under.
  auto build = [&]() {
    if (boxPtr) {
      help.reset();
      boxPtr.reset();
      host.restoreScreen();  // nothing of the boxes of the old size stays
    }
    const int lines = Screen::lines(), cols = Screen::cols();
    boxPtr = std::make_unique<ShadowWindow>(lastRow + 2, cols - 2, lines / 2 - 5, 1,
                                            colors[ColorKey::ReplyBoxBorder], nullptr,
                                            colors[ColorKey::ReplyBoxBorder], 2);
    ShadowWindow& box = *boxPtr;
    for (const Field& field : f) {
      box.setColor(colors[ColorKey::ReplyBoxDescription]);
      box.putString(field.row, 2, field.label);
      box.setColor(colors[ColorKey::ReplyBoxText]);
      putField(box, field);
    }
    if (!choices.empty()) {
      box.setColor(colors[ColorKey::ReplyBoxDescription]);
      box.putString(statRow, 2, "Stat:");
    }
    box.stage();
    if (!choices.empty()) {
      // Starts on the row just below the box. With 24 lines and an address field the box starts at
      // 7 and is 7 rows high, so the help starts at 14.
      help = std::make_unique<ShadowWindow>(
          static_cast<int>(choices.size()) + 2, 27, statRow + lines / 2 - 3, 6,
          colors[ColorKey::ReplyBoxHelpText], "Message Status Flags",
          colors[ColorKey::ReplyBoxBorder]);
      help->setColor(colors[ColorKey::ReplyBoxHelpText]);
      for (std::size_t i = 0; i < choices.size(); ++i)
        help->putString(static_cast<int>(i) + 1, 2, choices[i].help);
      help->stage();
    }
  };
  // The box's bottom line tells why a key did nothing, until the next field.
  bool said = false;
  // (utf8: the text is UTF-8, shown as its characters where the terminal can.)
  auto say = [&](const std::string& text, bool utf8 = false) {
    ShadowWindow& box = *boxPtr;
    box.setColor(colors[ColorKey::ReplyBoxBorder]);
    // Redraws the border line between the corners, which wipes an earlier message; an empty text
    // therefore just restores the border.
    box.putString(lastRow + 1, 1, std::string(static_cast<size_t>(box.cols() - 2), '\xC4'));
    if (!text.empty()) {
      box.setColor(colors[ColorKey::ReplyBoxDescription]);
      if (utf8)
        box.putUtf8(lastRow + 1, 2, " " + text + " ");
      else
        box.putString(lastRow + 1, 2, " " + text + " ");
    }
    box.refresh();
    said = !text.empty();
  };
  Window::ResizeAware resizeAware;  // the boxes are laid out again for a new size
  build();

  // Editing starts at the subject unless the To or address field is still empty, so for a complete
  // header a single Enter accepts it.
  int current = subjectIndex;
  if (f[1].text.empty())
    current = 1;
  else if (fields.address && f[2].text.empty())
    current = 2;

  // Kept outside the loop so that editLine gets the same object again after a resize.
  FieldNotes notes;
  for (;;) {
    Field& field = f[current];
    // Set in every pass, because the callback refers to the field of that pass.
    notes.atCapacity = [&]() {
      std::string label = field.label;
      // Strips the blanks that align the labels: "  To:" becomes "To".
      label.erase(0, label.find_first_not_of(' '));
      label.pop_back();  // the colon
      say(label + " takes at most " + std::to_string(field.width) + " characters here");
    };
    notes.refusedCharacter = [&](char32_t character) {
      // The character itself, and its code for a terminal that cannot show it.
      char code[16];
      // Pads to four digits, as in U+00E9; even eight digits fit the buffer.
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
      std::string shown;
      appendUtf8(shown, character);
      say(shown + " (" + code + ") cannot be sent in this area", true);
    };
    notes.unusedKey = [&](int key) {
      // Ctrl-P where the area decides the private flag itself.
      if (key != 16 || area.netmail || area.privacy == Privacy::Either) return;
      // Either has already returned, so anything but PrivateOnly is PublicOnly here.
      say(area.privacy == Privacy::PrivateOnly ? "This area takes private letters only."
                                               : "This area takes public letters only.");
      Screen::bell();
    };
    EditResult result = editLine(*boxPtr, field.row, 8, field.text, field.width,
                                 colors[ColorKey::ReplyBoxInput], colors[ColorKey::ReplyBoxText],
                                 area.pos1Input, choices.empty() ? nullptr : &toggles, help.get(),
                                 area.utf8 && !field.isAddress, &notes);
    if (said) say("");
    // Comes before the checks on the text, so a resize never refuses a half-typed address; current
    // is unchanged and the same field goes on.
    if (result == EditResult::Resize) {
      build();
      continue;
    }
    // Tested before the empty check, or an empty field could not be cancelled.
    if (result == EditResult::Escape) return false;
    if (field.text.empty()) continue;
    if (field.isAddress) {
      // Checked for Up and Down as well as Enter, so an address that was edited is never left
      // unaccepted.
      std::optional<std::string> accepted = acceptedAddress(field.text, area.internet);
      if (!accepted) {
        host.tell("Invalid address");
        boxPtr->redraw();
        if (help) help->redraw();
        continue;
      }
      field.text = *accepted;
      boxPtr->setColor(colors[ColorKey::ReplyBoxText]);
      // The accepted form can be shorter than what was typed: "2:240/1" over "2:240/1.0" would
      // leave ".0" on the screen without these blanks.
      boxPtr->putString(field.row, 8, std::string(field.width, ' '), field.width);
      boxPtr->putString(field.row, 8, field.text, field.width);
    }
    if (result == EditResult::Enter) {
      if (current == subjectIndex) break;
      ++current;
    } else if (result == EditResult::Up) {
      // Up on the first field, like Down on the subject, stays where it is.
      if (current > 0) --current;
    } else if (result == EditResult::Down) {
      if (current < subjectIndex) ++current;
    }
  }

  // Typed text is stored: on a Latin-1 console brought into code page 437;
  // a UTF-8 field is already what is stored.
  auto stored = [&](std::string& text) { return area.utf8 ? text : charset.toStorage(text); };
  fields.from = stored(f[0].text);
  fields.to = stored(f[1].text);
  fields.subject = stored(f[subjectIndex].text);
  if (fields.address) {
    // Cleared before the typed text is parsed, so no part of the former destination carries over.
    fields.address->parse(nullptr);  // no text: all numbers 0 and no address text
    fields.address->parse(f[2].text);
  }
  // Replaces the whole value: bits that came in without a matching choice are dropped.
  fields.attributes = choiceAttributes(choices, toggles);
  return true;
}

}  // namespace orv
