#include <gtest/gtest.h>

#include <fstream>

#include "scenes/Content.h"
#include "scenes/LevelContent.h"

namespace {

using nlohmann::json;

TEST(LevelContentTest, ShippedContentIsValid) {
  game::ContentError error;
  const auto levels = game::ParseLevels(game::Content::File("levels.json"), "levels.json", error);
  ASSERT_TRUE(levels) << error.message;
  EXPECT_GE(levels->size(), 4u);
  const auto city = game::ParseCity(game::Content::File("city.json"), "city.json", error);
  ASSERT_TRUE(city) << error.message;
  EXPECT_FALSE(city->buildings.empty());
}

TEST(LevelContentTest, BadValuesNameFileEntryAndField) {
  const json good = {{"name", "a"},
                     {"objective", "o"},
                     {"kinds", {"shooting"}},
                     {"start", {{"pos", {0, 0, 0}}}},
                     {"pick", {{"pos", {0, 0, 0}}}}};
  const struct {
    const char* field;
    json value;
    const char* message;
  } cases[] = {
      {"start", {{"pos", {0, 0}}}, "levels.json: levels[1].start.pos: needs 3 numbers"},
      {"kinds", {"flying"}, "levels.json: levels[1].kinds[0]: must be shooting"},
      {"criminalCount", -3, "levels.json: levels[1].criminalCount: must be between"},
      {"objective", 5, "levels.json: levels[1].objective: needs text"},
      {"opening", {{"mission", "Nope"}}, "levels.json: levels[1].opening.mission: unknown"},
      {"enemies", {{1, 2, "x"}}, "levels.json: levels[1].enemies[0][2]: needs a number"},
  };
  for (const auto& c : cases) {
    json bad = good;
    bad[c.field] = c.value;
    game::ContentError error;
    EXPECT_FALSE(game::ParseLevels(json{{"levels", {good, bad}}}, "levels.json", error));
    EXPECT_EQ(error.message.rfind(c.message, 0), 0u) << error.message;
  }
}

TEST(LevelContentTest, RescueWithoutDestinationIsRefused) {
  json level = {{"objective", "o"},
                {"kinds", {"rescue"}},
                {"start", {{"pos", {0, 0, 0}}}},
                {"pick", {{"pos", {0, 0, 0}}}}};
  game::ContentError error;
  EXPECT_FALSE(game::ParseLevels(json{{"levels", {level}}}, "l", error));
  EXPECT_NE(error.message.find("levels[0].destination"), std::string::npos);
}

TEST(LevelContentTest, CityIsTheSameEveryTimeAndKeepsTheSquareOpen) {
  const json doc = {{"blocks",
                     {{"rows", 4},
                      {"cols", 4},
                      {"spacing", 50},
                      {"footprint", {10, 20}},
                      {"height", {10, 30}},
                      {"clearRadius", 40},
                      {"seed", 3}}}};
  game::ContentError error;
  const auto a = game::ParseCity(doc, "c", error);
  const auto b = game::ParseCity(doc, "c", error);
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->buildings.size(), b->buildings.size());
  for (std::size_t i = 0; i < a->buildings.size(); ++i) {
    EXPECT_EQ(a->buildings[i].size, b->buildings[i].size);
    EXPECT_GE(std::hypot(a->buildings[i].center.x, a->buildings[i].center.z), 40.f);
  }
}

}  // namespace
