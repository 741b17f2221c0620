/*
 * Checks that the ad key is read from settings.json in the folder that SKYGUARD_CONTENT_DIR names.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "ads/AdManager.h"
#include "app/GameApp.h"
#include "platform/net/Application.h"
#include "platform/prefs/PrefsTempDir.h"
#include "support/GameFixture.h"

namespace {

using GameAppSettingsTest = testsupport::GameTest;

// Finding: the ad key came from the build's content folder whatever SKYGUARD_CONTENT_DIR said.
TEST_F(GameAppSettingsTest, TheAdKeyComesFromTheContentFolderInUse) {
  engine::testing::PrefsTempDir dir;
  ASSERT_TRUE(dir.ok());
  std::ofstream(dir / "settings.json") << R"({"adAppKey": "key-of-this-folder"})";
  // Removed so that a value from the caller's environment can't decide the result.
  unsetenv("SKYGUARD_AD_APP_KEY");
  setenv("SKYGUARD_CONTENT_DIR", dir.path().c_str(), 1);
  app::UseContentSettings();
  unsetenv("SKYGUARD_CONTENT_DIR");
  EXPECT_EQ(game::AdManager::AppKey(), "key-of-this-folder");
  // Points the settings back to the shipped folder, so later tests in this process don't look in
  // the temporary one.
  engine::Application::SetSettingsFile(std::string(SKYGUARD_CONTENT_DIR) + "/settings.json");
}

}  // namespace
