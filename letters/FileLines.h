// Orvandel - letters/FileLines.h
// The current letter laid out for a file (a quote, a forward, a saved
// letter) the way the viewer shows it: raw view and rot13 as set there,
// translated for the console.

#pragma once

#include <vector>

#include "letters/TextLine.h"

class LetterWindow;
class MailCore;
class ViewerHost;

// Lines of width characters (73 to quote, 78 to copy) of the current letter
// of the open letter set: on the viewer's screen the text it shows, else the
// text fetched for the letter. Empty without a current letter.
std::vector<TextLine> fileLines(MailCore& core, ViewerHost& host, const LetterWindow& viewer,
                                int width);

// True when the viewer is on screen (with or without its key summary).
bool viewerOnScreen(const ViewerHost& host);
