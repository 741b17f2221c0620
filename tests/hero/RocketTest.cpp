// The rocket button's timetable, the missile's choice of target and its captured aim point.
#include <ostream>
#include <vector>

#include "HeroFixture.h"

using game::HomingMissile_Launcher;
using game::LauncherMechanics_Handler;

namespace {

class Rocket : public herotest::HeroFixture {
 protected:
  void SetUp() override {
    HeroFixture::SetUp();
    Build();
    Frames(2);
  }

  // Gives null while no missile exists, which lets a test poll it frame by frame.
  HomingMissile_Launcher* Missile() {
    return engine::Scene::FindObjectOfType<HomingMissile_Launcher>();
  }

  // Goes round the button and its one-second delay. The missile has gathered its enemies by the
  // time this returns, so a test must create them before the call.
  HomingMissile_Launcher& LaunchNow() {
    // Made clear of the robot, so that its body is not pushed and the launcher stays put.
    auto& r = engine::Scene::Instantiate(RocketPrefab(), LauncherAt() + glm::vec3(0.f, 5.f, 0.f),
                                         glm::quat(1.f, 0.f, 0.f, 0.f));
    Frames(1);
    return *r.Get<HomingMissile_Launcher>();
  }

  glm::vec3 LauncherAt() const { return launcher->transform().position(); }
};

TEST_F(Rocket, ButtonOffAtOnceMissileAfterOneSecondButtonBackAfterTen) {
  struct Change {
    double time;
    bool on;
  };
  std::vector<Change> changes;
  LauncherMechanics_Handler::SetRocketButton.Add([&](bool on) {
    changes.push_back({engine::Time::time(), on});
  });

  const double pressed = engine::Time::time();
  rockets->rocketLauncher_Clicked();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FALSE(changes[0].on);
  // The times can be compared exactly, because no frame runs between the press and the event.
  EXPECT_EQ(changes[0].time, pressed);

  ASSERT_TRUE(engine().RunUntil([&] { return Missile() != nullptr; }, 2.f));
  EXPECT_NEAR(engine::Time::time() - pressed, 1.0, 1.0 / 60.0 + 1e-6);

  // About one second has passed by now. The ten seconds count from the press and not from the
  // missile, so a wait of 11 s is ample.
  ASSERT_TRUE(engine().RunUntil([&] { return changes.size() == 2; }, 11.f));
  EXPECT_TRUE(changes[1].on);
  EXPECT_NEAR(changes[1].time - pressed, 10.0, 1.0 / 60.0 + 1e-6);
}

struct TargetCase {
  const char* name;
  std::vector<glm::vec3> offsets;  // enemies, relative to the launcher, in list order
  int removed;                     // index removed after the missile started, or -1
  int expected;                    // index of the chosen enemy, -1 for the distraction
};
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class RocketTarget : public Rocket, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(RocketTarget, NearestToTheLauncher) {
  const TargetCase c = GetParam();
  std::vector<engine::SceneObject*> enemies;
  for (std::size_t i = 0; i < c.offsets.size(); ++i)
    enemies.push_back(&Enemy("Enemy" + std::to_string(i), LauncherAt() + c.offsets[i]));
  auto& missile = LaunchNow();
  // The missile must know every enemy before one is removed, or the removal cases would test only
  // a shorter list.
  ASSERT_EQ(missile.enemiesInScene.size(), enemies.size());
  if (c.removed >= 0) {
    engine::Scene::Destroy(*enemies[static_cast<std::size_t>(c.removed)]);
    // Gives the removal time to take effect and the missile time to choose with a gone entry in
    // its list.
    Frames(2);
  }
  const engine::SceneObject* expected =
      c.expected >= 0 ? enemies[static_cast<std::size_t>(c.expected)] : distraction;
  EXPECT_EQ(missile.closestTarget.get(), expected);
}

// The distances give the expected index. In the tie both enemies are 5 away, so index 0 wins. In
// the second case they are 10, 5 and 9 away, so index 1 wins. In the third they are 10, 3 and 9
// away; once index 1 is gone, 9 beats 10 and index 2 wins. When the first entry is the one
// removed, the distraction is taken although an enemy 5 away remains.
INSTANTIATE_TEST_SUITE_P(
    RocketTargets, RocketTarget,
    ::testing::Values(TargetCase{"TieGoesToTheEarlier", {{3, 0, 4}, {-3, 0, 4}}, -1, 0},
                      TargetCase{"NearerWins", {{6, 0, 8}, {0, 0, 5}, {0, 0, 9}}, -1, 1},
                      TargetCase{"RemovedEnemyIsSkipped", {{6, 0, 8}, {0, 0, 3}, {0, 0, 9}}, 1, 2},
                      TargetCase{"FirstRemovedMeansDistraction", {{0, 0, 3}, {0, 0, 5}}, 0, -1},
                      TargetCase{"NoEnemiesMeansDistraction", {}, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The target never stops, so the place where the missile ends up tells at which moment the aim
// point was taken.
TEST_F(Rocket, FliesToWhereTheTargetWasWhenTheFirstLegEnded) {
  auto& target = Enemy("Runner", LauncherAt() + glm::vec3(0.f, 0.f, 25.f));
  target.Get<engine::CapsuleCollider>()->SetIsTrigger(true);  // it must not stop the missile
  struct Sample {
    double time;
    glm::vec3 at;
  };
  std::vector<Sample> path;
  auto& missile = LaunchNow();
  const double born = engine::Time::time();
  for (int i = 0; i < 150; ++i) {
    // The target moves 0.1 before each frame, 15 in all, and its place is stored before the
    // missile acts on it.
    target.transform().SetPosition(target.transform().position() + glm::vec3(0.1f, 0.f, 0.f));
    path.push_back({engine::Time::time(), target.transform().position()});
    Frames(1);
  }
  const glm::vec3 end = missile.transform().position();
  double when = -1.0;
  float best = 1e9f;
  // Finds the stored place nearest to the missile's end, and with it the time at which the target
  // stood there.
  for (const auto& s : path) {
    const float d = glm::distance(s.at, end);
    if (d < best) {
      best = d;
      when = s.time;
    }
  }
  // Neighbouring places are 0.1 apart, so this limit means that the missile ended about one step
  // or less from the target's path.
  EXPECT_LT(best, 0.11f);
  EXPECT_NEAR(when - born, HomingMissile_Launcher::kFirstLegTime, 2.0 / 60.0 + 1e-6);
  EXPECT_GT(glm::distance(end, target.transform().position()), 5.f) << "missile followed";
}

}  // namespace
