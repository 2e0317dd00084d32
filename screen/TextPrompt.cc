// Orvandel - screen/TextPrompt.cc

#include "screen/TextPrompt.h"

#include <memory>

#include "core/Utf8Text.h"
#include "mail/LetterSearch.h"
#include "screen/ColorKey.h"
#include "screen/EditLine.h"
#include "screen/Screen.h"
#include "screen/ScreenHost.h"
#include "screen/ShadowWindow.h"
#include "status/DisplayCharset.h"

namespace orv {

// Asks for one line of text in a centred box and hands it back only when it is accepted.
// askSearchText converts the stored text to the terminal's encoding, askText edits a copy of it,
// and editTextInBox runs the box and the field. A resize ends one round of the loop there, and the
// next round builds a new box around the same text.
EditResult editTextInBox(ScreenHost& host, const char* label, std::string& text, int capacity,
                         bool utf8, bool startAtBeginning) {
  // The box for the terminal's size now; made again when it changes.
  Window::ResizeAware resizeAware;
  std::unique_ptr<ShadowWindow> box;
  FieldNotes notes;  // goes on editing after a new layout
  EditResult result;
  do {
    if (box) {
      // The old box must be gone before the screen is restored, as a window that still exists
      // could be staged again.
      box.reset();
      host.restoreScreen();  // nothing of the box of the old size stays
    }
    const int lines = Screen::lines(), cols = Screen::cols();
    // On 80 x 24 the box starts at row 10, column 10.
    box = std::make_unique<ShadowWindow>(4, 60, (lines - 4) / 2, (cols - 60) / 2,
                                         colors[ColorKey::SaveBoxBorder], nullptr,
                                         colors[ColorKey::SaveBoxBorder]);
    box->setColor(colors[ColorKey::SaveBoxHeader]);
    box->putString(1, 2, label);
    box->putString(2, 2, "<");
    // Columns 3 to 56 between the brackets hold 54 characters, the same as kSearchTextMax.
    box->putString(2, 57, ">");
    box->stage();
    result =
        editLine(*box, 2, 3, text, capacity, colors[ColorKey::SaveBoxInput],
                 colors[ColorKey::SaveBoxInput], startAtBeginning, nullptr, nullptr, utf8, &notes);
  } while (result == EditResult::Resize);
  return result;
}

bool askText(ScreenHost& host, const char* label, std::string& text, int capacity, bool utf8,
             bool startAtBeginning) {
  // Editing a copy leaves the caller's text untouched after Escape or an empty answer.
  std::string typed = text;
  if (editTextInBox(host, label, typed, capacity, utf8, startAtBeginning) == EditResult::Escape)
    return false;
  if (typed.empty()) return false;
  text = typed;
  return true;
}

bool askSearchText(ScreenHost& host, LetterSearch& search, bool startAtBeginning) {
  const DisplayCharset& charset = host.charset();
  const bool utf8 = charset.unicodeTerminal();
  const bool latin1 = charset.consoleLatin1();
  // The field holds the text as the terminal types it.
  std::string text = utf8 ? search.text() : utf8ToConsole(search.text(), latin1);
  if (!askText(host, "Search for:", text, kSearchTextMax, utf8, startAtBeginning)) return false;
  // The search keeps UTF-8, so console bytes are converted back.
  search.setText(utf8 ? text : consoleToUtf8(text, latin1));
  return true;
}

}  // namespace orv
