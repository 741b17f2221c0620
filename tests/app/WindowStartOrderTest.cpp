// The executable's start in a window: the content check runs beside the graphics driver's start,
// and still a damaged file ends the run with code 3 and its one line before any window opens;
// sound content goes on to a window and its first frame.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/render/XvfbDisplay.h"

namespace {

namespace fs = std::filesystem;

class WindowStartOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (testsupport::XvfbDisplay::Executable().empty())
      GTEST_SKIP() << "Xvfb is not installed (package xvfb); window tests skipped";
    ASSERT_TRUE(xvfb_.Start(640, 360)) << xvfb_.error();
    dir_ = fs::temp_directory_path() / ("skyguard-start-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy(SKYGUARD_CONTENT_DIR, dir_ / "content", fs::copy_options::recursive);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    xvfb_.Stop();
  }

  // Runs the game in a window on the private display; returns its exit code, output in `text`.
  int Run(const std::string& data, std::string& text) {
    const fs::path out = dir_ / (data + ".txt");
    const std::string command = "DISPLAY=" + xvfb_.display() +
                                " SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 SKYGUARD_CONTENT_DIR='" +
                                (dir_ / "content").string() + "' timeout -k 5 60 '" +
                                SKYGUARD_BINARY + "' --seconds 0.5 --window 640x360 --data-dir '" +
                                (dir_ / data).string() + "' > '" + out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::stringstream read;
    read << std::ifstream(out).rdbuf();
    text = read.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  testsupport::XvfbDisplay xvfb_;
  fs::path dir_;
};

TEST_F(WindowStartOrderTest, ADamagedFileEndsTheRunBeforeAnyWindowAndSoundContentShowsOne) {
  std::string text;
  ASSERT_EQ(Run("sound", text), 0) << text;
  EXPECT_NE(text.find("[info] window: "), std::string::npos) << text;
  EXPECT_NE(text.find("first frame shown"), std::string::npos) << text;

  fs::remove(dir_ / "content" / "levels.json");
  fs::create_directory(dir_ / "content" / "levels.json");
  EXPECT_EQ(Run("damaged", text), 3) << text;
  EXPECT_NE(text.find("levels.json is not a regular file"), std::string::npos) << text;
  EXPECT_EQ(text.find("window:"), std::string::npos) << "a window opened first:\n" << text;
  EXPECT_EQ(text.find("] scene "), std::string::npos) << text;
  EXPECT_FALSE(fs::exists(dir_ / "damaged" / "prefs.sqlite")) << "the store was opened first";
}

}  // namespace
