/*
 * Tests how JSON text is read into plain fields by name. Read names the record and binds each
 * member in a callback; whatever cannot be filled keeps the value it had before, and the problems
 * of one text are gathered into one log line. The return value tells whether the text was an
 * object at all, not whether every field was found.
 */
#include "platform/net/Json.h"
#include "support/EngineFixture.h"

namespace {

// The app-details record of the version check.
struct AppDetails {
  int AppId = 0;
  std::string AppName;
  std::string AppPackage;
  float AppVersion = 0.f;
};

bool Read(std::string_view text, AppDetails& d) {
  return engine::Json::FillFromText(text, "AppDetails", [&](engine::JsonFields& f) {
    f.Read("AppId", d.AppId);
    f.Read("AppName", d.AppName);
    f.Read("AppPackage", d.AppPackage);
    f.Read("AppVersion", d.AppVersion);
  });
}

TEST(NetJson, FillsEveryFieldByName) {
  engine::LogCapture log;
  AppDetails d;
  // The member Extra is bound to no field; it is skipped without a log line.
  ASSERT_TRUE(Read(
      R"({"AppId": 7, "AppName": "Robot", "AppPackage": "com.s.r", "AppVersion": 1.30,
          "Extra": [1, 2]})",
      d));
  EXPECT_EQ(d.AppId, 7);
  EXPECT_EQ(d.AppName, "Robot");
  EXPECT_EQ(d.AppPackage, "com.s.r");
  EXPECT_FLOAT_EQ(d.AppVersion, 1.3f);
  EXPECT_TRUE(log.lines().empty());
}

TEST(NetJson, MissingAndIllTypedMembersKeepDefaultsWithOneLogLine) {
  struct Case {
    const char* text;
    int id;
    const char* name;
    float version;
    const char* logged;
  };
  // A whole number written as 3.0 is accepted for an int, but 3.5 is not. 1e60 is too large for a
  // float and 4294967296 (2 to the power 32) for a 32-bit int, so both count as a wrong type and
  // leave the default.
  const Case cases[] = {
      {R"({"AppId": 3, "AppName": "R", "AppPackage": "p"})", 3, "R", 0.f, "missing AppVersion"},
      {R"({"AppId": "3", "AppName": 5, "AppPackage": "p", "AppVersion": "1.3"})", 0, "", 0.f,
       "wrong type AppId, AppName, AppVersion"},
      {R"({"AppId": 3.0, "AppName": null, "AppPackage": "p", "AppVersion": 2})", 3, "", 2.f,
       "wrong type AppName"},
      {R"({"AppId": 3.5, "AppName": "R", "AppPackage": "p", "AppVersion": 1e60})", 0, "R", 0.f,
       "wrong type AppId, AppVersion"},
      {R"({"AppId": 4294967296, "AppName": "R", "AppPackage": "p", "AppVersion": 1})", 0, "R", 1.f,
       "wrong type AppId"},
      {R"({})", 0, "", 0.f, "missing AppId, AppName, AppPackage, AppVersion"},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    AppDetails d;
    EXPECT_TRUE(Read(c.text, d)) << c.text;
    EXPECT_EQ(d.AppId, c.id) << c.text;
    EXPECT_EQ(d.AppName, c.name) << c.text;
    EXPECT_FLOAT_EQ(d.AppVersion, c.version) << c.text;
    ASSERT_EQ(log.lines().size(), 1u) << c.text;
    EXPECT_TRUE(log.Contains("AppDetails")) << c.text;
    EXPECT_TRUE(log.Contains(c.logged)) << log.lines()[0].text;
  }
}

TEST(NetJson, TextThatIsNotAnObjectFillsNothing) {
  for (const char* text : {"null", "", "{\"AppId\": 1", "[1,2]", "\"x\"", "<html>"}) {
    engine::LogCapture log;
    AppDetails d;
    // A value other than the default shows that the field was left alone, not reset to 0.
    d.AppId = 42;
    EXPECT_FALSE(Read(text, d)) << text;
    EXPECT_EQ(d.AppId, 42) << text;
    EXPECT_EQ(log.lines().size(), 1u) << text;
  }
}

TEST(NetJson, ListsAreTakenWholeOrNotAtAll) {
  // The starting 9 must survive: one bad element rejects the whole list, so the result is neither
  // {1, 3} nor empty. The names list after it is still read.
  std::vector<int> counts{9};
  std::vector<std::string> names;
  engine::LogCapture log;
  engine::Json::FillFromText(R"({"counts": [1, "two", 3], "names": ["a", "b"]})", "Level",
                             [&](engine::JsonFields& f) {
                               f.Read("counts", counts);
                               f.Read("names", names);
                             });
  EXPECT_EQ(counts, std::vector<int>{9});
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(log.Contains("wrong type counts"));
}

}  // namespace
