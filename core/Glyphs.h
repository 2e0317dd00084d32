// Orvandel - core/Glyphs.h
// How the bytes of the program's text appear on a UTF-8 terminal: code page
// 437 (every byte, control codes as the PC showed them) or Latin-1.

#pragma once

namespace orv {

// The Unicode character shown for a code page 437 byte.
wchar_t cp437Glyph(unsigned char byte);
// The Unicode character shown for a Latin-1 byte. Control codes have no
// glyph of their own: C0 codes show as their code page 437 glyphs, the C1
// range 0x80-0x9F as the Windows-1252 characters letters labelled Latin-1
// usually mean.
wchar_t latin1Glyph(unsigned char byte);

// The byte whose glyph is ch in the table chosen by latin1, or -1 when ch is
// not in it (used for keys typed on a UTF-8 terminal).
int glyphByte(wchar_t ch, bool latin1);

}  // namespace orv
