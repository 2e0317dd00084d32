// Orvandel - tests/letters/BodyLayout_test.cc
// The layout of letter texts into display lines.

#include "letters/BodyLayout.h"

#include <gtest/gtest.h>

#include "status/DisplayCharset.h"

namespace {

using K = ColorKey;

struct Expected {
  std::string text;
  K color;
};

std::string show(const std::vector<TextLine>& lines) {
  std::string s;
  for (const TextLine& l : lines) s += "[" + l.text + "] " + std::to_string(int(l.color)) + "\n";
  return s;
}

void expectLines(const BodyLayout& got, const std::vector<Expected>& want, const std::string& what) {
  ASSERT_EQ(got.lines.size(), want.size()) << what << "\n" << show(got.lines);
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got.lines[i].text, want[i].text) << what << " line " << i;
    EXPECT_EQ(got.lines[i].color, want[i].color) << what << " line " << i << " " << got.lines[i].text;
  }
}

TEST(BodyLayout, LinesAndTheirLook) {
  struct Case {
    const char* what;
    std::string body;
    int width;
    bool raw;
    std::vector<Expected> lines;
  } cases[] = {
      {"a word crossing the edge moves whole", "hello world again", 10, false,
       {{"hello ", K::LetterText}, {"world ", K::LetterText}, {"again", K::LetterText}}},
      {"a word of the width or more is cut", "abcdefgh ij", 5, false,
       {{"abcde", K::LetterText}, {"fgh ", K::LetterText}, {"ij", K::LetterText}}},
      {"a line of exactly the width is not wrapped", "abcde\n> x", 5, false,
       {{"abcde", K::LetterText}, {"> x", K::LetterQuotedText}}},
      {"a wrapped quote stays quoted", "> quoted text here\nnormal", 10, false,
       {{"> quoted ", K::LetterQuotedText}, {"text here", K::LetterQuotedText},
        {"normal", K::LetterText}}},
      {"TABs go to the next multiple of 8", "abcde\tX\nabcdefg\tY\n\tZ", 80, false,
       {{"abcde   X", K::LetterText}, {"abcdefg Y", K::LetterText}, {"        Z", K::LetterText}}},
      {"a TAB that fills the line is used up", "abcdefghi\tX", 10, false,
       {{"abcdefghi ", K::LetterText}, {"X", K::LetterText}}},
      {"tear lines", "---\n--- Tear\n----\n~~~ x\n~~~", 80, false,
       {{"---", K::LetterTearline}, {"--- Tear", K::LetterTearline}, {"----", K::LetterText},
        {"~~~ x", K::LetterTearline}, {"~~~", K::LetterText}}},
      {"a signature runs to the tear line", "text\n-- \nsig\n> in sig\n--- tear\nafter", 80, false,
       {{"text", K::LetterText}, {"-- ", K::LetterSignature}, {"sig", K::LetterSignature},
        {"> in sig", K::LetterSignature}, {"--- tear", K::LetterTearline}, {"after", K::LetterText}}},
      {"only an exact '-- ' starts a signature", "--\n-- x\n--  \nplain", 80, false,
       {{"--", K::LetterText}, {"-- x", K::LetterText}, {"--  ", K::LetterText},
        {"plain", K::LetterText}}},
      {"an origin line ends the signature", "-- \nme\n * Origin: Home (1:2/3)\nx", 80, false,
       {{"-- ", K::LetterSignature}, {"me", K::LetterSignature},
        {" * Origin: Home (1:2/3)", K::LetterOrigin}, {"x", K::LetterText}}},
      {"taglines", "... Out of cheese\n...no", 80, false,
       {{"... Out of cheese", K::LetterTagline}, {"...no", K::LetterText}}},
      {"control lines are hidden", "\x01MSGID: 1\nbody\n\x02PATH: 2\n\x01LAST", 80, false,
       {{"body", K::LetterText}}},
      {"control lines in the raw view", "\x01MSGID: 1\nbody\n\x02PATH: 2\n", 80, true,
       {{"\x01MSGID: 1", K::LetterKludgeline}, {"body", K::LetterText},
        {"\x02PATH: 2", K::LetterKludgeline}, {"", K::LetterText}}},
      {"a control line ends the signature", "-- \n\x01" "CHRS: x\nafter", 80, true,
       {{"-- ", K::LetterSignature}, {"\x01" "CHRS: x", K::LetterKludgeline},
        {"after", K::LetterText}}},
      {"empty lines at the end go, inner ones stay", "a\n\nb\n\n\n", 80, false,
       {{"a", K::LetterText}, {"", K::LetterText}, {"b", K::LetterText}}},
      {"the raw view keeps them", "a\n\nb\n\n", 80, true,
       {{"a", K::LetterText}, {"", K::LetterText}, {"b", K::LetterText}, {"", K::LetterText},
        {"", K::LetterText}}},
      {"a text without a final LF", "one\ntwo", 80, false,
       {{"one", K::LetterText}, {"two", K::LetterText}}},
      {"a text with a final LF", "one\n", 80, false, {{"one", K::LetterText}}},
      {"an empty text", "", 80, false, {}},
      {"only hidden lines", "\x01" "a\n\x01" "b\n", 80, false, {}},
      {"a NUL byte ends the text", std::string("abc\0def", 7), 80, false, {{"abc", K::LetterText}}},
  };
  for (const Case& c : cases) {
    LayoutOptions o;
    o.width = c.width;
    o.showKludges = c.raw;
    expectLines(layoutBody(c.body, o), c.lines, c.what);
  }
}

