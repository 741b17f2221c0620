// The loading covers' tips: the shipped list reads, and a bad list names file, entry and field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "scenes/Content.h"
#include "scenes/ContentReader.h"
#include "scenes/LoadingTips.h"

namespace {

using nlohmann::json;

TEST(LoadingTipsTest, TheShippedTipsRead) {
  game::ContentError error;
  const auto tips = game::LoadingTips::Parse(game::Content::File("tips.json"), "tips.json", error);
  ASSERT_TRUE(tips) << error.message;
  // A minimum rather than an exact count, so tips can be added freely.
  EXPECT_GE(tips->size(), 5u);
}

TEST(LoadingTipsTest, BadTipsNameFileEntryAndField) {
  // A document without the tips key must give the same message as an empty list. The row with
  // "fine" and 3 shows that a good first tip passes and the index moves on to 1; 71 letters is one
  // over the limit of 70.
  const struct {
    json doc;
    const char* message;
  } cases[] = {
      {json::object(), "tips.json: tips: needs a list of at least one tip"},
      {{{"tips", json::array()}}, "tips.json: tips: needs a list of at least one tip"},
      {{{"tips", {"fine", 3}}}, "tips.json: tips[1]: needs text of 1 to 70 characters"},
      {{{"tips", {""}}}, "tips.json: tips[0]: needs text of 1 to 70 characters"},
      {{{"tips", {std::string(71, 'x')}}}, "tips.json: tips[0]: needs text of 1 to 70 characters"},
  };
  for (const auto& c : cases) {
    game::ContentError error;
    EXPECT_FALSE(game::LoadingTips::Parse(c.doc, "tips.json", error));
    // The whole message is compared here, so any change to its wording must be made in the table
    // too.
    EXPECT_EQ(error.message, c.message);
  }
}

}  // namespace
