// The model gallery in a real window (Xvfb, llvmpipe): each of the five robots is drawn where it
// stands, and more copies of one model cost no more draw calls (they are instanced).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/RunLoop.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/render/XvfbDisplay.h"
#include "scenes/ModelBuilders.h"
#include "scenes/ModelGalleryScene.h"
#include "scenes/Scenes.h"
#include "support/WindowFixture.h"

namespace {

// Opens the gallery once per test. The tests then change the scene, step a frame, and judge either
// the pixels or the renderer's counters for that frame.
class ModelGalleryWindowTest : public testsupport::WindowGameTest {
 protected:
  void SetUp() override {
    WindowGameTest::SetUp();
    // A skip or a fatal failure in the base SetUp only returns from that function, so it has to be
    // asked for here before a window is opened.
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(OpenGameWindow()) << "no window on " << xvfb_.display();
    game::RegisterScenes();
    engine::SceneManager::LoadImmediately(game::kModelGalleryScene);
    engine().RunFor(0.2f);
  }
  // Steps the engine before reading, so that the picture and the counters include changes made
  // since the last frame. Some tests call it for the counters alone.
  engine::Bitmap Frame() {
    engine().RunFor(0.05f);
    return engine().System<engine::Renderer>().ReadLastFrame();
  }
  // Looks among inactive objects too, because the first test switches the robots off and must find
  // them again. The index must be that of a robot in the scene, as the result is dereferenced at
  // once.
  static engine::SceneObject& Robot(int i) {
    return *engine::Scene::FindIncludingInactive("RobotPreview" + std::to_string(i));
  }
};

TEST_F(ModelGalleryWindowTest, EachRobotIsDrawnWhereItStands) {
  // Made before the first frame, so GL errors from both pictures are counted at the end.
  engine::LogCapture log;
  for (int i = 0; i < game::kRobotModelCount; ++i) Robot(i).SetActive(false);
  // The same view without the robots. Comparing against it leaves only what the robots add,
  // whatever the background looks like.
  const engine::Bitmap without = Frame();
  for (int i = 0; i < game::kRobotModelCount; ++i) Robot(i).SetActive(true);
  const engine::Bitmap with = Frame();
  ASSERT_FALSE(with.empty());
  const engine::Camera* cam = engine::Camera::Current();
  ASSERT_NE(cam, nullptr);
  const float aspect = static_cast<float>(with.width) / static_cast<float>(with.height);
  for (int i = 0; i < game::kRobotModelCount; ++i) {
    // The pixels of a box around the robot's middle that its drawing changed.
    const glm::vec3 v = cam->WorldToViewportPoint(
        Robot(i).transform().position() + glm::vec3(0.f, 1.f, 0.f), aspect);
    const int cx = static_cast<int>(v.x * static_cast<float>(with.width));
    // Viewport y grows upwards while picture rows grow downwards, hence the flip: with a height of
    // 400, y = 0.25 gives row 400 - 1 - 100 = 299.
    const int cy = with.height - 1 - static_cast<int>(v.y * static_cast<float>(with.height));
    int changed = 0;
    // The box is 101 by 201 pixels, 20301 in all, so the 3000 asked for below is about 15% of it.
    for (int y = cy - 100; y <= cy + 100; ++y)
      for (int x = cx - 50; x <= cx + 50; ++x) {
        if (x < 0 || y < 0 || x >= with.width || y >= with.height) continue;
        const auto a = with.At(x, y), b = without.At(x, y);
        // The three channel differences are added up: a change of 15 in each gives 45 and counts,
        // 10 in each gives 30 and does not.
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 40) ++changed;
      }
    EXPECT_GT(changed, 3000) << game::RobotModelName(i) << " is not drawn at (" << cx << ", " << cy
                             << ")";
  }
  EXPECT_EQ(log.Count("GL error"), 0);
}

TEST_F(ModelGalleryWindowTest, MoreCopiesOfAModelCostNoMoreDrawCalls) {
  auto& renderer = engine().System<engine::Renderer>();
  // Draws a frame first, so that the counts taken next describe the unchanged gallery.
  Frame();
  const int calls = renderer.lastDrawCalls();
  const int copies = renderer.lastModelInstances();
  for (int i = 0; i < 30; ++i) {
    engine::SceneObject& p =
        game::BuildPerson("Extra" + std::to_string(i), nullptr, "person", "", "walk");
    // Spreads the copies from x = -4 to x = 4.7. All 30 have to be in view, because the instance
    // count below must rise by exactly 30.
    p.transform().SetPosition(glm::vec3(-4.f + 0.3f * static_cast<float>(i), 0.f, 6.f));
  }
  Frame();
  EXPECT_EQ(renderer.lastModelInstances(), copies + 30);
  EXPECT_EQ(renderer.lastDrawCalls(), calls);
}

TEST_F(ModelGalleryWindowTest, FartherCopiesAreDrawnPlainerButStillDrawn) {
  auto& renderer = engine().System<engine::Renderer>();
  const engine::Camera* cam = engine::Camera::Current();
  ASSERT_NE(cam, nullptr);
  // One person alone in front of the camera.
  for (engine::SceneObject* o : engine::Scene::Roots())
    if (o != &cam->gameObject()) o->SetActive(false);
  // Built after the roots were switched off, so this person stays active.
  engine::SceneObject& p = game::BuildPerson("Walker", nullptr, "person", "", "idle");
  const glm::vec3 eye = cam->transform().position();
  const glm::vec3 ahead = cam->transform().forward();
  long long previous = 0;
  // The distances must run from near to far, since each triangle count is compared with the one
  // before.
  for (float distance : {8.f, 40.f, 120.f}) {
    p.transform().SetPosition(eye + ahead * distance);
    Frame();
    // Without this check, a person left out of the picture would add no triangles and pass as
    // merely plainer.
    EXPECT_EQ(renderer.lastModelInstances(), 1) << "not drawn at " << distance;
    const long long triangles = renderer.lastModelTriangles();
    // Zero means there is no nearer distance to compare with yet.
    if (previous > 0) {
      EXPECT_LT(triangles, previous) << "no plainer at " << distance;
    }
    previous = triangles;
  }
}

}  // namespace
