// The window's size is kept between runs in the data folder, and a file that is not one never
// decides the size.
#include "app/WindowSize.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class WindowSizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("skyguard-window-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    file_ = app::WindowSizeFile(dir_ / "data");
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Write(const std::string& text) {
    fs::create_directories(file_.parent_path());
    std::ofstream(file_) << text;
  }
  fs::path dir_, file_;
};

TEST_F(WindowSizeTest, AResizeIsUsedAtTheNextStartUnlessTheCommandLineSaysOtherwise) {
  app::Options none;
  EXPECT_EQ(app::ChooseWindowSize(none, app::LoadWindowSize(file_)), app::kDefaultWindowSize);
  ASSERT_TRUE(app::SaveWindowSize(file_, {900, 500}));  // the data folder is made on the way
  EXPECT_EQ(app::ChooseWindowSize(none, app::LoadWindowSize(file_)), app::WindowSize(900, 500));
  app::Options asked;
  asked.windowWidth = 640;
  asked.windowHeight = 360;
  EXPECT_EQ(app::ChooseWindowSize(asked, app::LoadWindowSize(file_)), app::WindowSize(640, 360));
  EXPECT_FALSE(fs::exists(file_.string() + ".tmp"));
}

TEST_F(WindowSizeTest, AFileThatIsNotAWindowSizeGivesTheDefault) {
  for (const char* text :
       {"", "garbage", "[1280, 720]", "{\"width\": 1280}", "{\"width\": \"1280\", \"height\": 720}",
        "{\"width\": 0, \"height\": 0}", "{\"width\": -640, \"height\": 360}",
        "{\"width\": 99999999999, \"height\": 720}", "{\"width\": 640.5, \"height\": 360}"}) {
    Write(text);
    EXPECT_FALSE(app::LoadWindowSize(file_)) << text;
  }
  fs::remove(file_);
  fs::create_directories(file_);  // a folder where the file should be
  EXPECT_FALSE(app::LoadWindowSize(file_));
  EXPECT_FALSE(app::SaveWindowSize(file_, {640, 360}));
  EXPECT_FALSE(app::SaveWindowSize(dir_ / "other.json", {0, 360}));
}

}  // namespace
