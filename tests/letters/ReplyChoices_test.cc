// Orvandel - tests/letters/ReplyChoices_test.cc

#include "letters/ReplyChoices.h"

#include <gtest/gtest.h>

#include "core/MailFlags.h"
#include "core/NetAddress.h"

using namespace orv;

namespace {

// Checks which flags a reply offers, how keys switch them and how addresses are typed and shown.
// Choices come from the kind of area and its privacy rule; choiceToggles joins them with the
// starting attributes, applyToggleKey changes that line and choiceAttributes turns it back into
// flags. The address test needs none of this.
TEST(ReplyChoicesTest, ChoicesByKindOfArea) {
  struct {
    bool netmail, internet, offersPrivate;
    std::vector<std::string> labels;
    // Rows that name no rule get Either, which leaves the Pvt choice to the three booleans.
    Privacy privacy = Privacy::Either;
  } cases[] = {
      {true, false, false, {"Crash", "Direct", "w/File", "K/Sent", "Hold", "F/Req"}},
      {true, false, true, {"Crash", "Direct", "w/File", "K/Sent", "Hold", "F/Req"}},
      {true, true, true, {}},
      {false, false, true, {"Pvt"}},
      {false, true, true, {"Pvt"}},
      {false, false, false, {}},
      // An area's rule on private letters, whatever the format offers.
      {false, false, true, {}, Privacy::PublicOnly},
      {false, false, false, {"Pvt"}, Privacy::PrivateOnly},
      {true,
       false,
       false,
       {"Crash", "Direct", "w/File", "K/Sent", "Hold", "F/Req"},
       Privacy::PublicOnly},
  };
  for (const auto& c : cases) {
    std::vector<std::string> labels;
    for (const ReplyChoice& choice :
         replyChoices(c.netmail, c.internet, c.offersPrivate, c.privacy)) {
      labels.push_back(choice.label);
      // A flag the area decides is switched by no key.
      if (c.privacy == Privacy::PrivateOnly) {
        // A negative key matches no typed character, so Pvt is shown but can't be switched off.
        EXPECT_LT(choice.key, 0);
      }
    }
    EXPECT_EQ(labels, c.labels) << c.netmail << c.internet << c.offersPrivate
                                << static_cast<int>(c.privacy);
  }
}

// One rule clears the private bit and keeps Crash, the other sets it even from 0, and with neither
// the attributes pass unchanged.
TEST(ReplyChoicesTest, TheAreasRuleDecidesThePrivateFlag) {
  EXPECT_EQ(attributesForArea(AREA_NO_PRIVATE, ATTR_PRIVATE | ATTR_CRASH), unsigned{ATTR_CRASH});
  EXPECT_EQ(attributesForArea(AREA_NO_PUBLIC, 0), unsigned{ATTR_PRIVATE});
  EXPECT_EQ(attributesForArea(0, ATTR_PRIVATE), unsigned{ATTR_PRIVATE});
}

TEST(ReplyChoicesTest, FileAttachAndFileRequestExcludeEachOther) {
  std::vector<ReplyChoice> choices = replyChoices(true, false, false);
  struct {
    // Keys are control codes, the letter's place in the alphabet: 3 is Ctrl-C for Crash, 11 is
    // Ctrl-K for K/Sent. The same key twice switches the flag on and off again, giving 0.
    std::vector<int> keys;
    unsigned attributes;
  } cases[] = {
      {{6, 18}, ATTR_FREQ},  // Ctrl-F, Ctrl-R: only F/Req
      {{18, 6}, ATTR_FILE},  // Ctrl-R, Ctrl-F: only w/File
      {{3, 4, 11, 8}, ATTR_CRASH | ATTR_DIRECT | ATTR_KILLSENT | ATTR_HOLD},
      {{3, 3}, 0},
  };
  for (const auto& c : cases) {
    // Each row starts from a fresh line with nothing set, so its result comes from its own keys
    // alone.
    ToggleLine toggles = choiceToggles(choices, 0, 5, 8);
    for (int key : c.keys) EXPECT_TRUE(applyToggleKey(toggles, key));
    EXPECT_EQ(choiceAttributes(choices, toggles), c.attributes);
  }
  // The private bit has no choice in netmail, so it is lost on the way through the toggles and
  // only Hold comes back.
  ToggleLine toggles = choiceToggles(choices, ATTR_HOLD | ATTR_PRIVATE, 5, 8);
  EXPECT_FALSE(applyToggleKey(toggles, 16));  // no Pvt in netmail
  EXPECT_EQ(choiceAttributes(choices, toggles), ATTR_HOLD);
}

TEST(ReplyChoicesTest, AddressField) {
  struct {
    const char* typed;
    bool internet;
    // No value means the input is refused, as an empty field is in both modes. Accepted text is
    // normalized: outer spaces go, and so does a point of 0.
    std::optional<std::string> accepted;
  } cases[] = {
      {"2:240/1.0", false, "2:240/1"}, {"2:240/1.5", false, "2:240/1.5"},
      {" 2:240/1 ", false, "2:240/1"}, {"0:0/0", false, std::nullopt},
      {"2:240", false, std::nullopt},  {"someone@example.org", false, std::nullopt},
      {"", false, std::nullopt},       {"someone@example.org", true, "someone@example.org"},
      {"2:240/1", true, std::nullopt}, {"", true, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(acceptedAddress(c.typed, c.internet), c.accepted) << '"' << c.typed << '"';

  NetAddress a;
  // An address not yet set shows as an empty field, not as zeros.
  EXPECT_EQ(addressFieldText(a, false), "");
  a.set(2, 240, 1, 0);
  EXPECT_EQ(addressFieldText(a, false), "2:240/1");
  a.parse("someone@example.org");
  EXPECT_EQ(addressFieldText(a, true), "someone@example.org");
}

}  // namespace
