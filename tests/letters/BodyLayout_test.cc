// Orvandel - tests/letters/BodyLayout_test.cc
// The layout of letter texts into display lines.

#include "letters/BodyLayout.h"

#include <gtest/gtest.h>

#include "status/DisplayCharset.h"

using namespace orv;

namespace {

using K = ColorKey;

// Runs layoutBody over short texts and compares the display lines it returns, text and colour
// together, with lines written out by hand. The tables go through expectLines, which prints the
// whole result by way of show when the number of lines is wrong. The tests build their own
// LayoutOptions, so width, raw view, character set, colour codes and flowed text are varied
// without shared state. Two tests go beneath the layout and call isQuotedLine and rot13InPlace
// directly.
struct Expected {
  std::string text;
  K color;
};

// The brackets make blanks at the end of a line visible, which matters because a wrapped line
// keeps the blank it was broken at, as in "[hello ]". The colour is printed as its enum number.
std::string show(const std::vector<TextLine>& lines) {
  std::string s;
  for (const TextLine& l : lines) s += "[" + l.text + "] " + std::to_string(int(l.color)) + "\n";
  return s;
}

void expectLines(const BodyLayout& got, const std::vector<Expected>& want,
                 const std::string& what) {
  // The count must match before the loop, which indexes got.lines by the wanted lines. A failed
  // ASSERT leaves only this helper, so the calling test goes on with its next case.
  ASSERT_EQ(got.lines.size(), want.size()) << what << "\n" << show(got.lines);
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got.lines[i].text, want[i].text) << what << " line " << i;
    EXPECT_EQ(got.lines[i].color, want[i].color)
        << what << " line " << i << " " << got.lines[i].text;
  }
}

