// Orvandel - core/TextCoding.h
// The character set a letter's fields and text are held in.

#pragma once

namespace orv {

enum class TextCoding : unsigned char {
  Cp437,   // code page 437 bytes, the set every classic packet uses
  Latin1,  // ISO-8859-1 bytes (a charset hint in the text, or the user's toggle)
  Utf8,    // UTF-8: the fields and the text as the writer's own characters
};

// The set of a letter whose text names Latin-1 (latin1) or names nothing:
// Latin-1, or else the set it had, a Latin-1 letter taken back to code page
// 437.
inline TextCoding withLatin1(TextCoding coding, bool latin1) {
  if (latin1) return TextCoding::Latin1;
  return coding == TextCoding::Latin1 ? TextCoding::Cp437 : coding;
}

}  // namespace orv
