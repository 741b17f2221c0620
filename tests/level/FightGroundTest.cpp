// Level 3 played by the autopilot through the real game scene: every frame, no fighter (the
// player's or a thug) stands over the park's pond.
#include <gtest/gtest.h>

#include <string>

#include "app/Autoplay.h"
#include "platform/input/Input.h"
#include "platform/melee/MeleeCharacter.h"
#include "platform/physics/Collider.h"
#include "scenes/Scenes.h"
#include "state/GameConstants.h"
#include "support/GameFixture.h"

namespace {

class FightGround : public testsupport::GameTest {};

TEST_F(FightGround, NoFighterIsEverOverThePondDuringTheParkFight) {
  engine::Input::UseScripted();
  // The empty callback throws away the text the autopilot reports; the test judges only positions
  // and the level's result.
  app::Autoplay::Enable([](const std::string&) {});
  game::RegisterScenes();
  StartLevel(3);
  ASSERT_TRUE(engine().RunUntil([] { return engine::Scene::Find("WaterTrigger") != nullptr; }, 5.f));
  engine::SceneObject* water = engine::Scene::Find("WaterTrigger");
  ASSERT_NE(water, nullptr) << "the park has no pond";
  // Copied once before the fight, so each frame is measured against the same box.
  const engine::Bounds pond = water->Get<engine::Collider>()->bounds();
  int frames = 0, fighterFrames = 0;
  std::string wet;
  // The whole level: opening, objective, the fight to its end.
  while (frames < 60 * 150 && !game::GameConstants::levelComplete &&
         !game::GameConstants::levelFailed) {
    // The loop stops after 60 * 150 = 9000 frames, so a fight that never ends fails on
    // levelComplete below instead of hanging.
    engine().Step();
    ++frames;
    for (engine::MeleeCharacter* f : engine::LiveList<engine::MeleeCharacter>::All()) {
      if (!f->gameObject().activeInHierarchy()) continue;
      // Adds one per active fighter, not one per frame: with two fighters standing, 300 frames
      // already make 600.
      ++fighterFrames;
      const glm::vec3 p = f->transform().position();
      // Only x and z are compared, edges included, so a fighter in mid-air above the water counts
      // too. Once wet is filled the test is skipped, which keeps the first case for the failure
      // message.
      if (wet.empty() && p.x >= pond.min.x && p.x <= pond.max.x && p.z >= pond.min.z &&
          p.z <= pond.max.z)
        wet = f->gameObject().name() + " at (" + std::to_string(p.x) + ", " +
              std::to_string(p.y) + ", " + std::to_string(p.z) + ") after " +
              std::to_string(frames) + " frames";
    }
  }
  EXPECT_TRUE(game::GameConstants::levelComplete) << "the autopilot did not win the fight";
  EXPECT_GT(fighterFrames, 600) << "the fight was never watched";
  EXPECT_EQ(wet, "") << "a fighter stood over the pond (" << pond.min.x << ".." << pond.max.x
                     << ", " << pond.min.z << ".." << pond.max.z << ")";
}

}  // namespace
