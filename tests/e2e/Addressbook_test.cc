// Orvandel - tests/e2e/Addressbook_test.cc
// The address book in a real terminal on the sample home: an entry edited
// and one deleted in the file, P on a sender already listed, which adds
// nothing, and an entry typed in by hand; names of an older code page 437
// book and of a UTF-8 one shown and asked about as their characters.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/Mbox.h"
#include "tests/support/SampleHome.h"
#include "tests/support/Tmux.h"

namespace {

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(AddressbookE2e, EntriesAreEditedDeletedAndNotAddedTwice) {
  TempHome home;
  std::string error;
  ASSERT_TRUE(orvtest::makeSampleHome(home, "", &error)) << error;
  home.writeFile(
      "orvnd/address.bk",
      "Nils Berg\n2:240/50\n\nGreta Lund\n2:240/50.3\na note on Greta\n\nMary Keel\n1:234/5\n\n");
  Tmux tmux;
  ASSERT_TRUE(tmux.startReader(home));
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();

  // P on a letter from Greta Lund at 2:240/50.3, already listed.
  tmux.sendKeys({"f"});
  ASSERT_TRUE(tmux.waitFor("Hudson Message Base")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("NETMAIL")) << tmux.screen();
  tmux.sendKeys({"Home"});
  tmux.sendKeys({"Down", "Down"});  // REPLY, MAIN_BOARD, NETMAIL
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in NETMAIL")) << tmux.screen();
  tmux.sendKeys({"Home", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Subj: Ice on the fjord")) << tmux.screen();
  tmux.sendKeys({"a"});
  ASSERT_TRUE(tmux.waitFor("P: Pick from letter")) << tmux.screen();
  tmux.sendKeys({"p"});
  tmux.sendKeys({"F1"});  // the key help shows once P is done
  ASSERT_TRUE(tmux.waitFor("F1/?: This help")) << tmux.screen();
  tmux.sendKeys({"x"});
  ASSERT_TRUE(tmux.waitForGone("F1/?: This help")) << tmux.screen();
  EXPECT_EQ(count(home.readFile("orvnd/address.bk"), "Greta Lund"), 1);

  // E on Greta (the cursor is on her entry now): the name changed in place.
  tmux.sendKeys({"e"});
  ASSERT_TRUE(tmux.waitFor("Edit entry\xE2\x94\x9C")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("Name: Greta Lund"), std::string::npos) << tmux.screen();
  tmux.type("Greta M. Lund");
  tmux.sendKeys({"Enter", "Enter"});
  // The edit field shows the new name as it is typed: the box must be gone.
  ASSERT_TRUE(tmux.waitForGone("Edit entry\xE2\x94\x9C")) << tmux.screen();
  ASSERT_TRUE(tmux.waitFor(" Greta M. Lund ")) << tmux.screen();
  EXPECT_EQ(home.readFile("orvnd/address.bk"),
            "Nils Berg\n2:240/50\n\nGreta M. Lund\n2:240/50.3\na note on Greta\n\nMary "
            "Keel\n1:234/5\n\n");

  // K on it asks, and only Yes deletes.
  tmux.sendKeys({"k"});
  ASSERT_TRUE(tmux.waitFor("Do you really want to delete Greta M. Lund?")) << tmux.screen();
  tmux.sendKeys({"n"});
  ASSERT_TRUE(tmux.waitForGone("Do you really want")) << tmux.screen();
  EXPECT_EQ(count(home.readFile("orvnd/address.bk"), "Greta"), 2);
  tmux.sendKeys({"Delete"});
  ASSERT_TRUE(tmux.waitFor("Do you really want to delete Greta M. Lund?")) << tmux.screen();
  tmux.sendKeys({"y"});
  ASSERT_TRUE(tmux.waitForGone(" Greta M. Lund ")) << tmux.screen();
  EXPECT_EQ(home.readFile("orvnd/address.bk"), "Nils Berg\n2:240/50\n\nMary Keel\n1:234/5\n\n");
}

// A book of old code page 437 names and new UTF-8 ones, on a UTF-8
// terminal: both show their characters (the question too), and a name
// typed in by hand is written in UTF-8.
TEST(AddressbookE2e, NamesOfEitherSetAndAnEntryTypedIn) {
  TempHome home;
  std::string error;
  ASSERT_TRUE(orvtest::makeSampleHome(home, "", &error)) << error;
  home.writeFile("orvnd/address.bk",
                 "Dave M\x81ller\n2:240/50\n\nJ\xC3\xBCrgen Gr\xC3\xBC\xC3\x9F\n2:240/7\n\n");
  Tmux tmux;
  ASSERT_TRUE(tmux.startReader(home));
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
  tmux.sendKeys({"f"});
  ASSERT_TRUE(tmux.waitFor("Hudson Message Base")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  tmux.sendKeys({"a"});
  ASSERT_TRUE(tmux.waitFor("N: New entry")) << tmux.screen();
  EXPECT_NE(tmux.screen().find(" Dave M\xC3\xBCller "), std::string::npos) << tmux.screen();
  EXPECT_NE(tmux.screen().find(" J\xC3\xBCrgen Gr\xC3\xBC\xC3\x9F "), std::string::npos)
      << tmux.screen();
  tmux.sendKeys({"k"});
  ASSERT_TRUE(tmux.waitFor("Do you really want to delete Dave M\xC3\xBCller?")) << tmux.screen();
  tmux.sendKeys({"n"});
  ASSERT_TRUE(tmux.waitForGone("Do you really want")) << tmux.screen();

  // N: a new entry, its name and address typed in.
  tmux.sendKeys({"n"});
  ASSERT_TRUE(tmux.waitFor("New entry\xE2\x94\x9C")) << tmux.screen();
  tmux.type("Ida K\xC3\xBChn");
  tmux.sendKeys({"Enter"});
  tmux.type("2:240/9");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForGone("New entry\xE2\x94\x9C")) << tmux.screen();
  ASSERT_TRUE(tmux.waitFor(" Ida K\xC3\xBChn ")) << tmux.screen();
  // The old record stays as it was; the new one is UTF-8.
  EXPECT_EQ(home.readFile("orvnd/address.bk"),
            "Dave M\x81ller\n2:240/50\n\nJ\xC3\xBCrgen Gr\xC3\xBC\xC3\x9F\n2:240/7\n\n"
            "Ida K\xC3\xBChn\n2:240/9\n\n");
}

// On a UTF-8 terminal the sender of a letter whose name code page 437
// cannot hold is added with every character, and shown so after a restart.
TEST(AddressbookE2e, ASenderOutsideCodePage437KeepsItsName) {
  TempHome home;
  orvtest::Mbox box;
  box.letter(
      "=?UTF-8?Q?=C5=81ukasz_=C5=BB=C3=B3=C5=82=C4=87_=E6=97=A5=E6=9C=AC_=E2=9C=93?= "
      "<lukasz@example.org>",
      "John Doe <john@example.org>", "Hello", "Hi.\n");
  home.writeFile("mail/inbox", orvtest::MboxBuilder(box).text());
  home.writeRc("UserName: John Doe\nUnixMail: " + home.file("mail/inbox") +
               "\nAddressbook: " + home.file("orvnd/address.bk") + "\n");
  const std::string name =
      "\xC5\x81ukasz \xC5\xBB\xC3\xB3\xC5\x82\xC4\x87 "
      "\xE6\x97\xA5\xE6\x9C\xAC \xE2\x9C\x93";
  {
    Tmux tmux;
    ASSERT_TRUE(tmux.startReader(home));
    ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
    tmux.sendKeys({"f"});
    ASSERT_TRUE(tmux.waitFor("Unix Mail File")) << tmux.screen();
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitFor("Letters in")) << tmux.screen();
    tmux.sendKeys({"Home", "Enter"});
    ASSERT_TRUE(tmux.waitFor("Subj: Hello")) << tmux.screen();
    tmux.sendKeys({"a"});
    ASSERT_TRUE(tmux.waitFor("P: Pick from letter")) << tmux.screen();
    tmux.sendKeys({"p"});
    ASSERT_TRUE(tmux.waitFor(" " + name + " ")) << tmux.screen();
    tmux.sendKeys({"F1"});  // the key help shows once P is done
    ASSERT_TRUE(tmux.waitFor("F1/?: This help")) << tmux.screen();
    tmux.sendKeys({"x"});
    ASSERT_TRUE(tmux.waitForGone("F1/?: This help")) << tmux.screen();
    EXPECT_EQ(home.readFile("orvnd/address.bk"), name + "\nlukasz@example.org\n\n");
  }
  Tmux tmux;
  ASSERT_TRUE(tmux.startReader(home));
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
  tmux.sendKeys({"f"});
  ASSERT_TRUE(tmux.waitFor("Unix Mail File")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  tmux.sendKeys({"a"});
  ASSERT_TRUE(tmux.waitFor("N: New entry")) << tmux.screen();
  EXPECT_NE(tmux.screen().find(" " + name + " "), std::string::npos) << tmux.screen();
  // The delete question names it whole too.
  tmux.sendKeys({"k"});
  EXPECT_TRUE(tmux.waitFor("Do you really want to delete " + name + "?")) << tmux.screen();
}

}  // namespace
