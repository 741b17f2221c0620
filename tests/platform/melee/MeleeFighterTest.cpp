/*
 * Runs a MeleeFighter, steered through a real Joystick, in a stepped engine, alone or against
 * EnemyFighter objects, and checks movement, punches, death and the trailing camera. The fixture
 * builds the stick and the fighter, and tests then push the stick or press punch and call RunFor,
 * since walking, blows and cooldowns need engine time to pass. Expected values are mostly taken
 * from the components' own fields, such as moveSpeed and punchDamage, so tuning those rarely needs
 * a change here.
 */
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "platform/joystick/Joystick.h"
#include "platform/melee/EnemyFighter.h"
#include "platform/melee/MeleeCamera.h"
#include "platform/melee/MeleeFighter.h"
#include "support/EngineFixture.h"
#include "support/Geometry.h"

using engine::EnemyFighter;
using engine::Joystick;
using engine::MeleeCharacter;
using engine::MeleeFighter;
using engine::PointerEvent;
using engine::PointerPhase;
using engine::Scene;
using engine::SceneObject;

namespace {

using testsupport::GroundDistance;

// The fighter at the origin facing +Z with its on-screen stick; enemies are added per test.
class MeleeTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Scene::BuildScope scope;
    SceneObject& ui = Scene::Create("ThirdPersonJoystick");
    stick = &ui.Add<Joystick>();
    stick->center = {200.f, 200.f};
    stick->radius = 100.f;
    fighterObject = &Scene::Create("Bat3rdPerson Instance");
    fighterObject->SetTag("Player");
    fighter = &fighterObject->Add<MeleeFighter>();
    fighter->joystick = stick;
    fighter->onDead.Add([this] { ++fighterDeaths; });
  }

  // Holds the stick pushed by (x, y) of its radius.
  void Push(float x, float y) {
    // Push(1, 0) puts the finger at (300, 200), a full push to the right. The finger goes down
    // only if nothing holds the stick yet, so repeated pushes move the same pointer 0, the one
    // that LetGo lifts.
    const glm::vec2 at = stick->center + glm::vec2(x, y) * stick->radius;
    if (!stick->dragging()) stick->OnPointerDown({0, PointerPhase::Down, stick->center, {}});
    stick->OnDrag({0, PointerPhase::Move, at, {}});
  }
  void LetGo() { stick->OnPointerUp({0, PointerPhase::Up, stick->center, {}}); }

  EnemyFighter& Enemy(const std::string& name, glm::vec3 at) {
    engine::Scene::BuildScope scope;
    SceneObject& o = Scene::Create(name);
    o.transform().SetPosition(at);
    return o.Add<EnemyFighter>();
  }

  Joystick* stick = nullptr;
  SceneObject* fighterObject = nullptr;
  MeleeFighter* fighter = nullptr;
  int fighterDeaths = 0;
};

TEST_F(MeleeTest, FighterWalksWhereTheStickPoints) {
  Push(0.f, 1.f);
  engine().RunFor(1.f);
  const glm::vec3 p = fighterObject->transform().position();
  EXPECT_NEAR(p.z, fighter->moveSpeed, 0.15f);
  EXPECT_NEAR(p.x, 0.f, 1e-3f);

  Push(1.f, 0.f);  // right
  engine().RunFor(1.f);
  EXPECT_GT(fighterObject->transform().position().x, fighter->moveSpeed * 0.9f);
  EXPECT_GT(glm::dot(fighterObject->transform().forward(), glm::vec3(1.f, 0.f, 0.f)), 0.99f)
      << "it turns to where it walks";

  LetGo();
  // One frame lets the fighter see the released stick; the position taken after it must then not
  // change at all.
  Frames(1);
  const glm::vec3 rest = fighterObject->transform().position();
  engine().RunFor(1.f);
  EXPECT_FLOAT_EQ(glm::distance(fighterObject->transform().position(), rest), 0.f);
}

