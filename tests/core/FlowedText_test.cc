// Orvandel - tests/core/FlowedText_test.cc
// Soft line breaks of format=flowed texts joined again.

#include "core/FlowedText.h"

#include <gtest/gtest.h>

#include <string>

using namespace orv;

namespace {

// Joins a line that ends in a blank to the next one only while both have the same quote depth, and
// leaves the signature line, control lines and a final line without a successor as they are.
TEST(FlowedText, SoftBreaksAreJoined) {
  struct {
    const char* what;
    std::string text;
    // When true, the blank that marked the soft break goes too, so "ufer" joins the word before
    // it; when false it stays as the space between the words.
    bool delSp;
    std::string joined;
  } cases[] = {
      {"a paragraph", "one two \nthree four\nnext\n", false, "one two three four\nnext\n"},
      {"DelSp takes the blank away", "Donau\xC3\xA4 \nufer\n", true, "Donau\xC3\xA4ufer\n"},
      {"quotes join at their own depth", "> a \n> b\n>> c \n>> d\nplain \n", false,
       "> a b\n>> c d\nplain \n"},
      {"a change of depth ends the paragraph", "> a \nb\n", false, "> a \nb\n"},
      {"space-stuffing is undone", " From here \n >not quoted\n", false, "From here >not quoted\n"},
      {"the signature line stays", "text \n-- \nme\n", false, "text \n-- \nme\n"},
      {"control lines stay", "\x01MSGID: 1 \nbody \nend", false, "\x01MSGID: 1 \nbody end"},
      {"CR LF line ends", "a \r\nb\r\n", false, "a b\n"},
      {"a soft break at the end", "a \nb ", false, "a b "},
      {"no soft breaks", "a\nb\n\nc", false, "a\nb\n\nc"},
      {"empty", "", false, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(unflowText(c.text, c.delSp), c.joined) << c.what;
}

}  // namespace
