/*
 * Checks how a list of levels is accepted or refused. ParseLevels takes a json document, a label
 * that opens its messages and a ContentError; its result tests false on a refusal, and the error
 * then holds the reason. One test reads the shipped list, while the others build tiny documents
 * around an entry that would pass and vary it, so that a refusal can be tied to one cause. Tables
 * of cases pair an input with the text expected at the start of the message, and the placement
 * cases take their points from the city's own first building.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "scenes/CityLandmarks.h"
#include "scenes/Content.h"
#include "scenes/LevelContent.h"

namespace {

using nlohmann::json;

TEST(LevelContentTest, ShippedContentIsValid) {
  game::ContentError error;
  const auto levels = game::ParseLevels(game::Content::File("levels.json"), "levels.json", error);
  // ASSERT ends the test here on a refusal, because the next line dereferences the result.
  ASSERT_TRUE(levels) << error.message;
  // A lower bound, so adding levels to the shipped list does not break the test.
  EXPECT_GE(levels->size(), 4u);
}

TEST(LevelContentTest, BadValuesNameFileEntryAndField) {
  // This entry must parse as it stands: it is the base of each row below and also sits unchanged
  // at levels[0], where an error of its own would hide the one under test.
  const json good = {{"name", "a"},
                     {"objective", "o"},
                     {"kinds", {"shooting"}},
                     {"start", {{"pos", {0, 0, 0}}}},
                     {"pick", {{"pos", {0, 0, 0}}}}};
  // Each message is only the beginning of the expected text, so a row may stop early, as "must be
  // between" does, and leave the limits and the offending value unchecked.
  const struct {
    const char* field;
    json value;
    const char* message;
  } cases[] = {
      {"start", {{"pos", {0, 0}}}, "levels.json: levels[1].start.pos: needs 3 numbers"},
      {"kinds", {"flying"}, "levels.json: levels[1].kinds[0]: must be shooting"},
      {"criminalCount", -3, "levels.json: levels[1].criminalCount: must be between"},
      {"objective", 5, "levels.json: levels[1].objective: needs text"},
      // Every card shows the name: it must be there and fit.
      {"name", "", "levels.json: levels[1].name: must be 1 to 26 characters"},
      {"name", "A name far too long for its level card",
       "levels.json: levels[1].name: must be 1 to 26 characters"},
      {"name", 7, "levels.json: levels[1].name: needs text"},
      {"opening",
       {{"mission", "AccidentHandler"},
        {"camera", {{"pos", {0, 1, 0}}, {"look", {0, 0, 1}}, {"to", {{"pos", {0, 1, 0}}}}}}},
       "levels.json: levels[1].opening.camera.to: needs"},
      {"opening",
       {{"mission", "AccidentHandler"},
        {"camera",
         {{"pos", {0, 1, 0}},
          {"look", {0, 0, 1}},
          {"to", {{"pos", {0, 1, 0}}, {"look", {0, 0, 1}}, {"seconds", 0}}}}}},
       "levels.json: levels[1].opening.camera.to.seconds: must be above 0"},
      {"opening",
       {{"mission", "RobotBattleHandler"}, {"points", {{0, 0, 0}}}, {"march", {{0, 0, 0}}}},
       "levels.json: levels[1].opening.march: needs [from, to]"},
      {"opening", {{"mission", "Nope"}}, "levels.json: levels[1].opening.mission: unknown"},
      // A fade that never steps would never end.
      {"opening",
       {{"mission", "TriosLevelHandler"}, {"fadeAmount", 0}},
       "levels.json: levels[1].opening.fadeAmount: must be above 0"},
      {"opening",
       {{"mission", "TutorialHandler"}, {"fadeAmount", -0.1}},
       "levels.json: levels[1].opening.fadeAmount: must be above 0"},
      // A fade that steps too finely or waits too long leaves the player in the dark.
      {"opening",
       {{"mission", "TutorialHandler"}, {"fadeAmount", 1e-9}},
       "levels.json: levels[1].opening.fadeAmount: 1e-09 makes the fade take"},
      {"opening",
       {{"mission", "TriosLevelHandler"}, {"fadeAmount", 0.001}, {"fadeDelay", 0}},
       "levels.json: levels[1].opening.fadeAmount: 0.001 makes the fade take"},
      {"opening",
       {{"mission", "TriosLevelHandler"}, {"fadeDelay", 0.6}},
       "levels.json: levels[1].opening.fadeDelay: 0.6 makes the fade take"},
      {"opening",
       {{"mission", "RobotBattleHandler"}, {"points", {{0, 0, 0}}}, {"minimumEnemiesToSpawn", 0}},
       "levels.json: levels[1].opening.minimumEnemiesToSpawn: must be at least 1"},
      {"timeLimit", 0, "levels.json: levels[1].timeLimit: must be a number of seconds above 0"},
      {"timeOfDay", "night", "levels.json: levels[1].timeOfDay: must be day or dusk"},
      {"timeOfDay", 1, "levels.json: levels[1].timeOfDay: must be day or dusk"},
      {"enemies", {{1, 2, "x"}}, "levels.json: levels[1].enemies[0][2]: needs a number"},
      // Too big for a float: refused with the value, not turned into infinity.
      {"start",
       {{"pos", {0, 1e39, 0}}},
       "levels.json: levels[1].start.pos[1]: must be a number from -1000000.0 to 1000000.0, got "
       "1e+39"},
      {"enemiesCount", 18446744073709551615ull,
       "levels.json: levels[1].enemiesCount: must be between 0 and 1000, got 18446744073709551615"},
  };
  for (const auto& c : cases) {
    // A fresh copy for each row, so that one row's bad value does not carry over into the next.
    json bad = good;
    // Indexing by key replaces a field the entry has, such as start, and adds one it lacks, such
    // as timeLimit.
    bad[c.field] = c.value;
    game::ContentError error;
    // The bad entry comes second, so levels[1] in the message proves that the reader reports the
    // real index and not just the first.
    EXPECT_FALSE(game::ParseLevels(json{{"levels", {good, bad}}}, "levels.json", error));
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the message begins with the expected text.
    EXPECT_EQ(error.message.rfind(c.message, 0), 0u) << error.message;
  }
}

TEST(LevelContentTest, TimeOfDayIsDayUnlessALevelAsksForDusk) {
  // Leaves out timeOfDay, and kinds as well, so parsing it also shows that a level may omit both.
  const json level = {{"name", "a"},
                      {"objective", "o"},
                      {"start", {{"pos", {0, 0, 0}}}},
                      {"pick", {{"pos", {0, 0, 0}}}}};
  json dusk = level, day = level;
  dusk["timeOfDay"] = "dusk";
  day["timeOfDay"] = "day";
  game::ContentError error;
  // The order matters to the checks below: index 0 has no timeOfDay, 1 asks for dusk and 2 asks
  // for day.
  const auto levels = game::ParseLevels(json{{"levels", {level, dusk, day}}}, "levels.json", error);
  ASSERT_TRUE(levels) << error.message;
  EXPECT_EQ((*levels)[0].timeOfDay, game::TimeOfDay::Day);
  EXPECT_EQ((*levels)[1].timeOfDay, game::TimeOfDay::Dusk);
  EXPECT_EQ((*levels)[2].timeOfDay, game::TimeOfDay::Day);
}

TEST(LevelContentTest, RescueWithoutDestinationIsRefused) {
  json level = {{"name", "a"},
                {"objective", "o"},
                {"kinds", {"rescue"}},
                {"start", {{"pos", {0, 0, 0}}}},
                {"pick", {{"pos", {0, 0, 0}}}}};
  game::ContentError error;
  // EXPECT lets the test go on, so the message is still checked after a wrong acceptance.
  EXPECT_FALSE(game::ParseLevels(json{{"levels", {level}}}, "l", error));
  // Looks for the entry and field anywhere in the message, leaving the label and the wording free.
  EXPECT_NE(error.message.find("levels[0].destination"), std::string::npos);
}

// A level's pick-up point and destination are where the robot lands and a marker stands: in
// the open, never inside a building or in its face (a wall's thickness from it).
TEST(LevelContentTest, PickUpAndDestinationInsideABuildingAreRefused) {
  // Throws if the city has no buildings, which fails the test instead of reading past the end.
  const game::CityBox& b = game::CityLandmarks::City().buildings.at(0);
  const glm::vec3 inside(b.center.x, 0.1f, b.center.z);
  // Sizes are full extents, so half the width from the centre is exactly the face. For a building
  // 10 wide centred on x = 0 that is x = 5, and the open point below is at x = 6.5.
  const glm::vec3 onFace(b.center.x + b.size.x * 0.5f, 0.1f, b.center.z);
  const glm::vec3 open(b.center.x + b.size.x * 0.5f + 1.5f, 0.1f, b.center.z);
  auto at = [](const glm::vec3& p) { return json{{"pos", {p.x, p.y, p.z}}}; };
  // Stands in for whichever point a row is not testing, and is the start of every level here, so
  // it has to stay clear of all buildings.
  const glm::vec3 street(0.f, 0.1f, -40.f);
  // The messages stop at the opening bracket because the coordinates after it depend on the city's
  // first building.
  const struct {
    const char* kind;
    glm::vec3 pick, destination;
    const char* message;  // "" when the level is fine
  } cases[] = {
      {"rescue", inside, street, "levels.json: levels[0].pick.pos: lies inside a building, got ["},
      {"dual", onFace, street, "levels.json: levels[0].pick.pos: lies inside a building, got ["},
      {"rescue", street, inside,
       "levels.json: levels[0].destination.pos: lies inside a building, got ["},
      {"rescue", open, street, ""},
      // A shooting level carries nobody: its pick-up point is never used.
      {"shooting", inside, street, ""},
  };
  for (const auto& c : cases) {
    const json level = {{"name", "a"},
                        {"objective", "o"},
                        {"kinds", {c.kind}},
                        {"start", at(street)},
                        {"pick", at(c.pick)},
                        {"destination", at(c.destination)}};
    game::ContentError error;
    const auto levels = game::ParseLevels(json{{"levels", {level}}}, "levels.json", error);
    // An empty expected message marks a level that must be accepted; the refusal checks below are
    // then skipped.
    if (*c.message == 0) {
      EXPECT_TRUE(levels) << error.message;
      continue;
    }
    EXPECT_FALSE(levels) << c.kind;
    EXPECT_EQ(error.message.rfind(c.message, 0), 0u) << error.message;
  }
}

}  // namespace
