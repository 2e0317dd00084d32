// Orvandel - letters/FileLines.h
// The current letter laid out for a file (a quote, a forward, a saved
// letter) the way the viewer shows it: raw view and rot13 as set there,
// translated for the console.

#pragma once

#include <vector>

#include "core/TextCoding.h"
#include "letters/TextLine.h"

namespace orv {

class LetterWindow;
class MailCore;
class ScreenHost;

// Lines of width characters (73 to quote, 78 to copy) of the current letter
// of the open letter set: on the viewer's screen the text it shows, else the
// text fetched for the letter. Empty without a current letter. The lines
// are in the form of a letter file of fileCoding (letterFileText): the
// console's bytes for Cp437, UTF-8 for Utf8; a UTF-8 letter is wrapped by
// display width.
std::vector<TextLine> fileLines(MailCore& core, ScreenHost& host, const LetterWindow& viewer,
                                int width, TextCoding fileCoding = TextCoding::Cp437);

// True when the viewer is on screen (with or without its key summary).
bool viewerOnScreen(const LetterWindow& viewer);

}  // namespace orv