TEST_F(MeleeTest, StickPushesRelativeToTheCamera) {
  SceneObject& cam = Scene::Create("FighterCamera");
  // With a yaw of 90 degrees, pushing the stick up must move the fighter along +X at full speed.
  // The pitch has to be flattened out of the camera's forward direction first, or part of the
  // speed would go into height.
  cam.transform().SetEulerAngles({20.f, 90.f, 0.f});  // looking down a little, along +X
  fighter->cameraTransform = &cam.transform();
  Push(0.f, 1.f);
  engine().RunFor(1.f);
  const glm::vec3 p = fighterObject->transform().position();
  EXPECT_NEAR(p.x, fighter->moveSpeed, 0.15f);
  EXPECT_NEAR(p.z, 0.f, 1e-2f);
  EXPECT_NEAR(p.y, 0.f, 1e-5f) << "the camera's pitch never lifts the fighter";
}

TEST_F(MeleeTest, StopMovementFlagHoldsTheFighter) {
  Push(0.f, 1.f);
  engine().RunFor(0.5f);
  // A frozen stick keeps the axes it had, so the fighter cannot count on them reading 0 and has to
  // obey the flag.
  stick->stopMovement = true;  // the pause dialog
  const glm::vec3 held = fighterObject->transform().position();
  engine().RunFor(1.f);
  EXPECT_FLOAT_EQ(glm::distance(fighterObject->transform().position(), held), 0.f);
  EXPECT_FALSE(fighter->PunchPressed()) << "no punches while paused";

  stick->stopMovement = false;  // resume: the stick is still held
  engine().RunFor(0.5f);
  EXPECT_GT(fighterObject->transform().position().z, held.z + 1.f);
}

TEST_F(MeleeTest, EnemyFighterClosesInAndPunches) {
  EnemyFighter& enemy = Enemy("Thug", {0.f, 0.f, 12.f});
  // The Enemy helper sets no tag, so the component has to tag its own object.
  EXPECT_EQ(enemy.gameObject().tag(), "Enemy");
  std::vector<double> blows;
  fighter->onHealthChanged.Add([&](float) { blows.push_back(engine::Time::time()); });
  engine().RunFor(8.f);

  EXPECT_TRUE(enemy.engaged());
  EXPECT_LE(GroundDistance(enemy.gameObject(), *fighterObject), enemy.attackRange + 0.05f);
  ASSERT_GE(blows.size(), 2u);
  EXPECT_FLOAT_EQ(fighter->health,
                  fighter->maxHealth - enemy.punchDamage * static_cast<float>(blows.size()));
  // The slack of 1.5 / 60 = 0.025 seconds is there because a blow can land only on a frame, not
  // exactly when the cooldown ends.
  for (std::size_t i = 1; i < blows.size(); ++i)
    EXPECT_NEAR(blows[i] - blows[i - 1], enemy.punchCooldown, 1.5 / 60.0) << "blow " << i;
}

TEST_F(MeleeTest, FighterDiesOnceAndIsLeftAlone) {
  fighter->health = 20.f;
  EnemyFighter& enemy = Enemy("Thug", {0.f, 0.f, 1.f});
  engine().RunFor(6.f);

  EXPECT_TRUE(fighter->isDead());
  EXPECT_FLOAT_EQ(fighter->health, 0.f);
  EXPECT_EQ(fighterDeaths, 1);
  // Taken once the fighter is dead, so a blow landed in the next 3 seconds would show as a
  // difference.
  const int landed = enemy.punchesLanded();
  EXPECT_FALSE(fighter->ApplyDamage(10.f)) << "the dead take no more damage";
  engine().RunFor(3.f);
  EXPECT_EQ(enemy.punchesLanded(), landed) << "enemies stop punching a dead fighter";
  EXPECT_EQ(fighterDeaths, 1);

  Push(0.f, 1.f);
  const glm::vec3 at = fighterObject->transform().position();
  engine().RunFor(1.f);
  EXPECT_FLOAT_EQ(glm::distance(fighterObject->transform().position(), at), 0.f);
  EXPECT_FALSE(fighter->Punch());
}

// The name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation. Positions are relative to a fighter at the origin facing +Z: SlightlyAside is about
// 27 degrees off the front and 1.34 units away.
struct PunchCase {
  const char* name;
  glm::vec3 enemyAt;
  bool sameSide;
  bool expectHit;
};

