// Outside JSON is refused past a fixed nesting depth while it is parsed, and a value shown in a
// log line is never walked deeper than it is written out.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/BoundedJson.h"
#include "scenes/ContentReader.h"

namespace {

std::string Nested(const std::string& open, const std::string& close, int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += "1";
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

TEST(BoundedJsonTest, RefusesNestingPastTheBoundAndTakesEverythingWithinIt) {
  const struct {
    const char* name;
    std::string text;
    const char* error;  // nullptr: parsed
  } cases[] = {
      {"lists at the bound", Nested("[", "]", engine::kMaxJsonDepth), nullptr},
      {"lists one past it", Nested("[", "]", engine::kMaxJsonDepth + 1), "nests deeper than 64"},
      {"objects one past it", Nested("{\"a\":", "}", engine::kMaxJsonDepth + 1),
       "nests deeper than 64"},
      // 200 KB of brackets, never closed: refused at the 65th, not read to the end.
      {"a runaway file", std::string(200000, '['), "nests deeper than 64"},
      {"not JSON", "{\"a\": }", "is not valid JSON"},
      {"trailing text", "{} x", "is not valid JSON"},
  };
  for (const auto& c : cases) {
    const engine::JsonRead r = engine::ParseJsonBounded(c.text);
    if (!c.error) {
      EXPECT_TRUE(r.ok()) << c.name << ": " << r.error;
    } else {
      EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": " << r.error;
      EXPECT_TRUE(r.value.is_null()) << c.name;
    }
  }
}

TEST(BoundedJsonTest, AContentMessageShowsADeepOrLargeValueWithoutWalkingIt) {
  // Built by hand, as a reader handed any tree would see it: 100,000 lists deep.
  nlohmann::json deep = nlohmann::json::array();
  nlohmann::json* inner = &deep;
  for (int i = 0; i < 100000; ++i) inner = &inner->emplace_back(nlohmann::json::array());
  EXPECT_EQ(game::ContentReader::Shown(deep), "a list of 1 values");
  EXPECT_EQ(game::ContentReader::Shown(nlohmann::json(std::vector<int>(1000000, 7))),
            "a list of 1000000 values");
  EXPECT_EQ(game::ContentReader::Shown(nlohmann::json::parse("[1, 2, 3]")), "[1,2,3]");
}

}  // namespace