TEST(BodyLayout, LinesAndTheirLook) {
  // At width 10 "hello " takes 6 columns and "world" would end at 11, so the word moves down whole
  // and the blank stays behind. In "abcdefghi" plus TAB the stop would be column 16, but one
  // column is left: the TAB becomes one blank and the rest is not carried over. The signature
  // cases follow a state that spans lines: it begins at an exact "-- " and lasts until a tear,
  // origin or control line, and a quote inside it keeps the signature look.
  struct Case {
    const char* what;
    // A std::string and not a C string, so that the last case can carry its 7 bytes including the
    // NUL in the middle.
    std::string body;
    int width;
    // Goes into showKludges. Besides showing control lines it keeps empty lines at the end:
    // "a\n\nb\n\n" gives five lines, since the final LF opens one more empty line.
    bool raw;
    std::vector<Expected> lines;
  } cases[] = {
      {"a word crossing the edge moves whole",
       "hello world again",
       10,
       false,
       {{"hello ", K::LetterText}, {"world ", K::LetterText}, {"again", K::LetterText}}},
      {"a word of the width or more is cut",
       "abcdefgh ij",
       5,
       false,
       {{"abcde", K::LetterText}, {"fgh ", K::LetterText}, {"ij", K::LetterText}}},
      {"a line of exactly the width is not wrapped",
       "abcde\n> x",
       5,
       false,
       {{"abcde", K::LetterText}, {"> x", K::LetterQuotedText}}},
      {"a wrapped quote stays quoted",
       "> quoted text here\nnormal",
       10,
       false,
       {{"> quoted ", K::LetterQuotedText},
        {"text here", K::LetterQuotedText},
        {"normal", K::LetterText}}},
      {"TABs go to the next multiple of 8",
       "abcde\tX\nabcdefg\tY\n\tZ",
       80,
       false,
       {{"abcde   X", K::LetterText}, {"abcdefg Y", K::LetterText}, {"        Z", K::LetterText}}},
      {"a TAB that fills the line is used up",
       "abcdefghi\tX",
       10,
       false,
       {{"abcdefghi ", K::LetterText}, {"X", K::LetterText}}},
      {"tear lines",
       "---\n--- Tear\n----\n~~~ x\n~~~",
       80,
       false,
       {{"---", K::LetterTearline},
        {"--- Tear", K::LetterTearline},
        {"----", K::LetterText},
        {"~~~ x", K::LetterTearline},
        {"~~~", K::LetterText}}},
      {"a signature runs to the tear line",
       "text\n-- \nsig\n> in sig\n--- tear\nafter",
       80,
       false,
       {{"text", K::LetterText},
        {"-- ", K::LetterSignature},
        {"sig", K::LetterSignature},
        {"> in sig", K::LetterSignature},
        {"--- tear", K::LetterTearline},
        {"after", K::LetterText}}},
      {"only an exact '-- ' starts a signature",
       "--\n-- x\n--  \nplain",
       80,
       false,
       {{"--", K::LetterText},
        {"-- x", K::LetterText},
        {"--  ", K::LetterText},
        {"plain", K::LetterText}}},
      {"an origin line ends the signature",
       "-- \nme\n * Origin: Home (1:2/3)\nx",
       80,
       false,
       {{"-- ", K::LetterSignature},
        {"me", K::LetterSignature},
        {" * Origin: Home (1:2/3)", K::LetterOrigin},
        {"x", K::LetterText}}},
      {"taglines",
       "... Out of cheese\n...no",
       80,
       false,
       {{"... Out of cheese", K::LetterTagline}, {"...no", K::LetterText}}},
      {"control lines are hidden",
       "\x01MSGID: 1\nbody\n\x02PATH: 2\n\x01LAST",
       80,
       false,
       {{"body", K::LetterText}}},
      {"control lines in the raw view",
       "\x01MSGID: 1\nbody\n\x02PATH: 2\n",
       80,
       true,
       {{"\x01MSGID: 1", K::LetterKludgeline},
        {"body", K::LetterText},
        {"\x02PATH: 2", K::LetterKludgeline},
        {"", K::LetterText}}},
      {"a control line ends the signature",
       "-- \n\x01"
       "CHRS: x\nafter",
       80,
       true,
       {{"-- ", K::LetterSignature},
        {"\x01"
         "CHRS: x",
         K::LetterKludgeline},
        {"after", K::LetterText}}},
      {"empty lines at the end go, inner ones stay",
       "a\n\nb\n\n\n",
       80,
       false,
       {{"a", K::LetterText}, {"", K::LetterText}, {"b", K::LetterText}}},
      {"the raw view keeps them",
       "a\n\nb\n\n",
       80,
       true,
       {{"a", K::LetterText},
        {"", K::LetterText},
        {"b", K::LetterText},
        {"", K::LetterText},
        {"", K::LetterText}}},
      {"a text without a final LF",
       "one\ntwo",
       80,
       false,
       {{"one", K::LetterText}, {"two", K::LetterText}}},
      {"a text with a final LF", "one\n", 80, false, {{"one", K::LetterText}}},
      {"an empty text", "", 80, false, {}},
      {"only hidden lines",
       "\x01"
       "a\n\x01"
       "b\n",
       80,
       false,
       {}},
      {"a NUL byte ends the text", std::string("abc\0def", 7), 80, false, {{"abc", K::LetterText}}},
  };
  for (const Case& c : cases) {
    LayoutOptions o;
    o.width = c.width;
    o.showKludges = c.raw;
    expectLines(layoutBody(c.body, o), c.lines, c.what);
  }
}

