/*
 * Tests that the application's version is read from a JSON settings file and that a quit request
 * reaches the engine. The fixture names a temporary file for the test; Write fills it and then
 * hands its path to Application, so a test only supplies text and asks for Version.
 */
#include <filesystem>
#include <fstream>

#include "platform/net/Application.h"
#include "support/EngineFixture.h"

namespace {

class NetApplicationTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The process id keeps test processes that run in parallel from overwriting each other's file.
    file = std::filesystem::temp_directory_path() /
           ("settings-test-" + std::to_string(::getpid()) + ".json");
  }
  void TearDown() override {
    std::filesystem::remove(file);
    EngineTest::TearDown();
  }
  void Write(const std::string& text) {
    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // the file closed before Application gets the path.
    std::ofstream(file) << text;
    engine::Application::SetSettingsFile(file.string());
  }
  std::filesystem::path file;
};

TEST_F(NetApplicationTest, VersionComesFromTheSettingsFile) {
  Write(R"({"appDetailsUrl": "https://x.test/", "appVersion": "1.3"})");
  EXPECT_EQ(engine::Application::Version(), "1.3");
  // Setting the file again reads it afresh.
  Write(R"({"appVersion": "1.4"})");
  EXPECT_EQ(engine::Application::Version(), "1.4");
}

TEST_F(NetApplicationTest, UnreadableOrIncompleteSettingsGiveAnEmptyVersion) {
  for (const char* text : {"", "not json", R"({"appVersion": 1.3})", R"({"other": 1})"}) {
    Write(text);
    // Capturing starts after Write, so the single line counted below comes from Version itself.
    engine::LogCapture log;
    EXPECT_EQ(engine::Application::Version(), "") << text;
    EXPECT_EQ(log.lines().size(), 1u) << text;
  }
  engine::Application::SetSettingsFile((file.string() + ".missing"));
  EXPECT_EQ(engine::Application::Version(), "");
}

TEST_F(NetApplicationTest, ShippedSettingsCarryAVersion) {
  engine::Application::SetSettingsFile(std::string(SKYGUARD_CONTENT_DIR) + "/settings.json");
  EXPECT_FALSE(engine::Application::Version().empty());
}

TEST_F(NetApplicationTest, QuitAsksTheEngineToStop) {
  EXPECT_FALSE(engine::Application::quitRequested());
  engine::Application::Quit();
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_TRUE(engine::Engine::Get().quitRequested());
}

}  // namespace
