// Orvandel - core/TextCoding.h
// The character set a letter's fields and text are held in.

#pragma once

namespace orv {

enum class TextCoding : unsigned char {
  Cp437,   // code page 437 bytes, the set every classic packet uses
  Latin1,  // ISO-8859-1 bytes (a charset hint in the text, or the user's toggle)
  Utf8,    // UTF-8: the fields and the text as the writer's own characters
};

}  // namespace orv