// A '>' counts only within the first five columns: "    >" has it in the fifth and is a quote, one
// blank more and it is not. A '<' in front of it, as in "a<b>", rules it out. A ':' or '|' at the
// start needs a blank after it.
TEST(BodyLayout, QuoteTest) {
  struct {
    const char* line;
    // When set, a '>' directly after a '-' is taken as an arrow and passed over. ">-> x" is still
    // a quote because its first '>' has no '-' before it.
    bool arrowNoQuote;
    bool quoted;
  } cases[] = {
      {"> a", false, true},          {"AB> x", false, true}, {"    >", false, true},
      {"     > late", false, false},  // a '>' in the sixth column is no quote
      {"a<b>", false, false},        {"<", false, false},    {"-> x", false, true},
      {"-> x", true, false},         {" -> x", true, false}, {">-> x", true, true},
      {"x->", true, false},          {">", true, true},      {": x", false, true},
      {"| x", false, true},          {":x", false, false},   {":", false, false},
      {": <x", false, true},         {"", false, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(isQuotedLine(c.line, c.arrowNoQuote), c.quoted)
        << "'" << c.line << "' arrowNoQuote " << c.arrowNoQuote;
}

TEST(BodyLayout, QuotableLines) {
  LayoutOptions o;
  // Narrow enough to wrap "signature here", which has 14 columns, so the test also sees whether a
  // continuation line inherits the flag of its first part.
  o.width = 12;
  BodyLayout got = layoutBody("text\n--- t\n * Origin: x\n-- \nsignature here\n\x01k", o);
  std::vector<bool> quotable;
  // The control line is hidden here and adds no entry, which leaves six flags for seven display
  // candidates.
  for (const TextLine& l : got.lines) quotable.push_back(l.quotable);
  // text, tear, origin, "-- ", the signature and its continuation
  EXPECT_EQ(quotable, (std::vector<bool>{true, false, false, false, false, false}));
  o.showKludges = true;
  // In the raw view the same control line is displayed, and then it may be quoted like text.
  EXPECT_TRUE(layoutBody("\x01k", o).lines.at(0).quotable);
}

TEST(BodyLayout, TaglineIsCaptured) {
  LayoutOptions o;
  EXPECT_FALSE(layoutBody("no tagline\n", o).tagline);
  // With two taglines in the text the later one wins, and it is kept without its leading "... ".
  BodyLayout got = layoutBody("... first\ntext\n... second one\n", o);
  ASSERT_TRUE(got.tagline);
  EXPECT_EQ(*got.tagline, "second one");
  std::string longTag(100, 'x');
  // The line has 104 columns and does not wrap at this width, so the 76 comes from the limit on
  // the tagline itself.
  o.width = 200;
  EXPECT_EQ(layoutBody("... " + longTag, o).tagline->size(), 76u);
}

TEST(BodyLayout, Rot13AndTranslation) {
  // Only the ASCII letters may change. The blanks, the digit, the punctuation and the byte 0x82
  // must come through, and a second pass must give the start text back.
  std::string s = "Hello, World! line  1 \x82z";
  std::string once = s;
  rot13InPlace(once);
  EXPECT_EQ(once, "Uryyb, Jbeyq! yvar  1 \x82m");
  rot13InPlace(once);
  EXPECT_EQ(once, s);

  DisplayCharset pc(false);
  LayoutOptions o;
  // With a charset and latin1 set, 0xE9 becomes 0x82, the same letter in code page 437. Rot13
  // leaves that byte alone and turns "caf" into "pns".
  o.charset = &pc;
  o.latin1 = true;
  o.rot13 = true;
  // Classification comes first: the quote and the tear line keep their look.
  BodyLayout got = layoutBody("> caf\xE9\n--- Tear", o);
  expectLines(got, {{"> pns\x82", K::LetterQuotedText}, {"--- Grne", K::LetterTearline}},
              "rot13 of a Latin-1 letter");
  o.latin1 = false;
  o.rot13 = false;
  // Without latin1 the byte is passed on as it stands, even though a charset is still set.
  EXPECT_EQ(layoutBody("caf\xE9", o).lines.at(0).text, "caf\xE9");
}

// UTF-8 texts wrap by display width: the same rules, counted in columns.
TEST(BodyLayout, Utf8TextsWrapByDisplayWidth) {
  // Three bytes and two columns each. Bytes, characters and columns all differ, so a count of the
  // wrong one shows up in the line breaks.
  const std::string ni = "\xE6\x97\xA5", hon = "\xE6\x9C\xAC";  // wide characters
  // ue is two bytes in one column. acute is an 'e' with a combining mark, three bytes that also
  // take one column.
  const std::string ue = "\xC3\xBC", acute = "e\xCC\x81";       // narrow ones
  // At width 5 "abcd" leaves one column, too little for a wide character, so the line ends a
  // column short. A TAB after one wide character starts at column 2 and needs six blanks to reach
  // 8. At width 1 a wide character can't fit at all and is put on a line of its own, so that the
  // layout still moves forward.
  struct Case {
    const char* what;
    std::string body;
    int width;
    std::vector<Expected> lines;
  } cases[] = {
      {"accented words wrap like ASCII ones",
       "Gr" + ue + ue + "e " + ue + "ber alles",
       9,
       {{"Gr" + ue + ue + "e ", K::LetterText},
        {ue + "ber ", K::LetterText},
        {"alles", K::LetterText}}},
      {"a combining mark counts nothing",
       acute + acute + acute + acute + " x",
       5,
       {{acute + acute + acute + acute + " ", K::LetterText}, {"x", K::LetterText}}},
      {"wide characters take two columns",
       ni + hon + ni + hon,
       5,
       {{ni + hon, K::LetterText}, {ni + hon, K::LetterText}}},
      {"a wide character never crosses the edge",
       "abcd" + ni + "x",
       5,
       {{"abcd", K::LetterText}, {ni + "x", K::LetterText}}},
      {"a wide word after a blank moves whole",
       "a " + ni + hon,
       5,
       {{"a ", K::LetterText}, {ni + hon, K::LetterText}}},
      {"TABs count columns", ni + "\tX", 80, {{ni + "      X", K::LetterText}}},
      {"quotes, tear lines and signatures",
       "> " + ue + "\n--- " + ni + "\n-- \n" + hon,
       80,
       {{"> " + ue, K::LetterQuotedText},
        {"--- " + ni, K::LetterTearline},
        {"-- ", K::LetterSignature},
        {hon, K::LetterSignature}}},
      {"invalid bytes are one column each",
       "ab\xFF\xFE"
       "cd",
       3,
       {{"ab\xFF", K::LetterText},
        {"\xFE"
         "cd",
         K::LetterText}}},
      {"a line of exactly the width is not wrapped",
       ni + hon + "\nx",
       4,
       {{ni + hon, K::LetterText}, {"x", K::LetterText}}},
      {"a character wider than the line stands alone",
       "a" + ni + hon,
       1,
       {{"a", K::LetterText}, {ni, K::LetterText}, {hon, K::LetterText}}},
  };
  for (const Case& c : cases) {
    LayoutOptions o;
    o.width = c.width;
    o.utf8 = true;
    BodyLayout got = layoutBody(c.body, o);
    // No charset is set, so the lines stay UTF-8 and the result has to say so.
    EXPECT_TRUE(got.utf8) << c.what;
    expectLines(got, c.lines, c.what);
  }
  LayoutOptions raw;
  raw.utf8 = true;
  raw.showKludges = true;
  expectLines(layoutBody("\x01"
                         "CHRS: UTF-8 4\n" +
                             ni,
                         raw),
              {{"\x01"
                "CHRS: UTF-8 4",
                K::LetterKludgeline},
               {ni, K::LetterText}},
              "raw view");
  raw.showKludges = false;
  expectLines(layoutBody("\x01"
                         "CHRS: UTF-8 4\n" +
                             ni,
                         raw),
              {{ni, K::LetterText}}, "hidden");
  LayoutOptions tag;
  tag.utf8 = true;
  tag.width = 200;
  std::string longTag;
  // 50 characters make 100 columns. The cut at 76 leaves 38 of them, and at three bytes each that
  // is 114 bytes, the length passed to substr.
  for (int i = 0; i < 50; ++i) longTag += ni;
  EXPECT_EQ(*layoutBody("... " + longTag, tag).tagline, longTag.substr(0, 38 * 3))
      << "the tagline is cut to 76 columns";
}

// UTF-8 for the screen: as itself where the terminal shows Unicode, else in
// the console's set before it is laid out; the toggle never applies.
TEST(BodyLayout, Utf8ForTheConsole) {
  const std::string text =
      "Gr\xC3\xBC\xC3\x9F"
      "e \xE6\x97\xA5\xE6\x9C\xAC \xE2\x9C\x93 caf\xC3\xA9";
  DisplayCharset charset(false);
  // Switched on so that a wrong use of the toggle on UTF-8 text would change the expected bytes.
  charset.setTranslationToggle(true);
  LayoutOptions o;
  o.utf8 = true;
  o.charset = &charset;
  o.width = 9;
  BodyLayout bytes = layoutBody(text, o);
  // The lines now hold console bytes, and whoever draws them must not read them as UTF-8.
  EXPECT_FALSE(bytes.utf8);
  expectLines(bytes,
              {{"Gr\x81\xE1"
                "e ?? ",
                K::LetterText},
               {"? caf\x82", K::LetterText}},
              "code page 437 console");
  DisplayCharset latin1(true);
  o.charset = &latin1;
  EXPECT_EQ(layoutBody(text, o).lines.at(0).text,
            "Gr\xFC\xDF"
            "e ?? ");
  // The same object as in the first part: only the terminal setting changes, and the text then
  // passes through unconverted.
  charset.setUnicodeTerminal(true);
  o.charset = &charset;
  o.width = 80;
  BodyLayout shown = layoutBody(text, o);
  EXPECT_TRUE(shown.utf8);
  EXPECT_EQ(shown.lines.at(0).text, text);
}

// Colour codes of a BBS text: taken out of the lines, which say where the
// colour changes; kludge lines stay hidden, and the raw view shows the text
// as it stands.
TEST(BodyLayout, ColorCodes) {
  // The changes of a line as "offset:attribute" ("own" for kOwnColor).
  auto codes = [](const TextLine& line) {
    std::string s;
    // The position is an offset into the line's text after the codes have been taken out.
    for (const ColorChange& c : line.codes)
      s += std::to_string(c.at) + ":" +
           (c.attribute == kOwnColor ? std::string("own") : std::to_string(c.attribute)) + " ";
    return s;
  };
  // A colour outlives the LF and the wrap: "still cyan " is still 3, and the three lines made from
  // the bright text are all 15. "Bright words" would fill the 12 columns exactly, but the blank
  // after it no longer fits, so "words" moves down. The quote is recognised after the code before
  // its '>' is removed. A lone 0x01 at the very end is dropped.
  const std::string text =
      "\x01MSGID: 1:2/3 abcd\n\x01"
      "cA cyan line\nstill cyan \x01nthen plain\n\x01"
      "hBright words wrap here\n\x01-> quoted\n\x01@TZ: 1000\nend\x01";
  LayoutOptions o;
  o.width = 12;
  o.colorCodes = true;
  BodyLayout got = layoutBody(text, o);
  expectLines(got,
              {{"A cyan line", K::LetterText},
               {"still cyan ", K::LetterText},
               {"then plain", K::LetterText},
               {"Bright ", K::LetterText},
               {"words wrap ", K::LetterText},
               {"here", K::LetterText},
               {"> quoted", K::LetterQuotedText},
               {"end", K::LetterText}},
              "colour codes");
  // A colour carried over from the line before is repeated at offset 0, so a line can be drawn
  // without looking back. A line that begins in its own colour has no entry.
  const char* const want[] = {"0:3 ", "0:3 ", "", "0:15 ", "0:15 ", "0:15 ", "", ""};
  for (std::size_t i = 0; i < got.lines.size(); ++i)
    EXPECT_EQ(codes(got.lines[i]), want[i]) << "line " << i << " " << got.lines[i].text;
  // A code inside a line that reaches past the width: the word that moves
  // takes its colour along.
  o.width = 10;
  // "abc def " fills 8 of 10 columns and "red" would end at 11. The code stood at offset 8 before
  // the break and has to become offset 0 of the second line, leaving none on the first.
  got = layoutBody("abc def \x01rred word", o);
  expectLines(got, {{"abc def ", K::LetterText}, {"red word", K::LetterText}}, "moved word");
  EXPECT_EQ(codes(got.lines[0]), "");
  EXPECT_EQ(codes(got.lines[1]), "0:4 ");

  // The raw view: nothing taken out, only kludge lines are control lines.
  o.width = 80;
  // colorCodes is still on, but the raw view takes precedence: the code bytes stay in the text,
  // and the line holding them keeps the look of plain text.
  o.showKludges = true;
  expectLines(layoutBody("\x01MSGID: 1\n\x01"
                         "cA cyan line\n",
                         o),
              {{"\x01MSGID: 1", K::LetterKludgeline},
               {"\x01"
                "cA cyan line",
                K::LetterText},
               {"", K::LetterText}},
              "raw view");
  // Without colour codes every line that begins with 0x01 is hidden.
  o.showKludges = false;
  o.colorCodes = false;
  expectLines(layoutBody("\x01"
                         "cA cyan line\nbody",
                         o),
              {{"body", K::LetterText}}, "no colour codes");
}

// A flowed text is laid out in paragraphs broken at the width; the raw view
// shows its lines as they stand.
TEST(BodyLayout, FlowedTextIsJoinedToTheWidth) {
  LayoutOptions o;
  o.width = 12;
  o.flowed = true;
  // A blank before the LF marks a line that continues. The first three lines join, then break at
  // 12 columns into "one two ", "three four " and "five six". Of the quoted pair the second "> "
  // is dropped in joining. "> quoted more" has 13 columns, so "more" wraps, without a mark but
  // with the quote's colour.
  const std::string text = "one two \nthree four five \nsix\n> quoted \n> more\n";
  expectLines(layoutBody(text, o),
              {{"one two ", K::LetterText},
               {"three four ", K::LetterText},
               {"five six", K::LetterText},
               {"> quoted ", K::LetterQuotedText},
               {"more", K::LetterQuotedText}},
              "joined");
  o.showKludges = true;
  EXPECT_EQ(layoutBody(text, o).lines.at(0).text, "one two ");
  EXPECT_EQ(layoutBody(text, o).lines.at(1).text, "three four ");
  // The raw view still wraps at the width, but "six" is no longer drawn up behind "five ".
  EXPECT_EQ(layoutBody(text, o).lines.at(2).text, "five ");
}

}  // namespace
