// Orvandel - core/Utf8.h
// UTF-8 text measured in terminal columns: decoding and encoding, the width
// of characters and texts, and cutting and padding to a number of columns.
//
// A display character is a character with the zero-width characters that
// follow it (combining marks, joiners, variation selectors); it is never
// split. A byte that does not begin a valid sequence is a display character
// of its own, one column wide (the screen shows it as U+FFFD), and so is a
// zero-width character with nothing before it (shown on a blank).

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orv {

// The character the screen shows for a byte that is not valid UTF-8.
constexpr char32_t kReplacementCharacter = 0xFFFD;

// The length of the valid UTF-8 sequence at text[at] (1 for ASCII), with its
// character in *ch; 0 when the bytes there are none (a stray continuation
// byte, a cut or overlong sequence, a surrogate, a value above U+10FFFF,
// or at at the end of text).
std::size_t decodeUtf8(std::string_view text, std::size_t at, char32_t* ch);
// Appends the UTF-8 form of ch (U+FFFD for a value that is no character).
void appendUtf8(std::string& out, char32_t ch);

// True when text is valid UTF-8 throughout.
bool isValidUtf8(std::string_view text);
// True when text is valid UTF-8 and holds at least one character outside
// ASCII: a text of 8-bit bytes that is almost certainly UTF-8 and not code
// page 437 or Latin-1.
bool looksLikeUtf8(std::string_view text);
// text with every byte that is not valid UTF-8 replaced by U+FFFD.
std::string sanitizedUtf8(std::string_view text);

// Columns ch takes on a terminal: 0 for combining marks and the other
// characters of no width, 2 for wide characters (CJK, full-width forms,
// most emoji), else 1 (control codes too: they are shown as glyphs, and the
// bidi controls, which are shown as a mark of their own).
int charColumns(char32_t ch);
// The characters that change the direction of the text around them on a
// terminal that applies bidi (U+202A-202E, U+2066-2069, U+200E, U+200F,
// U+061C): mail could make a line read other than it is, so they never
// reach the terminal and are shown as a visible mark instead.
bool isBidiControl(char32_t ch);
// Format characters that show nothing (U+200B-200D, U+2060-2064, U+FEFF,
// U+180E, the tag characters U+E0000-E007F): never written to the
// terminal, except a U+200D joining two emoji.
bool isInvisibleFormat(char32_t ch);
// True for the characters emoji sequences are made of (pictographs, their
// modifiers and U+FE0F).
bool isEmojiPart(char32_t ch);

// The end of the display character that starts at text[at]: the next
// position a text may be cut at. at itself when at is at the end.
std::size_t nextCharBoundary(std::string_view text, std::size_t at);
// Columns of the display character that starts at text[at] (1 or 2; 0 at
// the end of text).
int charColumnsAt(std::string_view text, std::size_t at);
// The display width of text.
int utf8Columns(std::string_view text);
// The length in bytes of the longest start of text that takes at most
// columns columns; a wide character that would cross the limit is left out
// whole.
std::size_t utf8CutPoint(std::string_view text, int columns);
// text cut to at most columns columns.
std::string utf8Cut(std::string_view text, int columns);
// The number of display characters of text, and text cut to at most count
// of them: limits that count characters, not columns or bytes.
int utf8Characters(std::string_view text);
std::string utf8CutCharacters(std::string_view text, int count);
// text cut to columns and padded with blanks to exactly columns columns.
std::string utf8FitLeft(std::string_view text, int columns);
// The same, padded on the left.
std::string utf8FitRight(std::string_view text, int columns);

}  // namespace orv