// Uses WithParamInterface because MeleeTest already derives from testing::Test; TestWithParam
// would bring in a second Test base.
class MeleePunchTest : public MeleeTest, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(MeleePunchTest, PunchLandsOnlyOnAFoeInFrontAndInReach) {
  const PunchCase& c = GetParam();
  EnemyFighter& enemy = Enemy("Target", c.enemyAt);
  // Disabled, the enemy neither walks up nor hits back, so it stays where the case put it, yet it
  // can still be hurt.
  enemy.SetEnabled(false);  // a punching bag
  enemy.playerSide = c.sameSide;
  const float before = enemy.health;
  ASSERT_TRUE(fighter->PunchPressed());
  EXPECT_FALSE(fighter->PunchPressed()) << "one punch at a time";
  // The press only starts the punch. The damage follows after punchImpactDelay, so health is
  // compared once that has passed.
  engine().RunFor(fighter->punchImpactDelay + 0.1f);
  EXPECT_EQ(enemy.health < before, c.expectHit);
  if (c.expectHit) {
    EXPECT_FLOAT_EQ(enemy.health, before - fighter->punchDamage);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MeleePunchTest,
                         ::testing::Values(PunchCase{"InFront", {0.f, 0.f, 1.2f}, false, true},
                                           PunchCase{
                                               "SlightlyAside", {0.6f, 0.f, 1.2f}, false, true},
                                           PunchCase{"Behind", {0.f, 0.f, -1.2f}, false, false},
                                           PunchCase{"OutOfReach", {0.f, 0.f, 3.f}, false, false},
                                           PunchCase{"Ally", {0.f, 0.f, 1.2f}, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeleeTest, PunchesKillAnEnemyFighterWhoThenStops) {
  EnemyFighter& enemy = Enemy("Thug", {0.f, 0.f, 1.2f});
  // Two punches are enough to kill. The loop presses six times, each after the cooldown has run
  // out, so the spare presses also show that onDead fires only once.
  enemy.health = fighter->punchDamage * 2.f;
  int enemyDeaths = 0;
  enemy.onDead.Add([&] { ++enemyDeaths; });
  for (int i = 0; i < 6; ++i) {
    fighter->PunchPressed();
    engine().RunFor(fighter->punchCooldown + 0.02f);
  }
  EXPECT_TRUE(enemy.isDead());
  EXPECT_EQ(enemyDeaths, 1);
  const float health = fighter->health;
  engine().RunFor(3.f);
  EXPECT_FLOAT_EQ(fighter->health, health) << "a dead enemy throws no punches";
}

TEST_F(MeleeTest, CameraTrailsTheFighter) {
  SceneObject& camObject = Scene::Create("ThirdPersonCamera");
  auto& cam = camObject.Add<engine::MeleeCamera>();
  cam.target = &fighterObject->transform();
  Frames(1);
  // Jumps into place behind the fighter at once.
  EXPECT_NEAR(glm::distance(camObject.transform().position(), glm::vec3(0.f, 2.5f, -5.f)), 0.f,
              1e-4f);
  fighter->cameraTransform = &camObject.transform();
  Push(0.f, 1.f);
  engine().RunFor(2.f);
  LetGo();
  // The camera lags behind a moving fighter, so it gets time to settle before its position is
  // compared.
  engine().RunFor(1.5f);
  EXPECT_NEAR(glm::distance(camObject.transform().position(), cam.DesiredPosition()), 0.f, 0.05f);
  const glm::vec3 look =
      glm::normalize(fighterObject->transform().position() + glm::vec3(0.f, cam.lookHeight, 0.f) -
                     camObject.transform().position());
  // The aim is a point lookHeight above the fighter's position, and 0.999 allows about 2.6 degrees
  // of error.
  EXPECT_GT(glm::dot(camObject.transform().forward(), look), 0.999f);
}

TEST_F(MeleeTest, CameraWithoutTargetStaysPutAndSaysSoOnce) {
  // The capture has to exist before the engine runs. Half a second covers many frames, so a
  // warning repeated on each of them would push the count above 1.
  engine::LogCapture log;
  SceneObject& camObject = Scene::Create("ThirdPersonCamera");
  camObject.transform().SetPosition({1.f, 2.f, 3.f});
  camObject.Add<engine::MeleeCamera>();
  engine().RunFor(0.5f);
  EXPECT_EQ(camObject.transform().position(), glm::vec3(1.f, 2.f, 3.f));
  EXPECT_EQ(log.Count("has no target"), 1);
}

}  // namespace
