// Orvandel - letters/FileLines.cc

#include "letters/FileLines.h"

#include <string>

#include "app/ScreenState.h"
#include "config/Config.h"
#include "core/LetterSet.h"
#include "core/MailCore.h"
#include "letters/BodyLayout.h"
#include "letters/LetterWindow.h"
#include "letters/ViewerHost.h"

bool viewerOnScreen(const ViewerHost& host) {
  return host.state() == ScreenLetter || host.state() == ScreenLetterHelp;
}

std::vector<TextLine> fileLines(MailCore& core, ViewerHost& host, const LetterWindow& viewer,
                                int width) {
  LetterSet* letters = core.letters();
  if (!letters || letters->count() == 0) return {};
  std::string text;
  bool latin1;
  if (viewerOnScreen(host)) {
    text = viewer.body();
    latin1 = viewer.letterLatin1();
  } else {
    text = letters->body();
    latin1 = letters->latin1();  // the driver may have found a hint in the text
  }
  LayoutOptions options;
  options.width = width;
  options.showKludges = viewer.showKludges();
  options.arrowNoQuote = core.config().isYes(SLOT_ARROW_NO_QUOTE);
  options.rot13 = viewer.rot13();
  options.latin1 = latin1;
  options.charset = &host.charset();
  return layoutBody(text, options).lines;
}
