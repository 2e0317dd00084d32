// Orvandel - letters/FileLines.cc

#include "letters/FileLines.h"

#include <string>

#include "config/Options.h"
#include "core/Utf8.h"
#include "core/Utf8Text.h"
#include "letters/AttachmentSaver.h"
#include "letters/BodyLayout.h"
#include "letters/LetterWindow.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "screen/ScreenHost.h"
#include "status/DisplayCharset.h"

namespace orv {

bool viewerOnScreen(const LetterWindow& viewer) { return viewer.isOpen(); }

std::vector<TextLine> fileLines(MailCore& core, ScreenHost& host, const LetterWindow& viewer,
                                int width, TextCoding fileCoding) {
  LetterSet* letters = core.letters();
  if (!letters || letters->count() == 0) return {};
  std::string text;
  TextCoding coding;
  LetterBody form;  // what the driver told of the text
  if (viewerOnScreen(viewer)) {
    text = viewer.body();
    coding = viewer.letterCoding();
    form = viewer.bodyForm();
  } else {
    text = letters->body();
    coding = letters->coding();  // the driver may have found a hint in the text
    form = letters->lastBodyForm();
    text += attachmentLines(letters->attachments());  // as the viewer shows them
  }
  const DisplayCharset& charset = host.charset();
  LayoutOptions options;
  options.width = width;
  options.showKludges = viewer.showKludges();
  options.arrowNoQuote = core.options().arrowNoQuote;
  options.rot13 = viewer.rot13();
  options.latin1 = coding == TextCoding::Latin1;
  options.charset = &charset;
  options.colorCodes = form.colorCodes;
  options.flowed = form.flowed;
  options.delSp = form.delSp;
  if (coding == TextCoding::Utf8) {
    // Laid out in the file's own form: UTF-8 by display width, or first
    // brought into the console's set.
    options.charset = nullptr;
    options.utf8 = fileCoding == TextCoding::Utf8;
    if (!options.utf8) text = utf8ToCharset(text, charset.consoleLatin1());
    std::vector<TextLine> lines = layoutBody(text, options).lines;
    if (options.utf8)
      for (TextLine& line : lines) line.text = sanitizedUtf8(line.text);
    return lines;
  }
  std::vector<TextLine> lines = layoutBody(text, options).lines;
  if (fileCoding == TextCoding::Utf8)
    for (TextLine& line : lines) line.text = consoleToUtf8(line.text, charset.consoleLatin1());
  return lines;
}

}  // namespace orv
