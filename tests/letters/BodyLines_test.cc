// Orvandel - tests/letters/BodyLines_test.cc

#include "letters/BodyLines.h"

#include <gtest/gtest.h>

#include "letters/BodyLayout.h"

using namespace orv;

namespace {

// One sample body holding kludges, a quote, a tagline, a signature, a tear line and an origin line
// goes through layoutBody() and back into text by bodyLinesText(), once as a quote with initials
// and once as a plain copy. Both tests compare the whole output.
const char* const kLetter =
    "\x01MSGID: 1:2/3 abcd\n"
    "\x01@TZ: 1000\n"
    "Hello there.\n"
    "AB> an older quote\n"
    "\n"
    "... Tagline text\n"
    "-- \n"
    "Alpha, signing\n"
    "--- Tosser 1.0\n"
    " * Origin: Somewhere (2:240/1)\n";

std::vector<TextLine> laidOut(int width, bool showKludges) {
  LayoutOptions options;
  options.width = width;
  options.showKludges = showKludges;
  return layoutBody(kLetter, options).lines;
}

TEST(BodyLinesTest, QuoteKeepsOnlyQuotableLines) {
  EXPECT_EQ(bodyLinesText(laidOut(73, false), true, "CD"),
            " CD> Hello there.\n"
            " CD> AB> an older quote\n"
            " CD> \n"
            " CD> ... Tagline text\n");
}

TEST(BodyLinesTest, PlainCopyDefusesTearAndOriginLines) {
  // A kludge's \x01 byte comes out as "@", and the TZ line, which already has an "@" after it,
  // still gets just one.
  EXPECT_EQ(bodyLinesText(laidOut(78, true), false, ""),
            "@MSGID: 1:2/3 abcd\n"
            "@TZ: 1000\n"
            "Hello there.\n"
            "AB> an older quote\n"
            "\n"
            "... Tagline text\n"
            "-! \n"
            "Alpha, signing\n"
            "-!- Tosser 1.0\n"
            " ! Origin: Somewhere (2:240/1)\n"
            "\n");  // the raw view keeps the empty line after the last line feed
}

}  // namespace
