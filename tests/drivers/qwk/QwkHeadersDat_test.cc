// Tests of headers.dat, the long To/From/Subject texts some BBS programs add.

#include "drivers/qwk/QwkHeadersDat.h"

#include <gtest/gtest.h>

namespace {

TEST(QwkHeadersDat, SectionsByHeaderOffset) {
  QwkHeadersDat h;
  h.parse(
      "[80]\r\nMessage-ID: <4.1@testbbs>\r\nSubject: This is a very long subject!!!\r\n"
      "To: All\r\nFROM: Felonius\r\n\r\n[1a0]\nsubject:  Second\tone \n[zz]\nSubject: lost\n");
  const QwkHeadersDat::Fields* f = h.find(0x80);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->subject, "This is a very long subject!!!");
  EXPECT_EQ(f->to, "All");
  EXPECT_EQ(f->from, "Felonius");
  const QwkHeadersDat::Fields* g = h.find(0x1A0);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->subject, "Second one");
  EXPECT_EQ(h.find(0x100), nullptr);
}

TEST(QwkHeadersDat, LongTextOnlyWhenItContinuesTheField) {
  const struct {
    const char* field;
    const char* full;
    const char* shown;
  } cases[] = {
      {"This is a very long subje", "This is a very long subject!!!", "This is a very long subject!!!"},
      {"THIS IS A VERY LONG SUBJE", "This is a very long subject", "This is a very long subject"},
      {"Something else entirely", "A different letter's subject", "Something else entirely"},
      {"Short", "", "Short"},
      {"Same", "Same", "Same"},
  };
  for (const auto& c : cases) EXPECT_EQ(QwkHeadersDat::prefer(c.field, c.full), c.shown) << c.full;
}

}  // namespace
