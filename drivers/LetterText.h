// Orvandel - drivers/LetterText.h
// Small text steps that the reading drivers share.

#pragma once

#include <string>

// Removes trailing blanks and line feeds (never past the start).
void trimLetterEnd(std::string& text);