TEST(BodyLayout, QuoteTest) {
  struct {
    const char* line;
    bool arrowNoQuote;
    bool quoted;
  } cases[] = {
      {"> a", false, true},        {"AB> x", false, true},    {"    >", false, true},
      {"     > late", false, false},  // a '>' in the sixth column is no quote
      {"a<b>", false, false},      {"<", false, false},        {"-> x", false, true},
      {"-> x", true, false},       {" -> x", true, false},     {">-> x", true, true},
      {"x->", true, false},        {">", true, true},          {": x", false, true},
      {"| x", false, true},        {":x", false, false},       {":", false, false},
      {": <x", false, true},       {"", false, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(isQuotedLine(c.line, c.arrowNoQuote), c.quoted)
        << "'" << c.line << "' arrowNoQuote " << c.arrowNoQuote;
}

TEST(BodyLayout, QuotableLines) {
  LayoutOptions o;
  o.width = 12;
  BodyLayout got = layoutBody("text\n--- t\n * Origin: x\n-- \nsignature here\n\x01k", o);
  std::vector<bool> quotable;
  for (const TextLine& l : got.lines) quotable.push_back(l.quotable);
  // text, tear, origin, "-- ", the signature and its continuation
  EXPECT_EQ(quotable, (std::vector<bool>{true, false, false, false, false, false}));
  o.showKludges = true;
  EXPECT_TRUE(layoutBody("\x01k", o).lines.at(0).quotable);
}

TEST(BodyLayout, TaglineIsCaptured) {
  LayoutOptions o;
  EXPECT_FALSE(layoutBody("no tagline\n", o).tagline);
  BodyLayout got = layoutBody("... first\ntext\n... second one\n", o);
  ASSERT_TRUE(got.tagline);
  EXPECT_EQ(*got.tagline, "second one");
  std::string longTag(100, 'x');
  o.width = 200;
  EXPECT_EQ(layoutBody("... " + longTag, o).tagline->size(), 76u);
}

TEST(BodyLayout, Rot13AndTranslation) {
  std::string s = "Hello, World! line  1 \x82z";
  std::string once = s;
  rot13InPlace(once);
  EXPECT_EQ(once, "Uryyb, Jbeyq! yvar  1 \x82m");
  rot13InPlace(once);
  EXPECT_EQ(once, s);

  DisplayCharset pc(false);
  LayoutOptions o;
  o.charset = &pc;
  o.latin1 = true;
  o.rot13 = true;
  // Classification comes first: the quote and the tear line keep their look.
  BodyLayout got = layoutBody("> caf\xE9\n--- Tear", o);
  expectLines(got, {{"> pns\x82", K::LetterQuotedText}, {"--- Grne", K::LetterTearline}},
              "rot13 of a Latin-1 letter");
  o.latin1 = false;
  o.rot13 = false;
  EXPECT_EQ(layoutBody("caf\xE9", o).lines.at(0).text, "caf\xE9");
}

}  // namespace
