// Boots the game into a level in a real window on a private Xvfb display (llvmpipe), plays
// until the controls are up, and checks the picture for properties that stay stable: it is not
// blank, the crosshair and the HUD's bars are where the layout puts them, and the GL driver
// reported no error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "hud/GpUiManager.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/render/XvfbDisplay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInteraction.h"
#include "scenes/Scenes.h"
#include "state/GameConstants.h"
#include "support/WindowFixture.h"

namespace {

class WindowLevelTest : public testsupport::WindowGameTest {
 protected:
  // The centre pixel of a HUD image, in the frame's top-down rows.
  static glm::u8vec4 PixelAt(const engine::Bitmap& frame, engine::Image& image) {
    auto* rt = image.Get<engine::RectTransform>();
    auto* canvas = image.gameObject().GetInParent<engine::Canvas>();
    const engine::UiRect r = rt->WorldRect();
    const glm::vec2 centre = canvas->CanvasToScreen((r.min + r.max) * 0.5f);
    return frame.At(static_cast<int>(centre.x), frame.height - 1 - static_cast<int>(centre.y));
  }
};

// One run of level 1 serves every check: the opening costs most of the time (it draws the whole
// city with traffic in software GL), so it is played once and waited through on longer frames.
TEST_F(WindowLevelTest, ALevelDrawsTheCityTheHudAndTheCrosshairWithoutGlErrors) {
  engine::LogCapture log;
  ASSERT_TRUE(OpenGameWindow()) << "no window on " << xvfb_.display();
  game::RegisterScenes();
  game::GameConstants::currentLevel = 1;
  game::GameConstants::PlayLevel = true;
  engine::SceneManager::LoadImmediately("Loading");
  // The level's opening is only waited through: fewer, longer frames.
  engine().SetFrameTime(1.f / 15.f);
  ASSERT_TRUE(engine().RunUntil([] { return engine::Scene::Find("ObjectiveOkButton"); }, 20.f))
      << "the objective dialog never opened";
  ASSERT_TRUE(engine::UiInteraction::PressButton("ObjectiveOkButton"));
  engine().SetFrameTime(1.f / 60.f);
  engine().RunFor(0.5f);
  auto& renderer = engine().System<engine::Renderer>();

  {
    SCOPED_TRACE("the crosshair is on screen where the gun aims, green (idle), from the atlas");
    engine::SceneObject* crosshair = engine::Scene::Find("Crosshair");
    ASSERT_NE(crosshair, nullptr) << "the crosshair is not up with the gun out";
    engine::SceneObject* green = crosshair->FindDescendant("GreenCrossHair");
    ASSERT_NE(green, nullptr);
    ASSERT_TRUE(green->activeInHierarchy());
    const engine::Bitmap frame = renderer.ReadLastFrame();
    ASSERT_FALSE(frame.empty());
    auto* canvas = crosshair->GetInParent<engine::Canvas>();
    const engine::UiRect r = green->Get<engine::RectTransform>()->WorldRect();
    const glm::vec2 lo = canvas->CanvasToScreen(r.min), hi = canvas->CanvasToScreen(r.max);
    int greenPixels = 0;
    for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
      for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) {
        const auto p = frame.At(x, frame.height - 1 - y);
        greenPixels += p.g > p.r + 60 && p.g > p.b + 40;
      }
    EXPECT_GT(greenPixels, 40) << "no crosshair drawn at " << lo.x << "," << lo.y;
    EXPECT_EQ(log.Count("no sprite named"), 0);
  }

  // Half a second more of play, and the crosshair stays while the HUD is checked.
  engine().RunFor(0.5f);
  EXPECT_TRUE(engine::Scene::Find("Crosshair")) << "the crosshair went away in play";
  const engine::Bitmap frame = renderer.ReadLastFrame();
  ASSERT_FALSE(frame.empty());
  std::set<std::uint32_t> colours;
  for (int y = 0; y < frame.height; y += 16)
    for (int x = 0; x < frame.width; x += 16) {
      const auto p = frame.At(x, y);
      colours.insert(p.r << 16 | p.g << 8 | p.b);
    }
  EXPECT_GT(colours.size(), 50u) << "the picture is nearly uniform";

  game::GpUiManager& hud = game::GpUiManager::instance.Require();
  const auto health = PixelAt(frame, *hud.healthBarFiller);
  EXPECT_GT(health.g, health.r + 40) << "health bar is not green where the layout puts it";
  EXPECT_GT(health.g, health.b + 40);
  const auto timer = PixelAt(frame, *hud.timerFiller);
  EXPECT_GT(timer.r, timer.b + 80) << "timer bar is not yellow where the layout puts it";
  EXPECT_GT(timer.g, timer.b + 80);

  EXPECT_EQ(log.Count("GL error"), 0);
}

}  // namespace
