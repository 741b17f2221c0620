#pragma once
// Game tests in a real window: a private Xvfb display with software GL and no sound device,
// skipped with a reason where Xvfb is not installed. OpenGameWindow opens the game's window on
// it, with scripted input so the test plays and not the X server's keyboard.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/RunLoop.h"
#include "platform/input/Input.h"
#include "platform/render/Window.h"
#include "platform/render/XvfbDisplay.h"
#include "support/GameFixture.h"

namespace testsupport {

class WindowGameTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    if (XvfbDisplay::Executable().empty())
      GTEST_SKIP() << "Xvfb is not installed (package xvfb); window tests skipped";
    ASSERT_TRUE(xvfb_.Start(1280, 720)) << xvfb_.error();
    setenv("DISPLAY", xvfb_.display().c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("WAYLAND_DISPLAY");
  }
  void TearDown() override {
    GameTest::TearDown();
    window_.reset();
    xvfb_.Stop();
  }
  // False when no window opened on the display.
  bool OpenGameWindow() {
    window_ = app::OpenWindow(/*sdlInput=*/false);
    engine::Input::UseScripted();
    return window_ != nullptr;
  }

  XvfbDisplay xvfb_;
  std::unique_ptr<engine::Window> window_;
};

}  // namespace testsupport
