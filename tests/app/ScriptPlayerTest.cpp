/*
 * Feeds small JSONL scripts straight to app::ParseScript and checks what comes back, with no game
 * running. A good script must give its actions in order with an empty error, and a bad one an
 * error that names the file, the line and the cause, with no actions.
 */
#include <gtest/gtest.h>

#include "app/ScriptPlayer.h"

namespace {

TEST(ScriptPlayerTest, ReadsEveryKindOfLine) {
  const auto r = app::ParseScript(
      "# opening\n"
      "{\"t\": 1, \"press\": \"ObjectiveOkButton\"}\n"
      "\n"
      "{\"t\": 2.5, \"axis\": \"Horizontal\", \"value\": 0.5}\n"
      "{\"t\": 3, \"key\": \"Escape\", \"down\": true}\n"
      "{\"t\": 4, \"button\": \"Jump\", \"down\": false}\n",
      "s.jsonl");
  ASSERT_TRUE(r.error.empty()) << r.error;
  // Six lines go in, but the comment and the blank line make no action, so four remain.
  ASSERT_EQ(r.actions.size(), 4u);
  EXPECT_EQ(r.actions[0].kind, "press");
  EXPECT_EQ(r.actions[0].target, "ObjectiveOkButton");
  EXPECT_FLOAT_EQ(r.actions[1].value, 0.5f);
  EXPECT_TRUE(r.actions[2].down);
  EXPECT_EQ(r.actions[3].kind, "button");
}

TEST(ScriptPlayerTest, NamesTheFileAndLineOfABadEntry) {
  const struct {
    std::string line;
    const char* says;
  } cases[] = {
      {"{\"press\": \"X\"}", "\"t\""},
      {"{\"t\": -1, \"press\": \"X\"}", "\"t\""},
      {"{\"t\": 1, \"axis\": \"Horizontal\"}", "\"value\""},
      {"{\"t\": 1, \"key\": \"NoSuchKey\", \"down\": true}", "unknown key"},
      {"{\"t\": 1, \"key\": \"W\"}", "\"down\""},
      {"{\"t\": 1}", "needs one of"},
      {"not json", "not a JSON object"},
      {"{\"t\": 1e300, \"press\": \"X\"}", "got 1e+300"},
      {"{\"t\": 1, \"axis\": \"Horizontal\", \"value\": 1e39}", "got 1e+39"},
      {"{\"t\": 1, \"slider\": \"MusicSlider\", \"value\": -0.5}", "from 0.0 to 1, got -0.5"},
      // Refused by its length, before a parser builds millions of nested lists from it.
      {std::string(8u << 20, '['), "longer than 4096 characters"},
  };
  for (const auto& c : cases) {
    const auto r = app::ParseScript(std::string("{\"t\": 0, \"press\": \"A\"}\n") + c.line, "f");
    // Keeps a failure message short, since one case is 8 MiB of brackets.
    const std::string shown = c.line.substr(0, 80);
    EXPECT_NE(r.error.find("f:2: "), std::string::npos) << shown << " -> " << r.error;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << shown << " -> " << r.error;
    EXPECT_TRUE(r.actions.empty());
  }
}

}  // namespace
