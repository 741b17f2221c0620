// Every control of every scene stays a comfortable touch target on the smallest landscape phone
// window, at the default interface size.
#include <algorithm>
#include <string>

#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "scenes/Scenes.h"
#include "support/GameFixture.h"

namespace {

class TouchTargets : public testsupport::GameTest,
                     public ::testing::WithParamInterface<const char*> {};

TEST_P(TouchTargets, NoneIsSmallerThan44PixelsOnAPhone) {
  game::RegisterScenes();
  // The window size is set before the scene loads, so the scene is built for this window.
  engine::EventSystem::Get().SetScreenSize({640.f, 360.f});
  engine::SceneManager::LoadImmediately(GetParam());
  int checked = 0;
  for (engine::Selectable* s : engine::Scene::FindObjectsOfType<engine::Selectable>(true)) {
    const engine::Canvas* canvas = s->gameObject().GetInParent<engine::Canvas>();
    // The assertion ends the test here, because the next statement dereferences the canvas.
    ASSERT_TRUE(canvas) << s->gameObject().name();
    // The rect is in canvas units, and the scale factor turns them into pixels. At a factor of 0.5
    // a control needs 88 units to reach 44.
    const glm::vec2 px =
        engine::Canvas::WorldRectOf(s->gameObject()).size() * canvas->scaleFactor();
    // The shorter side decides, so a 200 by 40 control fails.
    EXPECT_GE(std::min(px.x, px.y), 44.f) << s->gameObject().name();
    ++checked;
  }
  // Without this, a scene with no controls would pass with an empty loop.
  EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, TouchTargets, ::testing::Values("ConsentScene", "GamePlay"));

}  // namespace
